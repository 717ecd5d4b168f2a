// Simlets in the exam window: the instruction panel, the exam window's
// router console and its exhibit, the banks' faults and the relayout.

#include "SubQuestionFixture.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <iterator>

#include "common/FakeSimCtl.h"
#include "grading/frmReview.h"
#include "platform/AppPaths.h"
#include "platform/console/RouterConsole.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

using examlayout::bottom;

// Each test builds a small bank with addSimlet and addQuestion, picks the exam's questions with
// setExam, opens it and then drives it through its buttons. A plain question follows a simlet
// wherever cmdnext must have somewhere to go.
class SimletTest : public SubQuestionFixture {};

TEST_F(SimletTest, TheConsoleIsReadyAtLoadTakesTheLabAndIsResetWhenTheSimletIsLeft) {
    // While a FakeSimCtls is alive, the exam's console is a FakeSimCtl that records every call it
    // gets. Tests without one get the real RouterConsole.
    FakeSimCtls fakes;
    addSimlet(1, 2, {{1, "S"}, {2, "M"}}, {{1, 1, 1}, {2, 1, 1}}, "labs\\sml_edge.con");
    addQuestion(2, "S", "Last", {{"Yes", true}});
    setExam({1, 2});
    openExam();
    FakeSimCtl* console = fakes.last();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console, exam->UserControlSim1);
    EXPECT_EQ(console->objectName(), "UserControlSim1");
    // At load, before any click, the console gets exactly these three calls, in this order.
    EXPECT_EQ(console->ops(), (QStringList{"AppPath", "InitSim", "LoadConfigFile"}));
    EXPECT_EQ(console->lastArg("AppPath"), appPath());
    EXPECT_EQ(console->lastArg("LoadConfigFile"), "labs\\sml_edge.con");  // as stored, no folder added
    SimletQuestion* s = simlet();
    EXPECT_EQ(console->parentWidget(), s->Framsimactx);
    for (QWidget* w : {static_cast<QWidget*>(s->framsiminst), static_cast<QWidget*>(s->Framsimactx),
                       static_cast<QWidget*>(s->panel->frame)})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(s->lblsiminstr1->text(), "Simlet");
    EXPECT_TRUE(s->lblsiminstr->text().contains("functionality of the  actual routers"));
    EXPECT_TRUE(s->lblsiminstr->text().endsWith("particular question.\n"));
    EXPECT_EQ(s->lblsimletquestion->text(), "Task of simlet 1");
    // kPixel is the tolerance for rounding between twips and pixels. The question label sits 100
    // twips below the bottom of the instruction text.
    EXPECT_NEAR(twips::top(s->lblsimletquestion), bottom(s->lblsiminstr) + 100, kPixel);
    EXPECT_TRUE(s->VScsiminst->isVisible());

    // The exhibit is shown once. Leaving with cmdnext must end with ResetConsole and hide the
    // console's frame.
    clickButton(exam, "cmdsimuexhibit");
    EXPECT_EQ(console->count("ShowExhibit"), 1);
    clickButton(exam, "cmdnext");
    EXPECT_EQ(console->ops().last(), "ResetConsole");
    EXPECT_FALSE(s->Framsimactx->isVisible());
}

TEST_F(SimletTest, TheExhibitWindowOfTheConsoleClosesWhenTheSimletIsLeft) {
    addSimlet(1, 1, {{1, "S"}}, {{1, 1, 1}}, "labs\\sml_branch.con");
    addQuestion(2, "S", "Last", {{"Yes", true}});
    setExam({1, 2});
    openExam();
    // No FakeSimCtls here, so the real console is made, and findChild can reach its exhibit
    // widget.
    ASSERT_NE(dynamic_cast<RouterConsole*>(exam->UserControlSim1), nullptr);  // the real console
    clickButton(exam, "cmdsimuexhibit");
    QWidget* exhibit = exam->UserControlSim1->findChild<QWidget*>("ConsoleExhibit");
    ASSERT_NE(exhibit, nullptr);
    EXPECT_TRUE(exhibit->isVisible());
    clickButton(exam, "cmdnext");
    EXPECT_FALSE(exhibit->isVisible());
    // The question list's jump clears the simlet the same way.
    clickButton(exam, "cmdPrev");
    clickButton(exam, "cmdsimuexhibit");
    EXPECT_TRUE(exhibit->isVisible());
    // This is the same clearing call the question list's jump makes, called here directly with
    // "SML".
    exam->ClearQuesControls(QStringLiteral("SML"));
    EXPECT_FALSE(exhibit->isVisible());
}

