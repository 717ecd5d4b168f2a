// Taking a newer question bank into the candidate's database: what is carried
// over, what is said of what is not, and a database left exactly as it was
// whenever the bank cannot be taken.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QDirIterator>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "common/ProgramFixture.h"
#include "grading/ResultsIndex.h"
#include "platform/AppPaths.h"
#include "platform/ProgramLock.h"
#include "platform/ReadOnlyFile.h"
#include "platform/SmallDisk.h"
#include "platform/WholeFile.h"
#include "programfolder/BankUpdate.h"
#include "programfolder/ProgramFolder.h"

using bankupdate::TakeOutcome;

namespace {

// The questions and categories the newer bank changes.
constexpr int kGoneQuestion = 7;     // not in the newer bank
constexpr int kRenamedCategory = 3;  // "Routing", renamed in the newer bank
constexpr int kAddedCategory = 9;    // only in the newer bank, with one question
constexpr int kAddedQuestion = 900;

// A database made before the results held their own digests: it kept them
// in a table apart.
void keepDigestsApart(db::Connection& con) {
    con.Execute("ALTER TABLE ResultsBrief DROP COLUMN Sha256");
    con.Execute("CREATE TABLE ResultsDigest (FileName TEXT COLLATE NOCASE PRIMARY KEY, Sha256 TEXT NOT NULL)");
}

QStringList column(db::Connection& con, const QString& sql, const db::Params& params = {}) {
    QStringList out;
    for (const auto& row : con.OpenRecordset(sql, params).rows()) {
        QStringList cells;
        for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        out << cells.join(u'|');
    }
    return out;
}

// The database files of a program folder: the database, whatever the engine
// keeps beside it, backups (the lock file aside).
QStringList databaseFiles(const QString& folder) {
    QStringList out = QDir(folder).entryList({"Torvel-Quorend*"}, QDir::Files | QDir::Hidden, QDir::Name);
    out.removeAll("Torvel-Quorend.lock");
    return out;
}

bool mentions(const QStringList& lines, const QString& piece) {
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(piece); });
}

}  // namespace

class BankUpdateTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ASSERT_TRUE(m_newer.isValid());
        // The newer bank: the delivered database with one question gone, one
        // category renamed and one added.
        m_delivered = m_newer.filePath("Torvel-Quorend.mdb");
        ASSERT_TRUE(QFile::copy(QDir(deliveredFolder()).filePath("Torvel-Quorend.mdb"), m_delivered));
        db::Connection newer;
        newer.open(m_delivered, db::OpenMode::AsItIs);
        newer.Execute("UPDATE BankRelease SET Sha256 = ?", {QString(64, u'e')});
        newer.Execute("DELETE FROM Questions WHERE QId = ?", {kGoneQuestion});
        newer.Execute("UPDATE Categories SET CatName = 'Routing Protocols' WHERE [Index] = ?", {kRenamedCategory});
        newer.Execute("INSERT INTO Categories ([Index], CatName) VALUES (?, 'Wireless')", {kAddedCategory});
        newer.Execute(
            "INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln)"
            " VALUES (?, 'A new question', 'S', 'B', ?, 'NA', 'NA')",
            {kAddedQuestion, kAddedCategory});
        newer.Execute(
            "INSERT INTO User (Uname, Name, Email, Phone) VALUES ('trainer', 'Delivered Trainer', 'NA', 'NA')");
        newer.Execute(
            "UPDATE AdminConfig SET PassPercentage = 75, LearnMode = 1, ExamMode = 1, Previous = 1, Review = 1");
    }

    // A saved result of the candidate: its row and its file.
    void savedResult(const QString& fileName, const QByteArray& content) {
        con().Execute(
            "INSERT INTO ResultsBrief ([Index], CandidateName, UserName, ExamName, ExDate, ExTime, Score,"
            " PassScore, MaxScore, Percentage, Result, FileName)"
            " VALUES ((SELECT coalesce(max([Index]), 0) + 1 FROM ResultsBrief), 'Ana Lima', 'ana01',"
            " 'Torvel 371-905 Practice Tests', '2024-03-12', '15:45:00', 780, 700, 1000, 78, 'Pass', ?)",
            {fileName});
        if (!content.isNull()) {
            ASSERT_TRUE(wholefile::write(results::resultFilePath(fileName), content).isEmpty());
        }
    }

    // Takes the newer bank, the program's connection closed as the program
    // leaves it when it ends.
    TakeOutcome take() {
        con().close();
        return bankupdate::takeNewBank(m_delivered);
    }

    // Makes `cut` the program folder as a program cut off while it ran leaves
    // it: the database with its write-ahead log, which holds what the
    // program wrote last.
    void cutOff(const QTemporaryDir& cut) {
        for (const char* side : {"", "-wal", "-shm"})
            ASSERT_TRUE(QFile::copy(databasePath() + side, cut.filePath(QStringLiteral("Torvel-Quorend.mdb") + side)));
        ASSERT_GT(QFileInfo(cut.filePath("Torvel-Quorend.mdb-wal")).size(), 0);
        con().close();
        setAppPath(cut.path());
    }

    // The program folder's database, opened again after the command.
    db::Connection& reopened() {
        con().open(databasePath());
        return con();
    }

    QTemporaryDir m_newer;
    QString m_delivered;
};

