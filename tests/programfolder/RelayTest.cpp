// Run as root on a user's folder, the program splits in two: the part that
// becomes the user, in a session of its own, and the part that stays root
// in root's terminal and relays for it. To root's shell and root's terminal
// the part that stays root behaves as the program would: it ends as the
// other part ended (by the same signal, where one ended it), stops when it
// stops and where a stop typed at the terminal would stop it, passes on
// what the terminal sends to everything the other part started and what a
// process sends to the other part alone, and relays what that part says
// whole and in order, into a busy terminal too.
//
// The part that becomes the user is a probe that starts as the program
// does and acts as its variables tell it (programfolder/probe/
// RelayProbe.cpp), reporting what it gets to a file of the user's; root's
// terminal is a pseudo-terminal of the test's (RootsTerminal.h), the
// command the leader of its session, or run by bash there.

#include "RootsTerminal.h"

#include <grp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// How the command ended, as a shell would tell it: "exit N", "signal N"
// ("signal N, core" where a core was written), or "running".
std::string endedBy(const std::optional<int>& status) {
    if (!status) return "running";
    if (WIFEXITED(*status)) return "exit " + std::to_string(WEXITSTATUS(*status));
    return "signal " + std::to_string(WTERMSIG(*status)) + (WCOREDUMP(*status) ? ", core" : "");
}

// Whether the pipe the process `pid` holds as its descriptor `fd` is full:
// its writer waits until its reader takes more. Looked at through a reader
// of the test's own, which takes nothing.
bool pipeFull(pid_t pid, int fd) {
    const int reader = ::open(QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(fd).toLatin1().constData(),
                              O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader < 0) return false;
    int held = 0;
    const int size = ::fcntl(reader, F_GETPIPE_SZ);
    const bool full = ::ioctl(reader, FIONREAD, &held) == 0 && size > 0 && held >= size;
    ::close(reader);
    return full;
}

// Whether the signal `sig` waits to be taken by the process `pid`, sent to
// it or to its thread.
bool pending(pid_t pid, int sig) {
    for (const QByteArray& line : fileBytes(QStringLiteral("/proc/%1/status").arg(pid)).split('\n'))
        if (line.startsWith("SigPnd:") || line.startsWith("ShdPnd:"))
            if (line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (sig - 1))) return true;
    return false;
}

}  // namespace

class RelayTest : public RootsTerminalTest {
protected:
    void TearDown() override {
        // What the probes of this test left behind (a child of their own, a
        // part that was stopped) ends with the test; not those of a test
        // that runs beside it.
        newReport();
        const QList<pid_t> probes = processesOf(QStringLiteral(QUOREND_RELAY_PROBE), kUser);
        for (pid_t pid : m_reported)
            if (probes.contains(pid)) ::kill(pid, SIGKILL);
        RootsTerminalTest::TearDown();
    }

    // Starts the report anew, keeping the pids the probes reported.
    void newReport() {
        for (const char* what : {"pid", "child pid"})
            if (const pid_t pid = pidSaid(what); pid > 0) m_reported << pid;
        QFile::remove(report());
    }

    // The variables of root's shell, with the probe's report and `more`.
    QStringList probeShell(const QStringList& more = {}) const {
        return rootsShell(QStringList{"QUOREND_RELAY_REPORT=" + report()} + more);
    }

    // A file of the user's home (where the probe reports, and waits for
    // what the test makes).
    QString inHome(const char* name) const { return QDir(home).filePath(QLatin1String(name)); }
    QString report() const { return inHome("report"); }

    QList<QByteArray> reported() const { return fileBytes(report()).split('\n'); }
    bool said(const QByteArray& line) const { return reported().contains(line); }
    bool waitSaid(const QByteArray& line) const { return waitFor([&] { return said(line); }); }
    std::string everythingSaid() const { return fileBytes(report()).toStdString(); }

    // The pid the probe reported as `what` ("pid", "child pid"); -1 where
    // it did not.
    pid_t pidSaid(const QByteArray& what) const {
        for (const QByteArray& line : reported())
            if (line.startsWith(what + ' ')) return pid_t(line.mid(what.size() + 1).toInt());
        return -1;
    }

    // Makes the file `path`, which the probe waits for.
    void make(const QString& path) { writeFile(path, {}); }