TEST_F(SimletTest, EachSimletShowsItsOwnExhibitOrNone) {
    const auto exhibitOf = [](const char* lab) {
        QFile f(appFile(QString::fromLatin1(lab)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QString none = QStringLiteral("No exhibit is available for this question.");
    const struct {
        int qid;
        const char* lab;
        QString exhibit;
    } simlets[] = {
        {1, "labs\\sml_branch.con", exhibitOf("labs/sml_branch.exp")},
        {2, "labs\\sml_office.con", none},  // a lab without an exhibit
        {3, "NA", none},
        {4, "labs\\sml_edge.con", exhibitOf("labs/sml_edge.exp")},
        {5, "labs\\sml_office.con", none},
    };
    // Simlet 5 reuses simlet 2's lab right after simlet 4, which has an exhibit. So "none" is
    // checked both after a simlet with an exhibit and after one without.
    QList<int> qids;
    for (const auto& s : simlets) {
        ASSERT_FALSE(s.exhibit.isEmpty()) << s.lab;
        addSimlet(s.qid, 1, {{1, "S"}}, {{1, 1, 1}}, QString::fromLatin1(s.lab));
        qids << s.qid;
    }
    setExam(qids);
    openExam();
    ASSERT_NE(dynamic_cast<RouterConsole*>(exam->UserControlSim1), nullptr);  // the real console
    const auto expectOwnExhibit = [&](const auto& s) {
        ASSERT_EQ(shownQId(), s.qid);
        clickButton(exam, "cmdsimuexhibit");
        auto* text = exam->UserControlSim1->findChild<QPlainTextEdit*>("txtExhibit");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->toPlainText(), s.exhibit) << "simlet " << s.qid << ", " << s.lab;
    };
    // Forward and back again: whichever simlet came before.
    for (const auto& s : simlets) {
        expectOwnExhibit(s);
        // cmdnext is clicked after every simlet but the last, so the forward walk stops on simlet
        // 5.
        if (s.qid != simlets[std::size(simlets) - 1].qid) clickButton(exam, "cmdnext");
    }
    // Starting at rbegin + 1 skips simlet 5, which was just checked. The walk goes back 4, 3, 2,
    // 1, so each exhibit is checked again after the simlet that follows it.
    for (auto it = std::rbegin(simlets) + 1; it != std::rend(simlets); ++it) {
        clickButton(exam, "cmdPrev");
        expectOwnExhibit(*it);
    }
}

TEST_F(SimletTest, NextResetsEveryBarAndTheQuestionListAllButTheSidewaysInstructionBar) {
    FakeSimCtls fakes;
    addSimlet(1, 1, {{1, "S"}}, {{1, 1, 1}}, "labs\\sml_edge.con");
    addQuestion(2, "S", "Last", {{"Yes", true}});
    const struct {
        const char* button;
        int sideways;  // the value HScrsimletinst keeps
    } cases[] = {{"cmdnext", 0}, {"cmdReview", 600}};
    // With cmdnext the sideways bar is expected at 0. With cmdReview it keeps 600, and the
    // instruction text stays shifted by it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        setExam({1, 2});
        openExam();
        SimletQuestion* s = simlet();
        s->VScsiminst->setValue(720);
        s->HScrsimletinst->setRange(0, 3000);
        s->HScrsimletinst->setValue(600);
        s->panel->bar->setRange(0, 3000);
        s->panel->bar->setValue(360);
        // This precondition makes sure the vertical value 720 really moved the title, so that the
        // check after the click proves a reset.
        ASSERT_NE(twips::top(s->lblsiminstr1), s->mintTopsSimInst.first());
        clickButton(exam, c.button);
        EXPECT_EQ(s->VScsiminst->value(), 0);
        EXPECT_EQ(twips::top(s->lblsiminstr1), s->mintTopsSimInst.first());
        EXPECT_EQ(s->panel->bar->value(), 0);
        EXPECT_EQ(s->HScrsimletinst->value(), c.sideways);
        // The instruction text's left edge is minus the sideways value: 600 gives -600, 0 gives 0.
        EXPECT_EQ(twips::left(s->lblsiminstr), -c.sideways);
        // cmdReview may leave the review list loaded. It is unloaded, and startOver runs, so the
        // next case opens a fresh exam.
        if (frmReview* list = forms::ifLoaded<frmReview>()) forms::unload(list);
        startOver();
    }
}

TEST_F(SimletTest, MissingMainRowRowsAndCount) {
    FakeSimCtls fakes;
    addSimlet(1, 2, {{1, "S"}, {2, "S"}}, {{1, 1, 1}, {2, 1, 1}}, "labs\\sml_edge.con");
    addSimlet(2, -1, {{1, "S"}}, {{1, 1, 1}});
    addSimlet(3, 2, {{1, "S"}, {2, "S"}, {3, "S"}}, {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});
    addSimlet(4, 5, {{1, "S"}, {2, "S"}, {3, "S"}, {4, "S"}, {5, "S"}},
              {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}});
    addQuestion(5, "S", "Last", {{"Yes", true}});
    setExam({1, 2, 3, 4, 5});
    openExam();
    FakeSimCtl* console = fakes.last();
    SimletQuestion* s = simlet();
    // This answers simlet 1's first sub-question with choice 1. The test then checks that going
    // back and forward leaves this stored choice as it is.
    choose({1});
    clickButton(exam, "cmdnext");
    // No main row: a notice; no console, no sub-questions, no earlier lab.
    EXPECT_EQ(shownQId(), 2);
    EXPECT_EQ(s->lblsimletquestion->text(), "Question 2 cannot be shown: its task is missing from the question bank.");
    EXPECT_FALSE(s->Framsimactx->isVisible());
    EXPECT_FALSE(s->panel->frame->isVisible());
    // Still one load: question 2 neither loads a lab nor reloads simlet 1's lab.
    EXPECT_EQ(console->count("LoadConfigFile"), 1);
    clickButton(exam, "cmdPrev");
    clickButton(exam, "cmdnext");  // the earlier simlet's answer stays as stored
    EXPECT_EQ(storedChoices(SubQuestionSet::Simlet, 1, 1), QSet<int>{1});
    clickButton(exam, "cmdnext");
    EXPECT_EQ(storedChoices(SubQuestionSet::Simlet, 1, 1), QSet<int>{1});
    ASSERT_EQ(shownQId(), 3);

    // Three rows, count 2: three usable buttons, colours by the count.
    for (int n : {1, 2, 3}) EXPECT_TRUE(s->panel->buttons[n]->isEnabled()) << n;
    EXPECT_FALSE(s->panel->buttons[4]->isEnabled());
    clickNumber(3);
    EXPECT_EQ(s->panel->subQid(), 3);

    // Five rows, count 5: four buttons; four right sub-questions make it right.
    clickButton(exam, "cmdnext");
    EXPECT_EQ(shownQId(), 4);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(s->panel->buttons[n]->isEnabled()) << n;
        clickNumber(n);
        // Each of the four clicked buttons shows 0x00FF00 as its button colour before it is
        // answered.
        EXPECT_EQ(s->panel->buttons[n]->palette().color(QPalette::Button), vbColor(0x00FF00)) << n;
        choose({1});
    }
    clickButton(exam, "cmdnext");
    // Four of the five rows were answered with choice 1, and the question's Incorrect flag ends at
    // 0.
    EXPECT_EQ(questFlag(4, "Incorrect"), 0);
}

