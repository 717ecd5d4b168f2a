// Run as root on a user's folder, from a terminal of root's, nothing that
// runs as that user holds root's terminal: the program after its switch,
// the help reader it starts and what the commands on the folder run are in
// a session of their own, with no controlling terminal and no descriptor of
// root's terminal, so none of them can type a line into root's shell
// (TIOCSTI) or read what root types. Root still sees what they say, as
// text, and their exit status; an interrupt typed at the terminal still
// reaches them.
//
// Root's terminal is a pseudo-terminal of the test's: the command is the
// leader of a session whose controlling terminal it is, as a command typed
// in root's shell is. The help reader is a stand-in laid beside a link to
// the program (the program takes it from its own folder) that says which
// terminal it holds and tries to type a line into it; the program is shown
// on a virtual X display of the test's, where the help key is pressed.

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>

#include "RunAsRootFixture.h"
#include "programfolder/OwnSession.h"

namespace {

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
        ::setsid();
        const int tty = ::open(slave.constData(), O_RDWR);  // a session leader's first terminal is its own
        if (tty < 0 || ::dup2(tty, 0) < 0 || ::dup2(tty, 1) < 0 || ::dup2(tty, 2) < 0) ::_exit(127);
        ::close_range(3, ~0U, 0);
        if (closed >= 0) ::close(closed);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }

    pid_t pid() const { return m_pid; }

    // Types `bytes` at the terminal.
    void type(const QByteArray& bytes) { ASSERT_EQ(::write(m_master, bytes.constData(), size_t(bytes.size())), bytes.size()); }

    // Everything shown on the terminal so far.
    QByteArray shown() {
        char buffer[4096];
        for (ssize_t n; (n = ::read(m_master, buffer, sizeof buffer)) > 0;) m_shown.append(buffer, int(n));
        return m_shown;
    }

    // The exit status of the command, as a shell's $? has it, once it ends
    // (within `seconds`; -1 where it did not).
    int wait(int seconds = 60) {
        for (int tenths = 0; tenths < seconds * 10; ++tenths) {
            shown();
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                shown();
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            ::usleep(100000);
        }
        return -1;
    }

    // What was typed into the terminal and not read: what root's shell would
    // read, and run, once the command ends.
    QByteArray typedIn() {
        QByteArray out;
        char buffer[4096];
        for (ssize_t n; (n = ::read(m_slave, buffer, sizeof buffer)) > 0;) out.append(buffer, int(n));
        return out;
    }

    QString slavePath;

private:
    int m_master = -1;
    int m_slave = -1;  // the test's own, so the terminal outlives the command
    pid_t m_pid = -1;
    QByteArray m_shown;
};

// What /proc says of the process `pid`: its session, its controlling
// terminal's device (0: none) and where its descriptors lead.
struct Held {
    QString sid, tty;
    QStringList fds;
};

