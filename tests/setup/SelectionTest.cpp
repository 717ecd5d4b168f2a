// The question selection that fills QuestIds and AnsIds for a new exam.

#include <QSet>

#include <algorithm>

#include "SmallBank.h"
#include "common/ProgramFixture.h"
#include "setup/FrmSettings.h"
#include "setup/QuestionSelection.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

// Sorts a copy, so callers can still compare the original order.
QVector<int> sorted(QVector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Used on shuffled lists; the fixed seeds make the result repeatable from run to run.
bool isAscending(const QVector<int>& v) { return std::is_sorted(v.begin(), v.end()); }

// Fills the working tables with rows of an earlier exam.
void earlierExam() {
    // QIds 9 and 8 read back as {9, 8} whenever a refused request leaves the tables untouched.
    gconDb().Execute("INSERT INTO QuestIds ([Index], QId, DiffLvl) VALUES (1, 9, 'E'), (2, 8, 'B')");
    gconDb().Execute("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (1, 90, 9), (2, 80, 8)");
}

// Checks that AnsIds holds, question by question in list order, exactly the
// options of each listed question, numbered 1, 2, 3 ... over the whole exam;
// returns whether some question's options left their stored order.
bool checkOptionRows(const SmallBank& bank) {
    // Each row holds Index, AnsId and Qid, in that order.
    const auto rows = gconDb().OpenRecordset("SELECT [Index], AnsId, Qid FROM AnsIds ORDER BY [Index]").rows();
    QVector<int> indexes;
    for (const auto& r : rows) indexes << r[0].toInt();
    EXPECT_TRUE(runsFromOne(indexes));

    bool reordered = false;
    int at = 0;
    // A single cursor, at, walks the rows and takes as many rows for each question as it has
    // stored options, so split or missing options show up as a wrong Qid or a wrong set.
    for (const int qid : questionList()) {
        const QVector<int>& stored = bank.options.value(qid);
        QVector<int> shown;
        for (int k = 0; k < stored.size() && at < rows.size(); ++k, ++at) {
            EXPECT_EQ(rows[at][2].toInt(), qid) << "options of question " << qid << " are not together";
            shown << rows[at][1].toInt();
        }
        // The sorted comparison checks that the options are the right set, while the unsorted
        // comparison below records whether their order changed.
        EXPECT_EQ(sorted(shown), stored) << "question " << qid;
        if (shown != stored) reordered = true;
    }
    EXPECT_EQ(at, rows.size()) << "AnsIds holds options of questions outside the list";
    return reordered;
}

}  // namespace

class SelectionTest : public ProgramFixture {
protected:
    // Collects each step that the selection reports, so tests can compare the whole sequence.
    QVector<int> steps;
    selection::Progress progress() {
        return [this](int step) { steps << step; };
    }
};

TEST_F(SelectionTest, EachNumberedExamIsItsSliceOfTheBankInRandomOrder) {
    const SmallBank bank = SmallBank::build(180);
    gblnCertMode = true;
    // A fixed seed makes the shuffle repeatable, so the not-ascending check gives the same result
    // on every run.
    selection::seedGenerator(11);
    struct Case { int exam; int start; };
    // The start positions are 60*(exam-1) + 1.
    for (const Case c : {Case{1, 1}, Case{2, 61}, Case{3, 121}}) {
        SCOPED_TRACE(c.exam);
        steps.clear();
        // The arguments are: the source table, the count, random order, shuffled options, the
        // 1-based start and the progress callback.
        const auto result = FrmSettings::FetchQuest("Questions", 60, true, false, c.start, progress());
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        EXPECT_EQ(result.questions, 60);

        const QVector<int> list = questionList();
        EXPECT_EQ(sorted(list), bank.slice(c.start, c.start + 59));
        EXPECT_FALSE(isAscending(list));
        EXPECT_TRUE(runsFromOne(intColumn("SELECT [Index] FROM QuestIds ORDER BY [Index]")));
        // Exam mode keeps each question's difficulty code.
        const db::Recordset codes = gconDb().OpenRecordset("SELECT QId, DiffLvl FROM QuestIds");
        for (const auto& row : codes.rows())
            EXPECT_EQ(row[1].toString(), bank.diffLevel[row[0].toInt()]);
        EXPECT_FALSE(checkOptionRows(bank));  // exam options keep their stored order
        // The mode window's own steps 1, 10 and 11 come around these.
        EXPECT_EQ(steps, (QVector<int>{2, 3, 4, 5, 9}));
    }
}

