// The grading walk over the working tables, and the scores and verdict made
// from it.

#include "GradingFixture.h"
#include "grading/Grader.h"

class GraderTest : public GradingFixture {
protected:
    // "S" questions of a category: `right` answered right, `wrong` wrong.
    void choiceQuestions(int& qid, int catInd, int right, int wrong) {
        // Advances the caller's qid once per question made, so consecutive calls keep numbering
        // without gaps.
        for (int i = 0; i < right + wrong; ++i, ++qid) {
            question(qid, "S", catInd);
            // Three options with option 1 correct: a right answer ticks option 1, a wrong one
            // ticks option 2.
            if (i < right) choice(qid, 3, {1}, {1});
            else choice(qid, 3, {1}, {2});
        }
    }
    // A testlet or simlet of `size` sub-questions, `scored` of them scored.
    void partial(bool simlet, int qid, int catInd, int size, int scored) {
        question(qid, simlet ? "SML" : "TL", catInd);
        // No sub-question or option rows are passed, so only the main row with its size is
        // written; the scored sub-question rows follow.
        subQuestions(simlet, qid, size, {}, {});
        for (int s = 1; s <= size; ++s) {
            // The two tables order their columns differently, so each parameter list matches its
            // own statement. Sub-questions 1..scored get score 1 and the rest 0; size 4 with
            // scored 3 gives 1, 1, 1, 0.
            exec(simlet ? "INSERT INTO Simlet_SubQus (Qid, SubQid, SQtype, Score) VALUES (?, ?, 'S', ?)"
                        : "INSERT INTO Testlet_ScsubQus (SubQid, subqtype, Qid, score) VALUES (?, 'S', ?, ?)",
                 simlet ? db::Params{qid, s, s <= scored ? 1 : 0} : db::Params{s, qid, s <= scored ? 1 : 0});
        }
    }
};

// Categories are added out of index order (3, 1, 2); the expected rows below follow the index, so
// insertion order must not decide the result order.
TEST_F(GraderTest, CategoriesCountExactSharesAndRoundHalfToEven) {
    category(3, "Security");
    category(1, "Routing");
    category(2, "Switching");
    int qid = 1;
    // Security: two testlets half right and a question of unknown code
    // answered right: 1 of 3 questions.
    partial(false, qid++, 3, 2, 1);
    partial(false, qid++, 3, 2, 1);
    question(qid, "s", 3);
    choice(qid++, 2, {1}, {1});
    // Routing: one testlet half right, three wrong: 0.5 of 4 = 12.5 %.
    partial(false, qid++, 1, 2, 1);
    choiceQuestions(qid, 1, 0, 3);
    // Switching: seven right, a simlet three quarters right, two wrong:
    // 7.75 of 10 = 77.5 %.
    choiceQuestions(qid, 2, 7, 2);
    partial(true, qid++, 2, 4, 3);
    exec("INSERT INTO QuestIds ([Index], QId) VALUES (99, 999)");  // not in the bank: not graded

    const GradeResult g = grading::gradeExam();
    ASSERT_EQ(g.categories.size(), 3);
    struct Row {
        int serial;
        const char* name;
        int questions;
        double correct;
        int percentage;
    };
    // 0.5 of 4 is 12.5 %, rounded to the even 12; 7.75 of 10 is 77.5 %, rounded to the even 78; 1
    // of 3 is 33.3 %, giving 33.
    const Row expected[] = {{1, "Routing", 4, 0.5, 12}, {2, "Switching", 10, 7.75, 78}, {3, "Security", 3, 1.0, 33}};
    for (int i = 0; i < 3; ++i) {
        const CategoryScore& c = g.categories[i];
        EXPECT_EQ(c.serial, expected[i].serial);
        EXPECT_EQ(c.name, expected[i].name);
        EXPECT_EQ(c.questions, expected[i].questions) << expected[i].name;
        EXPECT_DOUBLE_EQ(c.correct.toDouble(), expected[i].correct) << expected[i].name;
        EXPECT_EQ(c.percentage, expected[i].percentage) << expected[i].name;
    }
    // 3 + 4 + 10 bank questions.
    EXPECT_EQ(g.questionCount, 17);
    // 1 + 0.5 + 7.75 = 9.25 credits.
    EXPECT_EQ(g.total, Credit::whole(9) + Credit::share(1, 4));
    // Partly right testlets and simlets are flagged incorrect.
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Incorrect = 1 AND QId IN"
                    " (SELECT QId FROM Questions WHERE QType IN ('TL', 'SML'))"),
              4);
}

