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

#include <algorithm>

#include <grp.h>

#include "RootsTerminal.h"
#include "platform/ShellWord.h"
#include "platform/TerminalText.h"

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
    // three standard descriptors, and no other but the private copy of the
    // display's authority that XAUTHORITY names.
    RootsTerminal closedInput;
    ASSERT_TRUE(closedInput.ready());
    closedInput.start(QStringLiteral(QUOREND_START_PROBE), {}, rootsShell(), STDIN_FILENO);
    EXPECT_EQ(closedInput.wait(), 0);
    const QByteArray listed = closedInput.shown();
    EXPECT_TRUE(listed.contains("ids 4242 4343\n")) << listed.toStdString();
    const QRegularExpressionMatch copy =
        QRegularExpression("^env XAUTHORITY=/proc/self/fd/([0-9]+)$", QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(listed));
    ASSERT_TRUE(copy.hasMatch()) << listed.toStdString();
    QStringList fds;
    for (const QByteArray& line : listed.split('\n'))
        if (line.startsWith("fd ")) fds << QString::fromLatin1(line.mid(3));
    EXPECT_EQ(fds, QStringList({"0", "1", "2", copy.captured(1)}));
}

// What reaches a terminal: text as it is, UTF-8 whole even where a piece
// ends inside a character; a control character in caret notation, a
// control of the second range or a byte that is no UTF-8 as "?"; on a
// terminal that does not take UTF-8, every byte over 0x7F as "?".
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
        // The bounds of the rule: the last control of the second range, an
        // overlong form of one, and the leads past U+10FFFF.
        {{"\xc2\x9f"}, "?"},
        {{"\xe0\x80\x9b"}, "??"},
        {{"\xf5\x80\x80\x80 \xf6\x80\x80\x80 \xf7\xbf\xbf\xbf"}, "???? ???? ????"},
    };
    for (const auto& c : cases) {
        TerminalText text(true);
        QByteArray shown;
        for (const QByteArray& piece : c.pieces) shown += text.feed(piece);
        shown += text.finish();
        EXPECT_EQ(shown, c.shown) << c.pieces.join("|").toHex(' ').toStdString();
    }
    // A terminal that does not take UTF-8 (the locale says another
    // character set) may take a byte of 0x80 to 0x9F as a control: every
    // byte over 0x7F is shown as "?", the second byte of U+00DB among them.
    TerminalText eightBit(false);
    EXPECT_EQ(eightBit.feed("\xc3\x9b" "1m \xc3\xa9 ok\x1b") + eightBit.finish(), "??1m ?? ok^[");
}

// Each command the project tells root to run as a user, run as told, with
// the user's own code in it (their checkout's script, or a program of
// theirs) that types a line into its terminal: it is given a terminal of
// its own, so nothing reaches root's, whether the user has an account
// (runuser) or not (setpriv, inside script, whose shell is named in the
// command, whatever root's SHELL says); it works with the user's group,
// never root's, even where the folder's group is root's; and root's command
// ends with the status the user's code ended with.
TEST_F(RootsTerminalTest, WhatRootIsToldToRunAsAUserGetsATerminalOfItsOwn) {
    if (const QString cannot = addAccounts(); !cannot.isEmpty()) GTEST_SKIP() << cannot.toStdString();
    const QString typed = "touch " + path("typed-by-the-user");
    for (const auto& [uid, gid] :
         {std::pair{kUser, kGroup}, std::pair{kAccount, kAccountGroup}, std::pair{kUser, gid_t(0)}}) {
        SCOPED_TRACE(QStringLiteral("%1:%2").arg(uid).arg(gid).toStdString());
        // The group the user's code works with: the folder's, or the
        // account's own; for a user no account names whose folder's group is
        // root's, Debian's nogroup.
        const gid_t worksAs = uid == kAccount ? kAccountGroup : gid == 0 ? 65534 : gid;
        // The user's checkout: what the scripts tell root there, then the
        // user makes its run.sh their own.
        // (Its name holds what the shell reads otherwise: a blank, a quote.)
        const QString checkout = path(QStringLiteral("checkout of %1:%2's").arg(uid).arg(gid));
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
        writeFile(script, ("#!/bin/sh\nQUOREND_TERMINAL_REPORT=" + quoted(report) +
                           " QUOREND_TERMINAL_PUSH=" + quoted(typed) + " exec " +
                           quoted(probe) + "\n")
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
            // Root's SHELL names a shell that runs nothing.
            terminal.start("/bin/bash", {"-c", command},
                           rootsShell({"QUOREND_TERMINAL_REPORT=" + report, "QUOREND_TERMINAL_STATUS=3",
                                       "SHELL=/bin/false"}));
            EXPECT_EQ(terminal.wait(), 3) << terminal.shown().toStdString();
            const Held held = reported(fileBytes(report));
            struct stat tty {};
            ASSERT_EQ(::stat(encoded(terminal.slavePath).constData(), &tty), 0);
            const QByteArray said = fileBytes(report);
            EXPECT_TRUE(said.contains(QStringLiteral("uid %1\ngid %2\n").arg(uid).arg(worksAs).toUtf8()))
                << said.toStdString();
            const QRegularExpressionMatch groups =
                QRegularExpression("^groups(.*)$", QRegularExpression::MultilineOption).match(QString::fromUtf8(said));
            ASSERT_TRUE(groups.hasMatch()) << said.toStdString();
            EXPECT_FALSE((groups.captured(1) + u' ').contains(" 0 ")) << said.toStdString();
            EXPECT_NE(held.sid, QString::number(terminal.pid()));
            EXPECT_NE(held.tty, QString::number(tty.st_rdev));
            EXPECT_FALSE(holds(held.fds, terminal.slavePath)) << held.fds.join(", ").toStdString();
            const QByteArray typedIn = terminal.typedIn();
            EXPECT_TRUE(typedIn.isEmpty()) << typedIn.toStdString();
        }
    }
}

