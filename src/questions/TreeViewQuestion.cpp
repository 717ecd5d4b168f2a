/*
 * Shows a tree-view question on the exam window and passes the candidate's actions to the
 * tree::Tree model, which holds every rule. install builds the widgets once inside a TypeFrame.
 * LoadTreeView reads the question's tree, answer list and stored placements into the model, fills
 * the answer list and calls render, which rebuilds the whole tree widget from the model's nodes.
 * "<<" and ">>" re-render only when the model reports a change; Show Ans on and off always
 * re-render. SaveTreeAnswers writes the model's placements back in the order the answer nodes were
 * added.
 */
#include "questions/TreeViewQuestion.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include "exam/ExamLayout.h"
#include "exam/QuestionHeader.h"
#include "exam/QuestionHost.h"
#include "platform/Fonts.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "startup/ModuleState.h"

using namespace examlayout;

namespace {

// Each tree item carries its node's key in this role of column 0. Every handler reads the key back
// to tell the model which node was acted on.
constexpr int kKeyRole = Qt::UserRole;

// The three node pictures: root, child node, answer.
QIcon nodeIcon(tree::NodeKind kind) {
    QStyle* s = QApplication::style();
    switch (kind) {
    case tree::NodeKind::Root: return s->standardIcon(QStyle::SP_DirIcon);
    case tree::NodeKind::Child: return s->standardIcon(QStyle::SP_DirOpenIcon);
    case tree::NodeKind::Answer: return s->standardIcon(QStyle::SP_FileIcon);
    }
    // Reached only if kind holds a value outside the three enumerators; the item then shows an
    // empty icon.
    return {};
}

// The arrow buttons' design height, and the step from the top of "<<" to
// the top of ">>" at that height.
constexpr int kArrowHeight = 615;
// With the 615-high button, 860 leaves a gap of 245 twips between "<<" and ">>". stack scales both
// numbers together.
constexpr int kArrowStep = 860;

// Both arrow buttons share this font and the 735 by 615 design size; the caller moves each one
// into place afterwards.
QPushButton* arrowButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(namedFont(QStringLiteral("Book Antiqua"), 14.25, true));
    twips::resize(b, 735, kArrowHeight);
    return b;
}

}  // namespace

