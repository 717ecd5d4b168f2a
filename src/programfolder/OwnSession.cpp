#include "programfolder/OwnSession.h"

#include "platform/TerminalText.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <linux/kcmp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// glibc 2.36's header declares its functions without C linkage.
extern "C" {
#include <sys/pidfd.h>
}

namespace ownsession {

namespace {

// The part that relays, as the part that goes on knows it; 0 where this
// process was not split.
pid_t& relay() {
    static pid_t pid = 0;
    return pid;
}

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// The signals the part that stays root passes on: those typed at the
// terminal or sent to end it, the stop typed there and the continue that
// follows a stop.
constexpr int kPassedOn[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT};

// Whether this process's output and error output are one open file (a
// terminal, or what `>file 2>&1` makes): what the other part writes to
// either then goes through one pipe, so that it keeps its order.
bool outputIsErrorOutput() {
    const pid_t self = ::getpid();
    const long same = ::syscall(SYS_kcmp, self, self, KCMP_FILE, STDOUT_FILENO, STDERR_FILENO);
    if (same >= 0) return same == 0;
    // Where the kernel does not compare them (no kcmp, or not allowed): the
    // same file, open the same way.
    struct stat out {}, err {};
    return ::fstat(STDOUT_FILENO, &out) == 0 && ::fstat(STDERR_FILENO, &err) == 0 && out.st_dev == err.st_dev &&
        out.st_ino == err.st_ino && ::fcntl(STDOUT_FILENO, F_GETFL) == ::fcntl(STDERR_FILENO, F_GETFL);
}

// Writes all of `bytes` to `fd`; false where it cannot (a reader gone).
// Where the caller left `fd` non-blocking (a busy terminal), it waits until
// it takes more.
bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EAGAIN) {
            pollfd writable = {fd, POLLOUT, 0};
            ::poll(&writable, 1, -1);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= size_t(n);
    }
    return true;
}

// One stream of the part that goes on, relayed to one of this process's.
struct Stream {
    int from = -1;  // the pipe's end this process reads; -1 for none
    int to = -1;    // this process's own descriptor
    bool terminal = false;
    TerminalText text;

    // Passes on the `size` bytes read; false where no one takes them.
    bool pass(const char* bytes, size_t size) {
        const QByteArray read(bytes, qsizetype(size));
        const QByteArray shown = terminal ? text.feed(read) : read;
        return writeAll(to, shown.constData(), size_t(shown.size()));
    }

    // Passes on what is left of a character cut off at the end.
    void finish() {
        if (!terminal) return;
        const QByteArray rest = text.finish();
        writeAll(to, rest.constData(), size_t(rest.size()));
    }

    // Relays what is there to read, at most `most` bytes; how many it
    // relayed. Once there is no more (the pipe closed), or no one takes what
    // is relayed, the pipe is closed, so that the writer meets a broken pipe
    // as it would have without us.
    ssize_t relayOnce(size_t most = kBuffer) {
        char buffer[kBuffer];
        const ssize_t n = ::read(from, buffer, std::min(most, kBuffer));
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
        if (n > 0 && pass(buffer, size_t(n))) return n;
        finish();
        ::close(from);
        from = -1;
        return 0;
    }

    static constexpr size_t kBuffer = 65536;
};

// The part that goes on, as the part that stays root signals it and waits
// for it. Until it is reaped, its pid is no other process's, nor is its
// process group's id (its setsid() made that its pid).
struct Part {
    pid_t pid = -1;
    int pidFd = -1;        // where the kernel gives one
    bool stopped = false;  // as waitpid() last said
    int status = 0;        // once it ended

    // Sends `sig` to the part alone.
    void send(int sig) const {
        if (pidFd < 0 || (::pidfd_send_signal(pidFd, sig, nullptr, 0) != 0 && errno == ENOSYS)) ::kill(pid, sig);
    }
    // Sends `sig` to the part and to what it started (its process group),
    // as the terminal sends what is typed there to the foreground group.
    void sendToGroup(int sig) const { ::kill(-pid, sig); }

    // Takes what became of the part since it was last asked; true once it
    // ended (it is then reaped, and signalled no more). A stop of the part,
    // by whatever signal, stops this process as the terminal's stop would;
    // `ours` says a stop was asked for at the terminal, which the part
    // takes back where this process does not stop.
    bool ended(bool stopIgnored, bool& ours) {
        int now = 0;
        while (::waitpid(pid, &now, WNOHANG | WUNTRACED | WCONTINUED) == pid) {
            if (WIFCONTINUED(now)) {
                stopped = false;
            } else if (WIFSTOPPED(now)) {
                stopped = true;
                if (!stopAsTheTerminalWould(stopIgnored) && ours) sendToGroup(SIGCONT);
                ours = false;
            } else {
                status = now;
                return true;
            }
        }
        return false;
    }