TEST_F(SelectionTest, FinalExamDrawsFromTheWholeBankOnce) {
    const SmallBank bank = SmallBank::build(180);
    gblnCertMode = true;
    selection::seedGenerator(5);

    gblnFinalExam = true;
    ASSERT_TRUE(FrmSettings::FetchQuest("Questions", 60, true, false, 1).ok);
    // The call clears the flag itself.
    EXPECT_FALSE(gblnFinalExam);
    const QVector<int> list = questionList();
    EXPECT_EQ(QSet<int>(list.begin(), list.end()).size(), 60);
    const QSet<int> whole(bank.qids.begin(), bank.qids.end());
    const QVector<int> firstSixty = bank.slice(1, 60);
    EXPECT_TRUE(std::all_of(list.begin(), list.end(), [&](int q) { return whole.contains(q); }));
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](int q) { return !firstSixty.contains(q); }))
        << "the final exam only drew from the first exam's slice";

    // With the whole bank asked for, every question comes exactly once.
    gblnFinalExam = true;
    // The flag is set again because the previous call cleared it.
    ASSERT_TRUE(FrmSettings::FetchQuest("Questions", 180, true, false, 1).ok);
    EXPECT_EQ(sorted(questionList()), bank.qids);

    // Without the flag the same call is the first exam's slice again.
    ASSERT_TRUE(FrmSettings::FetchQuest("Questions", 60, true, false, 1).ok);
    EXPECT_EQ(sorted(questionList()), firstSixty);
}

TEST_F(SelectionTest, InOrderOrShuffledFromEachSource) {
    const SmallBank bank = SmallBank::build(40);
    const QVector<int> bookmarks{bank.qids[2], bank.qids[16], bank.qids[39]};
    for (const int q : bookmarks) gconDb().Execute("INSERT INTO BookMark (QId) VALUES (?)", {q});
    QVector<int> chosen;  // the questions of category 2
    for (const int q : bank.qids)
        if (bank.category[q] == 2) chosen << q;
    // Cust_Ques is given exactly the category 2 questions, which the chosen list holds.
    gconDb().Execute("INSERT INTO Cust_Ques (Qid, catind) SELECT QId, CatInd FROM Questions WHERE CatInd = 2");

    struct Case {
        const char* table;
        int count, start;
        QVector<int> expected;  // in ascending order
    };
    // Table names match regardless of case, as in 'bookmark' and 'cust_ques'; start counts from 1
    // into the source, so start 2 of three bookmarks gives the last two.
    const Case cases[] = {
        {"Questions", 40, 1, bank.qids},
        {"Questions", 12, 20, bank.slice(20, 31)},
        {"BookMark", 3, 1, bookmarks},
        {"bookmark", 2, 2, bookmarks.mid(1)},
        {"cust_ques", int(chosen.size()), 1, chosen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 from %3").arg(c.table).arg(c.count).arg(c.start).toStdString());
        earlierExam();
        ASSERT_TRUE(FrmSettings::FetchQuest(c.table, c.count, false, false, c.start).ok);
        EXPECT_EQ(questionList(), c.expected);

        selection::seedGenerator(3);
        ASSERT_TRUE(FrmSettings::FetchQuest(c.table, c.count, true, false, c.start).ok);
        const QVector<int> shuffled = questionList();
        EXPECT_EQ(sorted(shuffled), c.expected);
        EXPECT_TRUE(runsFromOne(intColumn("SELECT [Index] FROM QuestIds ORDER BY [Index]")));
        // Lists of five or fewer could come out ascending by chance, so only longer lists are
        // checked.
        if (c.count > 5) {
            EXPECT_FALSE(isAscending(shuffled));
        }

        // The same seed gives the same order.
        selection::seedGenerator(3);
        ASSERT_TRUE(FrmSettings::FetchQuest(c.table, c.count, true, false, c.start).ok);
        EXPECT_EQ(questionList(), shuffled);
    }
}

TEST_F(SelectionTest, DifficultyIsKeptOnlyForARandomExamModeList) {
    SmallBank::build(20);
    struct Case { bool certMode; bool random; bool withCodes; };
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{false, false, false},
                         Case{true, false, false}}) {
        SCOPED_TRACE(QStringLiteral("exam mode %1, random %2").arg(c.certMode).arg(c.random).toStdString());
        gblnCertMode = c.certMode;
        ASSERT_TRUE(FrmSettings::FetchQuest("Questions", 20, c.random, false, 1).ok);
        // Only exam mode with random order fills DiffLvl, and the three status columns start at 0
        // in every case.
        EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE DiffLvl IS NOT NULL"), c.withCodes ? 20 : 0);
        EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Attempted = 0 AND Bookmarked = 0 AND Incorrect = 0"), 20);
    }
}

