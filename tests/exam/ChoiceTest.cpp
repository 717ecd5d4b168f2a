// Single-answer ("S") and multiple-answer ("M") questions: display in the
// exam's option order, saving and marking, Reset, Show Ans, the answer texts,
// the frame's scroll bar and the read-only explanation.

#include <QTest>

#include "common/ExamWindowFixture.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

using examlayout::bottom;

// Five questions back each test: 1 has one correct option of three and an explanation, 2 has two
// correct options of four, 3 and 4 have no correct option at all, and 5 is a plain question the
// others can hand over to.
class ChoiceTest : public ExamWindowFixture {
protected:
    void SetUp() override {
        ExamWindowFixture::SetUp();
        // The two trailing arguments are the exhibit field and the explanation; the header test in
        // DispatchTest shows that "NA" as the exhibit keeps the Exhibit button hidden.
        addQuestion(1, "S", "Which device joins two networks?", {{"Router", true}, {"Hub"}, {"Repeater"}}, "NA",
                    "A router forwards packets between networks.");
        addQuestion(2, "M", "Which protocols are link-state?", {{"OSPF", true}, {"RIP"}, {"IS-IS", true}, {"BGP"}});
        // With no option flagged correct, no choice can match the correct set, so questions 3 and
        // 4 stay Incorrect whatever is ticked, even with nothing ticked.
        addQuestion(3, "M", "A question without a correct answer", {{"This"}, {"That"}});
        addQuestion(4, "S", "Another question without a correct answer", {{"This"}, {"That"}});
        addQuestion(5, "S", "Which port does SSH use?", {{"22", true}, {"23"}});
        setExam({1, 2, 3, 4, 5});
    }
    // Shows question `qid` alone, with the boxes at `positions` chosen, and leaves it.
    void answerAndLeave(int qid, const QList<int>& positions) {
        // Question 5 follows `qid` so that Next moves to a real question and saves `qid`, rather
        // than stopping at the last question with a message.
        setExam({qid, 5});
        openExam();
        // Positions count from 1 in the order the options are shown on screen.
        for (int p : positions) option(exam, p)->click();
        clickButton(exam, "cmdnext");
    }
    // Reads the Show Ans button's face colour, which turns white while Show Ans is on and goes
    // back when it is turned off.
    QColor showAnsColour() { return exam->cmdShowAns->palette().color(QPalette::Button); }
};

// Each row gives a question, the positions ticked, and the Incorrect and Attempted flags expected
// after leaving. For example, question 2 with {1, 3} matches OSPF and IS-IS exactly, giving
// Incorrect 0, while {1, 2, 3} is a superset and gives Incorrect 1. An empty choice leaves
// Attempted at 0 but still counts as Incorrect.
TEST_F(ChoiceTest, EveryAnswerIsMarkedCorrectOnlyWhenTheChosenSetIsTheCorrectSet) {
    const struct {
        int qid;
        QList<int> ticked;
        int incorrect;
        int attempted;
    } cases[] = {
        {2, {}, 1, 0},     {2, {1}, 1, 1},    {2, {1, 3}, 0, 1}, {2, {1, 2, 3}, 1, 1},
        {2, {1, 2, 3, 4}, 1, 1},              {2, {2, 4}, 1, 1}, {3, {}, 1, 0},     {3, {1, 2}, 1, 1},
        {1, {}, 1, 0},     {1, {2}, 1, 1},    {1, {1}, 0, 1},    {4, {1}, 1, 1},
    };
    for (const auto& c : cases) {
        QStringList ticked;
        for (int p : c.ticked) ticked << QString::number(p);
        // Names the row in any failure message, since every row runs through the same assertions.
        SCOPED_TRACE(QStringLiteral("question %1, chosen %2").arg(c.qid).arg(ticked.join(',')).toStdString());
        answerAndLeave(c.qid, c.ticked);
        EXPECT_EQ(questFlag(c.qid, "Incorrect"), c.incorrect);
        EXPECT_EQ(questFlag(c.qid, "Attempted"), c.attempted);
        // The saved set must equal the ticked positions; with no option order set, the screen
        // order is the bank order.
        EXPECT_EQ(chosen(c.qid), QSet<int>(c.ticked.begin(), c.ticked.end()));
        closeExam();
        // Wipes the saved choices so that each row's expected set is not mixed with an earlier
        // row's.
        con().Execute("DELETE FROM AnsSelected");
    }
}

