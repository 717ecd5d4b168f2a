#include "programfolder/OwnSession.h"

#include "platform/TerminalText.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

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
// terminal or sent to end it, and the stop typed there.
constexpr int kPassedOn[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT};

// Writes all of `bytes` to `fd`; false where it cannot (a reader gone).
bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= size_t(n);
    }
    return true;
}

// One stream of the part that goes on, relayed to one of this process's.
struct Stream {
    int from = -1;  // the pipe's end this process reads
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

// The part that stays root: relays until `child` ends, then ends with its
// status.
[[noreturn]] void relayFor(pid_t child, int outFrom, int errFrom, int signalFd) {
    Stream streams[] = {{outFrom, STDOUT_FILENO, ::isatty(STDOUT_FILENO) == 1, {}},
                        {errFrom, STDERR_FILENO, ::isatty(STDERR_FILENO) == 1, {}}};
    // A reader gone is told by write() failing, not by a signal.
    ::signal(SIGPIPE, SIG_IGN);
    int status = 0;
    for (;;) {
        pollfd fds[3] = {{signalFd, POLLIN, 0}, {streams[0].from, POLLIN, 0}, {streams[1].from, POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            ::waitpid(child, &status, 0);  // cannot happen; still, end as it ends
            break;
        }
        for (int i = 0; i < 2; ++i)
            if (streams[i].from >= 0 && (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) streams[i].relayOnce();
        if (!(fds[0].revents & POLLIN)) continue;
        signalfd_siginfo info {};
        if (::read(signalFd, &info, sizeof info) != sizeof info) continue;
        const int sig = int(info.ssi_signo);
        if (sig == SIGTSTP) {
            // Stopped at the terminal: the other part stops with this one.
            ::kill(child, SIGSTOP);
            ::kill(::getpid(), SIGSTOP);
        } else if (sig != SIGCHLD) {
            ::kill(child, sig);
        }
        if (::waitpid(child, &status, WNOHANG) == child && (WIFEXITED(status) || WIFSIGNALED(status))) break;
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
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1);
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
    int out[2] = {-1, -1}, err[2] = {-1, -1};
    const auto closeAll = [&] {
        for (int fd : {out[0], out[1], err[0], err[1]})
            if (fd >= 0) ::close(fd);
    };
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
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
    // Blocked before the split, so that none is missed in between: the part
    // that stays root takes them as they come; the other part unblocks them.
    ::sigprocmask(SIG_BLOCK, &passed, &before);
    const int signalFd = ::signalfd(-1, &passed, SFD_CLOEXEC);
    const pid_t parent = ::getpid();
    const pid_t child = signalFd < 0 ? -1 : ::fork();
    if (child < 0) {
        const int code = errno;
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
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
        ::close(err[1]);
        relayFor(child, out[0], err[0], signalFd);
    }
    // The part that goes on: ended should the relay end before the switch
    // (a change of ids forgets this; endWithTheRelay() sets it again).
    ::prctl(PR_SET_PDEATHSIG, SIGHUP);
    if (::getppid() != parent) ::_exit(1);
    ::close(signalFd);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    relay() = parent;
    // A session of its own: no controlling terminal, none to be had again by
    // opening one (it leads no session that has one).
    if (::setsid() < 0) ::_exit(1);  // cannot happen: a child of fork() leads no group
    // Nothing of root's terminal: input from nothing, output into the pipes.
    // dup2() leaves the copies open across exec; the originals go.
    const bool moved = ::dup2(nothing, STDIN_FILENO) == STDIN_FILENO && ::dup2(out[1], STDOUT_FILENO) == STDOUT_FILENO &&
        ::dup2(err[1], STDERR_FILENO) == STDERR_FILENO;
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