    // Sends `sig` to `pid` (a process group where negative) from a process
    // of the user's; kill()'s result there, or -1.
    static int asTheUser(pid_t pid, int sig) {
        const pid_t sender = ::fork();
        if (sender == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(kGroup, kGroup, kGroup) != 0 ||
                ::setresuid(kUser, kUser, kUser) != 0)
                ::_exit(2);
            ::_exit(::kill(pid, sig) == 0 ? 0 : 1);
        }
        int status = 0;
        if (sender < 0 || ::waitpid(sender, &status, 0) != sender || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status) == 0 ? 0 : -1;
    }

    // The parent of the process `pid`, as /proc says; -1 where it is gone.
    static pid_t parentOf(pid_t pid) {
        const QByteArray stat = fileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.isEmpty()) return -1;
        return pid_t(stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(1).toInt());
    }

private:
    QList<pid_t> m_reported;
};

// Each signal the part that stays root gets reaches the part that goes on:
// one typed at root's terminal, or the terminal's hang-up, reaches
// everything in that part's process group (what it started, as the
// program's foreground group would have got it), one a process sends
// reaches that part alone. Root's command then ends by the same signal.
TEST_F(RelayTest, ASignalReachesThePartAsItWouldHaveReachedTheProgram) {
    enum class From { Typed, HangUp, Process };
    const struct {
        const char* how;
        int sig;
        From from;
    } cases[] = {
        {"Ctrl-C", SIGINT, From::Typed},
        {"Ctrl-\\", SIGQUIT, From::Typed},
        {"the terminal hung up", SIGHUP, From::HangUp},
        {"kill -TERM", SIGTERM, From::Process},
        {"kill -INT", SIGINT, From::Process},
        {"kill -HUP", SIGHUP, From::Process},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        newReport();
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start(QStringLiteral(QUOREND_RELAY_PROBE), {},
                       probeShell({"QUOREND_RELAY_CHILD=1", "QUOREND_RELAY_WAIT=1"}));
        ASSERT_TRUE(waitSaid("ready")) << terminal.shown().toStdString();
        const pid_t child = pidSaid("child pid");
        if (c.from == From::Typed)
            terminal.type(c.sig == SIGINT ? "\x03" : "\x1c");
        else if (c.from == From::HangUp)
            terminal.hangUp();
        else
            ASSERT_EQ(::kill(terminal.pid(), c.sig), 0);
        EXPECT_EQ(endedBy(terminal.waitStatus()), "signal " + std::to_string(c.sig)) << terminal.shown().toStdString();
        const QByteArray got = QByteArray::number(c.sig);
        EXPECT_TRUE(said("got " + got)) << everythingSaid();
        if (c.from != From::Process) {
            EXPECT_TRUE(waitSaid("child got " + got)) << everythingSaid();
            continue;
        }
        // The part's child had nothing but what the test sends it now,
        // after anything the part that stays root sent it: signals come in
        // the order of their numbers, SIGWINCH after those passed on.
        ASSERT_EQ(::kill(child, SIGWINCH), 0);
        EXPECT_TRUE(waitSaid("child got " + QByteArray::number(SIGWINCH))) << everythingSaid();
        EXPECT_FALSE(said("child got " + got)) << everythingSaid();
    }
}

// Where a signal ended the part that goes on, root's command ends by the
// same signal (a shell says "Killed", a script run by it stops there), with
// no core of root's process written where the signal's default action
// writes one (the command's core limit unlimited, in a folder of its own),
// whether the caller left that signal at its default action or ignored it;
// else with the part's exit status.
TEST_F(RelayTest, RootsCommandEndsAsThePartEnded) {
    const struct {
        QString how;
        std::string ended;
        const char* ignored = nullptr;  // the signal the caller ignores, for env --ignore-signal
    } cases[] = {
        {"QUOREND_RELAY_STATUS=5", "exit 5"},
        {"QUOREND_RELAY_SIGNAL=" + QString::number(SIGKILL), "signal " + std::to_string(SIGKILL)},
        {"QUOREND_RELAY_SIGNAL=" + QString::number(SIGSEGV), "signal " + std::to_string(SIGSEGV)},
        {"QUOREND_RELAY_SIGNAL=" + QString::number(SIGSEGV), "signal " + std::to_string(SIGSEGV), "SEGV"},
        {"QUOREND_RELAY_SIGNAL=" + QString::number(SIGQUIT), "signal " + std::to_string(SIGQUIT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how.toStdString() + (c.ignored ? std::string(", the caller ignoring SIG") + c.ignored : ""));
        const QString cores = path("cores");
        QDir(cores).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(cores));
        QStringList command = {QStringLiteral(QUOREND_RELAY_PROBE)};
        if (c.ignored)
            command = QStringList{"/usr/bin/env", QStringLiteral("--ignore-signal=%1").arg(QLatin1String(c.ignored))} +
                command;
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start("/bin/bash",
                       QStringList{"-c", "cd \"$0\" && ulimit -c unlimited && exec \"$@\"", cores} + command,
                       probeShell({c.how}));
        EXPECT_EQ(endedBy(terminal.waitStatus()), c.ended) << terminal.shown().toStdString();
        EXPECT_TRUE(QDir(cores).isEmpty()) << QDir(cores).entryList().join(", ").toStdString();
    }
}

