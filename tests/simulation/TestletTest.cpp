// Testlets in the exam window: the scenario frame, its picture and scroll
// bars, the banks' faults, and the relayout of both frames.

#include "SubQuestionFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>

#include "grading/MarkingRules.h"
#include "grading/StoredAnswers.h"
#include "startup/ModuleState.h"

using examlayout::bottom;

class TestletTest : public SubQuestionFixture {
protected:
    // Writes a blue PNG of px pixels under the test's exhibits folder, so a testlet picture path
    // such as "exhibits\\wide.png" finds a real file; mkpath runs first because the folder may not
    // exist yet.
    void writePicture(const QString& name, QSize px) {
        QDir(file("exhibits")).mkpath(".");
        QFile f(file("exhibits/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pngPicture(px, Qt::blue));
    }
};

TEST_F(TestletTest, ScenarioFrameShowsTheIntroductionTextAndPicture) {
    writePicture("wide.png", QSize(900, 300));
    // The three testlets give the picture cases in the order Next reaches them: a 900-pixel-wide
    // picture, none ("NA"), and a file that is never written.
    addTestlet(1, 2, {{1, "S"}, {2, "M"}}, {{1, 1, 1}, {2, 1, 1}}, "exhibits\\wide.png", "Two routers & a switch.");
    addTestlet(2, 1, {{1, "S"}}, {{1, 1, 1}}, "NA");
    addTestlet(3, 1, {{1, "S"}}, {{1, 1, 1}}, "exhibits\\missing.png");
    addQuestion(4, "S", "Last", {{"Yes", true}});
    setExam({1, 2, 3, 4});
    openExam();
    TestletQuestion* t = testlet();
    EXPECT_TRUE(t->frascnario->isVisible());
    // The scenario frame and the panel frame each start at a fixed band, the scenario above the
    // panel.
    EXPECT_EQ(twips::top(t->frascnario), examlayout::bandTop(2160));
    EXPECT_EQ(twips::top(t->panel->frame), examlayout::bandTop(5040));
    EXPECT_LE(bottom(t->panel->frame), twips::top(exam->Frame1));  // no frame covers the buttons
    // The introduction takes its count from the main row, here 2, and ends with a newline.
    EXPECT_EQ(t->lblscqu->text(),
              "This kind of task involves a scenario based testlet. It consists of the description of the scenario and "
              "questions based on the scenario. It contains 2 questions that relate to the scenario below\n");
    EXPECT_EQ(t->lblscqu1->text(), "Two routers & a switch.");
    EXPECT_NEAR(twips::top(t->lblscqu1), bottom(t->lblscqu), kPixel);
    // The picture: 150 below the text, wider than the frame: the bars show.
    ASSERT_TRUE(t->picscqus->isVisible());
    // The picture keeps its own size, 900 pixels at 15 twips each, so 13500 twips, which is wider
    // than the frame.
    EXPECT_EQ(twips::width(t->picscqus), 900 * 15);
    EXPECT_NEAR(twips::top(t->picscqus), bottom(t->lblscqu1) + 150, kPixel);
    EXPECT_TRUE(t->HScTestletQus->isVisible());
    // The horizontal range ends at the picture's right edge, its left plus its width.
    EXPECT_EQ(t->HScTestletQus->maximum(), twips::left(t->picscqus) + twips::width(t->picscqus));
    EXPECT_TRUE(t->VScTestletQus->isVisible());
    // The window's relayout when it is shown takes the picture's bottom as the range.
    EXPECT_NEAR(t->VScTestletQus->maximum(), bottom(t->picscqus), kPixel);
    // The bars move the content itself: 720 on the horizontal bar puts the picture's left at -720,
    // and 360 on the vertical bar lifts the text by 360 while the picture stays 150 below it.
    t->HScTestletQus->setValue(720);
    EXPECT_EQ(twips::left(t->picscqus), -720);
    const int textTop = twips::top(t->lblscqu);
    t->VScTestletQus->setValue(360);
    EXPECT_NEAR(twips::top(t->lblscqu), textTop - 360, kPixel);
    EXPECT_NEAR(twips::top(t->picscqus), bottom(t->lblscqu1) + 150, kPixel);

    // A testlet without a picture: the earlier picture takes no room and drives no bar.
    clickButton(exam, "cmdnext");
    // Leaving the question resets the vertical bar to 0 and collapses the picture to width 0.
    EXPECT_EQ(t->VScTestletQus->value(), 0);
    EXPECT_FALSE(t->picscqus->isVisible());
    EXPECT_EQ(twips::width(t->picscqus), 0);
    EXPECT_FALSE(t->HScTestletQus->isVisible());
    EXPECT_FALSE(t->VScTestletQus->isVisible());
    // One sub-question: button 1 alone, green.
    EXPECT_TRUE(t->panel->buttons[1]->isEnabled());
    // The count is 1, so button 2 stays disabled.
    EXPECT_FALSE(t->panel->buttons[2]->isEnabled());
    // A picture file that is missing leaves its place empty.
    clickButton(exam, "cmdnext");
    EXPECT_EQ(shownQId(), 3);
    EXPECT_FALSE(t->picscqus->isVisible());
    EXPECT_FALSE(t->HScTestletQus->isVisible());
    EXPECT_TRUE(t->panel->frame->isVisible());
}

// A bank that names the testlet columns otherwise (the scenario column has
// no fixed name): the display, the save's scoring and the grade take the
// scenario, count, picture, sub-question text and kind by their positions.
TEST_F(TestletTest, ColumnsNamedOtherwiseAreReadByPosition) {
    // An 80 by 40 picture, 1200 twips wide, which is smaller than the frame.
    writePicture("small.png", QSize(80, 40));
    addTestlet(1, 2, {{1, "S", "Which router?"}, {2, "M", "Which links?"}},
               {{1, 1, 0}, {1, 2, 1}, {2, 1, 1}, {2, 2, 1}}, "exhibits\\small.png", "A branch office.");
    addQuestion(2, "S", "Last", {{"Yes", true}});
    // The columns are renamed after the rows are written, so the data is there and only the names
    // the reading code would use are gone.
    for (const char* sql : {"ALTER TABLE Testlet_ScmQus RENAME COLUMN Scenario TO Situation",
                            "ALTER TABLE Testlet_ScmQus RENAME COLUMN NoofQus TO SubCount",
                            "ALTER TABLE Testlet_ScmQus RENAME COLUMN Exp_Path TO Picture",
                            "ALTER TABLE Testlet_ScsubQus RENAME COLUMN SubQname TO Wording",
                            "ALTER TABLE Testlet_ScsubQus RENAME COLUMN subqtype TO Kind"})
        con().Execute(sql);
    setExam({1, 2});
    openExam();
    TestletQuestion* t = testlet();
    EXPECT_EQ(t->lblscqu1->text(), "A branch office.");
    // The count of 2 can come only from the column now named SubCount.
    EXPECT_TRUE(t->lblscqu->text().contains(" It contains 2 questions ")) << t->lblscqu->text().toStdString();
    EXPECT_TRUE(t->picscqus->isVisible());
    EXPECT_EQ(twips::width(t->picscqus), 80 * 15);
    EXPECT_TRUE(t->panel->buttons[2]->isEnabled());
    EXPECT_EQ(panel()->text->text(), "Which router?");
    // The kind read by position decides the control: "S" gives option buttons here, and "M" gives
    // check boxes on sub-question 2.
    EXPECT_NE(dynamic_cast<QRadioButton*>(choice(1)), nullptr);
    choose({2});
    clickNumber(2);
    EXPECT_EQ(panel()->text->text(), "Which links?");
    EXPECT_NE(dynamic_cast<QCheckBox*>(choice(1)), nullptr);
    // Option 2 is the only correct one of sub-question 1, and options 1 and 2 are both correct for
    // sub-question 2, so Next scores both as 1 and the judge finds the testlet correct.
    choose({1, 2});
    clickButton(exam, "cmdnext");
    EXPECT_EQ(score(SubQuestionSet::Testlet, 1, 1), 1);
    EXPECT_EQ(score(SubQuestionSet::Testlet, 1, 2), 1);
    const Judgement j = marking::judge("TL", answers::ofQuestion(1, "TL"));
    EXPECT_TRUE(j.graded);
    EXPECT_TRUE(j.correct);
}

TEST_F(TestletTest, MissingMainRowAndFiveSubQuestions) {
    // Testlet 1 has its own scenario and sub-question text, so the test can check that none of it
    // carries over onto the testlet without a main row.
    addTestlet(1, 2, {{1, "S", "Earlier sub-question"}, {2, "S"}}, {{1, 1, 1}, {2, 1, 1}}, "NA", "Earlier scenario");
    // Count -1 writes no main row, though a sub-question and an option still exist for question 2.
    addTestlet(2, -1, {{1, "S", "Orphan sub-question"}}, {{1, 1, 1}});
    addTestlet(3, 5, {{1, "S"}, {2, "S"}, {3, "S"}, {4, "S"}, {5, "S"}},
               {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}});
    addQuestion(4, "S", "Last", {{"Yes", true}});
    setExam({1, 2, 3, 4});
    openExam();
    TestletQuestion* t = testlet();
    choose({1});
    clickButton(exam, "cmdnext");
    ASSERT_EQ(storedChoices(SubQuestionSet::Testlet, 1, 1), QSet<int>{1});
    // No main row: a notice, nothing of the earlier testlet, no sub-questions.
    EXPECT_EQ(shownQId(), 2);
    EXPECT_EQ(t->lblscqu->text(), "Question 2 cannot be shown: its scenario is missing from the question bank.");
    EXPECT_FALSE(t->lblscqu1->isVisible());
    EXPECT_FALSE(t->panel->frame->isVisible());
    // With no main row the sub-question count is 0, so there is nothing to show or to save.
    EXPECT_EQ(t->mintTlNoOfQus, 0);
    clickButton(exam, "cmdnext");  // nothing to save, nothing fails
    // Nothing may be stored as chosen for question 2.
    EXPECT_EQ(con().Scalar("SELECT count(*) FROM Testlet_ScAns WHERE Qid = 2 AND AnsSel <> 0").toInt(), 0);
    EXPECT_EQ(storedChoices(SubQuestionSet::Testlet, 1, 1), QSet<int>{1}) << "the earlier testlet keeps its answer";

    // Five: only the four buttons exist; the count is four.
    EXPECT_EQ(shownQId(), 3);
    // Five sub-questions with a count of 5 are announced as four, matching the four number
    // buttons.
    EXPECT_TRUE(t->lblscqu->text().contains(" It contains 4 questions "));
    // Each sub-question gets option 1, its only and correct option, so each of the four scores 1.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(t->panel->buttons[n]->isEnabled()) << n;
        clickNumber(n);
        choose({1});
    }
    EXPECT_FALSE(t->panel->buttons[0]->isVisible());
    clickButton(exam, "cmdnext");
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(score(SubQuestionSet::Testlet, 3, n), 1) << n;
    EXPECT_EQ(questFlag(3, "Incorrect"), 0);  // four of four, as the grader counts them
}

