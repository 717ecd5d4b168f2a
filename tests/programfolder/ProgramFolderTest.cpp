// The program folder the candidate uses and the delivered folder the build
// makes: what bringing the one up to date from the other may change (never
// the candidate's database and files), which one the tests copy, and that
// the candidate's data outlives the build folder.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "accounts/Users.h"
#include "common/ProgramFixture.h"
#include "grading/ResultsIndex.h"
#include "platform/AppPaths.h"
#include "platform/WholeFile.h"
#include "setup/QuestionSelection.h"
#include "programfolder/ProgramFolder.h"

namespace {

const QString kDatabase = QStringLiteral("Torvel-Quorend.mdb");

struct BuildStep {
    int status = -1;
    QString output;
};

// The build step that makes the delivered database `out` from the bank's
// sources, with `extra` after them.
BuildStep buildDatabase(const QString& out, const QString& extra) {
    const QDir db(QStringLiteral(QUOREND_SOURCE_DIR "/db"));
    QStringList sources{db.filePath("schema.sql"), db.filePath("fixed.sql")};
    for (const QString& f : QDir(db.filePath("bank")).entryList({"*.sql"}, QDir::Files, QDir::Name))
        sources << db.filePath("bank/" + f);
    sources << extra;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QUOREND_CMAKE_COMMAND),
            {"-DSQLITE3=" QUOREND_SQLITE3, "-DOUT=" + out, "-DSOURCES=" + sources.join(u';'), "-P",
             db.filePath("build_db.cmake")});
    if (!p.waitForFinished(120000)) return {-1, QStringLiteral("did not end")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(wholefile::write(path, bytes).isEmpty()) << path.toStdString();
}

// The command's environment: `dataHome` its data folder, `programDir` its
// QUOREND_PROGRAM_DIR (null: unset).
QProcessEnvironment commandEnvironment(const QString& dataHome, const QString& programDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dataHome);
    if (programDir.isNull())
        env.remove("QUOREND_PROGRAM_DIR");
    else
        env.insert("QUOREND_PROGRAM_DIR", programDir);
    return env;
}

}  // namespace

// An empty program folder receives the delivered folder whole; once the
// program has used it, bringing it up to date again (after a build that
// changed the delivered folder) brings the delivered files that changed but
// leaves the candidate's database and every file of theirs as they are, even
// with a newer bank built: with the database closed, and with it open (its
// log beside it).
TEST(ProgramFolderTest, AnUpdateLeavesTheCandidatesDatabaseAndFilesAlone) {
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "the database open" : "the database closed");
        QTemporaryDir work;
        const QString delivered = work.filePath("delivered");
        const QString program = work.filePath("program");
        copyFolder(deliveredFolder(), delivered);

        programfolder::Outcome first = programfolder::update(delivered, program);
        ASSERT_TRUE(first.ok) << first.error.toStdString();
        EXPECT_EQ(folderTree(program, {"Torvel-Quorend.lock"}), folderTree(delivered));

        // The candidate at work.
        const QString database = QDir(program).filePath(kDatabase);
        db::Connection candidate;
        candidate.open(database);
        candidate.Execute("INSERT INTO User (Uname, Name, Email, Phone) VALUES ('ana01', 'Ana Lima', 'NA', 'NA')");
        candidate.Execute(
            "INSERT INTO ResultsBrief ([Index], UserName, FileName) VALUES (1, 'ana01', 'ana01_31224_1545')");
        write(QDir(program).filePath("results/ana01_31224_1545.erf"), "qid : 1\r\n");
        write(QDir(program).filePath("Simures/sim_1.txt"), "hostname R1\r\n");
        write(QDir(program).filePath("SimCmds.txt"), "enable\r\n");
        write(QDir(program).filePath("Quorend.ini"), "[feedback]\ntimeout=5\n");
        write(QDir(program).filePath("Torvel-Quorend.backup-20240312-154500.mdb"), "an older database");
        if (!open) candidate.close();
        ASSERT_EQ(QFileInfo::exists(database + "-wal"), open);
        QMap<QString, QByteArray> candidates = folderTree(program);
        for (const QString& path : folderTree(delivered).keys())
            if (path != kDatabase) candidates.remove(path);

        // A newer bank built, a picture drawn anew, a lab added.
        const QString extra = work.filePath("extra.sql");
        write(extra,
              "INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln)"
              " VALUES (900, 'A new question', 'S', 'B', 1, 'NA', 'NA');\n");
        const BuildStep rebuilt = buildDatabase(QDir(delivered).filePath(kDatabase), extra);
        ASSERT_EQ(rebuilt.status, 0) << rebuilt.output.toStdString();
        ASSERT_NE(fileBytes(QDir(delivered).filePath(kDatabase)), candidates.value(kDatabase));
        write(QDir(delivered).filePath("banner.png"), pngPicture({40, 10}, Qt::red));
        write(QDir(delivered).filePath("labs/new_lab.con"), "device R9\n");

        const programfolder::Outcome again = programfolder::update(delivered, program);
        ASSERT_TRUE(again.ok) << again.error.toStdString();
        EXPECT_TRUE(again.notices.isEmpty()) << again.notices.join('\n').toStdString();
        const QMap<QString, QByteArray> after = folderTree(program);
        for (auto [path, bytes] : candidates.asKeyValueRange()) {
            SCOPED_TRACE(path.toStdString());
            EXPECT_TRUE(after.contains(path));
            EXPECT_TRUE(after.value(path) == bytes);
        }
        EXPECT_EQ(after.value("banner.png"), fileBytes(QDir(delivered).filePath("banner.png")));
        EXPECT_EQ(after.value("labs/new_lab.con"), "device R9\n");
        if (!open) candidate.open(database);
        EXPECT_EQ(candidate.Scalar("SELECT count(*) FROM User WHERE Uname = 'ana01'").toInt(), 1);
        EXPECT_EQ(candidate.Scalar("SELECT count(*) FROM Questions WHERE QId = 900").toInt(), 0);
        candidate.close();
    }
}

