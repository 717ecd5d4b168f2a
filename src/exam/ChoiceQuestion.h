#pragma once
// Single-answer ("S") and multiple-answer ("M") questions on the exam
// window: a column of option buttons or check boxes in the single-question
// frame, each followed by its answer text, in the exam's option order.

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
    void fontChanged(frmExam& exam, int step) override;
    void relayout(frmExam& exam) override;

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
