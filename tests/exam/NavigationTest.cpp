// Next and Previous, the three review walks started from the question list,
// and the two read-only walks.

#include "common/ExamWindowFixture.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

// Seven single-answer questions whose option 1 is right and option 2 wrong, so clicking an option
// decides Incorrect.
class NavigationTest : public ExamWindowFixture {
protected:
    void SetUp() override {
        ExamWindowFixture::SetUp();
        for (int qid = 1; qid <= 7; ++qid)
            addQuestion(qid, "S", QStringLiteral("Question number %1").arg(qid),
                        {{"right", true}, {"wrong"}});
        setExam({1, 2, 3, 4, 5, 6, 7});
    }
    void next() { clickButton(exam, "cmdnext"); }
    void previous() { clickButton(exam, "cmdPrev"); }
    // Where the window stands: question shown, counter.
    void expectAt(int qid, const QString& count) {
        // Both the question on screen and the global current id must agree, since either could
        // drift when a walk changes its list.
        EXPECT_EQ(shownQId(), qid);
        EXPECT_EQ(gintCurQId, qid);
        EXPECT_EQ(questionText(), QStringLiteral("Question number %1").arg(qid));
        EXPECT_EQ(counter(), count);
    }
};

TEST_F(NavigationTest, NextAndPreviousWalkTheListAndStopAtItsEnds) {
    // Narrowed to three questions so both ends are reached in two steps.
    setExam({1, 2, 3});
    openExam();
    expectAt(1, "1 of 3");
    // The wrong option, so leaving question 1 must mark it Attempted and Incorrect.
    option(exam, 2)->click();
    next();
    expectAt(2, "2 of 3");
    EXPECT_EQ(chosen(1), QSet<int>{2});  // saved and marked as it was left
    EXPECT_EQ(questFlag(1, "Attempted"), 1);
    EXPECT_EQ(questFlag(1, "Incorrect"), 1);
    EXPECT_TRUE(exam->cmdPrev->isEnabled());
    next();
    expectAt(3, "3 of 3");

    option(exam, 1)->click();
    // Next at the end gives a message, disables Next and shows question 3 again; its answer is
    // still saved, here the right one, so Incorrect is 0.
    next();
    EXPECT_EQ(msgs.texts(), QStringList{"You are at the last question"});
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    EXPECT_TRUE(msgs.last().title.isEmpty());
    EXPECT_FALSE(exam->cmdnext->isEnabled());
    expectAt(3, "3 of 3");  // shown again, with its answer
    EXPECT_TRUE(option(exam, 1)->isChecked());
    EXPECT_EQ(questFlag(3, "Incorrect"), 0);

    previous();
    // Moving back from the end enables Next again.
    EXPECT_TRUE(exam->cmdnext->isEnabled());
    expectAt(2, "2 of 3");
    previous();
    expectAt(1, "1 of 3");
    EXPECT_TRUE(option(exam, 2)->isChecked());  // the answer comes back
    msgs.clear();
    // msgs was cleared, so this message is the only one.
    previous();
    EXPECT_EQ(msgs.texts(), QStringList{"You are at the first question"});
    EXPECT_FALSE(exam->cmdPrev->isEnabled());
    expectAt(1, "1 of 3");
}

TEST_F(NavigationTest, EachReviewWalkCountsWithinItsQuestionsAndStopsAtItsEnds) {
    const struct {
        const char* name;
        const char* mark;  // puts questions 3 and 5 into the walk
        bool* flag;
        void (frmExam::*start)();
    } walks[] = {
        {"bookmarked", "UPDATE QuestIds SET Bookmarked = CASE WHEN QId IN (3, 5) THEN 1 ELSE 0 END", &gblnRevBookmark,
         &frmExam::rev_bookmarkques},
        {"unanswered", "UPDATE QuestIds SET Attempted = CASE WHEN QId IN (3, 5) THEN 0 ELSE 1 END", &gblnRevUnans,
         &frmExam::rev_unansques},
        {"incorrect", "UPDATE QuestIds SET Incorrect = CASE WHEN QId IN (3, 5) THEN 1 ELSE 0 END", &gblnRevIncorrect,
         &frmExam::rev_incorrectques},
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.name);
        // Each round starts a new exam, since the previous round's UPDATE left its marks in
        // QuestIds.
        setExam({1, 2, 3, 4, 5, 6, 7});
        openExam();
        // The marks go in after the window opens and before the walk starts, so the walk picks up
        // exactly questions 3 and 5.
        con().Execute(QString::fromLatin1(walk.mark));
        *walk.flag = true;  // as the question list sets it
        (exam->*walk.start)();
        // The counter counts within the walk's two questions, while mintCurQuesInd stays 3 for
        // question 3, the exam-wide position.
        expectAt(3, "1 of 2");
        EXPECT_EQ(exam->mintCurQuesInd, 3);
        next();
        expectAt(5, "2 of 2");
        next();
        EXPECT_EQ(msgs.texts(), QStringList{"You are at the last question"});
        expectAt(5, "2 of 2");
        previous();
        expectAt(3, "1 of 2");
        previous();
        // Messages pile up within a round; they are cleared only after closeExam.
        EXPECT_EQ(msgs.texts(), (QStringList{"You are at the last question", "You are at the first question"}));
        expectAt(3, "1 of 2");
        closeExam();
        msgs.clear();
        *walk.flag = false;
    }
}

