#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "accounts/frmLogin.h"
#include "common/ProgramFixture.h"
#include "common/UnservedDisplay.h"
#include "platform/AppPaths.h"
#include "platform/ProgramLock.h"
#include "platform/ShellWord.h"
#include "platform/ReadOnlyFile.h"
#include "platform/WholeFile.h"
#include "startup/Startup.h"
#include "ui/Forms.h"

namespace {

// Names of the files SQLite keeps beside a database it has opened.
QStringList sideFiles(const QString& db) {
    QStringList out;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (QFile::exists(db + QLatin1String(suffix))) out << db + QLatin1String(suffix);
    return out;
}

}  // namespace

class StartupTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        gconDb().close();  // the start-up procedure opens it itself
    }
};

TEST_F(StartupTest, OpensTheDatabaseAndShowsTheLoginWindow) {
    EXPECT_EQ(Main(), 0);
    EXPECT_TRUE(gconDb().isOpen());
    EXPECT_EQ(gconDb().path(), QFileInfo(databasePath()).absoluteFilePath());
    ASSERT_TRUE(forms::isLoaded<frmLogin>());
    EXPECT_TRUE(forms::ifLoaded<frmLogin>()->isVisible());
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(StartupTest, AnUnusableDatabaseIsReportedBeforeAnyWindowAndLeftAsItWas) {
    const QString db = databasePath();
    QFile original(db);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray good = original.readAll();
    original.close();

    struct Case {
        const char* what;
        std::function<void()> make;  // puts the bad file in place
        const char* reason;          // a piece of the message
    };
    const auto write = [&](const QByteArray& bytes) {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const Case cases[] = {
        {"not a database", [&] { write(QByteArray(8192, 'x')); }, "cannot be"},
        {"empty", [&] { write(QByteArray()); }, "cannot be"},
        {"cut short", [&] { write(good.left(good.size() / 3)); }, "cannot be"},
        {"a folder in its place",
         [&] {
             QFile::remove(db);
             QDir().mkpath(db);
         },
         "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        c.make();
        const QFileInfo before(db);

        EXPECT_NE(Main(), 0);
        ASSERT_EQ(msgs.shown().size(), 1);
        const MsgRequest& m = msgs.last();
        EXPECT_TRUE(m.text.contains(db)) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QLatin1String(c.reason))) << m.text.toStdString();
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_TRUE(forms::loaded().isEmpty()) << "no window before the database is open";
        EXPECT_FALSE(gconDb().isOpen());

        // Nothing created, nothing changed.
        const QFileInfo after(db);
        EXPECT_EQ(after.exists(), before.exists());
        if (before.isFile()) {
            EXPECT_EQ(after.size(), before.size());
        }
        EXPECT_TRUE(sideFiles(db).isEmpty()) << sideFiles(db).join(' ').toStdString();

        if (QFileInfo(db).isDir()) QDir(db).removeRecursively();
        QFile::remove(db);
    }
}

// A database file the program may not write is named read-only, and no log
// the engine could not fold in again is left beside it.
TEST_F(StartupTest, AReadOnlyDatabaseIsNamedSoAndNothingIsMadeBesideIt) {
    const QString db = databasePath();
    const QByteArray before = fileBytes(db);
    const ReadOnlyFile readOnly(db);
    if (!readOnly.made()) GTEST_SKIP() << readOnly.reason().toStdString();

    EXPECT_NE(Main(), 0);
    ASSERT_EQ(msgs.shown().size(), 1);
    const QString said = msgs.last().text;
    EXPECT_TRUE(said.contains(db + " is read-only: ")) << said.toStdString();
    EXPECT_FALSE(said.contains("another program")) << said.toStdString();
    EXPECT_TRUE(forms::loaded().isEmpty());
    EXPECT_FALSE(gconDb().isOpen());
    EXPECT_TRUE(sideFiles(db).isEmpty()) << sideFiles(db).join(' ').toStdString();
    EXPECT_EQ(fileBytes(db), before);
}

// A folder the program cannot write, its database file writable or not, is
// named with what to do, before anything is made in it: the program folder
// (its lock file there from an earlier run), and the folder of the file the
// database is a symbolic link to.
TEST_F(StartupTest, AReadOnlyFolderIsNamedWithWhatToDoAndNothingIsMadeInIt) {
    {
        ProgramLock earlier;
        ASSERT_EQ(earlier.take(folder()), ProgramLock::Result::Taken);
    }
    QTemporaryDir elsewhere;
    std::optional<ReadOnlyFile> readOnly;
    struct Case {
        const char* what;
        std::function<QString()> make;  // makes a folder read-only and returns it
    };
    const Case cases[] = {
        {"the program folder", [&] { return folder(); }},
        {"the folder of the file the database links to",
         [&] {
             const QString file = elsewhere.filePath("candidate.mdb");
             EXPECT_TRUE(QFile::rename(databasePath(), file));
             EXPECT_TRUE(QFile::link(file, databasePath()));
             return elsewhere.path();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        const QString readOnlyFolder = c.make();
        readOnly.emplace(readOnlyFolder);
        if (!readOnly->made()) GTEST_SKIP() << readOnly->reason().toStdString();
        const QStringList before = folderTree(readOnlyFolder).keys();

        EXPECT_NE(Main(), 0);
        ASSERT_EQ(msgs.shown().size(), 1);
        const QString said = msgs.last().text;
        EXPECT_TRUE(said.startsWith("The folder " + readOnlyFolder + " is read-only (")) << said.toStdString();
        EXPECT_TRUE(said.endsWith("Make the folder writable, then try again.")) << said.toStdString();
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_TRUE(forms::loaded().isEmpty());
        EXPECT_FALSE(gconDb().isOpen());
        readOnly.reset();
        EXPECT_EQ(folderTree(readOnlyFolder).keys(), before);
    }
}

// Where the program folder holds no database, the program says where it
// looked and what to do, and makes nothing there (not even the folder).
TEST_F(StartupTest, WithNoDatabaseItSaysWhereItLookedAndMakesNothing) {
    QTemporaryDir parent;
    const QStringList folders{parent.filePath("empty"), parent.filePath("not there")};
    QDir().mkpath(folders[0]);
    for (const QString& dir : folders) {
        SCOPED_TRACE(dir.toStdString());
        msgs.clear();
        setAppPath(dir);
        const QStringList before =
            QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        EXPECT_NE(Main(), 0);
        ASSERT_EQ(msgs.shown().size(), 1);
        const QString said = msgs.last().text;
        for (const QString& piece :
             {"Quorend keeps its data in " + quoted(dir) + ", which holds no database Torvel-Quorend.mdb",
              QString("scripts/run.sh"), QString("QUOREND_PROGRAM_DIR")})
            EXPECT_TRUE(said.contains(piece)) << piece.toStdString() << " in " << said.toStdString();
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_TRUE(forms::loaded().isEmpty());
        EXPECT_FALSE(gconDb().isOpen());
        EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        EXPECT_TRUE(QDir(folders[0]).isEmpty());
    }
}

namespace {

// The real program, started directly with `environment` changed so (a
// null value unsets a variable), as a process of its own.
void startProgram(QProcess& program, const QMap<QString, QString>& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto [name, value] : environment.asKeyValueRange()) {
        if (value.isNull())
            env.remove(name);
        else
            env.insert(name, value);
    }
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUOREND_BUILT_BIN_DIR "/quorend"), {});
}

// What the program says on its error output until it has said `words` (its
// message box then waits for an answer) or has ended; the program is then
// ended.
QString saidUntil(QProcess& program, const QString& words) {
    QString said;
    QDeadlineTimer patience(60000);
    while (!said.simplified().contains(words) && program.state() != QProcess::NotRunning && !patience.hasExpired()) {
        program.waitForReadyRead(100);
        said += QString::fromLocal8Bit(program.readAllStandardError());
    }
    said += QString::fromLocal8Bit(program.readAllStandardError());
    program.kill();
    program.waitForFinished();
    return said.simplified();
}

}  // namespace