TEST_F(TestletTest, RelayoutStacksTheRowsForEveryScrollValueAndTextSize) {
    // Seven options with only the first correct: enough rows to overflow the panel, so its scroll
    // bar shows.
    std::initializer_list<OptionRow> many = {{1, 1, 1}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 5, 0}, {1, 6, 0}, {1, 7, 0}};
    addTestlet(1, 1, {{1, "M", "Which of these long options are right?"}}, many);
    addQuestion(2, "S", "Last", {{"Yes", true}});
    setExam({1, 2});
    openExam();
    TestletQuestion* t = testlet();
    SubQuestionPanel* p = t->panel;
    ASSERT_TRUE(p->bar->isVisible());  // seven options do not fit
    // The bar's range ends at the bottom of the last row.
    EXPECT_EQ(p->bar->maximum(), bottom(p->answers[7]));
    // Checks the stack rule: the first row is firstGap under the text, each box shares its label's
    // top, each label starts 100 right of its box, and each row is 200 under the one before; the
    // first row gets two pixels of slack.
    const auto expectStacked = [&](int firstGap) {
        EXPECT_NEAR(twips::top(p->answers[1]), bottom(p->text) + firstGap, 2 * kPixel);
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(twips::top(p->boxes[i]), twips::top(p->answers[i])) << i;
            EXPECT_NEAR(twips::left(p->answers[i]), twips::left(p->boxes[i]) + twips::width(p->boxes[i]) + 100, kPixel) << i;
            if (i > 1) {
                EXPECT_NEAR(twips::top(p->answers[i]), bottom(p->answers[i - 1]) + 200, kPixel) << i;
            }
        }
    };
    const struct {
        int points;  // text size after the change
        QList<int> scrolls;
    } cases[] = {{12, {0, 360, 720}}, {13, {360, 1080}}, {15, {0, 720}}, {11, {360}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        while (exam->mintFontSize < c.points) exam->mnuIncFont_Click();
        while (exam->mintFontSize > c.points) exam->mnuDecFont_Click();
        // Restacked at the new size, both bars back at 0.
        EXPECT_EQ(p->bar->value(), 0);
        EXPECT_EQ(t->VScTestletQus->value(), 0);
        EXPECT_EQ(p->answers[3]->font().pointSizeF(), c.points);
        EXPECT_EQ(p->text->font().pointSizeF(), c.points);
        expectStacked(p->design().firstRowGap);
        int lastFirst = 0;
        for (int v : c.scrolls) {
            p->bar->setValue(v);
            // The rows move up with the bar, stacked as before under the template row.
            EXPECT_NEAR(twips::top(p->answers[1]), p->storedTops().first() + twips::height(p->text) + 200 - v,
                        2 * kPixel) << v;
            // The caption and the number buttons keep a shared top whatever the bar value.
            EXPECT_EQ(twips::top(p->caption) + 0, twips::top(p->buttons[1]));
            // lastFirst is 0 only before the first scroll value; each later and larger value must
            // lift the first row higher.
            if (lastFirst) {
                EXPECT_LT(twips::top(p->answers[1]), lastFirst);
            }
            lastFirst = twips::top(p->answers[1]);
        }
        exam->Form_Resize();  // the window's relayout puts everything back at 0
        EXPECT_EQ(p->bar->value(), 0);
        expectStacked(p->design().firstRowGap);
    }
    // Minimised, the relayout moves nothing.
    exam->setWindowState(Qt::WindowMinimized);
    // Lets the minimise take effect before the state is checked.
    processEvents();
    ASSERT_TRUE(exam->isMinimized());
    p->bar->setValue(360);
    const int first = twips::top(p->answers[1]);
    // Calling the relayout directly while minimised must keep the bar at 360 and the first row
    // where it was.
    t->ArrangeTestlet();
    EXPECT_EQ(p->bar->value(), 360);
    EXPECT_EQ(twips::top(p->answers[1]), first);
    // Puts the window back into its normal state.
    exam->setWindowState(Qt::WindowNoState);
}

