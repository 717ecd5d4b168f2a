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

#include <sys/wait.h>

namespace {

// How the command ended, as a shell would tell it: "exit N", "signal N"
// ("signal N, core" where a core was written), or "running".
std::string endedBy(const std::optional<int>& status) {
    if (!status) return "running";
    if (WIFEXITED(*status)) return "exit " + std::to_string(WEXITSTATUS(*status));
    return "signal " + std::to_string(WTERMSIG(*status)) + (WCOREDUMP(*status) ? ", core" : "");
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

private:
    QList<pid_t> m_reported;
};

// Each signal the part that stays root gets reaches the part that goes on:
// one typed at root's terminal reaches everything in that part's process
// group (what it started, as the program's foreground group would have got
// it), one a process sends reaches that part alone. Root's command then
// ends by the same signal.
TEST_F(RelayTest, ASignalReachesThePartAsItWouldHaveReachedTheProgram) {
    const struct {
        const char* how;
        int sig;
        bool typed;  // at the terminal; else sent to the part that stays root
    } cases[] = {
        {"Ctrl-C", SIGINT, true},
        {"Ctrl-\\", SIGQUIT, true},
        {"kill -TERM", SIGTERM, false},
        {"kill -INT", SIGINT, false},
        {"kill -HUP", SIGHUP, false},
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
        if (c.typed)
            terminal.type(c.sig == SIGINT ? "\x03" : "\x1c");
        else
            ASSERT_EQ(::kill(terminal.pid(), c.sig), 0);
        EXPECT_EQ(endedBy(terminal.waitStatus()), "signal " + std::to_string(c.sig)) << terminal.shown().toStdString();
        const QByteArray got = QByteArray::number(c.sig);
        EXPECT_TRUE(said("got " + got)) << everythingSaid();
        if (c.typed) {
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
// writes one (the command's core limit unlimited, in a folder of its own);
// else with the part's exit status.
TEST_F(RelayTest, RootsCommandEndsAsThePartEnded) {
    const struct {
        QString how;
        std::string ended;
    } cases[] = {
        {"QUOREND_RELAY_STATUS=5", "exit 5"},
        {"QUOREND_RELAY_SIGNAL=" + QString::number(SIGKILL), "signal " + std::to_string(SIGKILL)},
        {"QUOREND_RELAY_SIGNAL=" + QString::number(SIGSEGV), "signal " + std::to_string(SIGSEGV)},
        {"QUOREND_RELAY_SIGNAL=" + QString::number(SIGQUIT), "signal " + std::to_string(SIGQUIT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how.toStdString());
        const QString cores = path("cores");
        QDir(cores).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(cores));
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start("/bin/bash", {"-c", "cd \"$1\" && ulimit -c unlimited && exec \"$0\"", QUOREND_RELAY_PROBE, cores},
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

// The part stopped by a process of the user's: where root's command can
// stop (a job of root's shell), it shows as stopped, with the part, and
// both go on when root's shell continues it; where it cannot (the leader
// of its terminal's session, whose stop the kernel discards), an interrupt
// still ends the part, stopped as it is.
TEST_F(RelayTest, ThePartStoppedByTheUserStopsRootsCommandOrTakesAnInterrupt) {
    const QString go = inHome("go");
    {
        SCOPED_TRACE("a job of root's shell");
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start("/bin/bash",
                       {"-m", "-c",
                        "\"$0\"; echo \"status $?\"; until [ -e \"$1\" ]; do sleep 0.1; done; fg; echo \"after $?\"",
                        QUOREND_RELAY_PROBE, go},
                       probeShell({"QUOREND_RELAY_STOP=1", "QUOREND_RELAY_STATUS=3"}));
        ASSERT_TRUE(waitFor([&] { return terminal.shown().contains("status "); })) << terminal.shown().toStdString();
        EXPECT_TRUE(terminal.shown().contains("status " + QByteArray::number(128 + SIGTSTP)))
            << terminal.shown().toStdString();
        EXPECT_EQ(stateOf(pidSaid("pid")), "T");
        make(go);
        EXPECT_EQ(terminal.wait(), 0) << terminal.shown().toStdString();
        EXPECT_TRUE(terminal.shown().contains("after 3")) << terminal.shown().toStdString();
        EXPECT_TRUE(said("continued")) << everythingSaid();
    }
    newReport();
    SCOPED_TRACE("its terminal's session leader");
    RootsTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    terminal.start(QStringLiteral(QUOREND_RELAY_PROBE), {}, probeShell({"QUOREND_RELAY_STOP=1"}));
    ASSERT_TRUE(waitSaid("ready")) << terminal.shown().toStdString();
    ASSERT_TRUE(waitFor([&] { return stateOf(pidSaid("pid")) == "T"; })) << everythingSaid();
    terminal.type("\x03");
    EXPECT_EQ(endedBy(terminal.waitStatus()), "signal " + std::to_string(SIGINT)) << terminal.shown().toStdString();
    EXPECT_TRUE(said("got " + QByteArray::number(SIGINT))) << everythingSaid();
}

// A stop typed at root's terminal: in a job of root's shell it stops root's
// command and everything in the part (what the part started too), and all
// go on when the shell continues the job, as often as it is typed; where the caller ignores SIGTSTP,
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
// files, each gets its own.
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
    {
        SCOPED_TRACE(">file 2>&1");
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start("/bin/bash", {"-c", "exec \"$0\" >\"$1\" 2>&1", QUOREND_RELAY_PROBE, first}, probeShell({lines}));
        EXPECT_EQ(terminal.wait(), 0) << terminal.shown().toStdString();
        EXPECT_EQ(fileBytes(first).toStdString(), both.toStdString());
    }
    {
        SCOPED_TRACE(">file 2>other");
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start("/bin/bash", {"-c", "exec \"$0\" >\"$1\" 2>\"$2\"", QUOREND_RELAY_PROBE, first, second},
                       probeShell({lines}));
        EXPECT_EQ(terminal.wait(), 0) << terminal.shown().toStdString();
        EXPECT_EQ(fileBytes(first).toStdString(), out.toStdString());
        EXPECT_EQ(fileBytes(second).toStdString(), err.toStdString());
    }
    SCOPED_TRACE("the terminal");
    RootsTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    terminal.start(QStringLiteral(QUOREND_RELAY_PROBE), {}, probeShell({lines}));
    EXPECT_EQ(terminal.wait(), 0);
    EXPECT_EQ(terminal.shown().toStdString(), both.toStdString());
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
// reads it a tenth of a second at a time): what the part writes all
// arrives, its last line too, and the part meets no broken pipe.
TEST_F(RelayTest, ANonBlockingTerminalGetsEverything) {
    // Far more than the pseudo-terminal holds.
    constexpr int kBytes = 512 * 1024;
    RootsTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    terminal.leftNonBlocking = true;
    terminal.start(QStringLiteral(QUOREND_RELAY_PROBE), {},
                   probeShell({"QUOREND_RELAY_FLOOD=" + QString::number(kBytes), "QUOREND_RELAY_LAST=END"}));
    EXPECT_EQ(endedBy(terminal.waitStatus()), "exit 0");
    const QByteArray shown = terminal.shown();
    EXPECT_EQ(shown.size(), kBytes + 4);
    EXPECT_TRUE(shown.endsWith("\nEND\n"));
}