TEST_F(SelectionTest, OptionsInStoredOrderOrShuffledPerQuestion) {
    const SmallBank bank = SmallBank::build(30);  // 0 to 4 options a question
    const int totalOptions = count("SELECT count(*) FROM Answers");

    // The fourth argument is false, so options keep their stored order.
    ASSERT_TRUE(FrmSettings::FetchQuest("Questions", 30, true, false, 1).ok);
    EXPECT_FALSE(checkOptionRows(bank));
    EXPECT_EQ(count("SELECT count(*) FROM AnsIds"), totalOptions);

    selection::seedGenerator(21);
    const auto result = FrmSettings::FetchQuest("Questions", 30, true, true, 1);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.options, totalOptions);
    // true means that at least one question's options came out of stored order under seed 21.
    EXPECT_TRUE(checkOptionRows(bank));
    // A question without options has no rows; one with a single option has exactly it.
    EXPECT_EQ(count("SELECT count(*) FROM AnsIds WHERE Qid = ?", {bank.qids[0]}), 0);
    EXPECT_EQ(intColumn(QStringLiteral("SELECT AnsId FROM AnsIds WHERE Qid = %1").arg(bank.qids[1])),
              bank.options[bank.qids[1]]);

    // On its own, RandAns rewrites the options of the list now in QuestIds.
    gconDb().Execute("DELETE FROM QuestIds WHERE [Index] > 10");
    FrmSettings::RandAns(false);
    EXPECT_FALSE(checkOptionRows(bank));
}

TEST_F(SelectionTest, ShortInOrderListTakesWhatRemains) {
    const SmallBank bank = SmallBank::build(25);
    steps.clear();
    // Start 21 in a bank of 25 leaves positions 21 to 25, so only 5 of the 10 asked for come back,
    // and an in-order list reports only step 9.
    const auto result = FrmSettings::FetchQuest("Questions", 10, false, false, 21, progress());
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.questions, 5);
    EXPECT_EQ(questionList(), bank.slice(21, 25));
    EXPECT_EQ(steps, QVector<int>{9});
}

TEST_F(SelectionTest, ImpossibleRequestsAreRefusedAndChangeNothing) {
    SmallBank::build(45);
    // There is a single bookmark, so asking for two is refused.
    gconDb().Execute("INSERT INTO BookMark (QId) VALUES (1000)");
    struct Case {
        const char* what;
        const char* table;
        int count, start;
        bool random, finalExam;
        const char* inMessage;
    };
    // For example, a start of 40 in a bank of 45 leaves only 6 questions (40 to 45), while a start
    // past 45, a count of 0 or an empty category choice is "not available".
    const Case cases[] = {
        {"more questions than the bank holds", "Questions", 60, 1, true, false, "only 45"},
        {"final exam of a bank under the exam size", "Questions", 60, 1, true, true, "only 45"},
        {"a range running past the end", "Questions", 10, 40, true, false, "only 6"},
        {"a start beyond the end", "Questions", 5, 46, true, false, "not available"},
        {"a start beyond the end, in order", "Questions", 5, 46, false, false, "not available"},
        {"more bookmarks than there are", "BookMark", 2, 1, true, false, "only 1"},
        {"no questions asked for", "Questions", 0, 1, true, false, "not available"},
        {"no questions asked for, in order", "Questions", 0, 1, false, false, "not available"},
        {"a start of zero", "Questions", 5, 0, false, false, "cannot be zero"},
        {"an empty choice of categories", "cust_ques", 1, 1, false, false, "not available"},
        {"a table that is no question source", "Questions; DELETE FROM User", 1, 1, false, false, "no question table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from exactly the two earlier-exam rows in each table.
        gconDb().Execute("DELETE FROM QuestIds");
        gconDb().Execute("DELETE FROM AnsIds");
        earlierExam();
        gblnFinalExam = c.finalExam;
        const auto result = FrmSettings::FetchQuest(c.table, c.count, c.random, false, c.start);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.contains(QLatin1String(c.inMessage))) << result.message.toStdString();
        EXPECT_EQ(questionList(), (QVector<int>{9, 8}));
        EXPECT_EQ(count("SELECT count(*) FROM AnsIds"), 2);
        EXPECT_FALSE(gblnFinalExam) << "the final-exam flag outlived its selection";
    }
    // The final case put SQL into the table name; User still holding its one row shows that text
    // never ran.
    EXPECT_EQ(count("SELECT count(*) FROM User"), 1);
}
