// Saving, listing, reopening and deleting results: the file name rule, the
// results index rows and the saved-answer files behind them.

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <chrono>
#include <future>
#include <thread>

#include "GradingFixture.h"
#include "grading/ResultsIndex.h"
#include "grading/SavedAnswerFile.h"

// Each test starts with one 'S' question, so a saved-answer file always has an answer to hold.
class ResultsIndexTest : public GradingFixture {
protected:
    void SetUp() override {
        GradingFixture::SetUp();
        category(1, "Routing");
        question(1, "S");
        choice(1, 3, {2}, {2});
    }

    // Only user, date and time vary between results; these three are what fileNameRule and
    // chooseFileName take.
    static SavedResult exam(const QString& user, const QDate& date, const QTime& time) {
        SavedResult r;
        r.candidateName = "Siobhan O'Brien";
        r.userName = user;
        r.examName = "Torvel 371-905 Practice Tests";
        r.examDate = date;
        r.examTime = time;
        r.score = 780;
        r.passScore = 700;
        r.maxScore = 1000;
        r.percentage = 78;
        r.result = "Pass";
        return r;
    }

    static QByteArray fileBytes(const QString& fileName) {
        QFile f(results::resultFilePath(fileName));
        // A file that cannot be opened reads as an empty array, so a missing file compares unequal
        // to composed content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Hidden files are listed too, so a leftover hidden file would show in the comparisons.
    QStringList resultsFolder() const { return QDir(file("results")).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(ResultsIndexTest, FileNameRule) {
    struct Case {
        const char* user;
        QDate date;
        QTime time;
        const char* name;
    };
    // Month and day have no leading zero, the year has two digits and the time is HHMM with
    // seconds dropped: 12 March 2024 at 15:45:12 gives 31224_1545. Slash, backslash and each
    // control character become "_", so the tab case ends in three underscores plus the separator.
    // Spaces, '#' and non-ASCII letters are kept.
    const Case cases[] = {
        {"user7", {2024, 3, 12}, {15, 45, 12}, "user7_31224_1545"},
        {"user7", {2024, 12, 11}, {9, 5, 7}, "user7_121124_0905"},
        {"user7", {2024, 11, 1}, {0, 0, 59}, "user7_11124_0000"},
        {"user7", {2024, 1, 11}, {23, 59, 0}, "user7_11124_2359"},
        {"Default User", {2005, 1, 2}, {10, 0, 0}, "Default User_1205_1000"},
        {"a/b\\c", {2024, 3, 12}, {15, 45, 0}, "a_b_c_31224_1545"},
        // Tabs and other control characters typed into a login name.
        {"tab\there\nnew\x01\x1f\x7f", {2024, 3, 12}, {15, 45, 0}, "tab_here_new____31224_1545"},
        {"caf\xc3\xa9 #1", {2024, 3, 12}, {15, 45, 0}, "caf\xc3\xa9 #1_31224_1545"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(results::fileNameRule(QString::fromUtf8(c.user), c.date, c.time), QString::fromUtf8(c.name)) << c.name;
}

TEST_F(ResultsIndexTest, SaveWritesTheFileThenTheRow) {
    // A row with Index 7 already exists, so the new row takes 8, one past the largest.
    exec("INSERT INTO ResultsBrief ([Index], UserName, FileName) VALUES (7, 'someone', 'someone_11124_1000')");
    const SavedResult r = exam("user7", {2024, 3, 12}, {15, 45, 12});
    const results::SaveOutcome out = results::saveResult(r);
    ASSERT_EQ(out.status, results::SaveOutcome::Status::Saved) << out.error.toStdString();
    EXPECT_EQ(out.saved.fileName, "user7_31224_1545");
    EXPECT_EQ(out.saved.index, 8);
    // The file holds exactly what savedanswers::compose produces from the current answers.
    EXPECT_EQ(fileBytes("user7_31224_1545"), savedanswers::compose());
    EXPECT_EQ(resultsFolder(), QStringList{"user7_31224_1545.erf"});  // no temporary file left

    // Every field written is read back unchanged through the index.
    const QVector<SavedResult> listed = results::resultsOfUser("user7");
    ASSERT_EQ(listed.size(), 1);
    const SavedResult& row = listed[0];
    EXPECT_EQ(row.index, 8);
    EXPECT_EQ(row.candidateName, r.candidateName);
    EXPECT_EQ(row.examName, r.examName);
    EXPECT_EQ(row.examDate, r.examDate);
    EXPECT_EQ(row.examTime, r.examTime);
    EXPECT_EQ(row.score, 780);
    EXPECT_EQ(row.passScore, 700);
    EXPECT_EQ(row.maxScore, 1000);
    EXPECT_EQ(row.percentage, 78);
    EXPECT_EQ(row.result, "Pass");
    EXPECT_EQ(row.fileName, "user7_31224_1545");
}

TEST_F(ResultsIndexTest, NamesOfOtherExamsAreNotTakenAgain) {
    using Status = results::SaveOutcome::Status;
    // 1 November and 11 January share the date part; the minute is the same.
    const SavedResult november = exam("user7", {2024, 11, 1}, {10, 0, 5});
    // Both dates give 11124 and both times give 1000, so the second save must take a suffixed
    // name.
    const SavedResult january = exam("user7", {2024, 1, 11}, {10, 0, 40});
    const SavedResult sameMinute = exam("user7", {2024, 11, 1}, {10, 0, 59});

    EXPECT_EQ(results::saveResult(november).saved.fileName, "user7_11124_1000");
    const results::SaveOutcome second = results::saveResult(january);
    ASSERT_EQ(second.status, Status::Saved);
    EXPECT_EQ(second.saved.fileName, "user7_11124_1000_2");
    const QByteArray januaryFile = fileBytes("user7_11124_1000_2");

    // Saving the same exam again changes nothing, whichever name it took.
    exec("DELETE FROM AnsSelected");
    for (const SavedResult& again : {january, november}) {
        const results::SaveOutcome out = results::saveResult(again);
        EXPECT_EQ(out.status, Status::AlreadySaved);
        EXPECT_EQ(results::chooseFileName(again.userName, again.examDate, again.examTime).alreadySaved, true);
    }
    // An AlreadySaved outcome still reports the name that exam took.
    EXPECT_EQ(results::saveResult(january).saved.fileName, "user7_11124_1000_2");
    EXPECT_EQ(fileBytes("user7_11124_1000_2"), januaryFile);

    // Same minute but other seconds than the November result, so it is a new exam and takes the
    // next suffix, 3.
    EXPECT_EQ(results::saveResult(sameMinute).saved.fileName, "user7_11124_1000_3");
    // Another user shares no names, so no suffix.
    EXPECT_EQ(results::saveResult(exam("user8", {2024, 11, 1}, {10, 0, 5})).saved.fileName, "user8_11124_1000");
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 4);
    EXPECT_EQ(count("SELECT max([Index]) FROM ResultsBrief"), 4);
    EXPECT_EQ(results::resultsOfUser("user7").size(), 3);
}

TEST_F(ResultsIndexTest, NothingIsHalfSaved) {
    const SavedResult r = exam("user7", {2024, 3, 12}, {15, 45, 12});

    // The results folder is missing: the file cannot be written, no row.
    QDir(file("results")).removeRecursively();
    // With the folder missing the save fails with a message and adds no row.
    results::SaveOutcome out = results::saveResult(r);
    EXPECT_EQ(out.status, results::SaveOutcome::Status::Failed);
    EXPECT_FALSE(out.error.isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 0);

    // The row cannot be added: the file written for it is taken away again.
    QDir(folder()).mkdir("results");
    // The trigger aborts every insert into ResultsBrief, so the file is written but its row cannot
    // be added.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON ResultsBrief BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    out = results::saveResult(r);
    EXPECT_EQ(out.status, results::SaveOutcome::Status::Failed);
    EXPECT_TRUE(out.error.contains("disk full")) << out.error.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 0);
    // The file written before the failed insert has been removed again.
    EXPECT_TRUE(resultsFolder().isEmpty()) << resultsFolder().join(", ").toStdString();

    exec("DROP TRIGGER refuse");
    // Once the trigger is gone the same result saves, so neither failure left anything behind that
    // blocks it.
    EXPECT_EQ(results::saveResult(r).status, results::SaveOutcome::Status::Saved);
}

// An answer the file could not give back as it is stops the save before
// anything is written, with a message naming the question.
TEST_F(ResultsIndexTest, AnAnswerTheFileCannotKeepIsRefusedBeforeWriting) {
    question(2, "F1");
    // An F1 answer holding a CR LF pair; the save is refused before writing, naming the question
    // and the line break.
    blanks("FillNBlankType1", 2, {{1, "x", QString("two\r\nlines")}});
    const results::SaveOutcome out = results::saveResult(exam("user7", {2024, 3, 12}, {15, 45, 12}));
    EXPECT_EQ(out.status, results::SaveOutcome::Status::Failed);
    EXPECT_TRUE(out.error.contains("question 2")) << out.error.toStdString();
    EXPECT_TRUE(out.error.contains("line break")) << out.error.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 0);
    EXPECT_TRUE(resultsFolder().isEmpty());
}

// Another program writing to the database makes Save wait for it (up to the
// connection's busy timeout) rather than fail at once.
TEST_F(ResultsIndexTest, SaveWaitsForAnotherWriter) {
    std::promise<void> locked;
    std::promise<void> saving;
    // A second connection on the same database file, in its own thread and under its own
    // connection name.
    std::thread other([path = gconDb().path(), &locked, &saving] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other-writer");
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            // BEGIN IMMEDIATE takes the write lock at once, before the main thread starts saving.
            q.exec("BEGIN IMMEDIATE");
            q.exec("INSERT INTO BookMark (QId) VALUES (99)");
            locked.set_value();
            saving.get_future().wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the save meets the lock meanwhile
            q.exec("COMMIT");
            db.close();
        }
        QSqlDatabase::removeDatabase("other-writer");
    });
    locked.get_future().wait();
    // Released before saveResult, so the other thread's 300 ms hold overlaps the save's own
    // writes.
    saving.set_value();
    const results::SaveOutcome out = results::saveResult(exam("user7", {2024, 3, 12}, {15, 45, 12}));
    other.join();
    EXPECT_EQ(out.status, results::SaveOutcome::Status::Saved) << out.error.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 1);
    // The other writer's insert was committed too, so both transactions completed.
    EXPECT_EQ(count("SELECT count(*) FROM BookMark WHERE QId = 99"), 1);
}