// A script run in root's terminal that runs the command stops there when
// the command is interrupted (bash takes the interrupt as its own only
// where a SIGINT ended the command): nothing after it runs.
TEST_F(RelayTest, AScriptThatRunsTheCommandStopsThereOnAnInterrupt) {
    RootsTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    terminal.start("/bin/bash", {"-c", "\"$0\"; echo WENT-ON", QUOREND_RELAY_PROBE}, probeShell({"QUOREND_RELAY_WAIT=1"}));
    ASSERT_TRUE(waitSaid("ready")) << terminal.shown().toStdString();
    terminal.type("\x03");
    EXPECT_EQ(endedBy(terminal.waitStatus()), "signal " + std::to_string(SIGINT)) << terminal.shown().toStdString();
    EXPECT_FALSE(terminal.shown().contains("WENT-ON")) << terminal.shown().toStdString();
    EXPECT_TRUE(said("got " + QByteArray::number(SIGINT))) << everythingSaid();
}

// A caller that ignores SIGCHLD (its children are reaped by the kernel,
// unseen) still sees root's command end, with the part's status; the part
// takes SIGCHLD as the caller left it. The part holds its three standard
// descriptors and no other.
TEST_F(RelayTest, ACallerThatIgnoresSigchldSeesTheCommandEnd) {
    RootsTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    terminal.start("/usr/bin/env", {"--ignore-signal=CHLD", QUOREND_RELAY_PROBE}, probeShell({"QUOREND_RELAY_STATUS=5"}));
    EXPECT_EQ(endedBy(terminal.waitStatus()), "exit 5") << terminal.shown().toStdString();
    EXPECT_TRUE(said("chld ignored")) << everythingSaid();
    EXPECT_TRUE(said("fds 0 1 2")) << everythingSaid();
}

