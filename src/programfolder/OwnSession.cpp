#include "programfolder/OwnSession.h"

#include "platform/TerminalText.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <linux/kcmp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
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

// A description of this process's own of what its descriptor `fd` leads
// to, where that is a pipe or a terminal, in which no write waits
// (O_NONBLOCK): the caller's own description, whose flags the caller's
// shell shares, is left as it is. It is opened through /proc without
// waiting and is the very pipe or terminal (a terminal by its own name,
// not the master of a pseudo-terminal nor /dev/tty, whose opening would
// lead elsewhere). -1 where `fd` is neither, is not open for writing, or
// cannot be opened so (no reader left, a terminal hung up).
int ownNonBlocking(int fd) {
    struct stat was {};
    const int mode = ::fcntl(fd, F_GETFL);
    if (mode < 0 || (mode & O_ACCMODE) == O_RDONLY || ::fstat(fd, &was) != 0) return -1;
    const bool terminal = !S_ISFIFO(was.st_mode) && ::isatty(fd) == 1;
    unsigned device = 0;
    if (terminal && (::ioctl(fd, TIOCGDEV, &device) != 0 || ::major(device) != ::major(was.st_rdev) ||
                     ::minor(device) != ::minor(was.st_rdev)))
        return -1;
    if (!S_ISFIFO(was.st_mode) && !terminal) return -1;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const int own = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat now {};
    if (own >= 0 && ::fstat(own, &now) == 0 && now.st_dev == was.st_dev && now.st_ino == was.st_ino &&
        now.st_rdev == was.st_rdev)
        return own;
    if (own >= 0) ::close(own);
    return -1;
}

// One stream of the part that goes on, relayed to one of this process's.
// What is read from the pipe is held until its reader takes it; no write
// waits for that reader, so that this process takes signals all the while.
// Nothing more is read while something is held: the part then waits on its
// pipe, as the program would have waited on its reader.
struct Stream {
    int from = -1;  // the pipe's end this process reads; -1 for none
    int to = -1;    // this process's own descriptor
    bool terminal = false;
    int own = -1;         // a description of its own of where `to` leads, that never waits; -1 for none
    bool socket = false;  // `to` is a socket: a send that does not wait stands for it
    TerminalText text;
    QByteArray held;  // read, not yet taken

    // Where bytes are written, and a wait for more room is polled.
    int writesTo() const { return own >= 0 ? own : to; }

    // Takes what is shown of the `size` bytes read.
    void add(const char* bytes, size_t size) {
        const QByteArray read(bytes, qsizetype(size));
        held += terminal ? text.feed(read) : read;
    }

    // Adds what is left of a character cut off at the end.
    void finish() {
        if (terminal) held += text.finish();
    }