void TreeViewQuestion::install(QuestionHost& exam) {
    // The design in FrameDesign's field order: the object names of frame, label, bar and note; the
    // frame at left 120, design top 2160, 11175 by 4695; the label at 240, 360; the bar at left
    // 10920 and 4695 high.
    m_frame.create(exam.client(), {QStringLiteral("FraTreeviewType"), QStringLiteral("lbltreequs(0)"),
                                   QStringLiteral("VSctreeview"), QStringLiteral("lbltreenote"), 120, 2160, 11175, 4695,
                                   240, 360, 10920, 4695});
    QFrame* f = m_frame.frame;

    TvwQuestion = new QTreeWidget(f);
    TvwQuestion->setObjectName(QStringLiteral("TvwQuestion"));
    TvwQuestion->setAccessibleName(QStringLiteral("Tree"));
    TvwQuestion->setHeaderHidden(true);
    TvwQuestion->setColumnCount(1);
    // Node texts are shown whole: a text wider than the tree scrolls it
    // sideways rather than being cut short.
    TvwQuestion->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TvwQuestion->header()->setStretchLastSection(false);
    TvwQuestion->setIndentation(14);
    TvwQuestion->setFont(namedFont(QStringLiteral("Book Antiqua"), 9.75));
    twips::place(TvwQuestion, 1560, 1680, 2175, 1935);
    // A click that moves the current item also reaches choose through currentItemChanged below.
    // click then decides whether a root collapses.
    QObject::connect(TvwQuestion, &QTreeWidget::itemClicked, f,
                     [this](QTreeWidgetItem* item) { TvwQuestion_NodeClick(item); });
    // The node the arrows act on is the tree's current one, however it was
    // chosen: a node reached with the keyboard counts as a clicked one.
    QObject::connect(TvwQuestion, &QTreeWidget::currentItemChanged, f, [this](QTreeWidgetItem* current) {
        // A null current item comes, for instance, from Cleartreelist clearing the widget without
        // blocking signals. The model has already been cleared by then, so nothing is passed on.
        if (current) m_tree.choose(current->data(0, kKeyRole).toString());
    });
    // The tree's own expand control opens and closes nodes: the model follows.
    QObject::connect(TvwQuestion, &QTreeWidget::itemExpanded, f, [this](QTreeWidgetItem* item) {
        // render blocks signals while it sets expansion, so only the candidate's own opening and
        // closing reach these two handlers.
        m_tree.setExpanded(item->data(0, kKeyRole).toString(), true);
    });
    QObject::connect(TvwQuestion, &QTreeWidget::itemCollapsed, f, [this](QTreeWidgetItem* item) {
        m_tree.setExpanded(item->data(0, kKeyRole).toString(), false);
    });

    cmdtreeadd = arrowButton(f, QStringLiteral("cmdtreeadd"), QStringLiteral("<<"));
    twips::move(cmdtreeadd, 3960, 2160);
    cmdtreeadd->setAccessibleName(QStringLiteral("Place the answer under the node"));
    cmdtreeremove = arrowButton(f, QStringLiteral("cmdtreeremove"), QStringLiteral(">>"));
    twips::move(cmdtreeremove, 3960, 3000);
    cmdtreeremove->setAccessibleName(QStringLiteral("Take the answer off the tree"));
    QObject::connect(cmdtreeadd, &QPushButton::clicked, f, [this] { cmdtreeadd_Click(); });
    QObject::connect(cmdtreeremove, &QPushButton::clicked, f, [this] { cmdtreeremove_Click(); });

    lstanswer = new QListWidget(f);
    lstanswer->setObjectName(QStringLiteral("lstanswer"));
    lstanswer->setAccessibleName(QStringLiteral("Answers"));
    lstanswer->setFont(namedFont(QStringLiteral("Book Antiqua"), 9.75));
    twips::place(lstanswer, 6360, 1560, 2775, 2835);

    m_frame.bar->raise();
    // The scroll bar moves the question label, and stack then puts the tree, buttons and list back
    // under it.
    m_frame.onScroll([this] { stack(); });
}

void TreeViewQuestion::stack() {
    // questionBottom already includes the scroll offset, so the controls move with the label.
    const int below = m_frame.questionBottom();
    twips::move(TvwQuestion, twips::left(TvwQuestion), below + 100);
    twips::move(cmdtreeadd, twips::left(cmdtreeadd), below + 100);
    // The step between the two buttons grows with them when the window's
    // resize makes them taller, so that ">>" stays under "<<".
    const int step = kArrowStep * twips::height(cmdtreeadd) / kArrowHeight;
    twips::move(cmdtreeremove, twips::left(cmdtreeremove), below + 100 + step);
    twips::move(lstanswer, twips::left(lstanswer), below + 100);
}

void TreeViewQuestion::ShowTreeQuestText(QuestionHost& exam) {
    const auto header = readQuestionHeader(m_qid);
    // A missing header shows an empty question text. In saved view the label is greyed.
    m_frame.showQuestion(header ? header->text : QString(), exam.mode() == ExamWindowMode::SavedView);
    stack();
}

void TreeViewQuestion::LoadTreeView(QuestionHost& exam) {
    // The id is read once here, so a later save writes to the question that was loaded, not to the
    // global's later value.
    m_qid = gintCurQId;
    m_tree.clear();  // a new question: no node of an earlier tree is remembered
    ShowTreeQuestText(exam);

    const tree::TreeContent content = tree::readTree(m_qid);
    // The order matters: restore only keeps placements whose node is a child of the built tree and
    // whose answer is in the list, so build and setAnswers must come first.
    m_tree.build(content.nodes);
    m_tree.setAnswers(content.answers);
    m_tree.restore(tree::readPlacements(m_qid));

    // List rows follow content.answers in the same order, so a row index is the list position that
    // add() expects.
    lstanswer->clear();
    for (const tree::AnswerRow& a : content.answers) {
        auto* item = new QListWidgetItem(shownText(a.text), lstanswer);
        item->setData(Qt::UserRole, a.answerId);
    }
    render();

    m_frame.show();
    // In saved view all four controls are disabled, so the stored placements can only be looked
    // at.
    const bool locked = exam.mode() == ExamWindowMode::SavedView;
    for (QWidget* w : {static_cast<QWidget*>(TvwQuestion), static_cast<QWidget*>(lstanswer),
                       static_cast<QWidget*>(cmdtreeadd), static_cast<QWidget*>(cmdtreeremove)})
        w->setEnabled(!locked);
    // Runs after render and stack, because the scroll end it measures is the tree widget's bottom
    // at its present place.
    SetTreeScroll();
}