TEST_F(BankUpdateTest, CarriesTheCandidatesDataIntoTheNewBank) {
    con().Execute("INSERT INTO User (Uname, Name, Email, Phone) VALUES ('ana01', 'Ana Lima', 'NA', 'NA')");
    // A login name the new bank delivers too: the candidate's account stays.
    con().Execute("INSERT INTO User (Uname, Name, Email, Phone) VALUES ('TRAINER', 'Candidate Trainer', 'NA', 'NA')");
    con().Execute("UPDATE user_font SET font_size = 14");
    for (const int qid : {12, kGoneQuestion, 3}) con().Execute("INSERT INTO BookMark (QId) VALUES (?)", {qid});
    con().Execute("UPDATE AdminConfig SET LearnMode = 0, Previous = 0, PassPercentage = 60");
    con().Execute("DELETE FROM Cust_Ques");
    con().Execute("INSERT INTO Cust_Ques (Qid, catind) SELECT QId, CatInd FROM Questions WHERE CatInd IN (?, ?)",
                  {2, kRenamedCategory});
    savedResult("ana01_31224_1545", "qid : 1\r\n");
    savedResult("ana01_31224_1600", "qid : 2\r\n");
    con().Execute("UPDATE ResultsBrief SET Sha256 = ? WHERE FileName = 'ana01_31224_1545'",
                  {results::fileDigest("qid : 1\r\n")});
    // The working tables of an exam are not the candidate's to keep.
    con().Execute("INSERT INTO QuestIds ([Index], QId) VALUES (1, 12)");
    const QByteArray file1 = fileBytes(results::resultFilePath("ana01_31224_1545"));

    const TakeOutcome out = take();
    ASSERT_EQ(out.status, TakeOutcome::Status::Taken) << out.error.toStdString();
    db::Connection& now = reopened();

    EXPECT_EQ(now.Scalar("SELECT Sha256 FROM BankRelease").toString(), QString(64, u'e'));
    EXPECT_EQ(column(now, "SELECT Uname, Name FROM User ORDER BY Uname"),
              QStringList({"ana01|Ana Lima", "Default User|Default Candidate", "TRAINER|Candidate Trainer"}));
    EXPECT_EQ(now.Scalar("SELECT font_size FROM user_font").toInt(), 14);
    EXPECT_EQ(column(now, "SELECT QId FROM BookMark ORDER BY QId"), QStringList({"3", "12"}));
    // The switches the dialog offers come along; the rest is the new bank's.
    EXPECT_EQ(column(now, "SELECT LearnMode, ExamMode, Previous, Review, PassPercentage FROM AdminConfig"),
              QStringList({"0|1|0|1|75"}));
    // Category 3 is "Routing Protocols" in the new bank: not the one chosen.
    EXPECT_EQ(column(now, "SELECT DISTINCT catind FROM Cust_Ques"), QStringList({"2"}));
    EXPECT_EQ(now.Scalar("SELECT count(*) FROM Cust_Ques").toInt(),
              now.Scalar("SELECT count(*) FROM Questions WHERE CatInd = 2").toInt());
    EXPECT_EQ(
        column(now, "SELECT FileName, Score, Sha256 FROM ResultsBrief ORDER BY [Index]"),
        QStringList({"ana01_31224_1545|780|" + results::fileDigest("qid : 1\r\n"), "ana01_31224_1600|780|<null>"}));
    EXPECT_EQ(now.Scalar("SELECT count(*) FROM QuestIds").toInt(), 0);
    EXPECT_EQ(fileBytes(results::resultFilePath("ana01_31224_1545")), file1);

    EXPECT_TRUE(mentions(out.leftOut, QStringLiteral("bookmark of question %1").arg(kGoneQuestion)));
    EXPECT_TRUE(mentions(out.leftOut, "the category Routing of the category choice"));
    EXPECT_EQ(out.leftOut.size(), 2) << out.leftOut.join(" / ").toStdString();
    EXPECT_TRUE(mentions(out.carried, "3 accounts"));
    EXPECT_TRUE(mentions(out.carried, "2 saved results"));
    const QStringList said = bankupdate::report(out);
    EXPECT_TRUE(mentions(said, "Not carried over:"));
    EXPECT_TRUE(mentions(said, QFileInfo(out.backup).fileName()));

    // The old database beside it, whole: the candidate's rows and old bank.
    ASSERT_TRUE(QFileInfo(out.backup).isFile());
    EXPECT_EQ(QFileInfo(out.backup).absolutePath(), QFileInfo(databasePath()).absolutePath());
    {
        db::Connection backup;
        backup.open(out.backup, db::OpenMode::Snapshot);
        EXPECT_EQ(backup.Scalar("SELECT count(*) FROM Questions WHERE QId = ?", {kGoneQuestion}).toInt(), 1);
        EXPECT_EQ(backup.Scalar("SELECT count(*) FROM ResultsBrief").toInt(), 2);
        EXPECT_EQ(backup.Scalar("SELECT Name FROM User WHERE Uname = 'ana01'").toString(), "Ana Lima");
    }
    now.close();
    // Nothing else beside the database: no log of the old one, no half-made new one.
    EXPECT_EQ(databaseFiles(folder()), QStringList({QFileInfo(out.backup).fileName(), "Torvel-Quorend.mdb"}));
}