TEST_F(GraderTest, ScoresAndVerdictByMode) {
    struct Case {
        const char* name;
        bool examMode;
        int questions;  // graded (learn mode) or configured (exam mode)
        Credit total;
        ScoreSettings settings;
        int scoreObt, perObt, maxScore, passScore, certCorrect;
        bool pass;
    };
    const ScoreSettings usual{1000, 70};
    // Learn mode: score is the rounded percentage times maxScore / 100 (7 of 9 is 77.8 %, so 78
    // and 780), with no certified count. Exam mode: half credits round to even first (44.5 to 44,
    // 45.5 to 46), are capped at the size (75 to 60), and score is count / size × maxScore rounded
    // half to even. 49 of 60 gives 816.7, so 817, which is below the pass score 820 although 82 %
    // reaches the mark: the expected verdict follows the score.
    const Case cases[] = {
        {"learn 7 of 9", false, 9, Credit::whole(7), usual, 780, 78, 1000, 700, 0, true},
        {"learn 1 of 8: 12.5 gives 12", false, 8, Credit::whole(1), usual, 120, 12, 1000, 700, 0, false},
        {"learn 31 of 40: 77.5 gives 78", false, 40, Credit::whole(31), usual, 780, 78, 1000, 700, 0, true},
        {"learn 29 of 40: 72.5 gives 72", false, 40, Credit::whole(29), usual, 720, 72, 1000, 700, 0, true},
        {"learn exactly at the pass mark", false, 10, Credit::whole(7), usual, 700, 70, 1000, 700, 0, true},
        {"exam 49 of 60 at 82 %: 817 is below 820", true, 60, Credit::whole(49), {1000, 82}, 817, 82, 1000, 820, 49, false},
        {"exam 44.5 counts 44", true, 60, Credit::whole(44) + Credit::share(1, 2), {1000, 82}, 733, 73, 1000, 820, 44, false},
        {"exam 45.5 counts 46", true, 60, Credit::whole(45) + Credit::share(1, 2), {1000, 70}, 767, 77, 1000, 700, 46, true},
        {"exam more right than its size", true, 60, Credit::whole(75), usual, 1000, 100, 1000, 700, 60, true},
        {"exam score 12.5 gives 12", true, 80, Credit::whole(1), usual, 12, 1, 1000, 700, 1, false},
        {"exam score 187.5 gives 188", true, 16, Credit::whole(3), {1000, 50}, 188, 19, 1000, 500, 3, false},
        {"exam pass score 454.5 gives 454", true, 60, Credit::whole(30), {1010, 45}, 505, 50, 1010, 454, 30, true},
    };
    for (const Case& c : cases) {
        GradeResult g;
        g.questionCount = c.questions;
        g.total = c.total;
        // Exam mode gets the configured size as its own argument; learn mode divides by
        // g.questionCount.
        const Scores s = c.examMode ? grading::examModeScores(g, c.settings, c.questions)
                                    : grading::learnModeScores(g, c.settings);
        EXPECT_EQ(s.scoreObt, c.scoreObt) << c.name;
        EXPECT_EQ(s.perObt, c.perObt) << c.name;
        EXPECT_EQ(s.maxScore, c.maxScore) << c.name;
        EXPECT_EQ(s.passScore, c.passScore) << c.name;
        EXPECT_EQ(s.certCorrect, c.certCorrect) << c.name;
        EXPECT_EQ(grading::isPass(s), c.pass) << c.name;
    }
}

TEST_F(GraderTest, LearnModeVerdictIsThePercentageRule) {
    // All 100 × 101 pairs: with 100 questions the credit equals the percentage, so each verdict
    // must be exactly per >= pass.
    for (int pass = 1; pass <= 100; ++pass) {
        for (int per = 0; per <= 100; ++per) {
            GradeResult g;
            g.questionCount = 100;
            g.total = Credit::whole(per);
            const Scores s = grading::learnModeScores(g, {1000, pass});
            ASSERT_EQ(s.perObt, per);
            ASSERT_EQ(grading::isPass(s), per >= pass) << per << " % against " << pass << " %";
        }
    }
    EXPECT_EQ(grading::resultWord(true), "Pass");
    EXPECT_EQ(grading::resultWord(false), "Fail");
}

TEST_F(GraderTest, ScoreSettingsComeFromTheConfigurationRow) {
    exec("UPDATE AdminConfig SET MaxScore = 900, PassPercentage = 65 WHERE [Index] = 1");
    const auto settings = grading::readScoreSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->maxScore, 900);
    EXPECT_EQ(settings->passPercentage, 65);
    // With no configuration row the reader returns nothing rather than defaults.
    exec("DELETE FROM AdminConfig");
    EXPECT_FALSE(grading::readScoreSettings());
}

// Grading writes only the flags that change: a flag that already says what
// the verdict says (any value other than 0 reads as set) is left as stored.
TEST_F(GraderTest, OnlyFlagsThatChangeAreWritten) {
    category(1, "Routing");
    struct Flag {
        QVariant stored;
        bool right;
        QVariant after;
    };
    // A right answer always ends at 0, rewriting 1, -1 and 2. A wrong one writes 1 over Null or 0;
    // 1, -1 and 2 already read as set and are left, which is why -1 and 2 survive.
    const Flag flags[] = {
        {QVariant(), true, 0}, {0, true, 0}, {1, true, 0},  {-1, true, 0},  {2, true, 0},
        {QVariant(), false, 1}, {0, false, 1}, {1, false, 1}, {-1, false, -1}, {2, false, 2},
    };
    int qid = 1;
    for (const Flag& f : flags) {
        question(qid, "S");
        choice(qid, 2, {1}, {f.right ? 1 : 2});
        // Overwrites the flag on the QuestIds row that question() made, giving each case its
        // stored value, Null included.
        exec("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?", {f.stored, qid});
        ++qid;
    }
    grading::gradeExam();
    qid = 1;
    for (const Flag& f : flags) {
        // Compares the raw QVariant, so a kept -1 must come back as -1, not merely as nonzero.
        EXPECT_EQ(gconDb().Scalar("SELECT Incorrect FROM QuestIds WHERE QId = ?", {qid}), f.after)
            << "stored " << f.stored.toString().toStdString() << (f.right ? ", right" : ", wrong");
        ++qid;
    }
}
