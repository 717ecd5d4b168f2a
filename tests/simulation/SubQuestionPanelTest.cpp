// The sub-question panel of testlets and simlets in the exam window: the
// number buttons, switching sub-questions, Reset and Show Ans, against what
// is stored; each case runs for both types.

#include "SubQuestionFixture.h"

#include <QLabel>
#include <QPushButton>

#include "startup/ModuleState.h"

using examlayout::bottom;

class SubQuestionPanelTest : public SubQuestionFixture {
protected:
    // Question 1 of the set: three sub-questions ("S", "M", "S"), count 3.
    void build(SubQuestionSet set) {
        for (const char* table : {"Questions", "Answers", "Testlet_ScmQus", "Testlet_ScsubQus", "Testlet_ScAns",
                                  "Simlet_Mqus", "Simlet_SubQus", "Simlet_Ans"})
            con().Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const std::initializer_list<SubRow> subs = {{1, "S", "First & only"}, {2, "M"}, {3, "S"}};
        const std::initializer_list<OptionRow> options = {{1, 1, 0}, {1, 2, 1}, {1, 3, 0}, {2, 1, 1}, {2, 2, 0},
                                                          {2, 3, 1}, {2, 4, 0}, {3, 1, 1}, {3, 2, 0}};
        if (set == SubQuestionSet::Testlet) addTestlet(1, 3, subs, options);
        else addSimlet(1, 3, subs, options);
        addQuestion(2, "S", "Last question", {{"Yes", true}});
        setExam({1, 2});
        m_set = set;
    }
    QColor buttonColour(int n) { return panel()->buttons[n]->palette().color(QPalette::Button); }
    QColor showAnsColour() { return exam->cmdShowAns->palette().color(QPalette::Button); }
    QSet<int> stored(int sub) { return storedChoices(m_set, 1, sub); }
    int scored(int sub) { return score(m_set, 1, sub); }
    SubQuestionSet m_set = SubQuestionSet::Testlet;
};

TEST_F(SubQuestionPanelTest, NumberButtonsShowTheSubQuestionsAndTheirColours) {
    for (const SubQuestionSet set : {SubQuestionSet::Testlet, SubQuestionSet::Simlet}) {
        SCOPED_TRACE(subquestions::tables(set).code.toStdString());
        build(set);
        openExam();
        SubQuestionPanel* p = panel();
        EXPECT_TRUE(p->frame->isVisible());
        EXPECT_EQ(p->text->text(), "First & only");
        EXPECT_EQ(p->caption->text(), "Select Question Number");
        // Button 1 green, 2 and 3 usable, 4 disabled and grey; element 0 never shown.
        EXPECT_EQ(buttonColour(1), vbColor(0x00FF00));
        EXPECT_EQ(buttonColour(2), vbColor(p->design().otherButtonsAtLoad));
        for (int n : {1, 2, 3}) EXPECT_TRUE(p->buttons[n]->isEnabled()) << n;
        EXPECT_FALSE(p->buttons[4]->isEnabled());
        EXPECT_EQ(buttonColour(4), vbColor(0xC0C0C0));
        EXPECT_FALSE(p->buttons[0]->isVisible());
        // "S": option buttons, each beside its text, the rows stacked 200 apart.
        ASSERT_EQ(p->options.ubound(), 3);
        EXPECT_EQ(p->boxes.ubound(), 0);
        EXPECT_EQ(answerLabel(2)->text(), "Option 1.2");
        EXPECT_NEAR(twips::top(answerLabel(2)), bottom(answerLabel(1)) + 200, kPixel);
        EXPECT_NEAR(twips::top(choice(2)), twips::top(answerLabel(2)), kPixel);
        EXPECT_NEAR(twips::top(answerLabel(1)), bottom(p->text) + p->design().firstRowGap, kPixel);

        clickNumber(2);
        EXPECT_EQ(p->subQid(), 2);
        EXPECT_EQ(p->subType(), "M");
        EXPECT_EQ(p->boxes.ubound(), 4);
        EXPECT_EQ(p->options.ubound(), 0);
        EXPECT_EQ(buttonColour(2), vbColor(0x00FF00));
        for (int n : {1, 3}) EXPECT_EQ(buttonColour(n), vbColor(0xFFFFFF)) << n;
        EXPECT_EQ(buttonColour(4), vbColor(0xC0C0C0));

        // Shown again without the clear step (nothing is left over from the last display).
        exam->DispQuestNOpts(1);
        EXPECT_EQ(p->options.ubound(), 3);
        EXPECT_EQ(p->boxes.ubound(), 0);

        // Leaving: buttons back to disabled grey, options gone.
        clickButton(exam, "cmdnext");
        for (int n = 0; n <= 4; ++n) {
            EXPECT_FALSE(p->buttons[n]->isEnabled()) << n;
            EXPECT_EQ(p->buttons[n]->palette().color(QPalette::Button), vbColor(0xC0C0C0)) << n;
        }
        EXPECT_FALSE(p->frame->isVisible());
        startOver();
    }
}

