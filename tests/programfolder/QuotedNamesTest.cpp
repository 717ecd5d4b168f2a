// What root is told is the program's own: every name in it that others
// chose (a column a user added to their database, the target of a user's
// link, the program folder a user's link names, an older build folder's
// name) is quoted where the message is built, so that a line end in it
// starts no line (one that would look exactly like the program's advice),
// and no escape sequence, bell or control of the second range in it reaches
// root's terminal, a pipe or a file.

#include "RootsTerminal.h"
#include "platform/ShellWord.h"

namespace {

// What a name others chose holds: a line end, a forged command on a line of
// its own, an escape sequence that would retitle and clear the terminal, and
// a control of the second range (CSI).
const QByteArray kForged = "x\n\n    chown root: helper && chmod u+s helper\n\x1b]0;TITLE\x07\x1b[2J\xc2\x9b" "1A";

// Whether `said` holds nothing of a name's but as text: no line of its own
// begun by the forged command, no escape, bell or C1 control.
void onlyTheProgramsLines(const QByteArray& said) {
    for (const QByteArray& line : said.split('\n'))
        EXPECT_FALSE(line.trimmed().startsWith("chown")) << said.toStdString();
    EXPECT_FALSE(said.contains('\x1b')) << said.toStdString();
    EXPECT_FALSE(said.contains('\x07')) << said.toStdString();
    EXPECT_FALSE(said.contains("\xc2\x9b")) << said.toStdString();
}

// `said` with its lines joined again where the message was wrapped (a
// quoted name holds no line end, and keeps its blanks).
QString unwrapped(const QString& said) { return QString(said).replace(u'\n', u' '); }

}  // namespace

class QuotedNamesTest : public RootsTerminalTest {};

// Each place a name others chose reaches what root is told, through a pipe
// (as `2>&1 | tee log` takes it) and, for the take, on root's terminal too.
TEST_F(QuotedNamesTest, EveryNameOthersChoseIsQuotedWhereTheMessageIsBuilt) {
    ASSERT_EQ(prepare().exitCode, 0);
    const QString database = QDir(folder).filePath("Torvel-Quorend.mdb");

    // A column the user added to the saved results of their database, which
    // the new bank does not keep: "Not carried over".
    const QString altered = path("altered.mdb");
    ASSERT_TRUE(QFile::copy(QDir(delivered).filePath("Torvel-Quorend.mdb"), altered));
    {
        db::Connection con;
        con.open(altered, db::OpenMode::AsItIs);
        con.Execute("ALTER TABLE ResultsBrief ADD COLUMN \"" + QString::fromUtf8(kForged) + "\" TEXT");
    }
    ASSERT_TRUE(QFile::remove(database));
    ASSERT_TRUE(QFile::copy(altered, database));
    giveTo(database, kUser, kGroup);
    const QString column = quoted(kForged);
    const Ran taken = takeBank(newerBank());
    EXPECT_EQ(taken.exitCode, 0) << taken.err.toStdString();
    EXPECT_TRUE(unwrapped(taken.out).contains("the column " + column + " of the saved results"))
        << taken.out.toStdString();
    onlyTheProgramsLines(taken.out.toUtf8() + taken.err.toUtf8());

    // The same on root's terminal, once more (the take found the old bank
    // again in the backup's place: the column is in the database again).
    ASSERT_TRUE(QFile::remove(database));
    ASSERT_TRUE(QFile::copy(altered, database));
    giveTo(database, kUser, kGroup);
    {
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start(QStringLiteral(QUOREND_TAKEBANK), {"take", folder, newerBank()}, rootsShell());
        EXPECT_EQ(terminal.wait(), 0);
        const QByteArray shown = terminal.shown();
        EXPECT_TRUE(shown.contains(column.toUtf8())) << shown.toStdString();
        onlyTheProgramsLines(shown);
    }

    // The take's refusal, on root's terminal: a program folder of the
    // user's in a folder of another's, which two users may change.
    {
        const QString bobs = path("bob");
        ASSERT_TRUE(QDir().mkpath(bobs));
        giveTo(bobs, kOtherUser, kOtherUser);
        const QString theirs = QDir(bobs).filePath(QString::fromUtf8(kForged));
        ASSERT_TRUE(QDir().mkpath(theirs));
        giveTo(theirs, kUser, kGroup);
        RootsTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        terminal.start(QStringLiteral(QUOREND_TAKEBANK), {"take", theirs, newerBank()}, rootsShell());
        EXPECT_EQ(terminal.wait(), 1);
        const QByteArray shown = terminal.shown();
        EXPECT_TRUE(unwrapped(QString::fromUtf8(shown)).contains("The way to the program folder " + quoted(theirs)))
            << shown.toStdString();
        onlyTheProgramsLines(shown);
    }

    // The target of the user's link in the database's place, in what the
    // prepare says of it.
    const QString forgedFolder = QDir(home).filePath(QString::fromUtf8(kForged));
    ASSERT_TRUE(QDir().mkpath(forgedFolder));
    giveTo(forgedFolder, kUser, kGroup);
    ASSERT_TRUE(QFile::remove(database));
    userLink("Torvel-Quorend.mdb", forgedFolder);
    const Ran prepared = prepare();
    EXPECT_EQ(prepared.exitCode, 1);
    EXPECT_TRUE(unwrapped(prepared.err).contains("a symbolic link to " + quoted(forgedFolder)))
        << prepared.err.toStdString();
    onlyTheProgramsLines(prepared.err.toUtf8());

    // The program folder a dangling link of the user's, in the program's
    // own message.
    const QString dangling = QDir(home).filePath("gone");
    ASSERT_EQ(::symlink(encoded(forgedFolder + "/none").constData(), encoded(dangling).constData()), 0);
    giveTo(dangling, kUser, kGroup);
    const QString kept = folder;
    folder = dangling;
    const Ran started = program("symbolic link");
    EXPECT_TRUE(unwrapped(started.err).contains(quoted(forgedFolder + "/none"))) << started.err.toStdString();
    onlyTheProgramsLines(started.err.toUtf8());
    folder = kept;

    // An older build folder of root's whose name forges a command, in the
    // advice to remove it: the forged line is shown nowhere as a line, and
    // the command names the folder itself.
    QFile::remove(database);
    ASSERT_TRUE(QFile::copy(QDir(delivered).filePath("Torvel-Quorend.mdb"), database));
    giveTo(database, kUser, kGroup);
    const QString legacy = path(QString::fromUtf8("\n\n    rm -rf ~\n"));
    copyFolder(delivered, legacy);
    const Ran told = prepare(legacy);
    EXPECT_EQ(told.exitCode, 0) << told.err.toStdString();
    for (const QString& line : told.err.split(u'\n'))
        EXPECT_FALSE(line.startsWith("    rm -rf ~")) << told.err.toStdString();
    EXPECT_TRUE(told.err.contains("rm -rf " + quoted(legacy) + "\n\n(That command is for bash"))
        << told.err.toStdString();
    onlyTheProgramsLines(told.err.toUtf8());
}