// Started directly (not through scripts/run.sh), with only the data folder
// named, the program finds its database in it; where that holds none, it
// says where it looked and makes nothing.
TEST_F(StartupTest, TheProgramStartedDirectlyFindsItsFolderByTheRule) {
    QTemporaryDir xdg;
    QTemporaryDir home;
    const QString expected = xdg.filePath("quorend");
    const QMap<QString, QString> environment{{"XDG_DATA_HOME", xdg.path()},
                                             {"HOME", home.path()},
                                             {"QUOREND_PROGRAM_DIR", QString()},
                                             {"QT_QPA_PLATFORM", "offscreen"},
                                             {"QUOREND_QUIT_WHEN_SHOWN", "1"}};
    {
        QProcess program;
        startProgram(program, environment);
        // Said on the error output before the message box, which waits for
        // an answer.
        const QString words = "Quorend keeps its data in " + expected + ", which holds no database";
        const QString said = saidUntil(program, words);
        EXPECT_TRUE(said.contains(words)) << said.toStdString();
    }
    EXPECT_TRUE(QDir(xdg.path()).isEmpty());
    EXPECT_TRUE(QDir(home.path()).isEmpty());

    copyFolder(folder(), expected);
    QProcess program;
    startProgram(program, environment);
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // It ran there: the lock it took is beside the database.
    EXPECT_TRUE(QFileInfo::exists(QDir(expected).filePath("Torvel-Quorend.lock")));
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

// The real program, on what stands in its way, says what it is on its error
// output as in its message box: a file where its folder should be, a
// database that is a symbolic link to nowhere, a folder it cannot write (run
// as another user than the folder's owner, where the test runs as root); and
// the statement that met a damaged database stays off the terminal.
TEST_F(StartupTest, TheProgramSaysWhatStandsInItsWayAndNoStatement) {
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkpath("data"));
    const QString program = work.filePath("program");
    const QString database = QDir(program).filePath("Torvel-Quorend.mdb");
    const QString plainFile = work.filePath("plain file");
    constexpr uid_t kUser = 4242;  // the folder's owner, who runs the program, where the test runs as root
    struct Case {
        const char* what;
        std::function<void()> make;  // sets the folders up
        QMap<QString, QString> environment;
        QString says;
        QStringList never;
        bool locks = false;  // gets as far as the folder's lock, whose file it may make
        bool asFolderOwner = false;
    };
    const Case cases[] = {
        {"QUOREND_PROGRAM_DIR names a file",
         [&] { ASSERT_TRUE(wholefile::write(plainFile, "notes\n").isEmpty()); },
         {{"QUOREND_PROGRAM_DIR", plainFile}},
         "QUOREND_PROGRAM_DIR names '" + plainFile + "', which is a file, not a folder.",
         {"holds no database"}},
        {"the data folder by the rule is a file",
         [&] { ASSERT_TRUE(wholefile::write(work.filePath("data/quorend"), "notes\n").isEmpty()); },
         {{"QUOREND_PROGRAM_DIR", QString()}},
         "Quorend keeps its data in the folder " + work.filePath("data/quorend") + ", but that is a file, not a folder.",
         {"holds no database"}},
        {"the database is a symbolic link to nowhere",
         [&] {
             copyFolder(folder(), program);
             ASSERT_TRUE(QFile::remove(database));
             ASSERT_TRUE(QFile::link(work.filePath("gone.mdb"), database));
         },
         {{"QUOREND_PROGRAM_DIR", program}},
         "The database file " + database + " is a symbolic link to " + work.filePath("gone.mdb") +
             ", which does not exist",
         {"was not found"},
         true},
        {"the database lacks what the login window reads",
         [&] {
             copyFolder(folder(), program);
             db::Connection damage;
             damage.open(database);
             damage.Execute("DROP TABLE User");
         },
         {{"QUOREND_PROGRAM_DIR", program}},
         "The login window cannot be shown",
         {"Statement failed", "SELECT"},
         true},
        {"the program folder is read-only to the one who runs the program",
         [&] {
             copyFolder(folder(), program);
             ProgramLock earlier;  // its lock file there from an earlier run
             ASSERT_EQ(earlier.take(program), ProgramLock::Result::Taken);
             earlier.release();
             if (geteuid() == 0) {
                 ASSERT_EQ(chmod(QFile::encodeName(work.path()).constData(), 0755), 0);
                 QDirIterator it(program, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                 QDirIterator::Subdirectories);
                 while (it.hasNext())
                     ASSERT_EQ(lchown(QFile::encodeName(it.next()).constData(), kUser, kUser), 0);
                 ASSERT_EQ(chown(QFile::encodeName(program).constData(), kUser, kUser), 0);
             }
             ASSERT_EQ(chmod(QFile::encodeName(program).constData(), 0555), 0);
         },
         {{"QUOREND_PROGRAM_DIR", program}},
         "The folder " + program + " is read-only (",
         {"attempt to write"},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(program).removeRecursively();
        ASSERT_NO_FATAL_FAILURE(c.make());
        const QStringList before = folderTree(work.path()).keys();
        QMap<QString, QString> environment = c.environment;
        environment.insert("XDG_DATA_HOME", work.filePath("data"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");

        QProcess run;
        if (c.asFolderOwner && geteuid() == 0)
            run.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(kUser) != 0 || setuid(kUser) != 0) _exit(127);
            });
        startProgram(run, environment);
        const QString said = saidUntil(run, c.says);
        EXPECT_TRUE(said.contains(c.says)) << said.toStdString();
        for (const QString& word : c.never) EXPECT_FALSE(said.contains(word)) << said.toStdString();
        if (!c.locks) {
            EXPECT_EQ(folderTree(work.path()).keys(), before);
        }
        chmod(QFile::encodeName(program).constData(), 0755);
        QFile::remove(plainFile);
        QFile::remove(work.filePath("data/quorend"));
    }
}