TEST_F(ChoiceTest, OptionsFollowTheExamOrderAndTheChoiceComesBack) {
    // With the order {3, 1, 2}, screen position 1 shows bank option 3 ("Repeater") and position 2
    // shows bank option 1 ("Router"). mintAnsIndex maps screen position to bank option, and its
    // slot 0 is unused.
    setOptionOrder(1, {3, 1, 2});
    openExam();
    ASSERT_EQ(exam->intAnsLbls, 3);
    EXPECT_EQ(exam->lblAnswers[1]->text(), "Repeater");
    EXPECT_EQ(exam->lblAnswers[2]->text(), "Router");
    EXPECT_EQ(exam->mintAnsIndex, (QVector<int>{0, 3, 1, 2}));
    // Options under the question 170 apart, then 100 below each answer text.
    QLabel* question = exam->lblQuest[1];
    EXPECT_NEAR(twips::top(option(exam, 1)), bottom(question) + 170, kPixel);
    EXPECT_NEAR(twips::top(option(exam, 2)), bottom(exam->lblAnswers[1]) + 100, kPixel);
    EXPECT_NEAR(twips::left(exam->lblAnswers[1]), 785, kPixel);
    EXPECT_NEAR(twips::width(exam->lblAnswers[1]), twips::width(exam->fraQuestion) - 2500, kPixel);
    EXPECT_NEAR(twips::width(question), twips::width(exam->fraQuestion) - 1860, kPixel);

    option(exam, 2)->click();
    clickButton(exam, "cmdnext");
    // Clicking screen position 2 saves bank option 1, Router, so the saved choice is in bank
    // numbering and is marked correct.
    EXPECT_EQ(chosen(1), QSet<int>{1});
    EXPECT_EQ(questFlag(1, "Incorrect"), 0);
    clickButton(exam, "cmdPrev");
    // Going back restores the tick at the screen position of the saved bank option, not at the
    // saved number.
    EXPECT_TRUE(option(exam, 2)->isChecked());
    EXPECT_FALSE(option(exam, 1)->isChecked());
}

TEST_F(ChoiceTest, ResetClearsTheChoiceOnScreenOnlyAfterAYes) {
    openExam();
    option(exam, 2)->click();
    clickButton(exam, "cmdnext");
    clickButton(exam, "cmdPrev");  // saved once: attempted
    // Answering No to the confirmation leaves the tick in place; only a Yes clears it.
    msgs.answer(MsgResult::No);
    clickButton(exam, "cmdreset");
    expectAskedOnce("Do you want to reset the answers", "Reset");
    EXPECT_TRUE(option(exam, 2)->isChecked());

    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdreset");
    EXPECT_FALSE(option(exam, 2)->isChecked());
    // Reset changes only what is on screen; the database keeps {2} until leaving the question
    // saves the empty choice.
    EXPECT_EQ(chosen(1), QSet<int>{2});  // the screen only, until the question is left
    clickButton(exam, "cmdnext");
    EXPECT_TRUE(chosen(1).isEmpty());
    // Attempted stays 1 here even though the saved choice is now empty, unlike a first save of an
    // empty choice, which leaves it at 0.
    EXPECT_EQ(questFlag(1, "Attempted"), 1);
    EXPECT_EQ(questFlag(1, "Incorrect"), 1);

    // Multiple answers: every ticked box is cleared.
    option(exam, 1)->click();
    option(exam, 2)->click();
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdreset");
    EXPECT_FALSE(option(exam, 1)->isChecked());
    EXPECT_FALSE(option(exam, 2)->isChecked());
}