// A power cut at any moment leaves a file of a backup's name whole: the
// backup is on the disk before it takes that name, and the folder keeps each
// name given (the backup's, then the new database's) before the take goes on.
TEST_F(BankUpdateTest, TheBackupIsOnTheDiskBeforeItTakesItsNameAndEachNameIsKept) {
    QStringList steps;
    const programfolder::StepHook previous =
        programfolder::setStepHook([&](const QString& step) { steps << step; });
    const TakeOutcome out = take();
    programfolder::setStepHook(previous);
    ASSERT_EQ(out.status, TakeOutcome::Status::Taken) << out.error.toStdString();
    const QString partial = databasePath() + ".partial-backup";
    EXPECT_EQ(steps,
              QStringList({"sync " + partial, "rename " + partial + " " + out.backup, "sync folder " + folder(),
                           "rename " + databasePath() + ".new " + databasePath(), "sync folder " + folder()}));
    con().open(databasePath());
}

// Before the new bank replaces anything, the take names each saved result
// whose questions it lacks or types otherwise, with how many, and whether
// the result still opens: one whose file its digest vouches for does, with
// its saved figures and a note; any other is refused as damaged. What it says
// is what a reopening under the new bank does.
TEST_F(BankUpdateTest, SavedResultsNamingQuestionsTheNewBankLacksAreListedWithHowMany) {
    {
        db::Connection newer;
        newer.open(m_delivered, db::OpenMode::AsItIs);
        newer.Execute("UPDATE Questions SET QType = 'M' WHERE QId = 5");
    }
    // Question 7 is gone from the new bank, question 5 has another type there.
    const QByteArray gapAndRetyped = "qid : 1\r\nqtype : S\r\nqid : 7\r\nqtype : S\r\nqid : 5\r\nqtype : S\r\n";
    const QByteArray retypedOnly = "qid : 1\r\nqtype : S\r\nqid : 5\r\nqtype : S\r\n";
    const QByteArray whole = "qid : 1\r\nqtype : S\r\nqid : 2\r\nqtype : S\r\n";
    const QString opens = "; it opens with its saved figures and a note that says so";
    const QString refused =
        "; its file cannot be vouched for as the one saved (%1), so it will not open with the new bank; the "
        "backup database still opens it";
    const struct Case {
        const char* fileName;
        QByteArray saved;  // the file its row's digest is of; null: no digest
        QByteArray now;    // the file as the take finds it
        QString said;      // what the list says after the result's name; empty: not listed
        bool opens;        // under the new bank
        int missing;       // what the reopening leaves out
        int retyped;
    } cases[] = {
        {"ana01_31224_1545", gapAndRetyped, gapAndRetyped,
         "of its 3 questions, the new bank lacks 1 and has 1 with another type" + opens, true, 1, 1},
        {"ana01_31224_1600", retypedOnly, retypedOnly,
         "of its 2 questions, the new bank has 1 with another type" + opens, true, 0, 1},
        {"ana01_31224_1615", QByteArray(), gapAndRetyped,
         "of its 3 questions, the new bank lacks 1 and has 1 with another type" + refused.arg("it has no digest"),
         false, 0, 0},
        // Changed by hand since it was saved: its digest is of another file.
        {"ana01_31224_1630", whole, gapAndRetyped,
         "of its 3 questions, the new bank lacks 1 and has 1 with another type" +
             refused.arg("it has changed since it was saved"),
         false, 0, 0},
        {"ana01_31224_1645", whole, whole, QString(), true, 0, 0},
    };
    for (const Case& c : cases) {
        savedResult(c.fileName, c.now);
        if (!c.saved.isNull())
            con().Execute("UPDATE ResultsBrief SET Sha256 = ? WHERE FileName = ?",
                          {results::fileDigest(c.saved), c.fileName});
    }

    const TakeOutcome out = take();
    ASSERT_EQ(out.status, TakeOutcome::Status::Taken) << out.error.toStdString();
    reopened();
    const QVector<SavedResult> saved = results::resultsOfUser("ana01");
    ASSERT_EQ(saved.size(), std::size(cases));
    QStringList listed;
    for (qsizetype i = 0; i < saved.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.fileName);
        ASSERT_EQ(saved[i].fileName, c.fileName);
        if (!c.said.isEmpty())
            listed << QStringLiteral("the saved result %1 (ana01, 'Torvel 371-905 Practice Tests', 2024-03-12): ")
                          .arg(c.fileName) +
                    c.said;
        const results::ReopenOutcome opened = results::reopenResult(saved[i]);
        EXPECT_EQ(opened.ok, c.opens) << opened.error.toStdString();
        EXPECT_EQ(opened.gaps.missing, c.missing);
        EXPECT_EQ(opened.gaps.retyped, c.retyped);
    }
    EXPECT_EQ(out.bankChanged, listed);
    // Said under what was carried.
    const QStringList said = bankupdate::report(out);
    const qsizetype carried = said.indexOf("Carried over:");
    const qsizetype note = said.indexOf(QRegularExpression("  Note: these saved results name questions .*"));
    ASSERT_GE(carried, 0);
    EXPECT_GT(note, carried) << said.join("\n").toStdString();
    for (qsizetype i = 0; i < listed.size(); ++i) EXPECT_EQ(said.value(note + 1 + i), "    - " + listed[i]);
}

