/*
 * Builds and edits a two-level tree of root and child nodes, with answers placed under the
 * children. Nodes are found by string keys: "RC<id>" for roots, "P<id>" for children, and
 * "P<child>CH<answer>" for answers. Tree keeps all nodes in one flat vector that records each
 * node's parent key. click remembers a key that add and remove then act on, so a click must come
 * first. readTree, readPlacements and savePlacements move the data to and from NodeQus, NodeAns
 * and TvwAnsSelected, and typeRules gives the grader the same tables.
 */
#include "questions/TreeRules.h"

#include "platform/Db.h"
#include "grading/MarkingRules.h"
#include "grading/TypeRules.h"

namespace tree {

QString rootKey(int nodeId) { return QStringLiteral("RC%1").arg(nodeId); }
QString childKey(int nodeId) { return QStringLiteral("P%1").arg(nodeId); }
QString answerKey(int childId, int answerId) { return QStringLiteral("P%1CH%2").arg(childId).arg(answerId); }

// The kind is found by substring, with "RC" tested first. "P3CH5" is an Answer and "P12" is a
// Child. A key with neither marker, including an empty one, counts as a Child.
NodeKind kindOf(const QString& key) {
    if (key.contains(u"RC")) return NodeKind::Root;
    if (key.contains(u"CH")) return NodeKind::Answer;
    return NodeKind::Child;
}

void Tree::build(const QVector<NodeRow>& rows) {
    for (const NodeRow& r : rows) {
        // A parent id of 0 makes a root. A root id seen twice keeps its first name.
        if (r.parentId == 0) {
            if (find(rootKey(r.nodeId))) continue;
            m_nodes.append({rootKey(r.nodeId), {}, r.name, r.nodeId, NodeKind::Root, true});
        } else {
            const QString parent = rootKey(r.parentId);
            // A child is added only under a root that an earlier row created. A child listed
            // before its root, a node whose parent is itself a child, or a repeated child id is
            // skipped.
            if (!find(parent) || find(childKey(r.nodeId))) continue;
            m_nodes.append({childKey(r.nodeId), parent, r.name, r.nodeId, NodeKind::Child, false});
        }
    }
}

const Node* Tree::find(const QString& key) const {
    for (const Node& n : m_nodes)
        if (n.key == key) return &n;
    return nullptr;
}

// The pointer is into m_nodes and stays valid only until the vector next grows or shrinks.
Node* Tree::findMutable(const QString& key) { return const_cast<Node*>(find(key)); }

void Tree::setExpanded(const QString& key, bool expanded) {
    if (Node* n = findMutable(key)) n->expanded = expanded;
}

const AnswerRow* Tree::answer(int answerId) const {
    for (const AnswerRow& a : m_answers)
        if (a.answerId == answerId) return &a;
    return nullptr;
}

bool Tree::placeAnswer(int childId, int answerId, const QString& text) {
    Node* child = findMutable(childKey(childId));
    // This fails when the child is unknown, or when the same answer already hangs under it, since
    // its key would repeat. On success the child is expanded to show the answer.
    if (!child || child->kind != NodeKind::Child) return false;
    const QString key = answerKey(childId, answerId);
    if (find(key)) return false;
    child->expanded = true;
    m_nodes.append({key, child->key, text, answerId, NodeKind::Answer, false});
    return true;
}

void Tree::restore(const QVector<Placement>& placements) {
    for (const auto& [childId, answerId] : placements) {
        // Placements naming an answer id that is not in the list are dropped, and duplicates are
        // refused by placeAnswer.
        if (const AnswerRow* a = answer(answerId)) placeAnswer(childId, answerId, a->text);
    }
}

bool Tree::click(const QString& key) {
    // Any clicked key is remembered, but only a root collapses, and only a root click returns
    // true.
    m_remembered = key;
    if (kindOf(key) != NodeKind::Root) return false;
    setExpanded(key, false);
    return true;
}

bool Tree::add(int listIndex) {
    // Adding needs a remembered child node and a valid index into the answer list. It places that
    // answer under the child.
    if (m_remembered.isEmpty() || kindOf(m_remembered) != NodeKind::Child) return false;
    if (listIndex < 0 || listIndex >= m_answers.size()) return false;
    const Node* child = find(m_remembered);
    if (!child) return false;
    const AnswerRow& a = m_answers[listIndex];
    return placeAnswer(child->tag, a.answerId, a.text);
}

bool Tree::remove() {
    bool removed = false;
    // Only an answer node can be removed. The remembered key is cleared either way, so a second
    // remove without a new click does nothing.
    if (kindOf(m_remembered) == NodeKind::Answer) {
        for (int i = 0; i < m_nodes.size(); ++i) {
            if (m_nodes[i].key != m_remembered) continue;
            m_nodes.removeAt(i);
            removed = true;
            break;
        }
    }
    m_remembered.clear();
    return removed;
}

void Tree::removeAnswers() {
    m_nodes.removeIf([](const Node& n) { return n.kind == NodeKind::Answer; });
}

void Tree::showCorrect() {
    removeAnswers();
    // Each answer goes under its link node. An answer whose link node is not a built child is not
    // placed.
    for (const AnswerRow& a : m_answers) placeAnswer(a.linkNodeId, a.answerId, a.text);
}

void Tree::clear() {
    m_nodes.clear();
    m_answers.clear();
    m_remembered.clear();
}

QVector<Placement> Tree::placements() const {
    QVector<Placement> out;
    for (const Node& n : m_nodes) {
        if (n.kind != NodeKind::Answer) continue;
        const Node* child = find(n.parentKey);
        // An answer whose parent key is not found reports child id 0.
        out.append({child ? child->tag : 0, n.tag});
    }
    return out;
}

TreeContent readTree(int qid) {
    TreeContent c;
    db::Connection& con = gconDb();
    auto nodes = con.OpenRecordset(
        QStringLiteral("SELECT Nodeid, Parentnodeid, NodeName FROM NodeQus WHERE Qid = ? ORDER BY rowid"), {qid});
    // Rows come in rowid order, which build depends on to meet each root before its children.
    for (; !nodes.Eof(); nodes.MoveNext())
        c.nodes.append({nodes.Fields(0).toInt(), nodes.Fields(1).toInt(), nodes.Fields(2).toString()});
    auto answers = con.OpenRecordset(
        QStringLiteral("SELECT AnsId, NodeAnswer, LinkNodeid FROM NodeAns WHERE Qid = ? ORDER BY rowid"), {qid});
    for (; !answers.Eof(); answers.MoveNext())
        c.answers.append({answers.Fields(0).toInt(), answers.Fields(1).toString(), answers.Fields(2).toInt()});
    return c;
}

QVector<Placement> readPlacements(int qid) {
    QVector<Placement> out;
    auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT LinkNodeid, AnsId FROM TvwAnsSelected WHERE Qid = ? ORDER BY rowid"), {qid});
    for (; !rs.Eof(); rs.MoveNext()) out.append({rs.Fields(0).toInt(), rs.Fields(1).toInt()});
    return out;
}

void savePlacements(int qid, const QVector<Placement>& placements) {
    db::Connection& con = gconDb();
    db::Transaction t(con);
    // Delete and insert share one transaction, so the saved list is replaced whole. An empty list
    // leaves the question with no placements.
    con.Execute(QStringLiteral("DELETE FROM TvwAnsSelected WHERE Qid = ?"), {qid});
    for (const auto& [childId, answerId] : placements)
        con.Execute(QStringLiteral("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (?, ?, ?)"),
                    {qid, childId, answerId});
    t.commit();
}

const TypeRules& typeRules() {
    using savedlabels::Label;
    // Built once, on the first call. The verdict counts a question as right when no NodeAns row
    // lacks a matching placement: extra placements do not make it wrong, and a question without
    // answers is right. The size bound is nodes times answers per question times 2 *
    // kNumberLineBytes. For example, 3 NodeQus rows and 4 NodeAns rows allow 12 * 2 *
    // kNumberLineBytes. Roots count among the nodes.
    static const TypeRules rules{
        .code = QStringLiteral("TW"),
        .readAnswers = answers::readTree,
        .resetStatements = {QStringLiteral("DELETE FROM TvwAnsSelected")},
        .answered = marking::anyTreePlaced,
        .judge = marking::whole<marking::treeComplete>,
        // Every answer of the tree is placed under its node.
        .verdictSql =
            QStringLiteral("NOT EXISTS (SELECT 1 FROM NodeAns n WHERE n.Qid = e.QId AND NOT EXISTS"
                           " (SELECT 1 FROM TvwAnsSelected p WHERE p.Qid = e.QId AND p.LinkNodeid = n.LinkNodeid"
                           " AND p.AnsId = n.AnsId))"),
        .savedQueries = {{QStringLiteral(
                              "SELECT Qid, AnsId, LinkNodeid FROM TvwAnsSelected WHERE Qid IN %1 ORDER BY Qid, rowid"),
                          {QStringLiteral("ansid:"), QStringLiteral("linknodeid:")}}},
        .savedRows = {{Label::LinkNodeId, SavedRow::TreePlacement}},
        // An answer is placed once at most under each node.
        .savedSizeSql = QStringLiteral("SELECT coalesce(sum(n.nodes * a.answers), 0) * %1"
                                       " FROM (SELECT Qid, count(*) AS nodes FROM NodeQus GROUP BY Qid) n"
                                       " JOIN (SELECT Qid, count(*) AS answers FROM NodeAns GROUP BY Qid) a"
                                       " ON a.Qid = n.Qid JOIN Questions q ON q.QId = n.Qid WHERE q.QType = ?")
                            .arg(2 * typerules::kNumberLineBytes),
    };
    return rules;
}

}  // namespace tree