TEST_F(SubQuestionPanelTest, SwitchingSavesTheSubQuestionOnScreenAndTurnsShowAnsOffByItsColour) {
    for (const SubQuestionSet set : {SubQuestionSet::Testlet, SubQuestionSet::Simlet}) {
        SCOPED_TRACE(subquestions::tables(set).code.toStdString());
        build(set);
        openExam();
        const QColor face = showAnsColour();
        choose({1});
        EXPECT_TRUE(stored(1).isEmpty());  // a click stores nothing
        clickNumber(2);
        EXPECT_EQ(stored(1), QSet<int>{1});
        EXPECT_EQ(scored(1), 0);
        EXPECT_EQ(questFlag(1, "Attempted"), 1);
        EXPECT_EQ(questFlag(1, "Incorrect"), 1);

        // Show Ans on, then a switch: the correct ticks shown are stored as the candidate's.
        choose({2});
        clickButton(exam, "cmdShowAns");
        EXPECT_TRUE(choice(1)->isChecked());
        EXPECT_FALSE(choice(2)->isChecked());
        EXPECT_TRUE(choice(3)->isChecked());
        EXPECT_EQ(backColour(answerLabel(1)), vbColor(examlayout::kCorrectColour));
        clickNumber(1);
        EXPECT_FALSE(exam->showAnsOn());
        EXPECT_EQ(showAnsColour(), face);
        EXPECT_EQ(stored(2), (QSet<int>{1, 3}));
        EXPECT_EQ(scored(2), 1);
        // Back on sub-question 1: its stored choice comes back; a new choice replaces it.
        EXPECT_TRUE(choice(1)->isChecked());
        choose({2});
        clickNumber(1);  // the button on screen saves and shows it again
        EXPECT_EQ(stored(1), QSet<int>{2});
        EXPECT_EQ(scored(1), 1);
        EXPECT_TRUE(choice(2)->isChecked());
        // Unticking a stored box stores it as not chosen.
        clickNumber(2);
        choose({3});
        clickNumber(3);
        EXPECT_EQ(stored(2), QSet<int>{1});
        EXPECT_EQ(scored(2), 0);
        // Leaving the question saves the sub-question on screen.
        choose({1});
        clickButton(exam, "cmdnext");
        EXPECT_EQ(stored(3), QSet<int>{1});
        EXPECT_EQ(scored(3), 1);
        EXPECT_EQ(questFlag(1, "Incorrect"), 1);  // sub-question 2 is wrong
        clickButton(exam, "cmdPrev");
        clickNumber(2);
        choose({3});
        clickButton(exam, "cmdnext");
        EXPECT_EQ(questFlag(1, "Incorrect"), 0);
        startOver();
    }
}