namespace {

// What a run must leave alone: the database's bytes and the files beside it.
struct FolderState {
    QByteArray database;
    QStringList files;
    static FolderState of(const QString& folder) {
        FolderState s;
        QFile f(QDir(folder).filePath("Torvel-Quorend.mdb"));
        if (f.open(QIODevice::ReadOnly)) s.database = f.readAll();
        s.files = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        return s;
    }
    bool operator==(const FolderState&) const = default;
};

}  // namespace

// A second copy on the same program folder says so and ends before it opens
// the database or shows anything.
TEST_F(StartupTest, ASecondCopyEndsWithoutTouchingAnything) {
    ProgramLock first;
    ASSERT_EQ(first.take(folder()), ProgramLock::Result::Taken);
    const FolderState before = FolderState::of(folder());

    EXPECT_NE(Main(), 0);
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.last().text, "Quorend is already running from the folder " + folder() +
                                    ", or a new question bank is being taken into it.");
    EXPECT_TRUE(forms::loaded().isEmpty());
    EXPECT_FALSE(gconDb().isOpen());
    EXPECT_TRUE(FolderState::of(folder()) == before);

    // Once the first copy has ended, the program starts.
    first.release();
    msgs.clear();
    EXPECT_EQ(Main(), 0);
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_TRUE(forms::isLoaded<frmLogin>());
}