// Databases made before the results held their own digest kept them in a
// table apart. A digest goes into its result's row only when the result's file
// still has it: then it is surely that result's. Any other is left out, and
// said: such a result is then checked by its score alone.
TEST_F(BankUpdateTest, DigestsKeptApartGoIntoTheirRowsOnlyWhereTheFileStillHasThem) {
    keepDigestsApart(con());
    struct Case {
        const char* fileName;
        QByteArray saved;     // the file as saved (its digest kept apart)
        QByteArray now;       // the file now; null: no file
        bool row;             // a results row of that name exists
        const char* leftOut;  // what the report says, or null when carried
    };
    const Case cases[] = {
        {"ana01_31224_1545", "qid : 1\r\n", "qid : 1\r\n", true, nullptr},
        {"ana01_31224_1600", "qid : 2\r\n", "qid : 2\r\nqid : 3\r\n", true, "its file has changed since it was saved"},
        {"ana01_31224_1700", "qid : 4\r\n", QByteArray(), true, "its file is missing"},
        {"ana01_31224_1800", "qid : 5\r\n", "qid : 5\r\n", false, "there is no such saved result"},
    };
    for (const Case& c : cases) {
        if (c.row)
            savedResult(c.fileName, c.now);
        else
            ASSERT_TRUE(wholefile::write(results::resultFilePath(c.fileName), c.now).isEmpty());
        con().Execute("INSERT INTO ResultsDigest (FileName, Sha256) VALUES (?, ?)",
                      {c.fileName, results::fileDigest(c.saved)});
    }

    const TakeOutcome out = take();
    ASSERT_EQ(out.status, TakeOutcome::Status::Taken) << out.error.toStdString();
    db::Connection& now = reopened();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const QStringList digest = column(now, "SELECT Sha256 FROM ResultsBrief WHERE FileName = ?", {c.fileName});
        if (!c.row) {
            EXPECT_TRUE(digest.isEmpty());
        } else {
            EXPECT_EQ(digest, QStringList(c.leftOut ? QString("<null>") : results::fileDigest(c.saved)));
        }
        const QString said = QStringLiteral("saved result %1: ").arg(c.fileName);
        EXPECT_EQ(mentions(out.leftOut, said + (c.leftOut ? c.leftOut : "")), c.leftOut != nullptr)
            << out.leftOut.join(" / ").toStdString();
    }
    EXPECT_TRUE(mentions(out.carried, "1 saved result's file digest"));
}

TEST_F(BankUpdateTest, ACategoryChoiceIsTakenByCategoryName) {
    struct Case {
        const char* what;
        QVector<int> chosen;    // the old bank's categories chosen
        QVector<int> expected;  // the new bank's categories of Cust_Ques
    };
    const Case cases[] = {
        {"some categories", {1, 5}, {1, 5}},
        {"every category: the new one too", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8, kAddedCategory}},
        {"no choice made", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        con().Execute("DELETE FROM Cust_Ques");
        for (const int cat : c.chosen)
            con().Execute("INSERT INTO Cust_Ques (Qid, catind) SELECT QId, CatInd FROM Questions WHERE CatInd = ?",
                          {cat});
        const QString before = databasePath() + ".before";
        con().close();
        ASSERT_TRUE(QFile::copy(databasePath(), before));

        const TakeOutcome out = take();
        ASSERT_EQ(out.status, TakeOutcome::Status::Taken) << out.error.toStdString();
        db::Connection& now = reopened();
        QStringList expected;
        for (const int cat : c.expected) expected << QString::number(cat);
        EXPECT_EQ(column(now, "SELECT DISTINCT catind FROM Cust_Ques ORDER BY catind"), expected);
        EXPECT_EQ(column(now, "SELECT Qid FROM Cust_Ques ORDER BY rowid"),
                  column(now,
                         "SELECT q.QId FROM Questions q JOIN Categories c ON c.[Index] = q.CatInd"
                         " WHERE c.[Index] IN (SELECT value FROM json_each(?)) ORDER BY c.[Index], q.QId",
                         {db::idList(c.expected)}));
        EXPECT_TRUE(out.leftOut.isEmpty()) << out.leftOut.join(" / ").toStdString();
        // The next case starts from the old database again.
        now.close();
        for (const QString& f : databaseFiles(folder()))
            if (f.startsWith("Torvel-Quorend.backup-")) QFile::remove(QDir(folder()).filePath(f));
        QFile::remove(databasePath());
        ASSERT_TRUE(QFile::rename(before, databasePath()));
        con().open(databasePath());
    }
}

