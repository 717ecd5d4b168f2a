#pragma once
// Questions answered in a window of their own ("SIM" in the simulation
// window, "DT1" in the picture drag-and-drop window): the exam window shows
// only the question text and the Simulator button; Show Ans and Reset are
// disabled, and for "SIM" also Flash Card. The answer is written by that
// window, never by the exam window.

#include "exam/QuestionType.h"

enum class SimulatorKind { Simulation, PictureDragDrop };

class SimulatorQuestion : public QuestionType {
public:
    // `openWindow` loads the type's window for the question on screen and
    // gives it the exam window's state; empty while that window does not exist.
    explicit SimulatorQuestion(SimulatorKind kind, std::function<Form*(frmExam&)> openWindow = {})
        : m_kind(kind), m_openWindow(std::move(openWindow)) {}

    bool usesQuestionLabel() const override { return true; }
    void show(frmExam& exam) override;
    Form* simulatorWindow(frmExam& exam) override { return m_openWindow ? m_openWindow(exam) : nullptr; }

private:
    SimulatorKind m_kind;
    std::function<Form*(frmExam&)> m_openWindow;
};