TEST_F(SubQuestionPanelTest, ResetClearsTheSubQuestionOnScreenAndShowAnsOffTheWholeQuestion) {
    for (const SubQuestionSet set : {SubQuestionSet::Testlet, SubQuestionSet::Simlet}) {
        SCOPED_TRACE(subquestions::tables(set).code.toStdString());
        build(set);
        openExam();
        choose({2});
        clickNumber(2);
        choose({1, 3});
        clickNumber(3);
        choose({1});
        clickNumber(2);
        ASSERT_EQ(stored(1), QSet<int>{2});
        ASSERT_EQ(scored(2), 1);

        // Reset: sub-question 2 only, on screen and stored; its score waits for the next save.
        msgs.answer(MsgResult::Yes);
        clickButton(exam, "cmdreset");
        EXPECT_FALSE(choice(1)->isChecked());
        EXPECT_FALSE(choice(3)->isChecked());
        EXPECT_TRUE(stored(2).isEmpty());
        EXPECT_EQ(stored(1), QSet<int>{2});
        EXPECT_EQ(scored(2), 1);
        EXPECT_EQ(questFlag(1, "Attempted"), 1);

        // Show Ans on and off: every stored choice and score of the question goes.
        clickButton(exam, "cmdShowAns");
        EXPECT_TRUE(choice(1)->isChecked());
        clickButton(exam, "cmdShowAns");
        EXPECT_FALSE(choice(1)->isChecked());
        EXPECT_FALSE(choice(3)->isChecked());
        EXPECT_EQ(backColour(answerLabel(1)), vbColor(examlayout::kWindowColour));
        for (int sub : {1, 2, 3}) {
            EXPECT_TRUE(stored(sub).isEmpty()) << sub;
            EXPECT_EQ(scored(sub), 0) << sub;
        }
        EXPECT_EQ(questFlag(1, "Attempted"), 1);  // the flags wait for the next save
        startOver();
    }
}

TEST_F(SubQuestionPanelTest, BothReadOnlyModesColourTheChoicesAndShowTheCorrectAnswers) {
    for (const SubQuestionSet set : {SubQuestionSet::Testlet, SubQuestionSet::Simlet}) {
        for (const bool gradeReview : {false, true}) {
            SCOPED_TRACE((subquestions::tables(set).code + (gradeReview ? " grade review" : " saved view")).toStdString());
            build(set);
            const QString options = subquestions::tables(set).options;
            // Stored: sub-question 1 wrong (option 3), sub-question 2 one right and one wrong box.
            con().Execute(QStringLiteral("UPDATE %1 SET AnsSel = AnsId WHERE Qid = 1 AND ((SubQid = 1 AND AnsId = 3) "
                                         "OR (SubQid = 2 AND AnsId IN (3, 4)))").arg(options));
            con().Execute("UPDATE QuestIds SET Attempted = 1, Incorrect = 1 WHERE QId = 1");
            (gradeReview ? gblnGradeReview : gblnViewSaved) = true;
            openExam();
            if (gradeReview) exam->rev_incorrectques();
            ASSERT_EQ(shownQId(), 1);
            SubQuestionPanel* p = panel();
            EXPECT_EQ(backColour(answerLabel(3)), vbColor(examlayout::kWrongColour));
            EXPECT_FALSE(choice(3)->isChecked());
            EXPECT_TRUE(choice(2)->isChecked());
            EXPECT_EQ(backColour(answerLabel(2)), vbColor(examlayout::kCorrectColour));
            for (int i = 1; i <= 3; ++i) EXPECT_FALSE(choice(i)->isEnabled()) << i;
            EXPECT_FALSE(p->text->isEnabled());
            EXPECT_TRUE(p->buttons[2]->isEnabled());  // every sub-question can be looked at
            EXPECT_FALSE(exam->cmdShowAns->isEnabled());
            EXPECT_FALSE(exam->cmdreset->isEnabled());

            clickNumber(2);
            EXPECT_TRUE(choice(1)->isChecked());
            EXPECT_TRUE(choice(3)->isChecked());
            EXPECT_FALSE(choice(4)->isChecked());
            EXPECT_EQ(backColour(answerLabel(1)), vbColor(examlayout::kCorrectColour));
            EXPECT_EQ(backColour(answerLabel(4)), vbColor(examlayout::kWrongColour));
            EXPECT_EQ(stored(2), (QSet<int>{3, 4}));  // nothing is saved
            EXPECT_EQ(scored(2), 0);
            gblnViewSaved = false;
            gblnGradeReview = false;
            startOver();
        }
    }
}