TEST_F(NavigationTest, AnEmptyWalkSaysSoAndLeavesTheQuestionOnScreen) {
    const struct {
        bool* flag;
        void (frmExam::*start)();
        const char* message;
    } walks[] = {
        {&gblnRevBookmark, &frmExam::rev_bookmarkques, "Bookmarked questions are not available"},
        {&gblnRevUnans, &frmExam::rev_unansques, "Unanswered questions are not available"},
        {&gblnRevIncorrect, &frmExam::rev_incorrectques, "Incorrect questions are not available"},
    };
    openExam();
    // Moves to question 2 so the check below shows the walk leaves the current question in place.
    next();
    // Every question answered and none incorrect, with no bookmark rows, makes all three walks
    // empty.
    con().Execute("UPDATE QuestIds SET Attempted = 1, Incorrect = 0");
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.message);
        msgs.clear();
        *walk.flag = true;
        (exam->*walk.start)();
        ASSERT_EQ(msgs.shown().size(), 1);
        EXPECT_EQ(msgs.last().text, walk.message);
        EXPECT_EQ(msgs.last().icon, MsgIcon::None);
        EXPECT_TRUE(msgs.last().title.isEmpty());
        // An empty walk resets its own flag, so Next and Previous go back to the whole exam.
        EXPECT_FALSE(*walk.flag);
        expectAt(2, "2 of 7");
    }
    EXPECT_EQ(count("SELECT count(*) FROM BookMark") + count("SELECT count(*) FROM BookMarkExam"), 0);
}

TEST_F(NavigationTest, TheUnansweredWalkFollowsTheAnswersGiven) {
    openExam();
    // Only questions 3 and 7 are unanswered, so the walk has two questions.
    con().Execute("UPDATE QuestIds SET Attempted = CASE WHEN QId IN (3, 7) THEN 0 ELSE 1 END");
    gblnRevUnans = true;
    exam->rev_unansques();
    expectAt(3, "1 of 2");
    option(exam, 1)->click();
    next();
    expectAt(7, "2 of 2");
    option(exam, 1)->click();
    next();  // 7 no longer matches, yet it is the one shown again
    EXPECT_EQ(msgs.texts(), QStringList{"You are at the last question"});
    expectAt(7, "2 of 2");
    // Question 3 was answered too, so Previous finds nothing before 7; the message is shown and 7
    // stays, still counted "2 of 2".
    previous();
    EXPECT_EQ(msgs.texts(), (QStringList{"You are at the last question", "You are at the first question"}));
    expectAt(7, "2 of 2");
}

TEST_F(NavigationTest, TheGradeReviewWalksTheIncorrectQuestionsReadOnly) {
    setExam({1, 2, 3, 4});
    // The candidate chose the wrong option 2 for questions 2 and 4.
    con().Execute("INSERT INTO AnsSelected (QId, Answer) VALUES (2, 2), (4, 2)");
    con().Execute("UPDATE QuestIds SET Attempted = 1, Incorrect = CASE WHEN QId IN (2, 4) THEN 1 ELSE 0 END");
    // Set before openExam so the window opens read-only, as the grade window's review would.
    gblnGradeReview = true;
    openExam();
    exam->rev_incorrectques();
    expectAt(2, "1 of 2");
    // The correct answer is chosen and green; the candidate's wrong one red.
    EXPECT_TRUE(option(exam, 1)->isChecked());
    // Disabled options keep the candidate from changing anything during the review.
    EXPECT_FALSE(option(exam, 1)->isEnabled());
    EXPECT_EQ(answerColour(exam, 1), vbColor(examlayout::kCorrectColour));
    EXPECT_EQ(answerColour(exam, 2), vbColor(examlayout::kWrongColour));
    EXPECT_TRUE(exam->lblgreen->isVisibleTo(exam));
    next();
    expectAt(4, "2 of 2");
    previous();
    expectAt(2, "1 of 2");
    // Nothing was written on the way.
    EXPECT_EQ(chosen(2), QSet<int>{2});
    EXPECT_EQ(chosen(4), QSet<int>{2});
    // Both still flagged incorrect, so walking the review changed no flags.
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Incorrect = 1"), 2);
}

TEST_F(NavigationTest, TheSavedResultViewWalksEveryQuestionAndWritesNothing) {
    setExam({1, 2, 3});
    con().Execute("INSERT INTO AnsSelected (QId, Answer) VALUES (1, 1), (2, 2)");
    gintTotQues = 0;
    // The saved-result view walks all three questions, answered or not.
    gblnViewSaved = true;
    openExam();
    expectAt(1, "1 of 3");
    // Question 1 was answered with its right option, so option 1 is coloured as correct.
    EXPECT_EQ(answerColour(exam, 1), vbColor(examlayout::kCorrectColour));
    next();
    expectAt(2, "2 of 3");
    EXPECT_EQ(answerColour(exam, 2), vbColor(examlayout::kWrongColour));
    EXPECT_TRUE(option(exam, 1)->isChecked());  // the correct answer marked
    next();
    // The second Next is at the last question, which stays on screen.
    next();
    expectAt(3, "3 of 3");
    // No answer row added for question 3 and no flag set by the walk.
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Attempted = 1 OR Incorrect = 1"), 0);
}