// A name others chose, in what root's own process says (a file of another
// user's in a program folder of root's, which root refuses to work in,
// naming it): quoted where the message is built, so that no escape sequence
// in it reaches a terminal, a pipe or a file, to change the terminal's title,
// erase what was said or hide what follows, and no line end in it starts a
// line; outside a UTF-8 locale, no byte of it over 0x7F either (a terminal of
// another character set takes 0x80 to 0x9F as controls). The program says it
// so, and so does the command that makes the folder ready.
TEST_F(RootsTerminalTest, NamesOthersChoseReachRootsTerminalQuoted) {
    const QString roots = path("roots-folder");
    copyFolder(delivered, roots);
    const QByteArray name = "r\x1b]0;TITLE\x07\x1b[2K\x1b[8mhidden\n\n    chown root: helper && chmod u+s helper\n";
    const QString planted = QDir(roots).filePath(QString::fromUtf8(name));
    writeFile(planted, "another user's");
    giveTo(planted, 65534, 65534);
    const QString shownName = "'" + roots +
        "/r'$'\\x1b'']0;TITLE'$'\\x07\\x1b''[2K'$'\\x1b''[8mhidden'$'\\x0a\\x0a''    "
        "chown root: helper && chmod u+s helper'$'\\x0a'";
    QStringList env = rootsShell();
    env.replaceInStrings(QRegularExpression("^QUOREND_PROGRAM_DIR=.*"), "QUOREND_PROGRAM_DIR=" + roots);
    const struct {
        QString program;
        QStringList args;
    } commands[] = {{QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND), {"prepare", delivered, path("no-legacy")}},
                    {QStringLiteral(QUOREND_BUILT_BIN_DIR "/quorend"), {}}};
    const auto noLineOfItsOwn = [](const QByteArray& said) {
        for (const QByteArray& line : said.split('\n')) {
            EXPECT_FALSE(line.trimmed().startsWith("chown")) << said.toStdString();
            EXPECT_FALSE(line.startsWith("[8mhidden")) << said.toStdString();
        }
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.program.toStdString());
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start(command.program, command.args, env);
        EXPECT_EQ(terminal.wait(), 1);
        const QByteArray shown = terminal.shown();
        EXPECT_TRUE(shown.contains(shownName.toUtf8())) << shown.toStdString();
        EXPECT_FALSE(shown.contains('\x1b'));
        EXPECT_FALSE(shown.contains('\x07'));
        EXPECT_FALSE(shown.contains("^["));
        noLineOfItsOwn(shown);
    }
    // Into a pipe the same, and with a name of UTF-8 whose second byte is a
    // control of the second range where it stands alone (U+00DB, C3 9B),
    // under a locale that is not UTF-8.
    folder = roots;
    const Ran piped = prepare();
    EXPECT_EQ(piped.exitCode, 1);
    EXPECT_TRUE(piped.err.contains(shownName)) << piped.err.toStdString();
    EXPECT_FALSE(piped.err.contains(u'\x1b'));
    EXPECT_FALSE(piped.err.contains(u'\x07'));
    noLineOfItsOwn(piped.err.toUtf8());
    ASSERT_TRUE(QFile::remove(planted));
    const QString accented = QDir(roots).filePath(QString::fromUtf8("r\xc3\x9b" "1m"));
    writeFile(accented, "another user's");
    giveTo(accented, 65534, 65534);
    for (const char* locale : {"C", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        alsoSet["LC_ALL"] = locale;
        const Ran said = prepare();
        EXPECT_EQ(said.exitCode, 1);
        const QByteArray bytes = said.err.toUtf8();
        if (qstrcmp(locale, "C") == 0) {
            EXPECT_TRUE(said.err.contains("'" + roots + "/r'$'\\xc3\\x9b''1m'")) << said.err.toStdString();
            EXPECT_FALSE(std::any_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) >= 0x80; }));
        } else {
            EXPECT_TRUE(said.err.contains(roots + QString::fromUtf8("/r\xc3\x9b" "1m"))) << said.err.toStdString();
        }
    }
    alsoSet.remove("LC_ALL");
}

