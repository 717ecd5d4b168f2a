// Text size: Increase Font (Ctrl+I) and Decrease Font (Ctrl+D) between 11 and
// 15 points, kept in user_font, applied at once to a single- or
// multiple-answer question and taken by every other type at its next display.

#include <QTest>

#include "common/ExamWindowFixture.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

using examlayout::bottom;

// Three types: a three-option single answer, a simulation and a two-option multiple answer,
// covering both the restacked and the unchanged displays.
class TextSizeTest : public ExamWindowFixture {
protected:
    void SetUp() override {
        ExamWindowFixture::SetUp();
        addQuestion(1, "S", "Which protocol carries web pages?", {{"HTTP", true}, {"SMTP"}, {"FTP"}}, "NA",
                    "The web runs on HTTP.");
        addQuestion(2, "SIM", "Give the router its host name.");
        addQuestion(3, "M", "Which are private address ranges?", {{"10.0.0.0/8", true}, {"8.0.0.0/8"}});
        setExam({1, 2, 3});
    }
    void press(Qt::Key key) {
        exam->activateWindow();
        // The shortcuts only reach the window when it is active, so the press waits for activation
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(exam));
        QTest::keyClick(exam, key, Qt::ControlModifier);
    }
    int stored() { return count("SELECT font_size FROM user_font"); }
    double points(QWidget* w) { return w->font().pointSizeF(); }
    // The two menu items are enabled or disabled at the limits, which is how the tests read where
    // the size stands.
    bool increase() { return exam->menus.mnuIncFont->isEnabled(); }
    bool decrease() { return exam->menus.mnuDecFont->isEnabled(); }
};

TEST_F(TextSizeTest, TheShortcutsChangeTheSizeWithinElevenToFifteen) {
    // Starting at 14 means one increase reaches the upper limit of 15.
    con().Execute("UPDATE user_font SET font_size = 14");
    openExam();
    EXPECT_EQ(points(exam->lblAnswers[1]), 14);
    press(Qt::Key_I);
    EXPECT_EQ(exam->mintFontSize, 15);
    EXPECT_EQ(stored(), 15);
    EXPECT_FALSE(increase());
    EXPECT_TRUE(decrease());
    EXPECT_EQ(points(exam->lblQuest[1]), 15);
    EXPECT_EQ(points(exam->lblAnswers[3]), 15);
    // With the item disabled at 15 its shortcut does nothing, so both the stored and the shown
    // size stay 15.
    press(Qt::Key_I);  // disabled: nothing happens
    EXPECT_EQ(stored(), 15);
    EXPECT_EQ(points(exam->lblAnswers[3]), 15);

    // Four decreases step 15 down to 11, and each re-enables increase.
    for (int expected : {14, 13, 12, 11}) {
        press(Qt::Key_D);
        EXPECT_EQ(stored(), expected);
        EXPECT_EQ(points(exam->lblAnswers[1]), expected);
        EXPECT_TRUE(increase());
    }
    EXPECT_FALSE(decrease());
    // Decrease is disabled at 11, so the size stays there.
    press(Qt::Key_D);
    EXPECT_EQ(stored(), 11);
}

TEST_F(TextSizeTest, TheStoredSizeSetsTheMenuAtTheFirstQuestion) {
    const struct {
        QVariant stored;
        int size;
        bool increase, decrease;
    } cases[] = {
        {11, 11, true, false}, {15, 15, false, true}, {13, 13, true, true},
        {20, 20, true, true},  // outside the range: used as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        con().Execute("UPDATE user_font SET font_size = ?", {c.stored});
        openExam();
        EXPECT_EQ(exam->mintFontSize, c.size);
        EXPECT_EQ(points(exam->lblQuest[1]), c.size);
        EXPECT_EQ(increase(), c.increase);
        EXPECT_EQ(decrease(), c.decrease);
        closeExam();
        // The previous exam was closed, so the exam list is set up again before the next opening.
        setExam({1, 2, 3});
    }
    // With the row deleted, the window opens at 11.
    con().Execute("DELETE FROM user_font");  // no row: the size in use stays
    openExam();
    EXPECT_EQ(exam->mintFontSize, 11);
    EXPECT_EQ(points(exam->lblQuest[1]), 11);
}

TEST_F(TextSizeTest, AChoiceQuestionIsStackedAgainAtTheNewSize) {
    openExam();
    // The maximum is raised first so that the value 300 is accepted.
    exam->vsbQuestion->setMaximum(2000);
    exam->vsbQuestion->setValue(300);  // scrolled: the question keeps its scrolled place
    QLabel* question = exam->lblQuest[1];
    const int questionTop = twips::top(question);
    exam->menus.mnuIncFont->trigger();
    exam->menus.mnuIncFont->trigger();
    EXPECT_EQ(points(question), 14);
    EXPECT_EQ(twips::top(question), questionTop);
    // The first option sits 170 twips below the question, each later one 100 twips below the
    // previous answer label, all within a pixel.
    EXPECT_NEAR(twips::top(option(exam, 1)), bottom(question) + 170, kPixel);
    for (int n = 2; n <= 3; ++n) {
        EXPECT_NEAR(twips::top(option(exam, n)), bottom(exam->lblAnswers[n - 1]) + 100, kPixel);
        EXPECT_EQ(twips::top(exam->lblAnswers[n]), twips::top(option(exam, n)));
        EXPECT_EQ(points(option(exam, n)), 14);
    }
    // The template label's design size is 11.25, so two increases give 13.25.
    EXPECT_EQ(points(exam->lblQuest[0]), 11.25 + 2);  // the templates too, from their design size
}

TEST_F(TextSizeTest, OtherTypesTakeTheNewSizeWithTheirNextQuestion) {
    openExam();
    clickButton(exam, "cmdnext");
    // The second question is the simulation, which is not restacked at once.
    ASSERT_EQ(exam->strQuestType, "SIM");
    QLabel* question = exam->lblQuest[1];
    exam->menus.mnuIncFont->trigger();
    // Stored goes from 12 to 13 at once, though the simulation's labels keep 12 until the next
    // question.
    EXPECT_EQ(stored(), 13);
    EXPECT_EQ(points(question), 12);  // nothing changes on screen
    clickButton(exam, "cmdnext");
    EXPECT_EQ(points(exam->lblQuest[1]), 13);
    EXPECT_EQ(points(exam->lblAnswers[1]), 13);
    closeExam();

    // The size holds for the next exam as well.
    setExam({3});
    openExam();
    EXPECT_EQ(points(exam->lblAnswers[1]), 13);
}
