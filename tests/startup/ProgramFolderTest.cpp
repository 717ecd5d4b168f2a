// The program folder the program runs from and the delivered folder the build
// makes: what a build may put into the one (never the candidate's database
// and files), and which one the tests copy.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include "common/ProgramFixture.h"
#include "platform/WholeFile.h"

namespace {

struct BuildStep {
    int status = -1;
    QString output;
};

BuildStep run(const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QUOREND_CMAKE_COMMAND), arguments);
    if (!p.waitForFinished(120000)) return {-1, QStringLiteral("did not end")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// The build step that brings the program folder `to` up to date from the
// delivered folder `from`, as every build runs it.
BuildStep installDelivered(const QString& from, const QString& to) {
    return run(
        {"-DFROM=" + from, "-DTO=" + to, "-P", QStringLiteral(QUOREND_SOURCE_DIR "/cmake/install_delivered.cmake")});
}

// The build step that makes the delivered database `out` from the bank's
// sources, with `extra` after them.
BuildStep buildDatabase(const QString& out, const QString& extra) {
    const QDir db(QStringLiteral(QUOREND_SOURCE_DIR "/db"));
    QStringList sources{db.filePath("schema.sql"), db.filePath("fixed.sql")};
    for (const QString& f : QDir(db.filePath("bank")).entryList({"*.sql"}, QDir::Files, QDir::Name))
        sources << db.filePath("bank/" + f);
    sources << extra;
    return run({"-DSQLITE3=" QUOREND_SQLITE3, "-DOUT=" + out, "-DSOURCES=" + sources.join(u';'), "-P",
                db.filePath("build_db.cmake")});
}

// Every file and folder below `folder`, by relative path, with its bytes.
QMap<QString, QByteArray> tree(const QString& folder) {
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path) + (it.fileInfo().isDir() ? "/" : ""), fileBytes(path));
    }
    return out;
}

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(wholefile::write(path, bytes).isEmpty()) << path.toStdString();
}

}  // namespace

// An empty program folder receives the delivered folder whole; once the
// program has used it, a rebuild brings the delivered files that changed but
// leaves the candidate's database, its log and every file of theirs as they
// are, even with a newer bank built.
TEST(ProgramFolderTest, ARebuildLeavesTheCandidatesDatabaseAndFilesAlone) {
    QTemporaryDir work;
    const QString delivered = work.filePath("delivered");
    const QString program = work.filePath("program");
    for (auto [path, bytes] : tree(deliveredFolder()).asKeyValueRange())
        if (!path.endsWith(u'/')) write(QDir(delivered).filePath(path), bytes);
    QDir().mkpath(QDir(delivered).filePath("results"));
    QDir().mkpath(QDir(delivered).filePath("Simures"));

    BuildStep first = installDelivered(delivered, program);
    ASSERT_EQ(first.status, 0) << first.output.toStdString();
    EXPECT_EQ(tree(program), tree(delivered));

    // The candidate at work: the program has the database open.
    const QString database = QDir(program).filePath("Torvel-Quorend.mdb");
    db::Connection candidate;
    candidate.open(database);
    candidate.Execute("INSERT INTO User (Uname, Name, Email, Phone) VALUES ('ana01', 'Ana Lima', 'NA', 'NA')");
    candidate.Execute("INSERT INTO ResultsBrief ([Index], UserName, FileName) VALUES (1, 'ana01', 'ana01_31224_1545')");
    write(QDir(program).filePath("results/ana01_31224_1545.erf"), "qid : 1\r\n");
    write(QDir(program).filePath("Simures/sim_1.txt"), "hostname R1\r\n");
    write(QDir(program).filePath("SimCmds.txt"), "enable\r\n");
    write(QDir(program).filePath("Quorend.ini"), "[feedback]\ntimeout=5\n");
    write(QDir(program).filePath("Torvel-Quorend.backup-20240312-154500.mdb"), "an older database");
    ASSERT_TRUE(QFileInfo::exists(database + "-wal"));
    QMap<QString, QByteArray> candidates = tree(program);
    for (const QString& path : tree(delivered).keys())
        if (path != "Torvel-Quorend.mdb") candidates.remove(path);

    // A newer bank built, a picture drawn anew, a lab added.
    const QString extra = work.filePath("extra.sql");
    write(extra,
          "INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln)"
          " VALUES (900, 'A new question', 'S', 'B', 1, 'NA', 'NA');\n");
    BuildStep rebuilt = buildDatabase(QDir(delivered).filePath("Torvel-Quorend.mdb"), extra);
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.output.toStdString();
    ASSERT_NE(fileBytes(QDir(delivered).filePath("Torvel-Quorend.mdb")), candidates.value("Torvel-Quorend.mdb"));
    write(QDir(delivered).filePath("banner.png"), pngPicture({40, 10}, Qt::red));
    write(QDir(delivered).filePath("labs/new_lab.con"), "device R9\n");

    BuildStep again = installDelivered(delivered, program);
    ASSERT_EQ(again.status, 0) << again.output.toStdString();
    const QMap<QString, QByteArray> after = tree(program);
    for (auto [path, bytes] : candidates.asKeyValueRange()) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(after.contains(path));
        EXPECT_TRUE(after.value(path) == bytes);
    }
    EXPECT_EQ(after.value("banner.png"), fileBytes(QDir(delivered).filePath("banner.png")));
    EXPECT_EQ(after.value("labs/new_lab.con"), "device R9\n");
    EXPECT_EQ(candidate.Scalar("SELECT count(*) FROM User WHERE Uname = 'ana01'").toInt(), 1);
    EXPECT_EQ(candidate.Scalar("SELECT count(*) FROM Questions WHERE QId = 900").toInt(), 0);
    candidate.close();
}

