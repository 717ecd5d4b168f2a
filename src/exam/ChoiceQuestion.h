#pragma once
// Single-answer ("S") and multiple-answer ("M") questions on the exam
// window: a column of option buttons or check boxes in the single-question
// frame, each followed by its answer text, in the exam's option order; in the
// read-only modes the explanation stands under them.
//
// The handler owns the layout of that column: stacking under the question
// label, the text size, the relayout after a resize, the read-only
// explanation and the frame's scroll bar.

#include "exam/ChoiceAnswers.h"
#include "exam/QuestionType.h"

class QAbstractButton;

class ChoiceQuestion : public QuestionType {
public:
    explicit ChoiceQuestion(ChoiceKind kind) : m_kind(kind) {}

    bool usesQuestionLabel() const override { return true; }
    void show(frmExam& exam) override;
    void reviewOverlay(frmExam& exam) override;
    void save(frmExam& exam) override;
    void clear(frmExam& exam) override;
    void reset(frmExam& exam) override { clearChoice(exam); }
    void showAnswer(frmExam& exam) override;
    void hideAnswer(frmExam& exam) override { clearChoice(exam); }
    void fontChanged(frmExam& exam, int step) override { changeMCFont(exam, step); }
    void relayout(frmExam& exam) override { ArrangeMCQues(exam); }
    void questionScrolled(frmExam& exam) override;

    // Answer element `position` of the question on screen: its check box
    // when it has one ("M"), else its option button ("S").
    static QAbstractButton* answerBox(const frmExam& exam, int position);

    // The layout of the column (the names of the window's own procedures).
    static void ShowMcExplanation(frmExam& exam);
    static void SetQuestionScrollBar(frmExam& exam);
    static void StackMCOptions(frmExam& exam);
    static void ArrangeMCQues(frmExam& exam);
    // Every control of the question one point larger or smaller.
    static void changeMCFont(frmExam& exam, int step);
    // A click on an answer text chooses its option (or ticks its box).
    static void lblAnswers_Click(frmExam& exam, int index);

private:
    QAbstractButton* box(frmExam& exam, int position) const;
    QAbstractButton* loadBox(frmExam& exam, int position) const;
    // Reset and Show Ans off: the single choice (the first chosen option) or
    // every ticked box is cleared, on screen only.
    void clearChoice(frmExam& exam) const;
    // Chooses and colours green the correct answers (the first one for "S");
    // returns the positions marked.
    QList<int> markCorrect(frmExam& exam) const;

    ChoiceKind m_kind;
};