    // Passes on what is held as far as it is taken without waiting (into a
    // file, all of it). Once no one takes it (the reader gone), it is
    // dropped and the pipe closed, so that the writer meets a broken pipe
    // as it would have without us.
    void flush() {
        while (!held.isEmpty()) {
            const ssize_t n = socket ? ::send(to, held.constData(), size_t(held.size()), MSG_DONTWAIT | MSG_NOSIGNAL)
                                     : ::write(writesTo(), held.constData(), size_t(held.size()));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n <= 0) {
                held.clear();
                close();
                return;
            }
            held.remove(0, qsizetype(n));
        }
    }

    // Reads what is there, at most `most` bytes, and passes it on as far as
    // it is taken; how many bytes it read. At the pipe's end (no more to
    // read) the pipe is closed.
    ssize_t relayOnce(size_t most = kBuffer) {
        char buffer[kBuffer];
        const ssize_t n = ::read(from, buffer, std::min(most, kBuffer));
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
        if (n > 0) {
            add(buffer, size_t(n));
        } else {
            finish();
            close();
        }
        flush();
        return std::max<ssize_t>(n, 0);
    }

    void close() {
        if (from >= 0) ::close(from);
        from = -1;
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
    // ended (it is then reaped, and signalled no more). `ours` says a stop
    // was asked for at root's terminal: that stop of the part stops this
    // process as the terminal's stop would, and where this process does
    // not stop, the part is continued. Any other stop (a process of the
    // user's stopped the part, as often as it likes) leaves this process
    // relaying and taking root's signals, which continue the part.
    bool ended(bool stopIgnored, bool& ours) {
        int now = 0;
        while (::waitpid(pid, &now, WNOHANG | WUNTRACED | WCONTINUED) == pid) {
            if (WIFCONTINUED(now)) {
                stopped = false;
            } else if (WIFSTOPPED(now)) {
                stopped = true;
                if (ours && !stopAsTheTerminalWould(stopIgnored)) sendToGroup(SIGCONT);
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

// Whether `sig`, passed on, asks the part to end.
bool ending(int sig) { return sig == SIGINT || sig == SIGQUIT || sig == SIGTERM || sig == SIGHUP; }

// The part that stays root: relays until `child` ends, then ends as it
// ended. `errFrom` is -1 where the output and error output are one pipe;
// `stopIgnored` says the caller ignored SIGTSTP.
[[noreturn]] void relayFor(pid_t child, int outFrom, int errFrom, int signalFd, bool stopIgnored) {
    Stream streams[2];
    const int from[] = {outFrom, errFrom};
    for (int i = 0; i < 2; ++i) {
        Stream& stream = streams[i];
        stream.from = from[i];
        stream.to = i == 0 ? STDOUT_FILENO : STDERR_FILENO;
        stream.terminal = ::isatty(stream.to) == 1;
        if (stream.from < 0) continue;
        struct stat st {};
        stream.socket = ::fstat(stream.to, &st) == 0 && S_ISSOCK(st.st_mode);
        if (!stream.socket) stream.own = ownNonBlocking(stream.to);
    }
    // A reader gone is told by write() failing, not by a signal.
    ::signal(SIGPIPE, SIG_IGN);
    // Its end is seen as it comes, even where no SIGCHLD tells it.
    Part part{child, ::pidfd_open(child, 0)};
    bool stopAsked = false;
    // An end was asked for (an interrupt, a quit, a hang-up, a termination
    // passed on): a reader that takes nothing is then not waited for.
    bool endAsked = false;
    for (;;) {
        // A stream reads its pipe while it holds nothing, else waits until
        // its reader takes more.
        const auto waitOn = [](const Stream& stream) {
            return stream.held.isEmpty() ? pollfd{stream.from, POLLIN, 0} : pollfd{stream.writesTo(), POLLOUT, 0};
        };
        pollfd fds[] = {{signalFd, POLLIN, 0}, {part.pidFd, POLLIN, 0}, waitOn(streams[0]), waitOn(streams[1])};
        if (::poll(fds, 4, -1) < 0) {
            if (errno == EINTR) continue;
            ::waitpid(child, &part.status, 0);  // cannot happen; still, end as it ends
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (!fds[i + 2].revents) continue;
            if (fds[i + 2].events == POLLIN)
                streams[i].relayOnce();
            else
                streams[i].flush();
        }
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
            // this process stops once it has; at once where the part was
            // stopped already (no stop of its is then to come).
            pass(stopIgnored ? SIGTSTP : SIGSTOP);
            if (!stopIgnored && part.stopped)
                Part::stopAsTheTerminalWould(false);
            else
                stopAsked = !stopIgnored;
        } else {
            pass(sig);
            endAsked = endAsked || ending(sig);
            // A stopped part takes it once continued.
            if (part.stopped) part.sendToGroup(SIGCONT);
        }
    }
    // What the pipes still hold is said; what the other part's own
    // children write afterwards is theirs alone: the pipes are closed, so
    // that they meet a broken pipe as they would have once the program
    // ended, whether this process then waits for its reader or not.
    for (Stream& stream : streams) {
        int left = 0;
        if (stream.from >= 0 && ::ioctl(stream.from, FIONREAD, &left) == 0)
            // At most what is held now.
            for (ssize_t n = 1; left > 0 && n > 0; left -= int(n)) n = stream.relayOnce(size_t(left));
        if (stream.from >= 0) stream.finish();
        stream.close();
    }
    // The reader is waited for as the program's last write would have
    // waited for it, still taking signals: not once an end was asked for,
    // then or before (what it has not taken is then dropped). One that
    // comes while it waits ends this process as it would have ended the
    // program in that write, a stop stops it.
    int status = part.status;
    for (;;) {
        for (Stream& stream : streams) stream.flush();
        const bool waiting = !streams[0].held.isEmpty() || !streams[1].held.isEmpty();
        if (!waiting || endAsked) break;
        const auto waitOn = [](const Stream& stream) {
            return pollfd{stream.held.isEmpty() ? -1 : stream.writesTo(), POLLOUT, 0};
        };
        pollfd fds[] = {{signalFd, POLLIN, 0}, waitOn(streams[0]), waitOn(streams[1])};
        if (::poll(fds, 3, -1) < 0 && errno != EINTR) break;
        signalfd_siginfo info {};
        if (!(fds[0].revents & POLLIN) || ::read(signalFd, &info, sizeof info) != sizeof info) continue;
        const int sig = int(info.ssi_signo);
        if (sig == SIGTSTP) Part::stopAsTheTerminalWould(stopIgnored);
        if (!ending(sig)) continue;
        endAsked = true;
        if (!WIFSIGNALED(status)) status = sig;
    }
    endAs(status);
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
