// The tree-view question's rules without a window: building the tree,
// placing and removing answers, restoring and saving placements, Show Ans.

#include <gtest/gtest.h>

#include "common/ProgramFixture.h"
#include "grading/MarkingRules.h"
#include "questions/TreeRules.h"

using namespace tree;

namespace {

// Two roots: 1 with children 2 and 3, 4 with child 5.
const QVector<NodeRow> kNodes = {{1, 0, "Interior"}, {2, 1, "Distance vector"}, {3, 1, "Link state"},
                                 {4, 0, "Exterior"}, {5, 4, "Path vector"}};
// Answers: 10 under 2, 20 under 3, 30 under 3, 40 under 5, 50 belongs nowhere shown.
const QVector<AnswerRow> kAnswers = {
    {10, "RIPv2", 2}, {20, "OSPF", 3}, {30, "IS-IS", 3}, {40, "BGP", 5}, {50, "Static", 99}};

// Builds the nodes first and then hands over the answer list, the order every test here uses. Each
// call returns a new tree, so placements made in one case never reach the next.
Tree sampleTree() {
    Tree t;
    t.build(kNodes);
    t.setAnswers(kAnswers);
    return t;
}

// Searches kAnswers by id. For example, textOf(40) gives "BGP".
QString textOf(int answerId) {
    for (const AnswerRow& a : kAnswers)
        if (a.answerId == answerId) return a.text;
    return {};
}

// Collects the key of every node in the order nodes() yields them. This lets one check compare the
// whole shape of the tree, answer nodes included.
QStringList keys(const Tree& t) {
    QStringList out;
    for (const Node& n : t.nodes()) out << n.key;
    return out;
}

}  // namespace

// A root key is RC plus its id and a child key is P plus its id. An answer key joins the child's
// key, CH and the answer id, so child 12 with answer 7 gives P12CH7. kindOf reads the kind back
// from the key alone.
TEST(TreeKeys, KeysTellTheirKind) {
    EXPECT_EQ(rootKey(3), "RC3");
    EXPECT_EQ(childKey(12), "P12");
    EXPECT_EQ(answerKey(12, 7), "P12CH7");
    EXPECT_EQ(kindOf("RC3"), NodeKind::Root);
    EXPECT_EQ(kindOf("P12"), NodeKind::Child);
    EXPECT_EQ(kindOf("P12CH7"), NodeKind::Answer);
    EXPECT_EQ(kindOf("p12ch7"), NodeKind::Child);  // the tests are case-sensitive
}

TEST(TreeBuild, RootsAndChildrenInBankOrderBrokenRowsLeftOut) {
    Tree t;
    // A child before its root, a child of a child and a repeated node are left out.
    t.build({{7, 6, "orphan"}, {1, 0, "A"}, {2, 1, "a1"}, {3, 2, "grandchild"}, {2, 1, "again"}, {6, 0, "B"}});
    // Of the six rows only three survive. Row 7 is dropped because its parent 6 arrives later. Row
    // 3 is dropped because its parent 2 is a child. The second row 2 is dropped as a repeat. That
    // leaves RC1, P2 and RC6.
    EXPECT_EQ(keys(t), QStringList({"RC1", "P2", "RC6"}));
    // Roots start expanded, which is why the first click on RC1 in the command test collapses it.
    EXPECT_TRUE(t.find("RC1")->expanded);
    EXPECT_EQ(t.find("P2")->parentKey, "RC1");
}