void TreeViewQuestion::SetTreeScroll() { m_frame.fitScrollBar(bottom(TvwQuestion)); }

void TreeViewQuestion::render() {
    // Signals are blocked so that clearing and rebuilding raise no currentItemChanged,
    // itemExpanded or itemCollapsed. Without the blocker, the model's remembered node and expanded
    // flags would be overwritten while the widget is rebuilt.
    const QSignalBlocker block(TvwQuestion);
    TvwQuestion->clear();
    QHash<QString, QTreeWidgetItem*> items;
    for (const tree::Node& n : m_tree.nodes()) {
        // Parents precede their children in the model's order, because build drops a child whose
        // root is not yet present. The lookup therefore finds the parent item, and an empty
        // parentKey finds none, which makes the node top-level.
        QTreeWidgetItem* parent = items.value(n.parentKey);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TvwQuestion);
        item->setText(0, shownText(n.text));
        item->setIcon(0, nodeIcon(n.kind));
        item->setData(0, kKeyRole, n.key);
        items.insert(n.key, item);
    }
    // Expansion is set in a second pass, once every item has its children. An item without
    // children keeps its default.
    for (const tree::Node& n : m_tree.nodes())
        if (QTreeWidgetItem* item = items.value(n.key); item && item->childCount() > 0) item->setExpanded(n.expanded);
    // The remembered node becomes current again, so the arrows keep acting on it. An empty key, as
    // left by remove, finds no item.
    if (QTreeWidgetItem* current = items.value(m_tree.remembered())) TvwQuestion->setCurrentItem(current);
}

void TreeViewQuestion::TvwQuestion_NodeClick(QTreeWidgetItem* item) {
    if (!item) return;
    // Only a root reports true. The widget collapses it to match the model, with signals blocked
    // so that itemCollapsed does not reach the model.
    if (m_tree.click(item->data(0, kKeyRole).toString())) {
        const QSignalBlocker block(TvwQuestion);
        item->setExpanded(false);
    }
}

void TreeViewQuestion::cmdtreeadd_Click() {
    const QListWidgetItem* selected = lstanswer->currentItem();
    // An answer counts as chosen only when the current row is also selected. A current row whose
    // selection was cleared gives -1, which add refuses.
    const int index = selected && selected->isSelected() ? lstanswer->row(selected) : -1;
    if (m_tree.add(index)) render();
}

void TreeViewQuestion::cmdtreeremove_Click() {
    if (m_tree.remove()) render();
    // The selection is cleared in any case, just as remove forgets the remembered node whether or
    // not one went.
    TvwQuestion->clearSelection();
}

void TreeViewQuestion::SaveTreeAnswers() {
    // m_qid is 0 before any load and after Cleartreelist, so nothing is written then.
    if (m_qid == 0) return;
    tree::savePlacements(m_qid, m_tree.placements());
}

void TreeViewQuestion::ShowTreeCorrectAns() {
    // The candidate's answer nodes give way to the correct ones in the model. HideTreeAns then
    // removes every answer node rather than bringing the candidate's back.
    m_tree.showCorrect();
    render();
}

void TreeViewQuestion::HideTreeAns() {
    m_tree.removeAnswers();
    render();
}

void TreeViewQuestion::reset(QuestionHost&) { HideTreeAns(); }

void TreeViewQuestion::Cleartreelist() {
    m_tree.clear();
    TvwQuestion->clear();
    lstanswer->clear();
    m_qid = 0;
}

// Whatever the reason, a view reset only brings the question back to its top. stack follows
// through the bar's valueChanged when the value actually changes.
void TreeViewQuestion::resetView(QuestionHost&, ViewReset, bool) { m_frame.bar->setValue(0); }