    // Stops this process as a stop typed at its terminal would: not where
    // the caller ignored SIGTSTP, nor where this process's group is
    // orphaned (the kernel then discards the stop: this process is the
    // leader of its terminal's session, say). Whether it stopped, and so
    // was continued since.
    static bool stopAsTheTerminalWould(bool ignored) {
        if (ignored) return false;
        sigset_t stop;
        ::sigemptyset(&stop);
        ::sigaddset(&stop, SIGTSTP);
        // Raised while blocked, taken at its default action once unblocked;
        // a stop flushes a continue still pending, so one pending after it
        // is what continued this process.
        ::raise(SIGTSTP);
        ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
        ::sigprocmask(SIG_BLOCK, &stop, nullptr);
        sigset_t pending;
        ::sigpending(&pending);
        return ::sigismember(&pending, SIGCONT) == 1;
    }
};

// Ends this process as the part ended (`status`): by the same signal where
// a signal ended it, with no core written of root's process; else with its
// exit status.
[[noreturn]] void endAs(int status) {
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        const rlimit none = {0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        ::signal(sig, SIG_DFL);
        sigset_t ending;
        ::sigemptyset(&ending);
        ::sigaddset(&ending, sig);
        ::sigprocmask(SIG_UNBLOCK, &ending, nullptr);
        ::raise(sig);
        ::_exit(128 + sig);  // where it could not be ended so
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

// The part that stays root: relays until `child` ends, then ends as it
// ended. `errFrom` is -1 where the output and error output are one pipe;
// `stopIgnored` says the caller ignored SIGTSTP.
[[noreturn]] void relayFor(pid_t child, int outFrom, int errFrom, int signalFd, bool stopIgnored) {
    Stream streams[] = {{outFrom, STDOUT_FILENO, ::isatty(STDOUT_FILENO) == 1, {}},
                        {errFrom, STDERR_FILENO, ::isatty(STDERR_FILENO) == 1, {}}};
    // A reader gone is told by write() failing, not by a signal.
    ::signal(SIGPIPE, SIG_IGN);
    // Its end is seen as it comes, even where no SIGCHLD tells it.
    Part part{child, ::pidfd_open(child, 0)};
    bool stopAsked = false;
    for (;;) {
        pollfd fds[] = {{signalFd, POLLIN, 0},
                        {part.pidFd, POLLIN, 0},
                        {streams[0].from, POLLIN, 0},
                        {streams[1].from, POLLIN, 0}};
        if (::poll(fds, 4, -1) < 0) {
            if (errno == EINTR) continue;
            ::waitpid(child, &part.status, 0);  // cannot happen; still, end as it ends
            break;
        }
        for (int i = 0; i < 2; ++i)
            if (streams[i].from >= 0 && (fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR))) streams[i].relayOnce();
        if (part.ended(stopIgnored, stopAsked)) break;
        if (!(fds[0].revents & POLLIN)) continue;
        signalfd_siginfo info {};
        if (::read(signalFd, &info, sizeof info) != sizeof info) continue;
        const int sig = int(info.ssi_signo);
        if (sig == SIGCHLD) continue;
        // What the terminal sends (what is typed there, its hang-up) goes
        // to the part's process group, as it would have gone to the
        // program's; what a process sends goes to the part alone. A
        // continue goes to the group: it continues whatever was stopped.
        const bool fromTerminal = info.ssi_code == SI_KERNEL;
        const auto pass = [&](int passed) { fromTerminal ? part.sendToGroup(passed) : part.send(passed); };
        if (sig == SIGCONT) {
            part.sendToGroup(SIGCONT);
        } else if (sig == SIGTSTP) {
            // The part's group is orphaned (it leads a session of its own),
            // where the kernel discards a SIGTSTP left at its default: it
            // is stopped by SIGSTOP, unless the caller ignored SIGTSTP, and
            // this process stops once it has.
            pass(stopIgnored ? SIGTSTP : SIGSTOP);
            stopAsked = !stopIgnored;
        } else {
            pass(sig);
            // A stopped part takes it once continued.
            if (part.stopped) part.sendToGroup(SIGCONT);
        }
    }
    // What the pipes still hold is said; what the other part's own
    // children write afterwards is theirs alone.
    for (Stream& stream : streams) {
        int held = 0;
        if (stream.from < 0 || ::ioctl(stream.from, FIONREAD, &held) != 0) continue;
        // At most what is held now.
        for (ssize_t n = 1; held > 0 && n > 0; held -= int(n)) n = stream.relayOnce(size_t(held));
        if (stream.from >= 0) stream.finish();
    }
    endAs(part.status);
}

}  // namespace