Held heldBy(pid_t pid) {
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

// The report the stand-in reader wrote, as Held.
Held reported(const QByteArray& report) {
    Held out;
    for (const QByteArray& line : report.split('\n')) {
        if (line.startsWith("sid ")) out.sid = QString::fromLatin1(line.mid(4));
        if (line.startsWith("tty ")) out.tty = QString::fromLatin1(line.mid(4));
        if (line.startsWith("fd ")) out.fds << QString::fromLocal8Bit(line.mid(3));
    }
    return out;
}

// The processes running `exe` with the effective user id `uid`.
QList<pid_t> processesOf(const QString& exe, uid_t uid) {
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
bool waitFor(const std::function<bool()>& done, int seconds = 60) {
    for (int tenths = 0; tenths < seconds * 10; ++tenths) {
        if (done()) return true;
        ::usleep(100000);
    }
    return done();
}

// A virtual X display of the test's own, on the first free number.
class VirtualDisplay {
public:
    VirtualDisplay() {
        m_server.setProgram(QStringLiteral("Xvfb"));
        // The display's number, written once it takes clients.
        m_server.setArguments({"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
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
bool holds(const QStringList& fds, const QString& terminal) {
    return std::any_of(fds.begin(), fds.end(), [&](const QString& fd) { return fd.section(u' ', 1) == terminal; });
}

}  // namespace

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

// The program, run as root on a user's folder from root's terminal, shown on
// a display, where the candidate presses the help key: neither the program
// after its switch nor the help reader it starts is in root's session, has
// root's terminal as its controlling terminal, or holds a descriptor of it;
// the reader's attempt to type a line into it comes to nothing. An
// interrupt typed at root's terminal ends the program, and root's command
// ends with the status a shell gives an interrupted command.
TEST_F(RootsTerminalTest, NothingRunAsTheUserHoldsRootsTerminal) {
    ASSERT_EQ(prepare().exitCode, 0);
    for (const char* tool : {"Xvfb", "xdotool"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty())
            << tool << " is missing: scripts/install-deps.sh installs it";
    // The program beside a stand-in help reader: the program takes its
    // reader from its own folder.
    const QString bin = path("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString program = QDir(bin).filePath("quorend");
    if (::link(QUOREND_BUILT_BIN_DIR "/quorend", encoded(program).constData()) != 0) {
        ASSERT_TRUE(QFile::copy(QUOREND_BUILT_BIN_DIR "/quorend", program));
    }
    ASSERT_TRUE(QFile::copy(QUOREND_TERMINAL_PROBE, QDir(bin).filePath("quorend-helpreader")));
    ASSERT_EQ(::chmod(encoded(QDir(bin).filePath("quorend-helpreader")).constData(), 0755), 0);

    const VirtualDisplay display;
    ASSERT_FALSE(display.name.isEmpty()) << "Xvfb did not start";
    RootsTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    const QString report = QDir(home).filePath("reader-report");
    terminal.start(program, {},
                   rootsShell({"DISPLAY=" + display.name, "QT_QPA_PLATFORM=xcb", "QUOREND_TERMINAL_REPORT=" + report,
                               "QUOREND_TERMINAL_PUSH=touch typed-by-the-user"}));

    ASSERT_EQ(display.xdotool({"search", "--sync", "--onlyvisible", "--name", "^LOGIN$", "windowfocus", "--sync",
                               "key", "F1"}),
              0)
        << terminal.shown().toStdString();
    ASSERT_TRUE(waitFor([&] { return fileBytes(report).contains("push"); })) << terminal.shown().toStdString();

    const QString rootsSession = QString::number(terminal.pid());
    const QList<pid_t> switched = processesOf(program, kUser);
    ASSERT_EQ(switched.size(), 1) << "the program after its switch";
    const struct {
        const char* what;
        Held held;
    } parts[] = {{"the program after its switch", heldBy(switched.first())}, {"the help reader", reported(fileBytes(report))}};
    for (const auto& part : parts) {
        SCOPED_TRACE(part.what);
        EXPECT_NE(part.held.sid, rootsSession);
        EXPECT_EQ(part.held.tty, "0");
        EXPECT_FALSE(holds(part.held.fds, terminal.slavePath)) << part.held.fds.join(", ").toStdString();
    }
    EXPECT_FALSE(fileBytes(report).contains(" ok\n")) << fileBytes(report).toStdString();

    // Nothing waits in root's terminal for root's shell to read once the
    // program ends.
    const QByteArray typed = terminal.typedIn();
    EXPECT_TRUE(typed.isEmpty()) << typed.toStdString();

    terminal.type("\x03");
    EXPECT_EQ(terminal.wait(), 128 + SIGINT) << terminal.shown().toStdString();
    EXPECT_TRUE(waitFor([&] { return processesOf(program, kUser).isEmpty(); }, 30));
}

// What runs as the user says reaches root's terminal, as text (an escape
// sequence the terminal would act on is shown, not passed), and root's
// command ends with its status; into a pipe, it goes byte for byte. The
// command that makes the folder ready is in a session of its own too. A
// standard descriptor the caller left closed is no hole in what the user's
// part is given.
TEST_F(RootsTerminalTest, WhatTheUserSaysReachesRootsTerminalAsText) {
    ASSERT_EQ(prepare().exitCode, 0);
    {
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start(QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND),
                       {"prepare", delivered, path("no-legacy")}, rootsShell());
        EXPECT_EQ(terminal.wait(), 0);
        const QString shown = QString::fromUtf8(terminal.shown()).simplified();
        EXPECT_TRUE(shown.contains("works there as 4242, with 4242's rights only")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(folder)) << shown.toStdString();
    }
    // The start probe prints every variable it keeps, this one among them.
    const QByteArray title = "\x1b]0;owned\x07\xc2\x9b" "31m";
    RootsTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    terminal.start(QStringLiteral(QUOREND_START_PROBE), {},
                   rootsShell({"QUOREND_MARK=" + QString::fromUtf8(title)}));
    EXPECT_EQ(terminal.wait(), 0);
    const QByteArray shown = terminal.shown();
    EXPECT_TRUE(shown.contains("ids 4242 4343")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("env QUOREND_MARK=^[]0;owned^G?31m")) << shown.toStdString();
    EXPECT_FALSE(shown.contains('\x1b'));
    EXPECT_FALSE(shown.contains('\x07'));

    alsoSet["QUOREND_MARK"] = QString::fromUtf8(title);
    const Ran piped = run(QStringLiteral(QUOREND_START_PROBE), {});
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_TRUE(piped.out.toUtf8().contains("env QUOREND_MARK=" + title)) << piped.out.toStdString();

    // Started with its input closed, the part that goes on still has its
    // three standard descriptors, and no other.
    RootsTerminal closedInput;
    ASSERT_TRUE(closedInput.ready());
    closedInput.start(QStringLiteral(QUOREND_START_PROBE), {}, rootsShell(), STDIN_FILENO);
    EXPECT_EQ(closedInput.wait(), 0);
    const QByteArray listed = closedInput.shown();
    EXPECT_TRUE(listed.contains("ids 4242 4343\n")) << listed.toStdString();
    for (const char* fd : {"fd 0\n", "fd 1\n", "fd 2\n"}) EXPECT_TRUE(listed.contains(fd)) << fd << listed.toStdString();
    EXPECT_FALSE(listed.contains("fd 3\n")) << listed.toStdString();
}

// What reaches a terminal: text as it is, UTF-8 whole even where a piece
// ends inside a character; a control character in caret notation, a
// control of the second range or a byte that is no UTF-8 as "?".
TEST(TerminalTextTest, ControlsAreShownNotPassed) {
    const struct {
        QList<QByteArray> pieces;
        QByteArray shown;
    } cases[] = {
        {{"plain text\n\twith a tab\n"}, "plain text\n\twith a tab\n"},
        {{"\x1b[2J\x1b]0;title\x07"}, "^[[2J^[]0;title^G"},
        {{"a\rb\x7f" "c\x08"}, "a^Mb^?c^H"},
        {{"\xc3\xa9t\xc3", "\xa9 \xe2\x82", "\xac \xf0\x9f\x98\x80"}, "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {{"\xc2\x9b" "31m \xc2\x85"}, "?31m ?"},
        {{"\xc2\xa0"}, "\xc2\xa0"},
        {{"\x9b" "31m \xff \xc0\xaf \xed\xa0\x80"}, "?31m ? ?? ??"},
        {{"cut \xe2\x82"}, "cut ?"},
        {{"\xe2\x82" "A"}, "?A"},
        {{"\xf4\x90\x80\x80"}, "???"},
    };
    for (const auto& c : cases) {
        ownsession::TerminalText text;
        QByteArray shown;
        for (const QByteArray& piece : c.pieces) shown += text.feed(piece);
        shown += text.finish();
        EXPECT_EQ(shown, c.shown) << c.pieces.join("|").toHex(' ').toStdString();
    }
}

// Each command the project tells root to run as a user, run as told, with
// the user's own code in it (their checkout's script, or a program of
// theirs) that types a line into its terminal: it is given a terminal of
// its own, so nothing reaches root's, whether the user has an account
// (runuser) or not (setpriv).
TEST_F(RootsTerminalTest, WhatRootIsToldToRunAsAUserGetsATerminalOfItsOwn) {
    if (const QString cannot = addAccounts(); !cannot.isEmpty()) GTEST_SKIP() << cannot.toStdString();
    const QString typed = "touch " + path("typed-by-the-user");
    for (const auto& [uid, gid] : {std::pair{kUser, kGroup}, std::pair{kAccount, kAccountGroup}}) {
        SCOPED_TRACE(uid);
        // The user's checkout: what the scripts tell root there, then the
        // user makes its run.sh their own.
        // (Its name holds what the shell reads otherwise: a blank, a quote.)
        const QString checkout = path(QStringLiteral("checkout of %1's").arg(uid));
        copyFolder(QStringLiteral(QUOREND_SOURCE_DIR "/scripts"), QDir(checkout).filePath("scripts"));
        const QString probe = QDir(checkout).filePath("probe"), report = QDir(checkout).filePath("report");
        ASSERT_TRUE(QFile::copy(QUOREND_TERMINAL_PROBE, probe));
        ASSERT_EQ(::chmod(encoded(probe).constData(), 0755), 0);
        for (QDirIterator it(checkout, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();)
            giveTo(it.next(), uid, gid);
        giveTo(checkout, uid, gid);
        QProcess refused;
        refused.setWorkingDirectory(checkout);
        refused.start("scripts/run.sh", {});
        ASSERT_TRUE(refused.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(refused.readAllStandardError());
        const QRegularExpressionMatch told =
            QRegularExpression("^    (cd .*)$", QRegularExpression::MultilineOption).match(said);
        ASSERT_TRUE(told.hasMatch()) << said.toStdString();
        const QString script = QDir(checkout).filePath("scripts/run.sh");
        writeFile(script, ("#!/bin/sh\nQUOREND_TERMINAL_REPORT=" + folderowner::shellWord(report) +
                           " QUOREND_TERMINAL_PUSH=" + folderowner::shellWord(typed) + " exec " +
                           folderowner::shellWord(probe) + "\n")
                              .toUtf8());
        giveTo(script, uid, gid);

        // Each command as told: the scripts', and the one the program's
        // commands tell (here running the user's program).
        const QStringList commands = {told.captured(1), folderowner::asUserCommand(uid, gid, {probe})};
        for (const QString& command : commands) {
            SCOPED_TRACE(command.toStdString());
            QFile::remove(report);
            RootsTerminal terminal;
            ASSERT_TRUE(terminal.ready());
            terminal.start("/bin/bash", {"-c", command}, rootsShell({"QUOREND_TERMINAL_REPORT=" + report}));
            EXPECT_EQ(terminal.wait(), 0) << terminal.shown().toStdString();
            const Held held = reported(fileBytes(report));
            struct stat tty {};
            ASSERT_EQ(::stat(encoded(terminal.slavePath).constData(), &tty), 0);
            EXPECT_TRUE(fileBytes(report).contains(QStringLiteral("uid %1\n").arg(uid).toUtf8()))
                << fileBytes(report).toStdString();
            EXPECT_NE(held.sid, QString::number(terminal.pid()));
            EXPECT_NE(held.tty, QString::number(tty.st_rdev));
            EXPECT_FALSE(holds(held.fds, terminal.slavePath)) << held.fds.join(", ").toStdString();
            const QByteArray typedIn = terminal.typedIn();
            EXPECT_TRUE(typedIn.isEmpty()) << typedIn.toStdString();
        }
    }
}