TEST_F(ChoiceTest, ShowAnsChoosesTheCorrectAnswersAndTurningItOffClearsTheChoice) {
    openExam();
    const QColor face = showAnsColour();
    option(exam, 2)->click();
    // On the single-answer question, Show Ans replaces the candidate's choice (position 2) with
    // the correct option and colours its text.
    clickButton(exam, "cmdShowAns");
    EXPECT_TRUE(exam->showAnsOn());
    EXPECT_EQ(showAnsColour(), vbColor(0xFFFFFF));
    EXPECT_TRUE(option(exam, 1)->isChecked());
    EXPECT_FALSE(option(exam, 2)->isChecked());
    EXPECT_EQ(answerColour(exam, 1), vbColor(examlayout::kCorrectColour));
    clickButton(exam, "cmdShowAns");
    EXPECT_FALSE(exam->showAnsOn());
    EXPECT_EQ(showAnsColour(), face);
    // Turning Show Ans off clears the choice entirely; the candidate's earlier pick at position 2
    // does not come back.
    EXPECT_FALSE(option(exam, 1)->isChecked());
    EXPECT_EQ(answerColour(exam, 1), vbColor(examlayout::kWindowColour));

    // Show Ans then Reset answered No: off by colour, the answer stays on screen.
    clickButton(exam, "cmdShowAns");
    msgs.answer(MsgResult::No);
    // Reset answered No still turns Show Ans off, but the correct answer it ticked is left on
    // screen.
    clickButton(exam, "cmdreset");
    EXPECT_FALSE(exam->showAnsOn());
    EXPECT_TRUE(option(exam, 1)->isChecked());

    // Multiple answers: the candidate's ticks stay; leaving with Show Ans on
    // saves what is on screen.
    clickButton(exam, "cmdnext");
    // On question 2 the candidate ticks RIP (position 2); Show Ans then adds OSPF and IS-IS
    // without removing RIP.
    option(exam, 2)->click();
    clickButton(exam, "cmdShowAns");
    for (int p : {1, 2, 3}) EXPECT_TRUE(option(exam, p)->isChecked()) << p;
    clickButton(exam, "cmdnext");
    EXPECT_FALSE(exam->showAnsOn());
    // The saved set {1, 2, 3} is a superset of the correct {1, 3}, so the answer is still marked
    // Incorrect.
    EXPECT_EQ(chosen(2), (QSet<int>{1, 2, 3}));
    EXPECT_EQ(questFlag(2, "Incorrect"), 1);
}

TEST_F(ChoiceTest, ClickingAnAnswerTextChoosesOrTogglesIt) {
    openExam();
    // On the single-answer question, clicking an answer text selects that option and unselects the
    // others.
    QTest::mouseClick(exam->lblAnswers[2], Qt::LeftButton);
    EXPECT_TRUE(option(exam, 2)->isChecked());
    QTest::mouseClick(exam->lblAnswers[3], Qt::LeftButton);
    EXPECT_TRUE(option(exam, 3)->isChecked());
    EXPECT_FALSE(option(exam, 2)->isChecked());
    clickButton(exam, "cmdnext");
    // On the multiple-answer question, each click on a text toggles its box: 1 on, 3 on, then 1
    // off.
    QTest::mouseClick(exam->lblAnswers[1], Qt::LeftButton);
    QTest::mouseClick(exam->lblAnswers[3], Qt::LeftButton);
    QTest::mouseClick(exam->lblAnswers[1], Qt::LeftButton);
    EXPECT_FALSE(option(exam, 1)->isChecked());
    EXPECT_TRUE(option(exam, 3)->isChecked());
}

TEST_F(ChoiceTest, BankTextIsShownAsWritten) {
    // The bank text holds a CRLF line break and markup-like characters.
    addQuestion(6, "S", "Cats & <b>dogs</b>\r\non two lines", {{"A & B", true}, {"<i>C</i>"}});
    setExam({6});
    openExam();
    QLabel* question = exam->lblQuest[1];
    // The CRLF becomes a single "\n"; the tags stay as literal text because the label uses plain
    // text.
    EXPECT_EQ(question->text(), "Cats & <b>dogs</b>\non two lines");
    EXPECT_EQ(question->textFormat(), Qt::PlainText);
    EXPECT_EQ(exam->lblAnswers[1]->text(), "A & B");
    EXPECT_EQ(exam->lblAnswers[2]->textFormat(), Qt::PlainText);
    // The option button carries the answer text as its accessible name, unchanged.
    EXPECT_EQ(option(exam, 1)->accessibleName(), "A & B");
}

