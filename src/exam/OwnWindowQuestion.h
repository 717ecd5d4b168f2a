#pragma once
// The questions answered in a window of their own: picture drag-and-drop
// ("DT1", answered in frmsimudragdrop) and router simulation ("SIM",
// answered in frmsimultor). On the exam window they show the question text
// and the Simulator button, which opens the type's answer window for the
// question; Show Ans and Reset are disabled there, and for a simulation
// Flash Card too. The answer is written by the answer window, never by the
// exam window.

#include "exam/AnswerWindow.h"
#include "exam/QuestionType.h"
#include "ui/Forms.h"

// What the handler does the same for every answer window.
class OwnWindowQuestionBase : public QuestionType {
public:
    explicit OwnWindowQuestionBase(ExamFlashCard flashCard) : m_flashCard(flashCard) {}

    bool usesQuestionLabel() const override { return true; }
    void show(QuestionHost& exam) override;

protected:
    // Gives the freshly loaded `window` the exam window's state (normal or
    // maximised) and returns it.
    static Form* handOver(Form* window, QuestionHost& exam);

private:
    ExamFlashCard m_flashCard;
};

// The handler of the type answered in `Window`.
template <class Window>
class OwnWindowQuestion final : public OwnWindowQuestionBase {
public:
    OwnWindowQuestion() : OwnWindowQuestionBase(Window::kExamFlashCard) {}

    Form* simulatorWindow(QuestionHost& exam) override {
        // Loaded afresh for every opening: nothing of an earlier one survives.
        forms::unload<Window>();
        return handOver(forms::get<Window>(), exam);
    }
    void examClosing(QuestionHost&) override { forms::unload<Window>(); }
};