namespace {

// Runs `program` with `args` as the user `uid` of the group `gid` (no other
// group), in the environment `env`, to its end.
Ran runAs(uid_t uid, gid_t gid, const QProcessEnvironment& env, const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setChildProcessModifier([uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(126);
    });
    return runtoend::run(p, program, args, {}, 120000);
}

}  // namespace

// An older build's folder of another user's that the command making the
// user's folder ready copied but cannot remove: the message gives the
// command that removes it as its owner, whole on a line of its own, however
// long the folder's name and whatever it holds (a blank, a quote); run as
// told, as root, it removes that folder, as that user, whether an account
// names them (runuser) or not (setpriv). Should the owner swap a folder on
// the way for a link into a folder of root's once the message is given,
// the command run as told removes nothing of root's.
TEST_F(RootsTerminalTest, TheRemovalGivenRemovesTheOldFolderAsItsOwner) {
    if (const QString cannot = addAccounts(); !cannot.isEmpty()) GTEST_SKIP() << cannot.toStdString();
    const QString rootsBuild = QDir(rootOnly).filePath("build");
    ASSERT_TRUE(QDir().mkpath(rootsBuild));
    writeFile(QDir(rootsBuild).filePath("kept"), "root's own file");
    const struct {
        const char* what;
        uid_t owner;
        gid_t group;
        QString legacy;
        bool swapped;  // the owner swaps their folder the old one is in for a link into root's
    } cases[] = {
        {"an owner an account names", kAccount, kAccountGroup,
         path("checkout of ann's, named at such a length that the command to remove it passes the width of a line/build"),
         false},
        {"an owner no account names", kOtherUser, kOtherUser, path("checkout of 5000's/build"), false},
        {"an owner who swaps the way for a link", kOtherUser, kOtherUser, path("swap/build"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        const QString above = QFileInfo(c.legacy).path();
        copyFolder(delivered, c.legacy);
        writeFile(QDir(c.legacy).filePath("results/ana01.erf"), "qid : 1\r\n");
        for (QDirIterator it(c.legacy, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();)
            giveTo(it.next(), c.owner, c.group);
        giveTo(c.legacy, c.owner, c.group);
        giveTo(above, c.owner, c.group);

        const Ran prepared = runAs(kUser, kGroup, environment(), QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND),
                                   {"prepare", delivered, c.legacy});
        ASSERT_EQ(prepared.exitCode, 0) << prepared.err.toStdString();
        const QRegularExpressionMatch told =
            QRegularExpression("^    (.*rm -rf.*)$", QRegularExpression::MultilineOption).match(prepared.err);
        ASSERT_TRUE(told.hasMatch()) << prepared.err.toStdString();
        EXPECT_GT(told.captured(0).size(), 78) << "a command longer than a line";

        if (c.swapped) {
            ASSERT_EQ(::rename(encoded(above).constData(), encoded(above + "-was").constData()), 0);
            ASSERT_EQ(::symlink(encoded(rootOnly).constData(), encoded(above).constData()), 0);
            giveTo(above, c.owner, c.group);
        }
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start("/bin/bash", {"-c", told.captured(1)}, rootsShell({"SHELL=/bin/false"}));
        const int status = terminal.wait();
        if (c.swapped) {
            EXPECT_NE(status, 0) << terminal.shown().toStdString();
            EXPECT_EQ(fileBytes(QDir(rootsBuild).filePath("kept")), "root's own file");
        } else {
            EXPECT_EQ(status, 0) << terminal.shown().toStdString();
            EXPECT_FALSE(QFileInfo::exists(c.legacy)) << terminal.shown().toStdString();
        }
    }
}