// However it fails, the candidate's database stays byte for byte as it was,
// and nothing is left beside it.
TEST_F(BankUpdateTest, AFailureLeavesTheOldDatabaseAsItWas) {
    con().Execute("INSERT INTO User (Uname, Name, Email, Phone) VALUES ('ana01', 'Ana Lima', 'NA', 'NA')");
    savedResult("ana01_31224_1545", "qid : 1\r\n");
    struct Case {
        const char* what;
        std::function<void()> make;  // sets the failure up
        TakeOutcome::Status status;
        const char* says;  // a piece of what the command says
    };
    db::Connection other;
    ProgramLock running;
    const Case cases[] = {
        {"Quorend or another take holds the folder",
         [&] { ASSERT_EQ(running.take(folder()), ProgramLock::Result::Taken); }, TakeOutcome::Status::Refused,
         "Quorend or another take of a new bank holds the folder"},
        {"a statement fails half-way through the carrying",
         [&] {
             db::Connection newer;
             newer.open(m_delivered, db::OpenMode::AsItIs);
             newer.Execute(
                 "CREATE TRIGGER refuse BEFORE INSERT ON ResultsBrief BEGIN SELECT RAISE(ABORT, 'refused'); END");
         },
         TakeOutcome::Status::Failed, "refused"},
        {"the disk fills up while the new database is written",
         [&] { wholefile::setWriter([](const QString&, const QByteArray&) { return wholefile::fullDiskReason(); }); },
         TakeOutcome::Status::Failed, "the disk is full"},
        {"another program has the database open", [&] { other.open(databasePath()); }, TakeOutcome::Status::Failed,
         "open in another program"},
        {"the disk fails to keep the backup",
         [&] {
             wholefile::setSyncer([](int fd, const QString& path) {
                 return path.endsWith(".partial-backup") ? EIO : (::fsync(fd) == 0 ? 0 : errno);
             });
         },
         TakeOutcome::Status::Failed, ".partial-backup cannot be written: Input/output error"},
    };
    const QString pristine = m_newer.filePath("pristine.mdb");
    ASSERT_TRUE(QFile::copy(m_delivered, pristine));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        con().close();
        const QByteArray before = fileBytes(databasePath());
        const QStringList around = databaseFiles(folder());
        const QByteArray result = fileBytes(results::resultFilePath("ana01_31224_1545"));
        c.make();

        const TakeOutcome out = bankupdate::takeNewBank(m_delivered);
        EXPECT_EQ(out.status, c.status);
        EXPECT_TRUE(out.error.contains(c.says)) << out.error.toStdString();
        EXPECT_TRUE(mentions(bankupdate::report(out), out.error));
        EXPECT_TRUE(out.carried.isEmpty());
        if (c.status == TakeOutcome::Status::Failed) {
            EXPECT_EQ(bankupdate::report(out).last(), databasePath() + " is as it was.");
        }

        running.release();
        other.close();
        wholefile::setWriter({});
        wholefile::setSyncer({});
        EXPECT_EQ(fileBytes(databasePath()), before);
        EXPECT_EQ(databaseFiles(folder()), around);
        EXPECT_EQ(fileBytes(results::resultFilePath("ana01_31224_1545")), result);
        QFile::remove(m_delivered);
        ASSERT_TRUE(QFile::copy(pristine, m_delivered));
        con().open(databasePath());
    }
}

