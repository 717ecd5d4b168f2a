#pragma once
// Router-simulation questions ("SIM") on the exam window: the question text
// and the Simulator button, which opens the simulation window for the
// question; Show Ans, Reset and Flash Card are disabled. The answer is
// written by the simulation window, never by the exam window.

#include "exam/QuestionType.h"

class SimulationQuestion : public QuestionType {
public:
    bool usesQuestionLabel() const override { return true; }
    void show(QuestionHost& exam) override;
    Form* simulatorWindow(QuestionHost& exam) override;
    void examClosing(QuestionHost& exam) override;
};