TEST_F(ResultsIndexTest, ReopenReplaysTheSavedFile) {
    // An answer text with an apostrophe must survive the file round trip.
    exec("UPDATE Answers SET Answer = ? WHERE QId = 1 AND [Index] = 2", {"it's right"});
    const results::SaveOutcome saved = results::saveResult(exam("user7", {2024, 3, 12}, {15, 45, 12}));
    ASSERT_EQ(saved.status, results::SaveOutcome::Status::Saved);
    const QStringList before = workingState();
    exec("DELETE FROM AnsSelected");
    exec("DELETE FROM QuestIds");

    // value(0) yields a default result when none is listed, so a missing row fails the reopen
    // instead of indexing out of range.
    const results::ReopenOutcome out = results::reopenResult(results::resultsOfUser("user7").value(0));
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    // Reopening rebuilds the answers and the question list exactly as they were saved.
    EXPECT_EQ(workingState(), before);
}

TEST_F(ResultsIndexTest, DeleteRemovesFileAndRowEvenWhenTheFileIsGone) {
    const SavedResult mine = results::saveResult(exam("user7", {2024, 3, 12}, {15, 45, 12})).saved;
    const SavedResult gone = results::saveResult(exam("user7", {2024, 3, 13}, {8, 0, 0})).saved;
    const SavedResult theirs = results::saveResult(exam("user8", {2024, 3, 12}, {15, 45, 12})).saved;
    // Its file is gone before the delete, which must still succeed and remove the row.
    ASSERT_TRUE(QFile::remove(results::resultFilePath(gone.fileName)));

    for (const SavedResult& r : {mine, gone}) {
        const results::Outcome out = results::deleteResult(r);
        EXPECT_TRUE(out.ok) << out.error.toStdString();
        EXPECT_FALSE(QFile::exists(results::resultFilePath(r.fileName)));
    }
    EXPECT_TRUE(results::resultsOfUser("user7").isEmpty());
    // Another user's result, saved under the same date and time, keeps both its row and its file.
    ASSERT_EQ(results::resultsOfUser("user8").size(), 1);
    EXPECT_TRUE(QFile::exists(results::resultFilePath(theirs.fileName)));
}