// A database the take cannot use is named, with why, and left as it was:
// nothing is made beside it (no log an engine could not fold in again).
TEST_F(BankUpdateTest, ADatabaseThatCannotBeUsedIsNamedWithWhyAndLeftAsItWas) {
    con().close();
    const QString saved = m_newer.filePath("saved.mdb");
    ASSERT_TRUE(QFile::copy(databasePath(), saved));
    std::optional<ReadOnlyFile> readOnly;
    const QString nowhere = m_newer.filePath("gone.mdb");
    struct Case {
        const char* what;
        std::function<void()> make;  // sets the database up; may skip
        QString says;                // a piece of the error
    };
    const Case cases[] = {
        {"its file is read-only",
         [&] {
             readOnly.emplace(databasePath());
             if (!readOnly->made()) GTEST_SKIP() << readOnly->reason().toStdString();
         },
         databasePath() + " is read-only: "},
        // Its file writable: the engine's journal cannot be made beside it.
        {"its folder is read-only",
         [&] {
             readOnly.emplace(folder());
             if (!readOnly->made()) GTEST_SKIP() << readOnly->reason().toStdString();
         },
         "The folder " + folder() + " is read-only ("},
        {"it is damaged deep inside, where opening it does not look", [&] { damageTable(databasePath(), "Questions"); },
         databasePath() + " is damaged"},
        {"it is a symbolic link to nowhere",
         [&] {
             ASSERT_TRUE(QFile::remove(databasePath()));
             ASSERT_TRUE(QFile::link(nowhere, databasePath()));
         },
         databasePath() + " is a symbolic link to " + nowhere + ", which does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        if (IsSkipped()) continue;
        const QByteArray before = fileBytes(databasePath());
        const QStringList around = databaseFiles(folder());

        const TakeOutcome out = bankupdate::takeNewBank(m_delivered);
        EXPECT_EQ(out.status, TakeOutcome::Status::Failed);
        EXPECT_TRUE(out.error.contains(c.says)) << out.error.toStdString();
        EXPECT_FALSE(out.error.contains("another program")) << out.error.toStdString();
        EXPECT_EQ(bankupdate::report(out).last(), databasePath() + " is as it was.");
        EXPECT_EQ(fileBytes(databasePath()), before);
        EXPECT_EQ(databaseFiles(folder()), around);

        readOnly.reset();
        QFile::remove(databasePath());
        ASSERT_TRUE(QFile::copy(saved, databasePath()));
    }
}

// Where the program folder holds no database, or is no folder, the take says
// so plainly (not that a database is as it was) and makes nothing there, not
// even its lock file; nor does the check.
TEST_F(BankUpdateTest, WithNoDatabaseTheTakeSaysSoAndMakesNothing) {
    con().close();
    QTemporaryDir parent;
    const QString empty = parent.filePath("empty");
    const QString absent = parent.filePath("not there");
    const QString plainFile = parent.filePath("a file");
    ASSERT_TRUE(QDir().mkpath(empty));
    ASSERT_TRUE(wholefile::write(plainFile, "notes\n").isEmpty());
    const struct {
        const char* what;
        QString folder;
        QString says;
    } cases[] = {
        {"an empty folder", empty, "the folder " + empty + " holds no database Torvel-Quorend.mdb"},
        {"a folder that is not there", absent, "there is no folder '" + absent + "'"},
        {"a file in the folder's place", plainFile, "'" + plainFile + "' is a file, not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setAppPath(c.folder);
        const QStringList before = folderTree(parent.path()).keys();

        const TakeOutcome out = bankupdate::takeNewBank(m_delivered);
        EXPECT_EQ(out.status, TakeOutcome::Status::NoDatabase) << out.error.toStdString();
        EXPECT_EQ(bankupdate::report(out),
                  QStringList({"There is no database to take the new question bank into: " + c.says + ".",
                               "Nothing was made or changed."}));
        EXPECT_EQ(bankupdate::compareWithDelivered(m_delivered).status, bankupdate::Comparison::Status::NoDatabase);
        EXPECT_EQ(folderTree(parent.path()).keys(), before);
    }
    setAppPath(folder());
    con().open(databasePath());
}

// Where a program cut off left its write-ahead log beside the database, the
// take that opens it and ends without taking the bank (failing, or finding
// the bank taken already) has put what the log held into the file: the
// report says that its data is as it was, not that the file is.
TEST_F(BankUpdateTest, ATakeThatFoldedTheLogInSaysOnlyTheDataIsAsItWas) {
    con().Execute("INSERT INTO User (Uname, Name, Email, Phone) VALUES ('ana01', 'Ana Lima', 'NA', 'NA')");
    const QString refusing = m_newer.filePath("refusing.mdb");
    ASSERT_TRUE(QFile::copy(m_delivered, refusing));
    {
        db::Connection newer;
        newer.open(refusing, db::OpenMode::AsItIs);
        newer.Execute("CREATE TRIGGER refuse BEFORE INSERT ON User BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    const QString release = con().Scalar("SELECT Sha256 FROM BankRelease").toString();
    const struct {
        const char* what;
        QString delivered;
        TakeOutcome::Status status;
        QString says;  // the report's last line begins so (%1: the database)
    } cases[] = {
        {"a failure", refusing, TakeOutcome::Status::Failed, "The data in %1 is as it was; "},
        {"the bank taken already", QDir(deliveredFolder()).filePath("Torvel-Quorend.mdb"),
         TakeOutcome::Status::AlreadyCurrent,
         "%1 holds this build's question bank already; its data was not changed ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        con().Execute("UPDATE User SET Name = ? WHERE Uname = 'ana01'", {c.what});  // into the log
        QTemporaryDir cut;
        ASSERT_NO_FATAL_FAILURE(cutOff(cut));

        const TakeOutcome out = bankupdate::takeNewBank(c.delivered);
        EXPECT_EQ(out.status, c.status) << out.error.toStdString();
        EXPECT_FALSE(out.bytesKept);
        const QStringList said = bankupdate::report(out);
        EXPECT_TRUE(said.last().startsWith(c.says.arg(databasePath()))) << said.last().toStdString();
        {
            db::Connection now;
            now.open(databasePath(), db::OpenMode::Snapshot);
            EXPECT_EQ(now.Scalar("SELECT Name FROM User WHERE Uname = 'ana01'").toString(), c.what);
            EXPECT_EQ(now.Scalar("SELECT Sha256 FROM BankRelease").toString(), release);
        }
        EXPECT_EQ(databaseFiles(cut.path()), QStringList("Torvel-Quorend.mdb"));
        setAppPath(folder());
        con().open(databasePath());
    }
}

// A take refused before the engine opened the database says that the file is
// as it was, though a journal lies beside it that an open would have folded
// in: a leftover it cannot remove, or a journal that is no file, stops it
// first, and nothing is claimed of the journal.
TEST_F(BankUpdateTest, ATakeThatOpenedNothingClaimsNoFoldedLog) {
    con().close();
    const QString journal = databasePath() + "-journal";
    const QString leftover = databasePath() + ".new";
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a leftover that cannot be removed",
         [&] {
             ASSERT_TRUE(wholefile::write(journal, QByteArray(512, '\0')).isEmpty());
             ASSERT_TRUE(QDir().mkpath(leftover + "/kept"));
         }},
        {"a journal that is no file", [&] { ASSERT_TRUE(QDir().mkpath(journal + "/kept")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(c.make());
        const QByteArray before = fileBytes(databasePath());

        const TakeOutcome out = bankupdate::takeNewBank(m_delivered);
        EXPECT_EQ(out.status, TakeOutcome::Status::Failed);
        EXPECT_TRUE(out.bytesKept);
        const QStringList said = bankupdate::report(out);
        EXPECT_EQ(said.last(), databasePath() + " is as it was.") << said.join('\n').toStdString();
        EXPECT_FALSE(said.join('\n').contains("written into the file itself")) << said.join('\n').toStdString();
        EXPECT_EQ(fileBytes(databasePath()), before);
        EXPECT_TRUE(QFileInfo::exists(journal));
        QDir(leftover).removeRecursively();
        QDir(journal).removeRecursively();
        QFile::remove(journal);
    }
}

// What a take stopped before its end left is removed by the next one, which
// says so; nothing else is: a whole backup, and files of other names, stay.
TEST_F(BankUpdateTest, WhatAStoppedTakeLeftIsRemovedAndSaid) {
    con().close();
    const QByteArray whole = fileBytes(databasePath());
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(wholefile::write(QDir(folder()).filePath(name), bytes).isEmpty()) << name.toStdString();
    };
    const QStringList leftovers = {
        "Torvel-Quorend.mdb.partial-backup",          // the backup being made
        "Torvel-Quorend.mdb.partial-backup-journal",  // and its journal
        "Torvel-Quorend.mdb.new",                     // the new database
        "Torvel-Quorend.mdb.new-journal",
        // A backup an older build was still writing under its own name.
        "Torvel-Quorend.backup-20240312-154500.mdb",
        "Torvel-Quorend.backup-20240312-154500.mdb-journal",
    };
    for (const QString& name : leftovers) put(name, whole.left(whole.size() / 3));
    const QStringList kept = {
        "Torvel-Quorend.backup-20240101-120000.mdb",    // a whole backup
        "Torvel-Quorend.backup-20240101-120000-2.mdb",  // another
        "Torvel-Quorend.backup-notes-journal",          // not a backup's journal
        "Torvel-Quorend.mdb.old",                       // the candidate's own copy
    };
    for (const QString& name : kept) put(name, whole);

    const TakeOutcome out = bankupdate::takeNewBank(m_delivered);
    ASSERT_EQ(out.status, TakeOutcome::Status::Taken) << out.error.toStdString();
    QStringList removed;
    for (const QString& path : out.removed) removed << QFileInfo(path).fileName();
    removed.sort();
    QStringList expected = leftovers;
    expected.sort();
    EXPECT_EQ(removed, expected);
    const QStringList said = bankupdate::report(out);
    EXPECT_EQ(said.first(), "Removed what a take stopped before its end had left:");
    for (const QString& name : leftovers)
        EXPECT_TRUE(mentions(said, QDir(folder()).filePath(name))) << name.toStdString();

    expected = kept + QStringList{"Torvel-Quorend.mdb", QFileInfo(out.backup).fileName()};
    expected.sort();
    EXPECT_EQ(databaseFiles(folder()), expected);
    for (const QString& name : kept) EXPECT_EQ(fileBytes(QDir(folder()).filePath(name)), whole) << name.toStdString();
    con().open(databasePath());
}

// A database that is a symbolic link stays one: the file it names takes the
// new bank, the new database written beside that file (here on another disk
// where one can be mounted, where no file could be renamed over it from the
// program folder), and nothing is left beside either.
TEST_F(BankUpdateTest, ADatabaseThatIsALinkStaysOneAndTheFileItNamesTakesTheBank) {
    con().Execute("INSERT INTO User (Uname, Name, Email, Phone) VALUES ('ana01', 'Ana Lima', 'NA', 'NA')");
    con().close();
    const SmallDisk disk(16 << 20, 64);
    QTemporaryDir other;
    const QString elsewhere = disk.mounted() ? disk.path() : other.path();
    const QString file = QDir(elsewhere).filePath("candidate.mdb");
    ASSERT_TRUE(QFile::copy(databasePath(), file));
    ASSERT_TRUE(QFile::remove(databasePath()));
    ASSERT_TRUE(QFile::link(file, databasePath()));

    QStringList steps;
    const programfolder::StepHook previous =
        programfolder::setStepHook([&](const QString& step) { steps << step; });
    const TakeOutcome out = bankupdate::takeNewBank(m_delivered);
    programfolder::setStepHook(previous);
    ASSERT_EQ(out.status, TakeOutcome::Status::Taken) << out.error.toStdString();
    // The folder the new file is renamed in keeps its name.
    EXPECT_EQ(steps.mid(steps.indexOf("rename " + file + ".new " + file)),
              QStringList({"rename " + file + ".new " + file, "sync folder " + elsewhere}));
    EXPECT_TRUE(QFileInfo(databasePath()).isSymLink());
    EXPECT_EQ(QFileInfo(databasePath()).symLinkTarget(), file);
    EXPECT_EQ(out.linkedFile, file);
    EXPECT_TRUE(mentions(bankupdate::report(out), "is a symbolic link, and stays one"));
    for (const QString& db : {file, out.backup}) {
        SCOPED_TRACE(db.toStdString());
        db::Connection c;
        c.open(db, db::OpenMode::Snapshot);
        EXPECT_EQ(c.Scalar("SELECT count(*) FROM User WHERE Uname = 'ana01'").toInt(), 1);
        EXPECT_EQ(c.Scalar("SELECT Sha256 FROM BankRelease").toString() == QString(64, u'e'), db == file);
    }
    EXPECT_EQ(QFileInfo(out.backup).absolutePath(), folder());
    EXPECT_EQ(QDir(elsewhere).entryList({"candidate*"}, QDir::Files | QDir::Hidden), QStringList("candidate.mdb"));
    EXPECT_EQ(databaseFiles(folder()), QStringList({QFileInfo(out.backup).fileName(), "Torvel-Quorend.mdb"}));
    con().open(databasePath());
}

// A disk that fills up, by bytes or by file entries, while the backup is
// made: the take says that the disk is full, with what to do, and leaves the
// database as it was with nothing beside it.
TEST_F(BankUpdateTest, ADiskThatFillsUpDuringTheBackupIsSaidToBeFull) {
    con().close();
    {
        // A journal of its own, not a log: the database alone needs no file
        // entry to be opened.
        db::Connection c;
        c.open(databasePath(), db::OpenMode::AsItIs);
        c.Scalar("PRAGMA journal_mode=DELETE");
    }
    const qint64 size = QFileInfo(databasePath()).size();
    struct Case {
        const char* what;
        qint64 bytes;
        int fileEntries;
        bool useUpEntries;
    };
    const Case cases[] = {
        {"out of bytes", size + size / 3, 64, false},
        {"out of file entries", size * 4, 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SmallDisk disk(c.bytes, c.fileEntries);
        if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
        ASSERT_TRUE(QFile::copy(databasePath(), disk.filePath("Torvel-Quorend.mdb")));
        setAppPath(disk.path());
        {
            ProgramLock lock;  // its file made while there is room
            ASSERT_EQ(lock.take(disk.path()), ProgramLock::Result::Taken);
        }
        if (c.useUpEntries) {
            ASSERT_GT(disk.useUpFileEntries(), 0);
        }
        const QByteArray before = fileBytes(databasePath());
        const QStringList around = databaseFiles(disk.path());

        const TakeOutcome out = bankupdate::takeNewBank(m_delivered);
        EXPECT_EQ(out.status, TakeOutcome::Status::Failed);
        EXPECT_TRUE(out.error.startsWith("the disk is full")) << out.error.toStdString();
        EXPECT_TRUE(out.error.endsWith("free some space on it and try again")) << out.error.toStdString();
        EXPECT_EQ(bankupdate::report(out),
                  QStringList({"The new question bank could not be taken: " + out.error + ".",
                               databasePath() + " is as it was."}));
        EXPECT_EQ(fileBytes(databasePath()), before);
        EXPECT_EQ(databaseFiles(disk.path()), around);
        setAppPath(folder());
    }
    con().open(databasePath());
}

// What the program wrote just before it was cut off lives in the
// write-ahead log beside the database: it is carried, and kept in the backup.
TEST_F(BankUpdateTest, WhatTheLogHeldIsCarriedAndKeptInTheBackup) {
    con().Execute("INSERT INTO User (Uname, Name, Email, Phone) VALUES ('ana01', 'Ana Lima', 'NA', 'NA')");
    QTemporaryDir cut;
    ASSERT_NO_FATAL_FAILURE(cutOff(cut));

    const TakeOutcome out = bankupdate::takeNewBank(m_delivered);
    ASSERT_EQ(out.status, TakeOutcome::Status::Taken) << out.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(cut.filePath("Torvel-Quorend.mdb-wal")));
    for (const QString& db : {databasePath(), out.backup}) {
        SCOPED_TRACE(db.toStdString());
        db::Connection c;
        c.open(db, db::OpenMode::Snapshot);
        EXPECT_EQ(c.Scalar("SELECT count(*) FROM User WHERE Uname = 'ana01'").toInt(), 1);
    }
    setAppPath(folder());
    con().open(databasePath());
}

TEST_F(BankUpdateTest, ABankTakenAlreadyIsLeftAsItIs) {
    ASSERT_EQ(take().status, TakeOutcome::Status::Taken);
    for (const QString& f : databaseFiles(folder()))
        if (f.startsWith("Torvel-Quorend.backup-")) QFile::remove(QDir(folder()).filePath(f));
    const QByteArray before = fileBytes(databasePath());
    const QStringList around = databaseFiles(folder());

    const TakeOutcome again = bankupdate::takeNewBank(m_delivered);
    EXPECT_EQ(again.status, TakeOutcome::Status::AlreadyCurrent);
    EXPECT_TRUE(mentions(bankupdate::report(again), "nothing was changed"));
    EXPECT_EQ(fileBytes(databasePath()), before);
    EXPECT_EQ(databaseFiles(folder()), around);
    con().open(databasePath());
}

// The check scripts/run.sh makes before it starts the program: which bank
// the candidate's database holds, read without changing anything there.
TEST_F(BankUpdateTest, TheCheckSaysWhetherTheDeliveredBankIsTheCandidatesAndChangesNothing) {
    using Status = bankupdate::Comparison::Status;
    const QString deliveredRelease = bankupdate::bankRelease(QDir(deliveredFolder()).filePath("Torvel-Quorend.mdb"));
    ASSERT_EQ(deliveredRelease.size(), 64);
    ProgramLock running;
    std::optional<ReadOnlyFile> readOnly;
    struct Case {
        const char* what;
        std::function<void()> make;
        QString against;  // the delivered database compared with
        Status status;
        QString says = {};  // a piece of the error
    };
    const Case cases[] = {
        {"the bank it was delivered with", [] {}, QDir(deliveredFolder()).filePath("Torvel-Quorend.mdb"), Status::Same},
        {"a newer bank delivered", [] {}, m_delivered, Status::Differs},
        {"a database from before releases were kept",
         [&] {
             con().Execute("DROP TABLE BankRelease");
             con().Scalar("PRAGMA wal_checkpoint(TRUNCATE)");  // into the file itself
         },
         QDir(deliveredFolder()).filePath("Torvel-Quorend.mdb"), Status::Differs},
        {"Quorend running", [&] { ASSERT_EQ(running.take(folder()), ProgramLock::Result::Taken); }, m_delivered,
         Status::InUse},
        // Nothing beside the database: the check makes nothing there either.
        {"Quorend ended", [&] { con().close(); }, m_delivered, Status::Differs},
        // Named as the program names it, not by the lock file it cannot open.
        {"its folder read-only",
         [&] {
             readOnly.emplace(folder());
             if (!readOnly->made()) GTEST_SKIP() << readOnly->reason().toStdString();
         },
         m_delivered, Status::Failed, "The folder " + folder() + " is read-only ("},
        {"no database yet",
         [&] {
             readOnly.reset();
             QFile::remove(databasePath());
         },
         m_delivered, Status::NoDatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        if (IsSkipped()) continue;
        const QStringList around = databaseFiles(folder());
        const QByteArray before = fileBytes(databasePath());
        const bankupdate::Comparison result = bankupdate::compareWithDelivered(c.against);
        EXPECT_EQ(result.status, c.status) << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(c.says)) << result.error.toStdString();
        if (c.status == Status::Differs) {
            EXPECT_EQ(result.delivered, bankupdate::bankRelease(c.against));
        }
        EXPECT_EQ(databaseFiles(folder()), around);
        EXPECT_EQ(fileBytes(databasePath()), before);
        running.release();
    }
}