// The real program in a process of its own holds the lock while it runs; a
// kill, with no chance to clean up, lets go of it.
TEST_F(StartupTest, TheLockGoesWithTheProcessThatHeldIt) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUOREND_PROGRAM_DIR", folder());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(QUOREND_BUILT_BIN_DIR "/quorend"), {});
    ASSERT_TRUE(program.waitForStarted());
    ProgramLock probe;
    // The program takes the lock first thing; wait for it (or for its end).
    QDeadlineTimer patience(60000);
    while (probe.take(folder()) == ProgramLock::Result::Taken && program.state() == QProcess::Running &&
           !patience.hasExpired()) {
        probe.release();
        program.waitForFinished(50);
    }
    ASSERT_EQ(program.state(), QProcess::Running);
    ASSERT_FALSE(probe.held());

    EXPECT_NE(Main(), 0);
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_TRUE(msgs.last().text.contains("already running"));

    program.kill();  // SIGKILL
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(probe.take(folder()), ProgramLock::Result::Taken);
}

// A database without what the login window reads: a message, a clean
// failure, no window left behind.
TEST_F(StartupTest, ALoginWindowThatCannotLoadEndsTheStartCleanly) {
    const std::pair<const char*, const char*> cases[] = {
        {"no User table", "DROP TABLE User"},
        {"no Uname column", "ALTER TABLE User RENAME COLUMN Uname TO LoginName"},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        msgs.clear();
        {
            db::Connection other;
            other.open(databasePath());
            other.Execute(change);
        }
        EXPECT_NE(Main(), 0);
        ASSERT_EQ(msgs.shown().size(), 1);
        EXPECT_TRUE(msgs.last().text.contains("login window")) << msgs.last().text.toStdString();
        EXPECT_FALSE(msgs.last().text.contains("SELECT", Qt::CaseInsensitive)) << msgs.last().text.toStdString();
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_TRUE(forms::loaded().isEmpty());
        EXPECT_FALSE(gconDb().isOpen());
        // Put the table back for the next case.
        QFile::remove(databasePath());
        QFile::remove(databasePath() + "-wal");
        QFile::remove(databasePath() + "-shm");
        ASSERT_TRUE(QFile::copy(QDir(deliveredFolder()).filePath("Torvel-Quorend.mdb"), databasePath()));
    }
}

