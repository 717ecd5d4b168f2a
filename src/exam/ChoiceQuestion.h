#pragma once
// Single-answer ("S") and multiple-answer ("M") questions on the exam
// window: a column of option buttons or check boxes in the single-question
// frame, each followed by its answer text, in the exam's option order; in the
// read-only modes the explanation stands under them.
//
// The handler owns the layout of that column: stacking under the question
// label, the text size, the relayout after a resize, the read-only
// explanation and the frame's scroll bar.

#include "exam/ChoiceRules.h"
#include "exam/QuestionType.h"

class ClickLabel;
class QAbstractButton;
template <class Text>
class OptionColumn;

class ChoiceQuestion : public QuestionType {
public:
    explicit ChoiceQuestion(ChoiceKind kind) : m_kind(kind) {}

    bool usesQuestionLabel() const override { return true; }
    void show(QuestionHost& exam) override;
    void reviewOverlay(QuestionHost& exam) override;
    void save(QuestionHost& exam) override;
    void clear(QuestionHost& exam) override;
    void reset(QuestionHost& exam) override { clearChoice(exam); }
    void showAnswer(QuestionHost& exam) override;
    void hideAnswer(QuestionHost& exam) override { clearChoice(exam); }
    void fontChanged(QuestionHost& exam, int step) override { changeMCFont(exam, step); }
    void relayout(QuestionHost& exam) override { ArrangeMCQues(exam); }
    void questionScrolled(QuestionHost& exam) override;

    // Answer element `position` of the question on screen: its check box
    // when it has one ("M"), else its option button ("S").
    static QAbstractButton* answerBox(QuestionHost& exam, int position);

    // The layout of the column (the names of the window's own procedures).
    static void ShowMcExplanation(QuestionHost& exam);
    static void SetQuestionScrollBar(QuestionHost& exam);
    static void StackMCOptions(QuestionHost& exam);
    static void ArrangeMCQues(QuestionHost& exam);
    // Every control of the question one point larger or smaller.
    static void changeMCFont(QuestionHost& exam, int step);
    // A click on an answer text chooses its option (or ticks its box).
    static void lblAnswers_Click(QuestionHost& exam, int index);

private:
    // The window's option column (optAnswer, chkAnswer, lblAnswers).
    static OptionColumn<ClickLabel> column(QuestionHost& exam);
    QAbstractButton* box(QuestionHost& exam, int position) const;
    // Reset and Show Ans off: the single choice (the first chosen option) or
    // every ticked box is cleared, on screen only.
    void clearChoice(QuestionHost& exam) const;
    // Chooses and colours green the correct answers (the first one for "S");
    // returns the positions marked.
    QList<int> markCorrect(QuestionHost& exam) const;

    ChoiceKind m_kind;
};