TEST_F(TestletTest, ReadOnlyViewShowsTheExplanationUnderTheOptions) {
    // Question 1's explanation contains an ampersand that must show as it is; question 2's "NA"
    // must show as no text.
    addTestlet(1, 1, {{1, "S"}}, {{1, 1, 0}, {1, 2, 1}}, "NA", "Scenario", "Because & therefore.");
    addTestlet(2, 1, {{1, "S"}}, {{1, 1, 1}}, "NA", "Scenario", "NA");
    setExam({1, 2});
    // The saved-view flag is global and is set before the exam opens, so the first display is
    // read-only; it is cleared again at the end.
    gblnViewSaved = true;
    openExam();
    TestletQuestion* t = testlet();
    QLabel* expl = t->panel->explanation;
    ASSERT_TRUE(expl->isVisible());
    // The explanation gets a heading line, "Explanation", above its own text.
    EXPECT_EQ(expl->text(), "Explanation\nBecause & therefore.");
    // It sits 50 under the last answer row and lines up with the option buttons' left edge.
    EXPECT_NEAR(twips::top(expl), bottom(t->panel->answers[2]) + 50, kPixel);
    EXPECT_EQ(twips::left(expl), twips::left(t->panel->options[2]));
    EXPECT_TRUE(t->lblscqu->text().endsWith("Explanation for this question is given below the answer options\n"));
    // In the read-only view the scenario text is disabled.
    EXPECT_FALSE(t->lblscqu->isEnabled());
    clickButton(exam, "cmdnext");
    EXPECT_TRUE(expl->isVisible());
    // For "NA" the label stays visible with empty text.
    EXPECT_EQ(expl->text(), "");
    gblnViewSaved = false;
}

