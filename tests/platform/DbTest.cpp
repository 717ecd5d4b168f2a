#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "SmallDisk.h"
#include "common/ProgramFixture.h"
#include "platform/AppPaths.h"

using db::DbError;

class DbTest : public ProgramFixture {};

TEST_F(DbTest, RowSetNavigation) {
    con().Execute("DELETE FROM QuestIds");
    for (int i = 1; i <= 4; ++i) con().Execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {i, 100 + i});
    auto rs = con().OpenRecordset("SELECT [Index], QId, DiffLvl FROM QuestIds ORDER BY [Index]");
    ASSERT_EQ(rs.RecordCount(), 4);
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields("qid").toInt(), 101);  // any letter case
    EXPECT_EQ(rs.Fields(1).toInt(), 101);
    EXPECT_TRUE(rs.Fields("DiffLvl").isNull());  // Null stays distinct from "" and 0
    EXPECT_THROW(rs.Fields("NoSuchColumn"), DbError);
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("QId").toInt(), 103);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("QId").toInt(), 104);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.Fields("QId"), DbError);
    rs.MoveNext();  // past the end stays at the end
    EXPECT_TRUE(rs.Eof());

    auto empty = con().OpenRecordset("SELECT QId FROM QuestIds WHERE QId = ?", {-1});
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(empty.RecordCount(), 0);
}

TEST_F(DbTest, FlagsDefaultToZeroAndTextComparesWithoutCase) {
    con().Execute("DELETE FROM QuestIds");
    con().Execute("INSERT INTO QuestIds ([Index], QId) VALUES (1, 5)");
    auto rs = con().OpenRecordset("SELECT Attempted, Bookmarked, Incorrect FROM QuestIds");
    EXPECT_EQ(rs.Fields("Attempted"), QVariant(0));
    EXPECT_EQ(rs.Fields("Bookmarked"), QVariant(0));
    EXPECT_EQ(rs.Fields("Incorrect"), QVariant(0));
    EXPECT_EQ(count("SELECT count(*) FROM User WHERE Uname = ?", {"default user"}), 1);
}

