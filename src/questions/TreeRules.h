#pragma once
// The tree-view question ("TW") without its widgets: a two-level tree of
// nodes (roots and their children) under which the candidate places answers
// from a list. Every node has a key that tells its kind:
//   root   "RC" + node id        (RC3)
//   child  "P"  + node id        (P12)
//   answer "P"  + child id + "CH" + answer id   (P12CH7)
// The tree keeps its nodes in the order they were added: that is the order
// in which the placements are saved. The window shows what this tree holds.

#include <QPair>
#include <QString>
#include <QVector>

#include <optional>

struct TypeRules;

namespace tree {

enum class NodeKind { Root, Child, Answer };

QString rootKey(int nodeId);
QString childKey(int nodeId);
QString answerKey(int childId, int answerId);
// The kind a key names: "RC" inside it is a root, "CH" an answer, anything
// else a child (case-sensitive, as the keys are built).
NodeKind kindOf(const QString& key);

struct Node {
    QString key;
    QString parentKey;  // empty for a root
    QString text;
    int tag = 0;        // node id, or the answer id of an answer node
    NodeKind kind = NodeKind::Root;
    bool expanded = false;
};

// One row of the bank's tree (NodeQus): a root when parentId is 0.
struct NodeRow {
    int nodeId = 0;
    int parentId = 0;
    QString name;
};

// One answer of the list (NodeAns): its id, text and the child node it
// belongs under.
struct AnswerRow {
    int answerId = 0;
    QString text;
    int linkNodeId = 0;
};

// A placement: the child node's id and the answer's id (TvwAnsSelected).
using Placement = QPair<int, int>;

class Tree {
public:
    // Builds the tree from the bank's rows, in their order. A child whose
    // root is not (yet) in the tree, and a node whose key is already taken,
    // are left out.
    void build(const QVector<NodeRow>& rows);
    // The answer list, in its order.
    void setAnswers(const QVector<AnswerRow>& answers) { m_answers = answers; }
    const QVector<AnswerRow>& answers() const { return m_answers; }

    // Puts stored placements back under their nodes. A placement whose node
    // is not a child of this tree, whose answer is not in the list, or that
    // is already shown, is skipped.
    void restore(const QVector<Placement>& placements);

    // The candidate clicked a node: it is remembered. True when it is a root
    // node, which then collapses.
    bool click(const QString& key);
    // The candidate moved to a node with the keyboard: it is remembered as a
    // clicked one is, but a root stays open (the arrow keys go on into it).
    void choose(const QString& key) { m_remembered = key; }
    // "<<": places the answer at list position `listIndex` under the
    // remembered child node. False (nothing changes) when no child node is
    // remembered, no answer is selected (-1) or it already stands there.
    bool add(int listIndex);
    // ">>": removes the remembered answer node, if one is remembered; the
    // remembered node is forgotten in any case. True when a node went.
    bool remove();
    // A new question: no node is remembered.
    void forget() { m_remembered.clear(); }
    const QString& remembered() const { return m_remembered; }

    // Show Ans on: the candidate's answer nodes give way to every answer of
    // the list under its own node (answers whose node is not a child of this
    // tree are left out).
    void showCorrect();
    // Show Ans off: every answer node goes.
    void removeAnswers();
    // Everything goes: nodes, answers and the remembered node.
    void clear();

    // The answer nodes as placements, in the order the nodes were added.
    QVector<Placement> placements() const;

    const QVector<Node>& nodes() const { return m_nodes; }
    const Node* find(const QString& key) const;
    void setExpanded(const QString& key, bool expanded);

private:
    Node* findMutable(const QString& key);
    // Adds an answer node under child `childId`; false when the child does not
    // exist or the answer already stands under it.
    bool placeAnswer(int childId, int answerId, const QString& text);
    const AnswerRow* answer(int answerId) const;

    QVector<Node> m_nodes;
    QVector<AnswerRow> m_answers;
    QString m_remembered;
};

// The bank's tree of a question: its nodes and its answer list, in stored order.
struct TreeContent {
    QVector<NodeRow> nodes;
    QVector<AnswerRow> answers;
};
TreeContent readTree(int qid);
// The question's stored placements, in stored order.
QVector<Placement> readPlacements(int qid);
// Replaces the question's stored placements by `placements`, in that order.
void savePlacements(int qid, const QVector<Placement>& placements);

// Everything the rest of the program needs of the type (TypeRules.h).
const TypeRules& typeRules();

}  // namespace tree