TEST_F(ChoiceTest, TheScrollBarAppearsForLongAnswerListsAndMovesTheAnswers) {
    QList<Option> many;
    // Fourteen long options are more than the frame can hold; only the fourteenth is correct, so
    // it sits at the bottom.
    for (int i = 1; i <= 14; ++i)
        many << Option{QStringLiteral("A long answer text number %1 that takes up a fair part of the line").arg(i),
                       i == 14};
    addQuestion(6, "S", "Pick the last one.", many);
    setExam({5, 6});
    openExam();
    // Question 5 is short, so the scroll bar stays hidden until question 6 is shown.
    EXPECT_FALSE(exam->vsbQuestion->isVisibleTo(exam));
    clickButton(exam, "cmdnext");
    ASSERT_TRUE(exam->vsbQuestion->isVisibleTo(exam));
    // The scroll range runs up to the bottom of the last answer text.
    EXPECT_EQ(exam->vsbQuestion->maximum(), bottom(exam->lblAnswers[14]));

    exam->vsbQuestion->setValue(600);
    QLabel* question = exam->lblQuest[1];
    // A scroll value of 600 moves the question from its top of 240 twips to 240 − 600 = −360, and
    // the options keep their 170 gap below it.
    EXPECT_NEAR(twips::top(question), 240 - 600, kPixel);
    EXPECT_NEAR(twips::top(option(exam, 1)), bottom(question) + 170, kPixel);

    // Show Ans scrolls to a correct answer below the frame.
    exam->vsbQuestion->setValue(0);
    clickButton(exam, "cmdShowAns");
    // The correct answer, option 14, lies below the visible part, so Show Ans scrolls to bring it
    // into view.
    EXPECT_GT(exam->vsbQuestion->value(), 0);
    // Next puts the bar back to 0 first.
    clickButton(exam, "cmdPrev");
    // Moving to another question sets the scroll bar back to 0.
    EXPECT_EQ(exam->vsbQuestion->value(), 0);
}

TEST_F(ChoiceTest, TheReadOnlyViewShowsTheExplanationUnderTheAnswers) {
    // Question 1 has a saved answer of bank option 1, which is read back in the read-only view.
    con().Execute("INSERT INTO AnsSelected (QId, Answer) VALUES (1, 1)");
    setExam({1, 5});
    gblnViewSaved = true;
    // Getting the form directly keeps the layout from its first display, so the 100-twip gap can
    // be checked before a relayout changes it to 200.
    exam = forms::get<frmExam>();  // as displayed, before any relayout
    QLabel* explanation = exam->lblexplninrev;
    ASSERT_TRUE(explanation->isVisibleTo(exam));
    // The explanation text is "Explanation", a line break, then the bank's explanation.
    EXPECT_EQ(explanation->text(), "Explanation\nA router forwards packets between networks.");
    EXPECT_NEAR(twips::top(explanation), bottom(exam->lblAnswers[3]) + 100, kPixel);
    EXPECT_NEAR(twips::left(explanation), twips::left(option(exam, 3)), kPixel);
    // Every option and answer text is disabled, so nothing can be changed in this view.
    for (int p : {1, 2, 3}) {
        EXPECT_FALSE(option(exam, p)->isEnabled());
        EXPECT_FALSE(exam->lblAnswers[p]->isEnabled());
    }
    EXPECT_EQ(answerColour(exam, 1), vbColor(examlayout::kCorrectColour));
    // The texts the candidate cannot change read as in an exam: drawn as they
    // would be if they could.
    for (QLabel* text : {exam->lblQuest[1], static_cast<QLabel*>(exam->lblAnswers[1]),
                         static_cast<QLabel*>(exam->lblAnswers[2])}) {
        SCOPED_TRACE(text->objectName().toStdString());
        // Grabbing the label as disabled and again as enabled must give identical images: the
        // disabled state must not grey the text.
        const QImage readOnly = text->grab().toImage();
        text->setEnabled(true);
        EXPECT_EQ(text->grab().toImage(), readOnly);
        text->setEnabled(false);
    }
    exam->vsbQuestion_Change();  // any scrolling (or resize) lays it out again, 200 below
    EXPECT_NEAR(twips::top(explanation), bottom(exam->lblAnswers[3]) + 200, kPixel);
    exam->show();

    clickButton(exam, "cmdnext");
    EXPECT_TRUE(exam->lblexplninrev->isVisibleTo(exam));
    // Question 5 has no explanation, yet the label stays visible with empty text.
    EXPECT_EQ(exam->lblexplninrev->text(), "");  // no explanation in the bank
}