TEST_F(DbTest, ValuesAreBoundNeverSpliced) {
    const QString hostile = "x'); DELETE FROM User; --";
    con().Execute("INSERT INTO User (Uname, Name, Email, Phone) VALUES (?, ?, 'NA', 'NA')", {hostile, "O'Brien"});
    EXPECT_EQ(count("SELECT count(*) FROM User WHERE Uname = ?", {hostile}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM User WHERE Uname = 'Default User'"), 1);
}

TEST_F(DbTest, TransactionRollsBackUnlessCommitted) {
    const int before = count("SELECT count(*) FROM BookMark");
    try {
        db::Transaction t(con());
        con().Execute("INSERT INTO BookMark (QId) VALUES (1)");
        throw std::runtime_error("fails half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(count("SELECT count(*) FROM BookMark"), before);
    {
        db::Transaction t(con());
        con().Execute("INSERT INTO BookMark (QId) VALUES (1)");
        t.commit();
    }
    EXPECT_EQ(count("SELECT count(*) FROM BookMark"), before + 1);
}

// A scope inside another is a part of it: its rollback takes back its own
// writes only, and the outer scope goes on inside its transaction.
TEST_F(DbTest, AnInnerRollbackTakesBackOnlyItsOwnWrites) {
    con().Execute("DELETE FROM BookMark");
    const auto marks = [&] {
        QVector<int> ids;
        for (const auto& row : con().OpenRecordset("SELECT QId FROM BookMark ORDER BY QId").rows())
            ids << row[0].toInt();
        return ids;
    };
    {
        db::Transaction outer(con());
        con().Execute("INSERT INTO BookMark (QId) VALUES (1)");
        {
            db::Transaction inner(con());
            con().Execute("INSERT INTO BookMark (QId) VALUES (2)");
        }  // ends without commit
        {
            db::Transaction inner(con());
            con().Execute("INSERT INTO BookMark (QId) VALUES (3)");
            inner.commit();
        }
        con().Execute("INSERT INTO BookMark (QId) VALUES (4)");
        // Still one transaction: another connection sees nothing yet.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "reader");
        other.setDatabaseName(con().path());
        ASSERT_TRUE(other.open());
        {
            QSqlQuery q(other);
            ASSERT_TRUE(q.exec("SELECT count(*) FROM BookMark") && q.next());
            EXPECT_EQ(q.value(0).toInt(), 0);
        }
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("reader");
        outer.commit();
    }
    EXPECT_EQ(marks(), (QVector<int>{1, 3, 4}));

    // An inner commit keeps nothing when the outer scope is rolled back.
    {
        db::Transaction outer(con());
        con().Execute("INSERT INTO BookMark (QId) VALUES (5)");
        db::Transaction inner(con());
        con().Execute("INSERT INTO BookMark (QId) VALUES (6)");
        inner.commit();
    }
    EXPECT_EQ(marks(), (QVector<int>{1, 3, 4}));
}

// When the engine ends the transaction itself (as it may on a full disk),
// nothing more is written outside it and no commit passes for what is lost,
// until the outermost scope ends.
TEST_F(DbTest, ATransactionTheEngineEndedFailsUntilItsScopeEnds) {
    con().Execute("DELETE FROM BookMark");
    {
        db::Transaction outer(con());
        con().Execute("INSERT INTO BookMark (QId) VALUES (1)");
        db::Transaction inner(con());
        con().Execute("INSERT INTO BookMark (QId) VALUES (2)");
        QSqlQuery(con().database()).exec("ROLLBACK");  // what the engine does after some errors
        EXPECT_THROW(con().Execute("INSERT INTO BookMark (QId) VALUES (3)"), DbError);
        EXPECT_THROW(con().Scalar("SELECT count(*) FROM BookMark"), DbError);
        EXPECT_THROW(inner.commit(), DbError);
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(count("SELECT count(*) FROM BookMark"), 0);
    // Once the scopes have ended, the connection works as before.
    {
        db::Transaction t(con());
        con().Execute("INSERT INTO BookMark (QId) VALUES (7)");
        t.commit();
    }
    EXPECT_EQ(count("SELECT count(*) FROM BookMark"), 1);
}

// The message reaches the candidate: the engine's reason, never the statement.
TEST_F(DbTest, BadStatementReportsTheReasonWithoutTheStatement) {
    try {
        con().OpenRecordset("SELECT missing FROM nowhere");
        FAIL() << "no error";
    } catch (const DbError& e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.contains("no such table: nowhere")) << text.toStdString();
        EXPECT_FALSE(text.contains("SELECT", Qt::CaseInsensitive)) << text.toStdString();
    }
}

// A transaction holds the write lock from its start, so another writer
// waits for it (and it for them, within the busy timeout) instead of
// failing half-way after a read.
TEST_F(DbTest, ATransactionTakesTheWriteLockAtItsStart) {
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
    other.setDatabaseName(con().path());
    other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
    ASSERT_TRUE(other.open());
    {
        db::Transaction t(con());
        QSqlQuery q(other);
        EXPECT_FALSE(q.exec("BEGIN IMMEDIATE")) << "the write lock was free";
        EXPECT_TRUE(q.lastError().text().contains("locked")) << q.lastError().text().toStdString();
        con().Execute("INSERT INTO BookMark (QId) VALUES (1)");
        t.commit();
    }
    QSqlQuery q(other);
    EXPECT_TRUE(q.exec("BEGIN IMMEDIATE"));
    q.exec("ROLLBACK");
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("other");
}

TEST(DbErrors, TheEngineErrorIsSaidInPlainWords) {
    struct Case {
        const char* code;
        const char* engine;
        bool diskFull;  // the disk holding the database has no room left
        const char* says;
    };
    const char* full = "the disk is full (%1); free some space on it and try again";
    const Case cases[] = {
        {"5", "database is locked", false, "the database is locked by another program (database is locked)"},
        {"517", "database is locked", false, "the database is locked by another program (database is locked)"},
        {"13", "database or disk is full", false, full},
        {"8", "attempt to write a readonly database", false, "the database cannot be written"},
        {"10", "disk I/O error", false, "the disk cannot be read or written (disk I/O error)"},
        {"26", "file is not a database", false, "the file is not a database (file is not a database)"},
        {"1", "no such table: User", false, "no such table: User"},
        // A full disk is named as one however the engine reports it.
        {"10", "disk I/O error", true, full},
        {"4874", "disk I/O error", true, full},  // SQLITE_IOERR_SHMSIZE, met when the database is opened
        {"14", "unable to open database file", true, full},
        {"13", "database or disk is full", true, full},
        {"1", "no such table: User", true, "no such table: User"},
    };
    for (const Case& c : cases) {
        const QSqlError e("Unable to execute statement", c.engine, QSqlError::StatementError, c.code);
        const QString expected = QString(c.says).replace("%1", c.engine);
        EXPECT_TRUE(db::errorReason(e, c.diskFull).startsWith(expected))
            << c.code << ": " << db::errorReason(e, c.diskFull).toStdString();
    }
}

// A database on a disk out of file entries cannot make the files it works
// with beside it: the candidate is told the disk is full, with what to do, as
// for the program's other files.
TEST_F(DbTest, ADiskOutOfFileEntriesIsNamedAFullDisk) {
    const SmallDisk disk(QFileInfo(con().path()).size() * 2 + (8 << 20), 16);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    const QString source = con().path();
    con().close();  // its last changes are in the file itself from here on
    const QString copy = disk.filePath("Torvel-Quorend.mdb");
    ASSERT_TRUE(QFile::copy(source, copy));
    ASSERT_GT(disk.useUpFileEntries(), 0);
    db::Connection other;
    try {
        other.open(copy);
        FAIL() << "opened without the files it works with";
    } catch (const DbError& e) {
        const QString said = QString::fromUtf8(e.what());
        EXPECT_TRUE(said.contains("the disk is full")) << said.toStdString();
        EXPECT_TRUE(said.endsWith("free some space on it and try again")) << said.toStdString();
    }
}

TEST(DbUri, EveryByteThatIsNotPlainIsEscaped) {
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/a b/T.mdb", "file:/tmp/a%20b/T.mdb?mode=rw"},
        {"/x/#?%/T.mdb", "file:/x/%23%3F%25/T.mdb?mode=rw"},
        {"/z/Z\xc3\xbcrich/T.mdb", "file:/z/Z%C3%BCrich/T.mdb?mode=rw"},
        {"/q/a&b=c;d+e/T.mdb", "file:/q/a%26b%3Dc%3Bd%2Be/T.mdb?mode=rw"},
    };
    for (const auto& [path, uri] : cases) EXPECT_EQ(db::databaseUriFor(QString::fromUtf8(path)), QString(uri)) << path;
}

TEST_F(DbTest, MissingOrDamagedFileIsRefusedAndNeverCreated) {
    db::Connection other;
    const QString missing = file("absent.mdb");
    EXPECT_THROW(other.open(missing), DbError);
    EXPECT_FALSE(QFile::exists(missing));

    const QString junk = file("junk.mdb");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    try {
        other.open(junk);
        FAIL() << "a damaged file was accepted";
    } catch (const DbError& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf("junk.mdb"), -1);
    }
    EXPECT_EQ(QFileInfo(junk).size(), 4096);  // left as it was
}

// Damage deeper inside than the header shows up only when a statement meets
// it: the message names the damaged file, as the open's messages do.
TEST_F(DbTest, DamageMetByAStatementNamesTheFile) {
    const QString path = con().path();
    con().close();  // its last changes are in the file itself from here on
    ASSERT_NO_FATAL_FAILURE(damageTable(path, "Questions"));
    con().open(path);
    try {
        con().OpenRecordset("SELECT QName, Expln FROM Questions NOT INDEXED");
        FAIL() << "the damaged table was read";
    } catch (const DbError& e) {
        const QString said = QString::fromUtf8(e.what());
        EXPECT_TRUE(said.startsWith(QStringLiteral("the database file %1 is damaged").arg(path))) << e.what();
    }
}

// Long lists go in blocks of 128, 64, ... 1 rows: every length lands each row
// once, in the order given.
TEST_F(DbTest, ExecuteListWritesEveryRowOnceInOrder) {
    for (const int rows : {0, 1, 127, 128, 129, 300}) {
        con().Execute("DELETE FROM QuestIds");
        QVector<QVariant> values;
        for (int i = 1; i <= rows; ++i) values << i << 1000 + i;
        EXPECT_EQ(con().ExecuteList("INSERT INTO QuestIds ([Index], QId) VALUES %1", "(?, ?)", 2, values), rows);
        const auto rs = con().OpenRecordset("SELECT [Index], QId FROM QuestIds ORDER BY rowid");
        ASSERT_EQ(rs.RecordCount(), rows);
        for (int i = 0; i < rows; ++i) {
            EXPECT_EQ(rs.rows()[i][0].toInt(), i + 1) << rows << " rows";
            EXPECT_EQ(rs.rows()[i][1].toInt(), 1001 + i) << rows << " rows";
        }
    }
    // Leading values are bound before each block's.
    con().ExecuteList("UPDATE QuestIds SET Incorrect = ? WHERE QId IN (%1)", "?", 1, {1001, 1300}, {1});
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Incorrect = 1"), 2);
}

TEST_F(DbTest, AnIdListIsOneValueThatSelectsExactlyItsIds) {
    con().Execute("DELETE FROM QuestIds");
    for (int i = 1; i <= 5; ++i) con().Execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {i, i * 10});
    const QString sql = "SELECT count(*) FROM QuestIds WHERE QId IN (SELECT value FROM json_each(?))";
    EXPECT_EQ(count(sql, {db::idList({})}), 0);
    EXPECT_EQ(count(sql, {db::idList({30, 10, 30, 7})}), 2);  // repeats and strangers change nothing
    QVector<int> many;
    for (int i = 1; i <= 20000; ++i) many << i;
    EXPECT_EQ(count(sql, {db::idList(many)}), 5);
}

TEST_F(DbTest, ForEachRowHandsOverEveryRowAndCanRunAgain) {
    con().Execute("DELETE FROM QuestIds");
    con().Execute("INSERT INTO QuestIds ([Index], QId, DiffLvl) VALUES (1, 10, 'B'), (2, 20, NULL)");
    const QString sql = "SELECT [Index], DiffLvl FROM QuestIds WHERE [Index] >= ? ORDER BY [Index]";
    QStringList seen;
    con().ForEachRow(sql, {1}, [&](const db::Row& r) {
        EXPECT_EQ(r.FieldCount(), 2);
        seen << (r.Fields(1).isNull() ? QStringLiteral("Null") : r.Fields(1).toString());
    });
    EXPECT_EQ(seen, QStringList({"B", "Null"}));
    EXPECT_THROW(con().ForEachRow(sql, {1}, [](const db::Row& r) { r.Fields(2); }), DbError);
    // A callback that fails half-way leaves the statement ready for its next run.
    EXPECT_THROW(con().ForEachRow(sql, {1}, [](const db::Row&) { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    int rows = 0;
    con().ForEachRow(sql, {2}, [&](const db::Row&) { ++rows; });
    EXPECT_EQ(rows, 1);
}

// A row's handler may run statements the connection has not prepared yet
// (the first reading of a question's answers while the grader walks the
// list): the statement being walked stays whole however many are added.
TEST_F(DbTest, StatementsPreparedInsideAWalkLeaveTheWalkWhole) {
    con().Execute("DELETE FROM QuestIds");
    for (int i = 1; i <= 5; ++i) con().Execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {i, 100 + i});
    QVector<int> walked;
    int inner = 0;
    con().ForEachRow("SELECT QId FROM QuestIds ORDER BY [Index]", {}, [&](const db::Row& r) {
        walked << r.Fields(0).toInt();
        for (int k = 0; k < 300; ++k, ++inner)  // texts never prepared before
            con().ForEachRow(QStringLiteral("SELECT %1 + QId FROM QuestIds WHERE QId = ?").arg(inner), {walked.last()},
                             [&](const db::Row& s) { EXPECT_EQ(s.Fields(0).toInt(), inner + walked.last()); });
        EXPECT_EQ(r.Fields(0).toInt(), walked.last());
    });
    EXPECT_EQ(walked, QVector<int>({101, 102, 103, 104, 105}));
}

// The page cache is sized where the connection opens: room for the whole
// file, between the engine's default and a ceiling.
TEST_F(DbTest, ThePageCacheIsSizedForTheFile) {
    struct Size {
        qint64 fileBytes;
        int kib;
    };
    const Size sizes[] = {{0, 2048}, {1 << 20, 2048}, {10 << 20, 10241}, {qint64(1) << 30, 65536}};
    for (const Size& s : sizes) EXPECT_EQ(db::pageCacheKibFor(s.fileBytes), s.kib) << s.fileBytes << " bytes";

    db::Connection other;
    const qint64 bytes = QFileInfo(con().path()).size();
    other.open(con().path());
    EXPECT_EQ(other.Scalar("PRAGMA cache_size").toInt(), -db::pageCacheKibFor(bytes));
}

// unicode_upper() puts text in upper case as the program's own text does, in
// every alphabet; the engine's upper() knows only ASCII letters.
TEST_F(DbTest, UnicodeUpperIsTheProgramsUpperCase) {
    const QString samples[] = {"router", QString::fromUtf8("Straße"), QString::fromUtf8("élan ÄÖÜ äöü"),
                               QString::fromUtf8("ΣΊΣΥΦΟΣ σίσυφος"), "", "10.0.0.1"};
    for (const QString& s : samples)
        EXPECT_EQ(con().Scalar("SELECT unicode_upper(?)", {s}).toString(), s.toUpper()) << qPrintable(s);
    EXPECT_TRUE(con().Scalar("SELECT unicode_upper(NULL)").isNull());
    EXPECT_EQ(con().Scalar("SELECT unicode_upper(12)").toString(), "12");
}
