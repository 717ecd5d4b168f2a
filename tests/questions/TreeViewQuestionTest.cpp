// Tree-view questions on the real exam window: placing, removing, saving in
// node order, restoring, Show Ans, Reset, the remembered node across two
// tree questions, and the saved-result view.

#include "TypeWindowFixture.h"
#include "grading/MarkingRules.h"
#include "startup/ModuleState.h"

// Every test starts with an exam of two tree questions, 501 then 502. Both have a node with id 2
// and so the key P2, which lets a test check that a node remembered in one tree is not used in the
// next.
class TreeViewQuestionTest : public TypeWindowFixture {
protected:
    void SetUp() override {
        TypeWindowFixture::SetUp();
        // IS-IS (40) is listed after BGP (30), so the correct pairs in list order are {2, 10}, {3,
        // 20}, {5, 30}, {3, 40}, as the Show Ans test expects.
        addTree(501, "Place each protocol under its kind & family.",
                {{1, 0, "Interior"}, {2, 1, "Distance vector"}, {3, 1, "Link state"}, {4, 0, "Exterior"},
                 {5, 4, "Path vector"}},
                {{10, "RIPv2", 2}, {20, "OSPF", 3}, {30, "BGP", 5}, {40, "IS-IS", 3}});
        // A second tree whose node 2 exists too.
        addTree(502, "Place each address.", {{1, 0, "IPv4"}, {2, 1, "Private"}, {3, 1, "Public"}},
                {{7, "10.1.1.1", 2}, {8, "8.8.8.8", 3}});
        setExam({501, 502});
    }
};

TEST_F(TreeViewQuestionTest, AnswersPlacedInTheWindowAreSavedInNodeOrderAndComeBack) {
    openExam();
    ASSERT_EQ(exam->strQuestType, "TW");
    // The tree-view frame is visible for this TW question, and the label and list carry its text
    // and all four answers.
    EXPECT_TRUE(child<QWidget>(exam, "FraTreeviewType")->isVisibleTo(exam));
    EXPECT_EQ(label("lbltreequs(0)")->text(), "Place each protocol under its kind & family.");
    EXPECT_EQ(answerList()->count(), 4);
    // The tree sits lower on the window than the question label.
    EXPECT_GT(twips::top(tree()), twips::top(label("lbltreequs(0)")));

    clickNode("Link state");
    selectAnswer("OSPF");
    clickButton(exam, "cmdtreeadd");
    selectAnswer("IS-IS");
    clickButton(exam, "cmdtreeadd");
    clickButton(exam, "cmdtreeadd");  // the same answer twice under one node: once
    clickNode("Distance vector");
    selectAnswer("OSPF");
    clickButton(exam, "cmdtreeadd");  // under a second node as well
    // Answers show under a node in the order they were added, and a pair already placed is not
    // added again.
    EXPECT_EQ(under("Link state"), QStringList({"OSPF", "IS-IS"}));
    EXPECT_EQ(under("Distance vector"), QStringList({"OSPF"}));
    EXPECT_EQ(answerList()->count(), 4) << "placing leaves the answer in the list";

    // ">>" takes the clicked answer node off, and a second ">>" does nothing.
    clickNode("OSPF", "Link state");
    clickButton(exam, "cmdtreeremove");
    clickButton(exam, "cmdtreeremove");
    EXPECT_EQ(under("Link state"), QStringList({"IS-IS"}));
    EXPECT_EQ(under("Distance vector"), QStringList({"OSPF"}));

    clickButton(exam, "cmdnext");
    // Each pair is (node id, answer id). IS-IS (40) under Link state (3) comes first, then OSPF
    // (20) under Distance vector (2), which here is also the order they were placed in.
    EXPECT_EQ(storedPlacements(501), (QVector<QPair<int, int>>{{3, 40}, {2, 20}}));
    EXPECT_EQ(questFlag(501, "Attempted"), 0) << "a tree-view save marks nothing";

    // Going back reads the saved pairs again and opens the child that holds them.
    clickButton(exam, "cmdPrev");
    EXPECT_EQ(under("Link state"), QStringList({"IS-IS"}));
    EXPECT_EQ(under("Distance vector"), QStringList({"OSPF"}));
    EXPECT_TRUE(node("Link state")->isExpanded());
}

// A click on a root only collapses it. The add then places nothing, and Next stores no row for
// question 501.
TEST_F(TreeViewQuestionTest, RootsCollapseAndTakeNoAnswer) {
    openExam();
    clickNode("Interior");
    EXPECT_FALSE(node("Interior")->isExpanded());
    selectAnswer("RIPv2");
    clickButton(exam, "cmdtreeadd");
    EXPECT_EQ(answerNodes(), 0);
    clickButton(exam, "cmdnext");
    EXPECT_TRUE(storedPlacements(501).isEmpty());
}

// The click on Distance vector remembers P2, a key that question 502's Private node also has. On
// 502 the add must still place nothing until Private itself is clicked.
TEST_F(TreeViewQuestionTest, TheNodeClickedInOneTreeIsForgottenInTheNext) {
    openExam();
    clickNode("Distance vector");  // key P2, which the next tree has too
    clickButton(exam, "cmdnext");
    ASSERT_EQ(shownQId(), 502);
    selectAnswer("10.1.1.1");
    clickButton(exam, "cmdtreeadd");
    EXPECT_EQ(answerNodes(), 0) << "no node of this tree was chosen";
    clickNode("Private");
    clickButton(exam, "cmdtreeadd");
    EXPECT_EQ(under("Private"), QStringList({"10.1.1.1"}));
}