QString leaveRootsTerminal() {
    // Where the caller left one of the standard descriptors closed, a pipe
    // made below would take its number and be lost in the moves: each is
    // open, on /dev/null where it was not.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd)
            return QStringLiteral("Run as root, this leaves root's terminal before it works as another user, but "
                                  "it could not open /dev/null in place of its closed descriptor %1, so it stops.")
                .arg(fd);
    sigset_t passed, before;
    ::sigemptyset(&passed);
    for (int sig : kPassedOn) ::sigaddset(&passed, sig);
    ::sigaddset(&passed, SIGCHLD);
    // One pipe where the output and error output are one file.
    const bool onePipe = outputIsErrorOutput();
    int out[2] = {-1, -1}, err[2] = {-1, -1};
    const auto closeAll = [&] {
        for (int fd : {out[0], out[1], err[0], err[1]})
            if (fd >= 0) ::close(fd);
    };
    if (::pipe2(out, O_CLOEXEC) != 0 || (!onePipe && ::pipe2(err, O_CLOEXEC) != 0)) {
        const int code = errno;
        closeAll();
        return QStringLiteral("Run as root, this leaves root's terminal before it works as another user, but it "
                              "could not make the pipes it would say things through (%1), so it stops.")
            .arg(systemError(code));
    }
    const int nothing = ::open("/dev/null", O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (nothing < 0) {
        const int code = errno;
        closeAll();
        return QStringLiteral("Run as root, this leaves root's terminal before it works as another user, but it "
                              "could not open /dev/null for its input (%1), so it stops.")
            .arg(systemError(code));
    }
    // The part that stays root hears of each change of the other part's
    // (its end, a stop) however the caller left SIGCHLD: where it is
    // ignored, the kernel would reap the other part unseen. The other part
    // takes the caller's back. Whether the caller ignored SIGTSTP says
    // whether a stop stops either part.
    struct sigaction childs {}, callersChilds {}, stops {};
    childs.sa_handler = SIG_DFL;
    ::sigemptyset(&childs.sa_mask);
    ::sigaction(SIGCHLD, &childs, &callersChilds);
    ::sigaction(SIGTSTP, nullptr, &stops);
    const bool stopIgnored = stops.sa_handler == SIG_IGN;
    // Blocked before the split, so that none is missed in between: the part
    // that stays root takes them as they come; the other part unblocks them.
    ::sigprocmask(SIG_BLOCK, &passed, &before);
    const int signalFd = ::signalfd(-1, &passed, SFD_CLOEXEC);
    const pid_t parent = ::getpid();
    const pid_t child = signalFd < 0 ? -1 : ::fork();
    if (child < 0) {
        const int code = errno;
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        ::sigaction(SIGCHLD, &callersChilds, nullptr);
        if (signalFd >= 0) ::close(signalFd);
        ::close(nothing);
        closeAll();
        return QStringLiteral("Run as root, this leaves root's terminal before it works as another user, but it "
                              "could not start the part that does (%1), so it stops.")
            .arg(systemError(code));
    }
    if (child > 0) {
        ::close(nothing);
        ::close(out[1]);
        if (!onePipe) ::close(err[1]);
        relayFor(child, out[0], err[0], signalFd, stopIgnored);
    }
    // The part that goes on: ended should the relay end before the switch
    // (a change of ids forgets this; endWithTheRelay() sets it again).
    ::prctl(PR_SET_PDEATHSIG, SIGHUP);
    if (::getppid() != parent) ::_exit(1);
    ::close(signalFd);
    ::sigaction(SIGCHLD, &callersChilds, nullptr);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    relay() = parent;
    // A session of its own: no controlling terminal, none to be had again by
    // opening one (it leads no session that has one).
    if (::setsid() < 0) ::_exit(1);  // cannot happen: a child of fork() leads no group
    // Nothing of root's terminal: input from nothing, output into the pipes
    // (one for both where they were one file).
    // dup2() leaves the copies open across exec; the originals go.
    const int errTo = onePipe ? out[1] : err[1];
    const bool moved = ::dup2(nothing, STDIN_FILENO) == STDIN_FILENO && ::dup2(out[1], STDOUT_FILENO) == STDOUT_FILENO &&
        ::dup2(errTo, STDERR_FILENO) == STDERR_FILENO;
    if (!moved) ::_exit(1);  // cannot happen: the descriptors are this process's
    ::close(nothing);
    closeAll();
    return {};
}

void endWithTheRelay() {
    if (relay() == 0) return;
    ::prctl(PR_SET_PDEATHSIG, SIGHUP);
    if (::getppid() != relay()) ::raise(SIGHUP);
}

}  // namespace ownsession
