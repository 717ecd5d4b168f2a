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

    void install(frmExam& exam) override;
    void resetScreen(frmExam& exam) override;
    void show(frmExam& exam) override;
    void save(frmExam& exam) override { SaveDragDropType(exam); }
    void clear(frmExam& exam) override;
    void reset(frmExam& exam) override { ResetDragDropSlots(); }
    void showAnswer(frmExam& exam) override { ShowDragDropCorrectAns(); }
    void hideAnswer(frmExam& exam) override { HideDragDropAns(); }
    void resetView(frmExam& exam, ViewReset why, bool showAnsTurnedOff) override;
    // A resize keeps the text, slots and options where they were laid out.
    void relayout(frmExam& exam) override;
    void examClosing(frmExam& exam) override { m_drag.cancel(); }

    // The steps of the display, the save and the buttons.
    void ShowDragDropQuestText(frmExam& exam);
    void LoadDragDropType(frmExam& exam);
    void ShowDragDropSelected(frmExam& exam);
    void SetDragDropScrollBar();
    void SaveDragDropType(frmExam& exam);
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

    // The laid-out tops of the lines and slots (twips), for scrolling.
    QVector<int>& mintTopsDtLine = m_text.lineTops;
    QVector<int>& mintTopsDtSlot = m_text.slotTops;
    int mintLineBreakCount = 0;
    int mintBlankCount = 0;
    int mintSlotsShown = 0;  // slots that have a row (the others stay hidden)

    DragDrop& dragger() { return m_drag; }

private:
    void placeNotes(frmExam& exam);
    void dropOn(QLabel* slot, QLabel* option);
    void setSlot(QLabel* slot, bool filled, const QString& text, unsigned colour);

    frmExam* m_exam = nullptr;
    DragDrop m_drag;
    // Where the options were laid out (twips).
    QVector<QRect> m_optionBoxes;
};
