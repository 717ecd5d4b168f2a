#pragma once
// Tree-view questions ("TW") on the exam window: the question text, a tree
// of named nodes in two levels and a list of answers. The candidate chooses a
// child node (a click or the arrow keys), selects an answer and presses "<<"
// to place it under the node; ">>" takes a chosen answer node out again. The
// rules live in tree::Tree (TreeRules.h); this handler shows what the tree
// holds.

#include "exam/QuestionType.h"
#include "questions/TreeRules.h"
#include "questions/TypeFrame.h"

class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TreeViewQuestion : public QuestionType {
public:
    void install(QuestionHost& exam) override;
    void resetScreen(QuestionHost& exam) override { m_frame.hide(); }
    void show(QuestionHost& exam) override { LoadTreeView(exam); }
    void save(QuestionHost& exam) override { SaveTreeAnswers(); }
    void clear(QuestionHost& exam) override { Cleartreelist(); }
    // Reset takes the placed answers off the tree (on screen; the save
    // stores what is left when the question is left).
    void reset(QuestionHost& exam) override;
    void showAnswer(QuestionHost& exam) override { ShowTreeCorrectAns(); }
    void hideAnswer(QuestionHost& exam) override { HideTreeAns(); }
    void resetView(QuestionHost& exam, ViewReset why, bool showAnsTurnedOff) override;
    // The window's resize scales every control: the tree, buttons and list
    // stand under the question label again.
    void relayout(QuestionHost& exam) override { m_frame.relayout(); }

    void LoadTreeView(QuestionHost& exam);
    void SaveTreeAnswers();
    void ShowTreeCorrectAns();
    void HideTreeAns();
    void Cleartreelist();
    void cmdtreeadd_Click();
    void cmdtreeremove_Click();
    void TvwQuestion_NodeClick(QTreeWidgetItem* item);

    const tree::Tree& model() const { return m_tree; }

private:
    void ShowTreeQuestText(QuestionHost& exam);
    void SetTreeScroll();
    // Tree, buttons and list under the question label.
    void stack();
    // The tree widget shows the model's nodes again.
    void render();

    TypeFrame m_frame;
    QTreeWidget* TvwQuestion = nullptr;
    QPushButton* cmdtreeadd = nullptr;
    QPushButton* cmdtreeremove = nullptr;
    QListWidget* lstanswer = nullptr;
    tree::Tree m_tree;
    int m_qid = 0;
};
