#pragma once
// Drag-and-drop text questions ("DT"): the question text line by line in
// FramDragTyp with a drop slot (lblsetanswer) at every blank, and the options
// (lblselectans, in their shuffled order) in Fraselectans under it, with the
// two notes. The candidate drags options into the slots; the choices are
// written when the question is left and put back when it is shown again.

#include <QRect>
#include <QVector>

#include "exam/QuestionType.h"
#include "questions/BlankText.h"
#include "questions/BlankTextScroller.h"
#include "questions/DragDrop.h"
#include "ui/ControlArray.h"

class QFrame;
class QLabel;
class QScrollBar;

class DragTextQuestion : public QuestionType {
    // First, so that the stored tops below can name its lists.
    BlankTextScroller m_text;

public:
    DragTextQuestion();
    ~DragTextQuestion() override;

    void install(QuestionHost& exam) override;
    void resetScreen(QuestionHost& exam) override;
    void show(QuestionHost& exam) override;
    void save(QuestionHost& exam) override { SaveDragDropType(exam); }
    void clear(QuestionHost& exam) override;
    void reset(QuestionHost& exam) override { ResetDragDropSlots(); }
    void showAnswer(QuestionHost& exam) override { ShowDragDropCorrectAns(); }
    void hideAnswer(QuestionHost& exam) override { HideDragDropAns(); }
    void resetView(QuestionHost& exam, ViewReset why, bool showAnsTurnedOff) override;
    // A resize keeps the text, slots and options where they were laid out.
    void relayout(QuestionHost& exam) override;
    void examClosing(QuestionHost& exam) override { m_drag.cancel(); }

    // The steps of the display, the save and the buttons.
    void ShowDragDropQuestText(QuestionHost& exam);
    void LoadDragDropType(QuestionHost& exam);
    void ShowDragDropSelected(QuestionHost& exam);
    void SetDragDropScrollBar();
    void SaveDragDropType(QuestionHost& exam);
    void ResetDragDropSlots();
    void ShowDragDropCorrectAns();
    void HideDragDropAns();
    void cleardrdropcontrol();
    void ResetSelectLabels();
    void VScdragdrop_Change();

    // Controls (children of the exam window).
    QFrame* FramDragTyp = nullptr;
    QFrame* Fraselectans = nullptr;
    QScrollBar* VScdragdrop = nullptr;
    ControlArray<QLabel> lblqusDrag;    // text lines; element 0 is line 0
    ControlArray<QLabel> lblsetanswer;  // slots; element 0 is slot 0
    QVector<QLabel*> lblselectans;      // the twelve option labels

    // The laid-out tops of the lines (twips), for scrolling.
    QVector<int>& mintTopsDtLine = m_text.lineTops;
    int mintLineBreakCount = 0;
    int mintBlankCount = 0;
    int mintSlotsShown = 0;  // slots that have a row (the others stay hidden)

    DragDrop& dragger() { return m_drag; }

private:
    void placeNotes(QuestionHost& exam);
    void dropOn(QLabel* slot, QLabel* option);
    void setSlot(QLabel* slot, bool filled, const QString& text, unsigned colour);

    QuestionHost* m_host = nullptr;  // given to install; read by the type's own slots
    DragDrop m_drag;
    // Where the options were laid out (twips).
    QVector<QRect> m_optionBoxes;
};