// The part stopped by a process of the user's (its whole process group,
// as often as the user likes, continued in between): root's command is not
// stopped with it, whether it leads its terminal's session, is a job of
// root's shell or runs in a script that is one. It goes on relaying, and
// root's Ctrl-C continues the part and all it started, which take the
// interrupt, and ends the command, and the script: nothing after it runs.
TEST_F(RelayTest, ThePartStoppedByTheUserLeavesRootsCommandToTakeAnInterrupt) {
    const struct {
        const char* how;
        QString program;
        QStringList args;
    } cases[] = {
        {"its terminal's session leader", QUOREND_RELAY_PROBE, {}},
        {"a job of root's shell", "/bin/bash", {"-m", "-c", "\"$0\"; echo \"WENT-ON $?\"", QUOREND_RELAY_PROBE}},
        {"a script run as a job of root's shell", "/bin/bash",
         {"-m", "-c", "/bin/bash -c '\"$0\"; echo \"WENT-ON $?\"' \"$0\"; echo \"WENT-ON $?\"", QUOREND_RELAY_PROBE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        newReport();
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start(c.program, c.args, probeShell({"QUOREND_RELAY_CHILD=1", "QUOREND_RELAY_WAIT=1"}));
        ASSERT_TRUE(waitSaid("ready")) << terminal.shown().toStdString();
        const pid_t part = pidSaid("pid"), child = pidSaid("child pid"), relay = parentOf(part);
        for (const int sig : {SIGSTOP, SIGCONT, SIGSTOP}) {
            SCOPED_TRACE(sig == SIGSTOP ? "stopped" : "continued");
            ASSERT_EQ(asTheUser(-part, sig), 0);
            const QString state = sig == SIGSTOP ? "T" : "S";
            ASSERT_TRUE(waitFor([&] { return stateOf(part) == state && stateOf(child) == state; }))
                << stateOf(part).toStdString() << stateOf(child).toStdString();
            // Once the part that stays root took in what became of the
            // part, it is still there, not stopped.
            EXPECT_TRUE(waitFor([&] { return !pending(relay, SIGCHLD); }, 10));
            EXPECT_NE(stateOf(relay), "T");
        }
        terminal.type("\x03");
        EXPECT_EQ(terminal.wait(), 128 + SIGINT) << terminal.shown().toStdString();
        EXPECT_FALSE(terminal.shown().contains("WENT-ON")) << terminal.shown().toStdString();
        EXPECT_TRUE(said("got " + QByteArray::number(SIGINT))) << everythingSaid();
        EXPECT_TRUE(waitSaid("child got " + QByteArray::number(SIGINT))) << everythingSaid();
    }
}

// A stop and a continue of the part by a process of the user's are both
// taken in: a signal passed on once the part goes on again continues
// nothing, so that what the user stopped of the part's group (its child)
// stays stopped.
TEST_F(RelayTest, ASignalPassedOnContinuesThePartsGroupOnlyWhereThePartIsStopped) {
    RootsTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    // The part ignores hang-ups, as its caller does (nohup).
    terminal.start("/usr/bin/env", {"--ignore-signal=HUP", QUOREND_RELAY_PROBE},
                   probeShell({"QUOREND_RELAY_CHILD=1", "QUOREND_RELAY_WAIT=1"}));
    ASSERT_TRUE(waitSaid("ready")) << terminal.shown().toStdString();
    const pid_t part = pidSaid("pid"), child = pidSaid("child pid"), relay = terminal.pid();
    for (const int sig : {SIGSTOP, SIGCONT}) {
        SCOPED_TRACE(sig == SIGSTOP ? "stopped" : "continued");
        ASSERT_EQ(asTheUser(part, sig), 0);
        ASSERT_TRUE(waitFor([&] { return stateOf(part) == (sig == SIGSTOP ? "T" : "S"); }))
            << stateOf(part).toStdString();
        ASSERT_TRUE(waitFor([&] { return !pending(relay, SIGCHLD); }));
    }
    ASSERT_EQ(asTheUser(child, SIGSTOP), 0);
    ASSERT_TRUE(waitFor([&] { return stateOf(child) == "T"; }));
    // A hang-up a process sends goes to the part alone, which ignores it;
    // a termination then ends it.
    ASSERT_EQ(::kill(relay, SIGHUP), 0);
    ASSERT_EQ(::kill(relay, SIGTERM), 0);
    EXPECT_EQ(endedBy(terminal.waitStatus()), "signal " + std::to_string(SIGTERM)) << terminal.shown().toStdString();
    EXPECT_EQ(stateOf(child), "T");
}

// A stop typed at root's terminal: in a job of root's shell it stops root's
// command and everything in the part (what the part started too), and all
// go on when the shell continues the job, as often as it is typed, and so
// where the user had stopped the part already; where the caller ignores SIGTSTP,
// nothing stops and the part's group gets SIGTSTP (a child of the part's
// that takes it says so), and the interrupt that follows ends the command
// and the script; where root's command leads its terminal's
// session, the kernel discards the stop (the part, stopped for it, is
// continued) and an interrupt then ends it.
TEST_F(RelayTest, AStopTypedAtTheTerminalStopsWhereItWouldStopTheProgram) {
    const QByteArray got = "got " + QByteArray::number(SIGTSTP), continued = "got " + QByteArray::number(SIGCONT);
    {
        SCOPED_TRACE("a job of root's shell");
        const QString go = inHome("go"), goAgain = inHome("go-again");
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start("/bin/bash",
                       {"-m", "-c",
                        "\"$0\"; echo \"status $?\"; until [ -e \"$1\" ]; do sleep 0.1; done; fg; echo \"again $?\"; "
                        "until [ -e \"$2\" ]; do sleep 0.1; done; fg; echo \"after $?\"",
                        QUOREND_RELAY_PROBE, go, goAgain},
                       probeShell({"QUOREND_RELAY_CHILD=1", "QUOREND_RELAY_WAIT=1"}));
        ASSERT_TRUE(waitSaid("ready")) << terminal.shown().toStdString();
        // Stopped and continued twice.
        for (const auto& stop : {std::pair{"status ", go}, std::pair{"again ", goAgain}}) {
            const char* told = stop.first;
            SCOPED_TRACE(told);
            terminal.type("\x1a");
            ASSERT_TRUE(waitFor([&] { return terminal.shown().contains(told); })) << terminal.shown().toStdString();
            EXPECT_TRUE(terminal.shown().contains(told + QByteArray::number(128 + SIGTSTP)))
                << terminal.shown().toStdString();
            EXPECT_TRUE(waitFor([&] { return stateOf(pidSaid("pid")) == "T"; }, 10));
            EXPECT_TRUE(waitFor([&] { return stateOf(pidSaid("child pid")) == "T"; }, 10));
            const qsizetype before = reported().count(continued);
            make(stop.second);
            ASSERT_TRUE(waitFor([&] { return reported().count(continued) > before; })) << everythingSaid();
        }
        // Going on, it takes an interrupt; the script stops there.
        terminal.type("\x03");
        EXPECT_EQ(terminal.wait(), 128 + SIGINT) << terminal.shown().toStdString();
        EXPECT_FALSE(terminal.shown().contains("after")) << terminal.shown().toStdString();
        EXPECT_TRUE(said("child got " + QByteArray::number(SIGINT))) << everythingSaid();
    }
    {
        SCOPED_TRACE("a job of root's shell, the part stopped by the user already");
        newReport();
        const QString go = inHome("go");
        QFile::remove(go);
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start("/bin/bash",
                       {"-m", "-c",
                        "\"$0\"; echo \"status $?\"; until [ -e \"$1\" ]; do sleep 0.1; done; fg; echo \"after $?\"",
                        QUOREND_RELAY_PROBE, go},
                       probeShell({"QUOREND_RELAY_CHILD=1", "QUOREND_RELAY_WAIT=1"}));
        ASSERT_TRUE(waitSaid("ready")) << terminal.shown().toStdString();
        const pid_t part = pidSaid("pid"), relay = parentOf(part);
        ASSERT_EQ(asTheUser(-part, SIGSTOP), 0);
        ASSERT_TRUE(waitFor([&] { return stateOf(part) == "T" && !pending(relay, SIGCHLD); })) << everythingSaid();
        terminal.type("\x1a");
        ASSERT_TRUE(waitFor([&] { return terminal.shown().contains("status "); })) << terminal.shown().toStdString();
        EXPECT_TRUE(terminal.shown().contains("status " + QByteArray::number(128 + SIGTSTP)))
            << terminal.shown().toStdString();
        make(go);
        ASSERT_TRUE(waitSaid(continued)) << everythingSaid();
        terminal.type("\x03");
        EXPECT_EQ(terminal.wait(), 128 + SIGINT) << terminal.shown().toStdString();
        EXPECT_FALSE(terminal.shown().contains("after")) << terminal.shown().toStdString();
        EXPECT_TRUE(waitSaid("child got " + QByteArray::number(SIGINT))) << everythingSaid();
    }
    {
        SCOPED_TRACE("a caller that ignores SIGTSTP");
        newReport();
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start("/bin/bash", {"-m", "-c", "trap '' TSTP; \"$0\"; echo \"status $?\"", QUOREND_RELAY_PROBE},
                       probeShell({"QUOREND_RELAY_CHILD=1", "QUOREND_RELAY_WAIT=1"}));
        ASSERT_TRUE(waitSaid("ready")) << terminal.shown().toStdString();
        ASSERT_TRUE(said("tstp ignored")) << everythingSaid();
        terminal.type("\x1a");
        ASSERT_TRUE(waitSaid("child " + got)) << everythingSaid();
        // Never stopped, the command ends on the interrupt that follows,
        // and the script with it.
        terminal.type("\x03");
        EXPECT_EQ(terminal.wait(), 128 + SIGINT) << terminal.shown().toStdString();
        EXPECT_FALSE(terminal.shown().contains("status")) << terminal.shown().toStdString();
        EXPECT_TRUE(said("got " + QByteArray::number(SIGINT))) << everythingSaid();
    }
    newReport();
    SCOPED_TRACE("its terminal's session leader");
    RootsTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    terminal.start(QStringLiteral(QUOREND_RELAY_PROBE), {}, probeShell({"QUOREND_RELAY_WAIT=1"}));
    ASSERT_TRUE(waitSaid("ready")) << terminal.shown().toStdString();
    terminal.type("\x1a");
    EXPECT_TRUE(waitSaid(continued)) << everythingSaid();
    terminal.type("\x03");
    EXPECT_EQ(endedBy(terminal.waitStatus()), "signal " + std::to_string(SIGINT)) << terminal.shown().toStdString();
}

// What the part writes to its output and its error output keeps its order
// where the two are one file (`>file 2>&1`, a terminal); where they are two
// files, each gets its own. So too where the kernel's comparison of open
// files (kcmp) is refused, as a container's seccomp filter may refuse it:
// the two are then taken as one where they are the same file, open the
// same way.
TEST_F(RelayTest, OutputAndErrorOutputInOneFileKeepTheirOrder) {
    constexpr int kLines = 500;
    QByteArray both, out, err;
    for (int i = 0; i < kLines; ++i) {
        const QByteArray number = QByteArray::number(i);
        out += "out " + number + '\n';
        err += "err " + number + '\n';
        both += "out " + number + "\nerr " + number + '\n';
    }
    const QString first = path("first"), second = path("second");
    const QString lines = "QUOREND_RELAY_LINES=" + QString::number(kLines);
    for (const bool kcmpRefused : {false, true}) {
        SCOPED_TRACE(kcmpRefused ? "kcmp refused" : "kcmp as the kernel gives it");
        {
            SCOPED_TRACE(">file 2>&1");
            RootsTerminal terminal;
            ASSERT_TRUE(terminal.ready());
            terminal.kcmpRefused = kcmpRefused;
            terminal.start("/bin/bash", {"-c", "exec \"$0\" >\"$1\" 2>&1", QUOREND_RELAY_PROBE, first},
                           probeShell({lines}));
            EXPECT_EQ(terminal.wait(), 0) << terminal.shown().toStdString();
            EXPECT_EQ(fileBytes(first).toStdString(), both.toStdString());
        }
        {
            SCOPED_TRACE(">file 2>other");
            RootsTerminal terminal;
            ASSERT_TRUE(terminal.ready());
            terminal.kcmpRefused = kcmpRefused;
            terminal.start("/bin/bash", {"-c", "exec \"$0\" >\"$1\" 2>\"$2\"", QUOREND_RELAY_PROBE, first, second},
                           probeShell({lines}));
            EXPECT_EQ(terminal.wait(), 0) << terminal.shown().toStdString();
            EXPECT_EQ(fileBytes(first).toStdString(), out.toStdString());
            EXPECT_EQ(fileBytes(second).toStdString(), err.toStdString());
        }
        SCOPED_TRACE("the terminal");
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.kcmpRefused = kcmpRefused;
        terminal.start(QStringLiteral(QUOREND_RELAY_PROBE), {}, probeShell({lines}));
        EXPECT_EQ(terminal.wait(), 0);
        EXPECT_EQ(terminal.shown().toStdString(), both.toStdString());
    }
}

// Whichever of the output and the error output is root's terminal shows
// what the part writes there as text (an escape sequence as "^[", never
// passed to the terminal to act on); the other, a file, gets it byte for
// byte.
TEST_F(RelayTest, WhatReachesTheTerminalIsTextWhicheverStreamItIs) {
    const QByteArray toOut = "\x1b[2Jout", toErr = "\x1b]0;owned\x07" "err\n";
    const QString file = path("file");
    const struct {
        const char* redirected;
        QByteArray onTerminal, inFile;
    } cases[] = {
        {"1", "^[]0;owned^Gerr\n", toOut + '\n'},
        {"2", "^[[2Jout\n", toErr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.redirected);
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start("/bin/bash", {"-c", QStringLiteral("exec \"$0\" %1>\"$1\"").arg(c.redirected), QUOREND_RELAY_PROBE, file},
                       probeShell({"QUOREND_RELAY_LAST=" + QString::fromUtf8(toOut), "QUOREND_RELAY_ERR=" + QString::fromUtf8(toErr)}));
        EXPECT_EQ(terminal.wait(), 0);
        const QByteArray shown = terminal.shown();
        EXPECT_EQ(shown, c.onTerminal) << shown.toStdString();
        EXPECT_EQ(fileBytes(file), c.inFile);
    }
}

// What the pipe holds when the part ends is relayed whole: the part that
// stays root is stopped while the part fills its pipe (1 MiB) and ends,
// then continued.
TEST_F(RelayTest, WhatThePipeHoldsAtTheEndIsRelayedWhole) {
    constexpr int kMiB = 1 << 20;
    const QString out = path("out"), go = inHome("go");
    RootsTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    terminal.start("/bin/bash", {"-c", "exec \"$0\" >\"$1\"", QUOREND_RELAY_PROBE, out},
                   probeShell({"QUOREND_RELAY_PIPE=" + QString::number(kMiB), "QUOREND_RELAY_FLOOD=" + QString::number(kMiB),
                               "QUOREND_RELAY_GO=" + go}));
    ASSERT_TRUE(waitSaid("ready")) << terminal.shown().toStdString();
    ASSERT_EQ(::kill(terminal.pid(), SIGSTOP), 0);
    ASSERT_TRUE(waitFor([&] { return stateOf(terminal.pid()) == "T"; }));
    make(go);
    ASSERT_TRUE(waitFor([&] { return stateOf(pidSaid("pid")) == "Z"; })) << everythingSaid();
    ASSERT_EQ(::kill(terminal.pid(), SIGCONT), 0);
    EXPECT_EQ(endedBy(terminal.waitStatus()), "exit 0") << terminal.shown().toStdString();
    const QByteArray relayed = fileBytes(out);
    EXPECT_EQ(relayed.size(), kMiB);
    EXPECT_EQ(relayed.count('\n'), kMiB / 64);
}

// A part that closes its output and lives on: the part that stays root
// waits for it, asleep (it does not spin on the closed pipes), and ends
// with its status.
TEST_F(RelayTest, APartThatClosesItsOutputIsWaitedForAsleep) {
    const QString end = inHome("end");
    RootsTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    terminal.start(QStringLiteral(QUOREND_RELAY_PROBE), {},
                   probeShell({"QUOREND_RELAY_CLOSE=1", "QUOREND_RELAY_END=" + end, "QUOREND_RELAY_STATUS=6"}));
    ASSERT_TRUE(waitSaid("closed")) << terminal.shown().toStdString();
    // Asleep, and so a second on end (one that spins is seen asleep at
    // times too: waitpid() sleeps for a moment, even where it need not
    // wait).
    int asleep = 0;
    EXPECT_TRUE(waitFor([&] { return (asleep = stateOf(terminal.pid()) == "S" ? asleep + 1 : 0) >= 10; }, 20))
        << stateOf(terminal.pid()).toStdString();
    make(end);
    EXPECT_EQ(endedBy(terminal.waitStatus()), "exit 6");
}

// Root's terminal left non-blocking by the caller, and busy (the test
// reads 16 KiB of it a tenth of a second at a time): what the part writes
// all arrives, its last line too, and the part meets no broken pipe. The
// part that stays root waits for the terminal asleep: one that tried again
// and again would take the processor for the seconds the terminal takes,
// far beyond the bound, where waiting takes a few hundredths of a second.
TEST_F(RelayTest, ANonBlockingTerminalGetsEverything) {
    // Far more than the pseudo-terminal holds.
    constexpr int kBytes = 512 * 1024;
    RootsTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    terminal.leftNonBlocking = true;
    terminal.readAtMost = 16 * 1024;
    terminal.start(QStringLiteral(QUOREND_RELAY_PROBE), {},
                   probeShell({"QUOREND_RELAY_FLOOD=" + QString::number(kBytes), "QUOREND_RELAY_LAST=END"}));
    EXPECT_EQ(endedBy(terminal.waitStatus()), "exit 0");
    const QByteArray shown = terminal.shown();
    EXPECT_EQ(shown.size(), kBytes + 4);
    EXPECT_TRUE(shown.endsWith("\nEND\n"));
    EXPECT_GE(terminal.cpuSeconds(), 0);
    EXPECT_LT(terminal.cpuSeconds(), 1.0);
}

// A reader that takes nothing (a pipe or a socket whose reader stopped
// reading, as a pager does; a terminal whose output is stopped) holds
// root's command no longer than root lets it: root's Ctrl-C ends the part
// and the command by SIGINT at once, whether the part is still writing or
// ended with its status while the command waited to pass on what it wrote
// (as the program, waiting in its last write, would have ended); what the
// reader did not take is dropped.
TEST_F(RelayTest, AReaderThatTakesNothingHoldsTheCommandOnlyUntilAnInterrupt) {
    constexpr int kMiB = 1 << 20;
    enum class Reader { Pipe, Socket, Terminal };
    const struct {
        const char* what;
        Reader reader;
        bool ended;  // the part ended before root's Ctrl-C
    } cases[] = {
        {"a pipe not read, the part writing", Reader::Pipe, false},
        {"a socket not read, the part writing", Reader::Socket, false},
        {"a terminal whose output is stopped, the part writing", Reader::Terminal, false},
        {"a pipe not read, the part ended with its status", Reader::Pipe, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        newReport();
        const QString go = inHome("go");
        QFile::remove(go);
        // The reader's end is the test's, and never read.
        int ends[2] = {-1, -1};
        if (c.reader == Reader::Pipe) {
            ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        } else if (c.reader == Reader::Socket) {
            ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        }
        const auto closeEnds = qScopeGuard([&] {
            for (int end : ends)
                if (end >= 0) ::close(end);
        });
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.outputTo = ends[1];
        QStringList env = {"QUOREND_RELAY_FLOOD=" + QString::number(kMiB), "QUOREND_RELAY_GO=" + go,
                           "QUOREND_RELAY_STATUS=4"};
        // The part's own pipe then holds all it writes, so that it ends.
        if (c.ended) env << "QUOREND_RELAY_PIPE=" + QString::number(kMiB);
        terminal.start(QStringLiteral(QUOREND_RELAY_PROBE), {}, probeShell(env));
        if (ends[1] >= 0) ::close(std::exchange(ends[1], -1));
        ASSERT_TRUE(waitSaid("ready")) << terminal.shown().toStdString();
        const pid_t part = pidSaid("pid");
        if (c.reader == Reader::Terminal) terminal.stopOutput();
        make(go);
        // The part ended, or waits to write.
        ASSERT_TRUE(waitFor([&] {
            return c.ended ? stateOf(part) == "Z" || stateOf(part).isEmpty() : pipeFull(part, STDOUT_FILENO);
        })) << everythingSaid();
        terminal.type("\x03");
        EXPECT_EQ(endedBy(terminal.waitStatus(30)), "signal " + std::to_string(SIGINT));
        if (!c.ended) {
            EXPECT_TRUE(said("got " + QByteArray::number(SIGINT))) << everythingSaid();
        }
    }
}

// A part that ends with its status while its reader is slow to take what
// it wrote (a pipe read only once the part ended, more than it holds
// waiting): root's command waits for the reader, as the program's last
// write would have, and the reader gets everything, in order, before the
// command ends with the part's status.
TEST_F(RelayTest, AReaderThatReadsLateGetsEverythingOfAPartThatEnded) {
    constexpr int kMiB = 1 << 20;
    const QString fifo = path("pager");
    ASSERT_EQ(::mkfifo(encoded(fifo).constData(), 0600), 0);
    const int pager = ::open(encoded(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(pager, 0);
    const auto closePager = qScopeGuard([pager] { ::close(pager); });
    RootsTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    terminal.start(
        "/bin/bash", {"-c", "exec \"$0\" >\"$1\"", QUOREND_RELAY_PROBE, fifo},
        probeShell({"QUOREND_RELAY_PIPE=" + QString::number(kMiB), "QUOREND_RELAY_FLOOD=" + QString::number(kMiB),
                    "QUOREND_RELAY_LAST=END", "QUOREND_RELAY_STATUS=4"}));
    ASSERT_TRUE(waitSaid("ready")) << terminal.shown().toStdString();
    const pid_t part = pidSaid("pid");
    ASSERT_TRUE(waitFor([&] { return stateOf(part) == "Z" || stateOf(part).isEmpty(); })) << everythingSaid();
    // Read to its end: the command closes the pipe as it ends.
    QByteArray read;
    const bool whole = waitFor([&] {
        char buffer[65536];
        ssize_t n = 0;
        while ((n = ::read(pager, buffer, sizeof buffer)) > 0) read.append(buffer, qsizetype(n));
        return n == 0;
    });
    EXPECT_TRUE(whole) << read.size();
    EXPECT_EQ(read.size(), kMiB + 4);
    EXPECT_EQ(read.count('\n'), kMiB / 64 + 1);
    EXPECT_TRUE(read.endsWith("\nEND\n"));
    EXPECT_EQ(endedBy(terminal.waitStatus()), "exit 4");
}