// A log the engine left beside a database that is gone would be read into
// any database put beside it: none is put there, the run says why, and the
// folder is not ready.
TEST(ProgramFolderTest, ALogWithoutItsDatabaseGetsNoDatabaseBesideIt) {
    for (const char* log : {"-wal", "-journal"}) {
        SCOPED_TRACE(log);
        QTemporaryDir program;
        write(program.filePath(kDatabase + log), QByteArray(4096, 'w'));
        const programfolder::Outcome out = programfolder::update(deliveredFolder(), program.path());
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(out.error.contains(program.filePath(kDatabase + log))) << out.error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(program.filePath(kDatabase)));
        EXPECT_TRUE(QFileInfo::exists(program.filePath("banner.png")));
    }
}

// The command names the folder by the program's own rule, as the program
// started in the same environment finds it.
TEST(ProgramFolderTest, TheCommandNamesTheFolderByTheRule) {
    QTemporaryDir work;
    const struct {
        const char* what;
        QString programDir;  // null: unset
        QString expected;
    } cases[] = {
        {"the data folder", QString(), work.filePath("data/quorend")},
        {"QUOREND_PROGRAM_DIR, from the current folder", "mine", work.filePath("mine")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess command;
        command.setProcessEnvironment(commandEnvironment(work.filePath("data"), c.programDir));
        command.setWorkingDirectory(work.path());
        command.start(QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND), {"where"});
        ASSERT_TRUE(command.waitForFinished(60000));
        EXPECT_EQ(command.exitCode(), 0);
        EXPECT_EQ(QString::fromLocal8Bit(command.readAllStandardOutput()), c.expected + "\n");
    }
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The command as scripts/run.sh runs it, from the checkout with the build
// folder's paths as they stand there: the older layout's folder is moved,
// the delivered files are brought, and it prints the folder to start on.
TEST(ProgramFolderTest, TheCommandPreparesTheFolderAsTheScriptCallsIt) {
    QTemporaryDir work;
    const QString checkout = work.filePath("checkout");
    copyFolder(deliveredFolder(), QDir(checkout).filePath("build/delivered"));
    copyFolder(deliveredFolder(), QDir(checkout).filePath("build/program"));
    {
        db::Connection used;
        used.open(QDir(checkout).filePath("build/program/" + kDatabase));
        used.Execute("INSERT INTO User (Uname, Name, Email, Phone) VALUES ('ana01', 'Ana Lima', 'NA', 'NA')");
    }
    write(QDir(checkout).filePath("build/program/results/ana01_31224_1545.erf"), "qid : 1\r\n");
    const QString program = work.filePath("data/quorend");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", work.filePath("data"));
    env.remove("QUOREND_PROGRAM_DIR");
    QProcess command;
    command.setProcessEnvironment(env);
    command.setWorkingDirectory(checkout);
    command.start(QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND), {"prepare", "build/delivered", "build/program"});
    ASSERT_TRUE(command.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(command.readAllStandardError()).simplified();
    ASSERT_EQ(command.exitCode(), 0) << said.toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(command.readAllStandardOutput()), program + "\n");
    EXPECT_TRUE(said.contains("has been moved from the build folder " + QDir(checkout).filePath("build/program")))
        << said.toStdString();

    EXPECT_EQ(fileBytes(QDir(program).filePath("results/ana01_31224_1545.erf")), "qid : 1\r\n");
    for (const QString& rel : folderTree(deliveredFolder()).keys())
        EXPECT_TRUE(QFileInfo::exists(QDir(program).filePath(rel))) << rel.toStdString();
    db::Connection moved;
    moved.open(QDir(program).filePath(kDatabase));
    EXPECT_EQ(moved.Scalar("SELECT Name FROM User WHERE Uname = 'ana01'").toString(), "Ana Lima");
}

