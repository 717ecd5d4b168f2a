#pragma once
// Root's terminal as the tests of a process run as root on a user's folder
// have it: a pseudo-terminal of the test's, the command the leader of a
// session whose controlling terminal it is, as a command typed in root's
// shell is; what /proc says a process holds; a virtual X display of the
// test's own.

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <cstddef>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "RunAsRootFixture.h"

namespace rootsterminal {

// A pseudo-terminal standing for root's terminal. Its input is read byte by
// byte, unechoed, so what a process typed into it (and no one has read)
// can be read back; an interrupt character typed at it is an interrupt.
class RootsTerminal {
public:
    RootsTerminal() {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) return;
        slavePath = QString::fromLocal8Bit(::ptsname(m_master));
        m_slave = ::open(encoded(slavePath).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        termios mode {};
        if (m_slave < 0 || ::tcgetattr(m_slave, &mode) != 0) return;
        ::cfmakeraw(&mode);
        mode.c_lflag |= ISIG | NOFLSH;
        mode.c_cc[VMIN] = 0;
        mode.c_cc[VTIME] = 0;
        ::tcsetattr(m_slave, TCSANOW, &mode);
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
    ~RootsTerminal() {
        if (m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        for (int fd : {m_master, m_slave})
            if (fd >= 0) ::close(fd);
    }

    bool ready() const { return m_slave >= 0; }

    // Starts `program` with `args` and exactly the variables `env`, as the
    // leader of a session whose controlling terminal this is, its input and
    // output this terminal; the descriptor `closed`, where given, closed.
    void start(const QString& program, const QStringList& args, const QStringList& env, int closed = -1) {
        std::vector<QByteArray> words{encoded(program)}, vars;
        for (const QString& arg : args) words.push_back(arg.toLocal8Bit());
        for (const QString& var : env) vars.push_back(var.toLocal8Bit());
        std::vector<char*> argv, envp;
        for (QByteArray& w : words) argv.push_back(w.data());
        for (QByteArray& v : vars) envp.push_back(v.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        const QByteArray slave = encoded(slavePath);
        m_pid = ::fork();
        if (m_pid != 0) return;
        // Every signal at its default action and none blocked, as a command
        // typed in root's shell takes them, whatever the test was started
        // with (a job in the background of a script ignores interrupts).
        for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::setsid();
        const int tty = ::open(slave.constData(), O_RDWR);  // a session leader's first terminal is its own
        if (tty < 0 || ::dup2(tty, 0) < 0 || ::dup2(outputTo >= 0 ? outputTo : tty, 1) < 0 || ::dup2(tty, 2) < 0)
            ::_exit(127);
        ::close_range(3, ~0U, 0);
        if (closed >= 0) ::close(closed);
        if (leftNonBlocking) ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        if (kcmpRefused && !refuseKcmp()) ::_exit(127);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }

    pid_t pid() const { return m_pid; }

    // Types `bytes` at the terminal.
    void type(const QByteArray& bytes) { ASSERT_EQ(::write(m_master, bytes.constData(), size_t(bytes.size())), bytes.size()); }

    // Hangs the terminal up, as a terminal's window that is closed does:
    // its master side is closed (what it showed until then is kept).
    void hangUp() {
        shown();
        if (m_master >= 0) ::close(m_master);
        m_master = -1;
    }

    // Stops the terminal's output, as Ctrl-S does where the terminal takes
    // it: what is written to it waits until it is started again.
    void stopOutput() { ::tcflow(m_slave, TCOOFF); }

    // Everything shown on the terminal so far; while the command runs, at
    // most `readAtMost` bytes more of it each time it is asked, where that
    // is set.
    QByteArray shown() {
        char buffer[4096];
        const qsizetype atMost = m_pid > 0 ? readAtMost : 0;
        for (qsizetype taken = 0; atMost <= 0 || taken < atMost;) {
            const qsizetype most =
                atMost <= 0 ? qsizetype(sizeof buffer) : std::min(qsizetype(sizeof buffer), atMost - taken);
            const ssize_t n = ::read(m_master, buffer, size_t(most));
            if (n <= 0) break;
            m_shown.append(buffer, qsizetype(n));
            taken += n;
        }
        return m_shown;
    }

    // The exit status of the command, as a shell's $? has it, once it ends
    // (within `seconds`; -1 where it did not).
    int wait(int seconds = 60) {
        const std::optional<int> status = waitStatus(seconds);
        if (!status) return -1;
        return WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
    }

    // The command's wait status, once it ends (within `seconds`; none where
    // it did not): whether a signal ended it, and which, as well.
    std::optional<int> waitStatus(int seconds = 60) {
        for (int tenths = 0; tenths < seconds * 10; ++tenths) {
            shown();
            // Its processor time is read while it is there to be read: once
            // it ended, before it is waited for.
            siginfo_t ended {};
            if (::waitid(P_PID, id_t(m_pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == m_pid) {
                m_cpuSeconds = cpuSecondsOf(m_pid);
                int status = 0;
                ::waitpid(m_pid, &status, 0);
                m_pid = -1;
                shown();
                return status;
            }
            ::usleep(100000);
        }
        return std::nullopt;
    }

    // The processor time the command took (in user and kernel mode, its
    // own, not its children's), in seconds, once it ended; -1 before.
    double cpuSeconds() const { return m_cpuSeconds; }

    // What was typed into the terminal and not read: what root's shell would
    // read, and run, once the command ends.
    QByteArray typedIn() {
        QByteArray out;
        char buffer[4096];
        for (ssize_t n; (n = ::read(m_slave, buffer, sizeof buffer)) > 0;) out.append(buffer, int(n));
        return out;
    }

    QString slavePath;
    // The open file of the terminal the command is given is left
    // non-blocking (O_NONBLOCK), as a caller may leave it.
    bool leftNonBlocking = false;
    // A descriptor of the test's that the command is given as its output in
    // place of the terminal (its input and error output stay the
    // terminal); -1 for none.
    int outputTo = -1;
    // The command and all it starts are refused kcmp() (EPERM), as a
    // container's seccomp filter may refuse it.
    bool kcmpRefused = false;
    // How much of what the terminal shows is read at most each tenth of a
    // second while the command is waited for (0: all there is): a slow
    // terminal.
    qsizetype readAtMost = 0;

    // The processor time the process `pid` took so far, in seconds (-1
    // where /proc does not say it).
    static double cpuSecondsOf(pid_t pid) {
        const QByteArray stat = fileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13) return -1;
        return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK));
    }

private:
    // Installs, in this process, a seccomp filter that fails kcmp() with
    // EPERM and lets every other call through; whether it could. The
    // process makes the calls of its own architecture alone, so the
    // filter looks at the call's number only.
    static bool refuseKcmp() {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_kcmp, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof *filter), filter};
        return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
    }