TEST_F(TestletTest, ShowAnsBringsACorrectOptionBelowThePanelIntoView) {
    // Only the seventh option is correct, and it lies below the panel's visible area.
    addTestlet(1, 1, {{1, "S", "Which option is right?"}},
               {{1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 5, 0}, {1, 6, 0}, {1, 7, 1}});
    addQuestion(2, "S", "Last", {{"Yes", true}});
    setExam({1, 2});
    openExam();
    SubQuestionPanel* p = testlet()->panel;
    // Precondition: the correct option starts out of view.
    ASSERT_GT(bottom(p->options[7]), twips::height(p->frame));
    // The template row's top is the reference for the scroll that Show Ans makes.
    const int templateTop = twips::top(p->options[0]);
    clickButton(exam, "cmdShowAns");
    EXPECT_TRUE(p->options[7]->isChecked());
    EXPECT_EQ(backColour(p->answers[7]), vbColor(examlayout::kCorrectColour));
    // Show Ans scrolls to the template top less 150, capped at the bar's maximum.
    EXPECT_EQ(p->bar->value(), qMin(templateTop - 150, p->bar->maximum()));
    // Next with Show Ans on stores the answer shown as the candidate's.
    clickButton(exam, "cmdnext");
    // With Show Ans on, Next stores the shown correct option 7 as the candidate's choice, so the
    // question is not flagged incorrect.
    EXPECT_EQ(storedChoices(SubQuestionSet::Testlet, 1, 1), QSet<int>{7});
    EXPECT_EQ(questFlag(1, "Incorrect"), 0);
    // Leaving the question puts the panel's bar back at 0.
    EXPECT_EQ(p->bar->value(), 0);
}