// A file where the program folder should be is said to be one, whether
// QUOREND_PROGRAM_DIR names it or the rule finds it in the data folder, and
// is left as it is.
TEST(ProgramFolderTest, TheCommandSaysAFileInTheFoldersPlaceIsOne) {
    QTemporaryDir work;
    const QString named = work.filePath("named");
    const QString byRule = work.filePath("data/quorend");
    const struct {
        const char* what;
        QString programDir;  // null: unset
        QString file;
        QString says;
    } cases[] = {
        {"named by QUOREND_PROGRAM_DIR", named, named,
         "QUOREND_PROGRAM_DIR names " + named + ", which is a file, not a folder."},
        {"in the data folder", QString(), byRule,
         "Quorend keeps its data in the folder " + byRule + ", but that is a file, not a folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.file, "notes\n");
        QProcess command;
        command.setProcessEnvironment(commandEnvironment(work.filePath("data"), c.programDir));
        command.start(QStringLiteral(QUOREND_PROGRAMFOLDER_COMMAND),
                      {"prepare", deliveredFolder(), work.filePath("no legacy")});
        ASSERT_TRUE(command.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(command.readAllStandardError()).simplified();
        EXPECT_EQ(command.exitCode(), 1);
        EXPECT_TRUE(said.startsWith(c.says)) << said.toStdString();
        EXPECT_TRUE(command.readAllStandardOutput().isEmpty());
        EXPECT_EQ(fileBytes(c.file), "notes\n");
        ASSERT_TRUE(QFile::remove(c.file));
    }
}

class TestFolderTest : public ProgramFixture {};

// The tests' program folders are copies of the delivered folder, which no
// program runs from and which holds nothing of a candidate's.
TEST_F(TestFolderTest, TheTestsCopyTheDeliveredFolderNotTheOneTheProgramRunsFrom) {
    const QString source = QFileInfo(deliveredFolder()).canonicalFilePath();
    ASSERT_FALSE(source.isEmpty());
    EXPECT_NE(source, QFileInfo(defaultAppPath()).canonicalFilePath());
    for (const QString& built : programfolder::builtNames())
        EXPECT_FALSE(QFileInfo::exists(QDir(source).filePath(built))) << built.toStdString();
    for (const char* name : {"SimCmds.txt", "Quorend.ini", "Torvel-Quorend.mdb-wal", "Torvel-Quorend.mdb-shm",
                             "Torvel-Quorend.mdb-journal"})
        EXPECT_FALSE(QFileInfo::exists(QDir(source).filePath(name))) << name;
    for (const char* empty : {"results", "Simures"}) EXPECT_TRUE(QDir(QDir(source).filePath(empty)).isEmpty()) << empty;
    {
        db::Connection delivered;
        delivered.open(QDir(source).filePath(kDatabase), db::OpenMode::Snapshot);
        EXPECT_EQ(delivered.Scalar("SELECT group_concat(Uname) FROM User").toString(), "Default User");
        for (const char* table : {"ResultsBrief", "BookMark", "Cust_Ques", "QuestIds"})
            EXPECT_EQ(delivered.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 0) << table;
    }

    con().close();
    EXPECT_EQ(folderTree(folder()).keys(), folderTree(source).keys());
}

class BuildFolderGoneTest : public ProgramFixture {};

// After `rm -rf build` and scripts/run.sh, the candidate's accounts and
// results are all there: a checkout whose build folder holds an older
// layout's program folder, used; the folder prepared, an account added and
// a result saved by the program's own functions; the build folder deleted
// and built anew; prepared again.
TEST_F(BuildFolderGoneTest, TheCandidatesAccountsAndResultsOutliveTheBuildFolder) {
    con().close();
    QTemporaryDir work;
    const QString build = work.filePath("checkout/build");
    const QString delivered = QDir(build).filePath("delivered");
    const QString legacy = QDir(build).filePath("program");
    const QString program = work.filePath("home/.local/share/quorend");
    copyFolder(deliveredFolder(), delivered);
    copyFolder(deliveredFolder(), legacy);
    {
        db::Connection used;
        used.open(QDir(legacy).filePath(kDatabase));
        used.Execute("INSERT INTO User (Uname, Name, Email, Phone) VALUES ('ana01', 'Ana Lima', 'NA', 'NA')");
    }
    write(QDir(legacy).filePath("quorend"), "ELF the program");

    programfolder::Outcome prepared = programfolder::prepare(delivered, legacy, program);
    ASSERT_TRUE(prepared.ok) << prepared.error.toStdString();

    setAppPath(program);
    con().open(databasePath());
    addUser("bruno02", "Bruno Costa");
    ASSERT_TRUE(selection::FetchQuest(selection::Source::Questions, 10, false, false, 1).ok);
    const results::SaveOutcome saved = results::saveResult({.candidateName = "Bruno Costa",
                                                            .userName = "bruno02",
                                                            .examName = "Torvel 371-905 Practice Tests",
                                                            .examDate = {2024, 3, 12},
                                                            .examTime = {15, 45, 12},
                                                            .score = 300,
                                                            .passScore = 700,
                                                            .maxScore = 1000,
                                                            .percentage = 30,
                                                            .result = "Fail",
                                                            .fileName = {}});  // chosen by the save
    ASSERT_EQ(saved.status, results::SaveOutcome::Status::Saved) << saved.error.toStdString();
    const QByteArray savedFile = fileBytes(results::resultFilePath(saved.saved.fileName));
    ASSERT_FALSE(savedFile.isEmpty());
    con().close();

    ASSERT_TRUE(QDir(build).removeRecursively());
    copyFolder(deliveredFolder(), delivered);
    prepared = programfolder::prepare(delivered, legacy, program);
    ASSERT_TRUE(prepared.ok) << prepared.error.toStdString();
    EXPECT_TRUE(prepared.notices.isEmpty()) << prepared.notices.join('\n').toStdString();

    con().open(databasePath());
    EXPECT_EQ(candidateName("ana01"), "Ana Lima");
    EXPECT_EQ(candidateName("bruno02"), "Bruno Costa");
    const QVector<SavedResult> listed = results::resultsOfUser("bruno02");
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].fileName, saved.saved.fileName);
    EXPECT_EQ(listed[0].score, 300);
    EXPECT_EQ(fileBytes(results::resultFilePath(saved.saved.fileName)), savedFile);
    con().Execute("DELETE FROM QuestIds");
    const results::ReopenOutcome reopened = results::reopenResult(listed[0]);
    ASSERT_TRUE(reopened.ok) << reopened.error.toStdString();
    EXPECT_EQ(reopened.file, results::SavedFile::AsSaved);
    EXPECT_EQ(con().Scalar("SELECT count(*) FROM QuestIds").toInt(), 10);
}