    int m_master = -1;
    int m_slave = -1;  // the test's own, so the terminal outlives the command
    pid_t m_pid = -1;
    QByteArray m_shown;
    double m_cpuSeconds = -1;
};

// What /proc says of the process `pid`: its session, its controlling
// terminal's device (0: none) and where its descriptors lead.
struct Held {
    QString sid, tty;
    QStringList fds;
};

inline Held heldBy(pid_t pid) {
    Held out;
    const QByteArray stat = fileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    out.sid = QString::fromLatin1(fields.value(3));
    out.tty = QString::fromLatin1(fields.value(4));
    const QString fdDir = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fdDir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        out.fds << fd + u' ' + QFileInfo(fdDir + u'/' + fd).symLinkTarget();
    return out;
}

// The state /proc gives the process `pid` ("S" asleep, "R" running, "T"
// stopped, "Z" ended and not yet waited for); empty once it is gone.
inline QString stateOf(pid_t pid) {
    const QByteArray stat = fileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty()) return {};
    return QString::fromLatin1(stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(0));
}

// The report the stand-in reader wrote, as Held.
inline Held reported(const QByteArray& report) {
    Held out;
    for (const QByteArray& line : report.split('\n')) {
        if (line.startsWith("sid ")) out.sid = QString::fromLatin1(line.mid(4));
        if (line.startsWith("tty ")) out.tty = QString::fromLatin1(line.mid(4));
        if (line.startsWith("fd ")) out.fds << QString::fromLocal8Bit(line.mid(3));
    }
    return out;
}

// The processes running `exe` with the effective user id `uid`.
inline QList<pid_t> processesOf(const QString& exe, uid_t uid) {
    QList<pid_t> out;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number) continue;
        struct stat st {};
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == exe &&
            ::stat(encoded(QStringLiteral("/proc/%1").arg(pid)).constData(), &st) == 0 && st.st_uid == uid)
            out << pid;
    }
    return out;
}

// Polls `done` every tenth of a second for up to `seconds`.
inline bool waitFor(const std::function<bool()>& done, int seconds = 60) {
    for (int tenths = 0; tenths < seconds * 10; ++tenths) {
        if (done()) return true;
        ::usleep(100000);
    }
    return done();
}

// A virtual X display of the test's own, on the first free number; `more`
// are the server's further arguments ("-auth FILE", say).
class VirtualDisplay {
public:
    explicit VirtualDisplay(const QStringList& more = {}) {
        m_server.setProgram(QStringLiteral("Xvfb"));
        // The display's number, written once it takes clients.
        m_server.setArguments(QStringList{"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"} + more);
        m_server.start();
        if (!m_server.waitForStarted()) return;
        for (int tenths = 0; tenths < 300 && !m_server.canReadLine(); ++tenths) m_server.waitForReadyRead(100);
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty()) name = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ~VirtualDisplay() {
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) m_server.kill();
        m_server.waitForFinished();
    }

    // Runs xdotool on the display with `args`; its status.
    int xdotool(const QStringList& args) const {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", name);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), args);
        if (!tool.waitForFinished(120000)) {
            tool.kill();
            tool.waitForFinished();
            return -1;
        }
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    QString name;  // ":N", or empty where the server did not start

private:
    QProcess m_server;
};

// Whether any of `fds` ("N TARGET") leads to `terminal`.
inline bool holds(const QStringList& fds, const QString& terminal) {
    return std::any_of(fds.begin(), fds.end(), [&](const QString& fd) { return fd.section(u' ', 1) == terminal; });
}

}  // namespace rootsterminal

using namespace rootsterminal;

class RootsTerminalTest : public RunAsRootTest {
protected:
    // The variables a command typed in root's shell runs with, for the
    // user's folder, and `more`.
    QStringList rootsShell(const QStringList& more = {}) const {
        return QStringList{"PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin", "HOME=/root",
                           "LANG=C.UTF-8", "TERM=xterm", "QUOREND_PROGRAM_DIR=" + folder} +
            more;
    }
};