// Program folders whose names an SQLite URI must escape.
TEST_F(StartupTest, StartsFromFoldersWithAnyName) {
    const char* const names[] = {
        "with blanks", "hash#mark", "question?mark", "per%25cent", "per%cent", "Zürich Ünïcødé",
        "all #?% of them", "a&b=c;d",
    };
    QTemporaryDir parent;
    const QString source = folder();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        msgs.clear();
        const QString dir = parent.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_TRUE(QFile::copy(QDir(source).filePath("Torvel-Quorend.mdb"), QDir(dir).filePath("Torvel-Quorend.mdb")));
        const QStringList around = QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        setAppPath(dir);

        ASSERT_EQ(Main(), 0) << msgs.texts().join(" | ").toStdString();
        EXPECT_EQ(gconDb().path(), QFileInfo(QDir(dir).filePath("Torvel-Quorend.mdb")).absoluteFilePath());
        EXPECT_GT(gconDb().Scalar("SELECT count(*) FROM Questions").toInt(), 0);
        gconDb().Execute("INSERT INTO BookMark (QId) VALUES (?)", {7});
        EXPECT_TRUE(forms::isLoaded<frmLogin>());
        forms::unloadAll();
        processEvents();
        gconDb().close();
        // The writes went to the file in the folder, and no stray file
        // appeared beside it.
        {
            db::Connection check;
            check.open(QDir(dir).filePath("Torvel-Quorend.mdb"));
            EXPECT_EQ(check.Scalar("SELECT count(*) FROM BookMark WHERE QId = 7").toInt(), 1);
        }
        EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), around);
    }
    setAppPath(source);
}

// An open that fails says why: here the file is locked by another program.
TEST_F(StartupTest, ALockedDatabaseIsReportedAsLocked) {
    QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "lock-holder");
    holder.setDatabaseName(databasePath());
    ASSERT_TRUE(holder.open());
    {
        QSqlQuery q(holder);
        ASSERT_TRUE(q.exec("PRAGMA locking_mode=EXCLUSIVE"));
        ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
        ASSERT_TRUE(q.exec("INSERT INTO BookMark (QId) VALUES (1)"));
    }
    EXPECT_NE(Main(), 0);
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_TRUE(msgs.last().text.contains("locked by another program")) << msgs.last().text.toStdString();
    EXPECT_FALSE(msgs.last().text.contains("question bank")) << msgs.last().text.toStdString();
    QSqlQuery(holder).exec("ROLLBACK");
    holder.close();
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase("lock-holder");
}

// What the layers below log stays off the terminal, but never a fatal
// message: on a display that is not there, the program ends saying why.
TEST_F(StartupTest, AFatalMessageReachesTheTerminal) {
    QProcess program;
    // A display that is not there: the platform cannot start.
    startProgram(program,
                 {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", unservedDisplay()}, {"QUOREND_QUIT_WHEN_SHOWN", "1"}});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(program.readAllStandardError()).simplified();
    EXPECT_FALSE(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0);
    EXPECT_TRUE(said.contains("no Qt platform plugin could be initialized")) << said.toStdString();
}