// Each case restores stored (child id, answer id) pairs into a new sample tree. The pairs kept are
// those naming an existing child node and a listed answer, each pair once, in stored order.
TEST(TreeRestore, StoredPairsUnderTheirNodesBrokenPairsSkipped) {
    struct Case {
        const char* name;
        QVector<Placement> stored;
        QVector<Placement> shown;
    };
    const Case cases[] = {
        {"own and foreign nodes", {{2, 10}, {3, 40}, {5, 40}}, {{2, 10}, {3, 40}, {5, 40}}},
        {"node that does not exist", {{8, 10}, {2, 20}}, {{2, 20}}},
        {"a root is no place for an answer", {{1, 10}}, {}},
        {"the same pair twice", {{2, 10}, {2, 10}, {3, 10}}, {{2, 10}, {3, 10}}},
        {"answer id not in the list", {{2, 77}, {3, 20}}, {{3, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t = sampleTree();
        t.restore(c.stored);
        EXPECT_EQ(t.placements(), c.shown);
        // For every kept pair, an answer node keyed like P2CH10 must exist and carry the answer's
        // text. Its child node must also have been expanded to show it.
        for (const auto& [child, answer] : c.shown) {
            const Node* n = t.find(answerKey(child, answer));
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->text, textOf(answer));
            EXPECT_TRUE(t.find(childKey(child))->expanded);
        }
    }
    // With nodes but no answer list, even a pair the sample tree would keep, {2, 10}, is dropped.
    Tree empty;
    empty.build(kNodes);  // no answers in the list at all
    empty.restore({{2, 10}});
    EXPECT_TRUE(empty.placements().isEmpty());
}

// The tree remembers the last clicked key. add(i) places list entry i under it, and remove() takes
// off the remembered answer node. Each returns false when the remembered key is empty, of the
// wrong kind or names no node.
TEST(TreeCommands, AddAndRemoveFollowTheRememberedNode) {
    Tree t = sampleTree();
    EXPECT_FALSE(t.add(0)) << "no node clicked yet";

    // click returns true here only for the root RC1, whose expansion it toggles. A click on the
    // child P2 returns false.
    EXPECT_TRUE(t.click("RC1")) << "a root collapses";
    EXPECT_FALSE(t.find("RC1")->expanded);
    EXPECT_FALSE(t.add(0)) << "answers go under child nodes only";

    EXPECT_FALSE(t.click("P2"));
    EXPECT_FALSE(t.add(-1)) << "no answer selected";
    EXPECT_FALSE(t.add(9)) << "no such list entry";
    // Index 0 is answer 10 and index 1 is answer 20. Added under node 2, these give the pairs {2,
    // 10} and {2, 20} below.
    EXPECT_TRUE(t.add(0));
    EXPECT_FALSE(t.add(0)) << "once under one node";
    EXPECT_TRUE(t.add(1));
    EXPECT_EQ(t.remembered(), "P2") << "further answers go under the same node";
    t.click("P5");
    EXPECT_TRUE(t.add(0)) << "one answer under several nodes";
    EXPECT_EQ(t.placements(), (QVector<Placement>{{2, 10}, {2, 20}, {5, 10}}));

    t.click("P2CH10");
    EXPECT_FALSE(t.add(2)) << "an answer node takes no answer";
    // Removes the answer node remembered from the click on P2CH10, which is pair {2, 10}, and
    // clears the remembered key.
    EXPECT_TRUE(t.remove());
    EXPECT_EQ(t.remembered(), "");
    EXPECT_FALSE(t.remove()) << "the key is forgotten: a second >> does nothing";
    t.click("P2");
    EXPECT_FALSE(t.remove()) << ">> takes answer nodes only";
    EXPECT_EQ(t.remembered(), "");
    EXPECT_EQ(t.placements(), (QVector<Placement>{{2, 20}, {5, 10}}));

    // After a click on a key no node has, add finds nothing to place under and fails.
    t.click("P9");  // a key of no node on screen
    EXPECT_FALSE(t.add(0));
    t.click("P3");
    // forget() clears the remembered P3, so add fails even though P3 is a valid child.
    t.forget();
    EXPECT_FALSE(t.add(0)) << "a new question remembers no node";
}

TEST(TreeShowAnswer, CorrectAnswersReplaceTheCandidatesAndGoAgain) {
    Tree t = sampleTree();
    t.click("P5");
    t.add(0);
    // The candidate's own pair {5, 10} gives way to every listed answer under its own child, in
    // list order.
    t.showCorrect();
    // Answer 50 names no child of this tree and is left out.
    EXPECT_EQ(t.placements(), (QVector<Placement>{{2, 10}, {3, 20}, {3, 30}, {5, 40}}));
    // removeAnswers drops every answer node but keeps the five nodes built from the bank.
    t.removeAnswers();
    EXPECT_TRUE(t.placements().isEmpty());
    EXPECT_EQ(keys(t), QStringList({"RC1", "P2", "P3", "RC4", "P5"}));
}

// Runs against the program's database through con(), so rows written here are what readTree and
// savePlacements see.
class TreeStoreTest : public ProgramFixture {};

// The answer rows go in with answer 7 first, so list index 0 is answer 7 and index 1 is answer 5.
// The picks under P3 and then P2 therefore give {3, 7}, {2, 5} and {2, 7}.
TEST_F(TreeStoreTest, PlacementsAreSavedInNodeOrderAndReadBackAndGraded) {
    const int qid = 9001;
    // Clears earlier saved placements so readPlacements and the count see only this test's rows.
    con().Execute("DELETE FROM TvwAnsSelected");
    con().Execute("INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES (?, 1, 'R', 0), (?, 2, 'C', 1),"
                  " (?, 3, 'D', 1)",
                  {qid, qid, qid});
    con().Execute("INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (?, 7, 'x', 3), (?, 5, 'y', 2)",
                  {qid, qid});
    const TreeContent content = readTree(qid);
    ASSERT_EQ(content.nodes.size(), 3);
    ASSERT_EQ(content.answers.size(), 2);
    // Answers come back in the order they were inserted, so "x" (answer 7) is first.
    EXPECT_EQ(content.answers[0].text, "x");

    Tree t;
    t.build(content.nodes);
    t.setAnswers(content.answers);
    t.click("P3");
    t.add(0);
    t.click("P2");
    t.add(1);
    t.add(0);
    savePlacements(qid, t.placements());
    EXPECT_EQ(readPlacements(qid), (QVector<Placement>{{3, 7}, {2, 5}, {2, 7}}));
    // Both linked pairs, {3, 7} and {2, 5}, are present beside the extra {2, 7}, and judge counts
    // the question correct.
    EXPECT_TRUE(marking::judge("TW", answers::ofQuestion(qid, "TW")).correct);

    savePlacements(qid, {});  // a tree without answer nodes leaves no row
    EXPECT_EQ(count("SELECT count(*) FROM TvwAnsSelected WHERE Qid = ?", {qid}), 0);
    // With no saved row, the question counts as unanswered.
    EXPECT_EQ(marking::isAnswered("TW", answers::ofQuestion(qid, "TW")), false);
}