// A log the engine left beside a database that is gone would be read into
// any database put beside it: the build puts none there, and says why.
TEST(ProgramFolderTest, ALogWithoutItsDatabaseGetsNoDatabaseBesideIt) {
    QTemporaryDir program;
    write(program.filePath("Torvel-Quorend.mdb-wal"), QByteArray(4096, 'w'));
    BuildStep r = installDelivered(deliveredFolder(), program.path());
    EXPECT_EQ(r.status, 0) << r.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(program.filePath("Torvel-Quorend.mdb")));
    EXPECT_TRUE(r.output.contains("Torvel-Quorend.mdb-wal")) << r.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(program.filePath("banner.png")));
}

class TestFolderTest : public ProgramFixture {};

// The tests' program folders are copies of the delivered folder, which no
// program runs from and which holds nothing of a candidate's.
TEST_F(TestFolderTest, TheTestsCopyTheDeliveredFolderNotTheOneTheProgramRunsFrom) {
    const QString source = QFileInfo(deliveredFolder()).canonicalFilePath();
    ASSERT_FALSE(source.isEmpty());
    EXPECT_NE(source, QFileInfo(QStringLiteral(QUOREND_BUILT_PROGRAM_DIR)).canonicalFilePath());
    EXPECT_FALSE(QFileInfo::exists(QDir(source).filePath("quorend")));
    for (const char* name : {"SimCmds.txt", "Quorend.ini", "Torvel-Quorend.lock", "Torvel-Quorend.mdb-wal",
                             "Torvel-Quorend.mdb-shm", "Torvel-Quorend.mdb-journal"})
        EXPECT_FALSE(QFileInfo::exists(QDir(source).filePath(name))) << name;
    for (const char* empty : {"results", "Simures"}) EXPECT_TRUE(QDir(QDir(source).filePath(empty)).isEmpty()) << empty;
    {
        db::Connection delivered;
        delivered.open(QDir(source).filePath("Torvel-Quorend.mdb"), db::OpenMode::Snapshot);
        EXPECT_EQ(delivered.Scalar("SELECT group_concat(Uname) FROM User").toString(), "Default User");
        for (const char* table : {"ResultsBrief", "BookMark", "Cust_Ques", "QuestIds"})
            EXPECT_EQ(delivered.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 0) << table;
    }

    con().close();
    EXPECT_EQ(tree(folder()).keys(), tree(source).keys());
}