TEST_F(SimletTest, ReadOnlyViewAndTheInstructionPanelsScrolling) {
    FakeSimCtls fakes;
    addSimlet(1, 1, {{1, "S"}}, {{1, 1, 1}}, "labs\\sml_edge.con", "Look at the routes & interfaces.");
    addSimlet(2, 1, {{1, "S"}}, {{1, 1, 1}}, "labs\\sml_edge.con", "NA");
    setExam({1, 2});
    gblnViewSaved = true;
    openExam();
    SimletQuestion* s = simlet();
    EXPECT_TRUE(s->lblsimexpln->isVisible());
    EXPECT_EQ(s->lblsimexpln->text(), "Explanation\nLook at the routes & interfaces.");
    EXPECT_NEAR(twips::top(s->lblsimexpln), bottom(s->lblsimletquestion) + 100, kPixel);
    EXPECT_FALSE(s->Framsimactx->isEnabled());
    EXPECT_FALSE(s->cmdsimuexhibit->isEnabled());
    EXPECT_TRUE(s->panel->buttons[1]->isEnabled());

    // The instruction bar moves the title, the text, the question and the explanation, gaps kept.
    const int title = twips::top(s->lblsiminstr1);
    // For v = 360, the title's top is the first stored top minus 360. Each later label keeps its
    // 100-twip gap below the one before it. Ending on 0 brings the title back to its starting top.
    for (int v : {360, 1080, 0}) {
        s->VScsiminst->setValue(v);
        EXPECT_NEAR(twips::top(s->lblsiminstr1), s->mintTopsSimInst.first() - v, kPixel) << v;
        EXPECT_NEAR(twips::top(s->lblsiminstr), bottom(s->lblsiminstr1) + 100, kPixel) << v;
        EXPECT_NEAR(twips::top(s->lblsimletquestion), bottom(s->lblsiminstr) + 100, kPixel) << v;
        EXPECT_NEAR(twips::top(s->lblsimexpln), bottom(s->lblsimletquestion) + 100, kPixel) << v;
    }
    EXPECT_NEAR(twips::top(s->lblsiminstr1), title, kPixel);
    // A larger text: every simlet text takes it and both panels are stacked again.
    exam->mnuIncFont_Click();
    for (QWidget* w : {static_cast<QWidget*>(s->lblsiminstr), static_cast<QWidget*>(s->lblsimletquestion),
                       static_cast<QWidget*>(s->panel->text), static_cast<QWidget*>(s->panel->answers[1])})
        EXPECT_EQ(w->font().pointSizeF(), exam->mintFontSize) << w->objectName().toStdString();
    EXPECT_NEAR(twips::top(s->lblsimletquestion), bottom(s->lblsiminstr) + 100, kPixel);
    EXPECT_NEAR(twips::top(s->panel->answers[1]), bottom(s->panel->text) + 100, kPixel);

    clickButton(exam, "cmdnext");
    EXPECT_TRUE(s->lblsimexpln->isVisible());
    // Simlet 2's explanation is "NA": the label stays visible, but its text is empty.
    EXPECT_EQ(s->lblsimexpln->text(), "");
    gblnViewSaved = false;
}