// Moving the current item with the keys must change the node that add and remove act on, just as a
// click does.
TEST_F(TreeViewQuestionTest, TheNodeChosenWithTheKeyboardIsTheOneTheArrowsActOn) {
    const struct {
        const char* clicked;
        Qt::Key key;
        const char* answer;
        const char* placedUnder;  // null: a root was reached, nothing is placed
    } cases[] = {
        {"Link state", Qt::Key_Up, "RIPv2", "Distance vector"},
        {"Distance vector", Qt::Key_Down, "OSPF", "Link state"},
        {"Distance vector", Qt::Key_End, "BGP", "Path vector"},
        {"Link state", Qt::Key_Down, "BGP", nullptr},  // the root "Exterior"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clicked) + " then a key");
        // Each case opens the exam afresh and ends with startOver, so no placement or remembered
        // node carries into the next case.
        openExam();
        clickNode(c.clicked);
        // Up from Link state lands on Distance vector, and Down from Distance vector lands on Link
        // state. End goes to the last item, Path vector, under the expanded root Exterior. Down
        // from Link state reaches the root Exterior itself.
        QTest::keyClick(tree(), c.key);
        selectAnswer(c.answer);
        clickButton(exam, "cmdtreeadd");
        if (c.placedUnder) {
            EXPECT_EQ(under(c.placedUnder), QStringList{c.answer});
            EXPECT_EQ(answerNodes(), 1);
        } else {
            EXPECT_EQ(answerNodes(), 0);
            EXPECT_TRUE(node("Exterior")->isExpanded()) << "a root reached with the keys stays open";
        }
        startOver();
    }

    // ">>" takes off the answer node reached with the keys.
    openExam();
    clickNode("Link state");
    selectAnswer("OSPF");
    clickButton(exam, "cmdtreeadd");
    clickNode("Distance vector");
    // The first Down moves to Link state, which placing left expanded. The second Down then
    // reaches the answer node beneath it.
    QTest::keyClick(tree(), Qt::Key_Down);
    QTest::keyClick(tree(), Qt::Key_Down);  // the answer under "Link state"
    clickButton(exam, "cmdtreeremove");
    EXPECT_EQ(answerNodes(), 0);
}

// Each case first places RIPv2 under Path vector, a wrong node, then acts and presses Next. The
// stored pairs alone decide whether judge counts question 501 correct.
TEST_F(TreeViewQuestionTest, ShowAnsResetAndTheirSaves) {
    struct Case {
        const char* name;
        std::function<void()> act;
        QVector<QPair<int, int>> stored;
    };
    // The correct pairs in answer-list order.
    const QVector<QPair<int, int>> correct = {{2, 10}, {3, 20}, {5, 30}, {3, 40}};
    const Case cases[] = {
        {"Show Ans on, then Next stores the correct tree",
         [this] { clickButton(exam, "cmdShowAns"); }, correct},
        {"Show Ans on and off leaves no answer",
         [this] {
             // The first press replaces the candidate's pair with the correct tree, and the second
             // press takes every answer node off.
             clickButton(exam, "cmdShowAns");
             clickButton(exam, "cmdShowAns");
             EXPECT_EQ(answerNodes(), 0);
         },
         {}},
        {"Reset answered Yes takes the answers off",
         [this] {
             // Yes to Reset's question clears the placement, so nothing is stored. No keeps {5,
             // 10}.
             msgs.answer(MsgResult::Yes);
             clickButton(exam, "cmdreset");
         },
         {}},
        {"Reset answered No keeps them",
         [this] {
             msgs.answer(MsgResult::No);
             clickButton(exam, "cmdreset");
         },
         {{5, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        openExam();
        clickNode("Path vector");
        selectAnswer("RIPv2");
        clickButton(exam, "cmdtreeadd");
        c.act();
        clickButton(exam, "cmdnext");
        EXPECT_EQ(storedPlacements(501), c.stored);
        // Only a stored tree equal to the correct pairs, in that order, is judged correct, and
        // here only the Show Ans case produces it.
        EXPECT_EQ(marking::judge("TW", answers::ofQuestion(501, "TW")).correct, c.stored == correct);
    }
}

// Four saved rows include node 9, which the tree lacks, answer 77, which the list lacks, and a
// second {5, 30}. The view shows only BGP under Path vector.
TEST_F(TreeViewQuestionTest, TheSavedResultViewShowsThePlacementsLocked) {
    con().Execute("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (501, 5, 30), (501, 9, 10), (501, 2, 77),"
                  " (501, 5, 30)");
    // The flag is set before opening so the window is built as the saved-result view. It is
    // cleared at the end because it is program-wide state.
    gblnViewSaved = true;
    openExam();
    // The unknown node, the unknown answer and the repeated pair are skipped.
    EXPECT_EQ(under("Path vector"), QStringList({"BGP"}));
    EXPECT_EQ(answerNodes(), 1);
    // In this view the question label, tree, answer list and both arrow buttons are disabled.
    EXPECT_FALSE(label("lbltreequs(0)")->isEnabled());
    for (const char* name : {"TvwQuestion", "lstanswer", "cmdtreeadd", "cmdtreeremove"})
        EXPECT_FALSE(child<QWidget>(exam, name)->isEnabled()) << name;
    clickButton(exam, "cmdnext");
    // All four inserted rows, the repeat included, remain after Next, so nothing was written over
    // them.
    EXPECT_EQ(count("SELECT count(*) FROM TvwAnsSelected WHERE Qid = 501"), 4) << "nothing is saved";
    gblnViewSaved = false;
}
