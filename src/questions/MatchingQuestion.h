#pragma once
// Matching questions ("DT2") on the exam window: a question text, a column of
// items in the question's stored random order and a column of targets in the
// frame `Fradragtype2ques`. The candidate drags items onto targets (a drop
// replaces what the target held; one item may serve several targets); the
// save stores each row's placement and marks the question. The read-only
// modes colour the targets and add the correct pairs and the explanation.
//
// Rules live beside it: MatchingLayout (sizes, stacking, scroll bar) and
// MatchingRules (rows, what a save stores); marking by marking::judge.

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include "exam/QuestionType.h"
#include "questions/MatchingLayout.h"
#include "questions/MatchingRules.h"
#include "ui/ControlArray.h"

class DragDrop;
class QFrame;
class QLabel;
class QScrollBar;

class MatchingQuestion : public QuestionType {
public:
    MatchingQuestion();
    ~MatchingQuestion() override;

    void install(QuestionHost& exam) override;
    void resetScreen(QuestionHost& exam) override;
    void show(QuestionHost& exam) override { ShowDragType2Ques(exam); }
    void reviewOverlay(QuestionHost& exam) override { ShowDragType2Review(exam); }
    void save(QuestionHost& exam) override { SaveDragType2(exam); }
    void clear(QuestionHost& exam) override { cleardragtypects(exam); }
    void reset(QuestionHost& exam) override { ResetDragType2(exam); }
    void showAnswer(QuestionHost& exam) override { ShowDragType2CorrectAns(exam); }
    void hideAnswer(QuestionHost& exam) override { ResetDragType2(exam); }
    void fontChanged(QuestionHost& exam, int step) override;
    void relayout(QuestionHost& exam) override { ArrangeDragType2(exam); }
    void resetView(QuestionHost& exam, ViewReset why, bool showAnsTurnedOff) override;
    void examClosing(QuestionHost& exam) override;

    // Display.
    void ShowDragType2Ques(QuestionHost& exam);
    void MeasureDragType2Labels(QuestionHost& exam);
    void LoadDragType2Items(QuestionHost& exam);
    void LoadDragType2Targets(QuestionHost& exam);
    void SetDragType2ScrollBar();
    void ShowDragType2Selected(QuestionHost& exam);
    void ColourDragType2Targets();
    void DisableDragType2Labels();
    int CountDragType2Ques() const;
    int CountDragType2Ans() const;
    void SetDragType2Font(QuestionHost& exam);
    void cleardragtypects(QuestionHost& exam);

    // Answering.
    void SaveDragType2(QuestionHost& exam);
    bool IsDragType2Correct() const;
    void ResetDragType2(QuestionHost& exam);
    void ShowDragType2CorrectAns(QuestionHost& exam);

    // Read-only overlay, relayout and scrolling.
    void ShowDragType2Review(QuestionHost& exam);
    void ShowDragType2Expln(QuestionHost& exam);
    void ArrangeDragType2(QuestionHost& exam);
    void vscrdragtype2ques_Change();

    // Controls (children of the exam window's client area).
    QFrame* Fradragtype2ques = nullptr;
    QLabel* lbldragtype2ques = nullptr;  // "lbldragtype2ques(0)": the question text
    QVector<QLabel*> lbldragtypequsoption;   // items (0..9)
    QVector<QLabel*> lbldragtype2ansoption;  // targets (0..9)
    QScrollBar* vscrdragtype2ques = nullptr;
    QScrollBar* HScrdragtype2ques = nullptr;
    QLabel* lbldispinrevmode = nullptr;
    ControlArray<QLabel> lbldragtype2qusinrev;
    ControlArray<QLabel> lbldragtype2ansinrev;
    QLabel* lbldragtype2explninrev = nullptr;  // "lbldragtype2explninrev(0)"

    // State of the question on screen.
    matching::Measures measures;          // the six label measures
    QStringList mstrDt2OrigAnswers;       // each shown target's own text
    QString mstrDt2HeldCaption;           // the caption of the target last pressed
    int mintTopsDrag2 = 0;                // the question label's laid-out top
    QVector<int> itemSerial;              // AnsSrNo of the item each item label shows
    QVector<int> targetSerial;            // AnsSrNo of the row each target label belongs to
    QVector<int> targetPlaced;            // AnsSrNo of the item placed on each target (0: none)
    DragDrop* drag() const;

private:
    matching::Overlay overlay(const QuestionHost& exam) const;
    matching::FrameLayout layOut(matching::Spacing spacing) const;
    // Moves (and for a fresh layout sizes) every control to the layout.
    void place(const matching::FrameLayout& layout, matching::Spacing spacing);
    void applyBar(const matching::FrameLayout& layout);
    void colourFromPlacements();
    void dropOn(QLabel* target, QLabel* source);
    void hover(QLabel* target, QPoint at);
    void pressTarget(int index);
    void releaseTarget(int index);

    class Events;
    QPointer<Events> m_events;
    QPointer<DragDrop> m_drag;
    QLabel* m_measure = nullptr;  // sizes a text on one line, as a target shows it
    matching::Overlay m_overlay = matching::Overlay::None;
    QVector<matching::Row> m_rows;
    QPoint m_lastRelease;  // where the last drag ended (global)
    int m_qid = 0;
};
