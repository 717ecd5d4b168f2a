/*
 * Shows a router-simulation question on the exam window and supplies its simulation window. The
 * window is unloaded and created afresh for each opening, carrying the exam window's state digit,
 * and it is unloaded again when the exam closes.
 */
#include "simulation/SimulationQuestion.h"

#include <QFrame>
#include <QPushButton>

#include "exam/QuestionHost.h"
#include "simulation/frmsimultor.h"
#include "ui/Forms.h"

void SimulationQuestion::show(QuestionHost& exam) {
    exam.questionFrame()->show();
    exam.simulatorButton()->show();
    exam.showAnsButton()->setEnabled(false);
    exam.resetButton()->setEnabled(false);
    exam.flashButton()->setEnabled(false);
}

Form* SimulationQuestion::simulatorWindow(QuestionHost& exam) {
    // Loaded afresh for every opening: nothing of an earlier one survives.
    forms::unload<frmsimultor>();
    frmsimultor* window = forms::get<frmsimultor>();
    window->setWindowStateDigit(exam.windowStateDigit());
    return window;
}

void SimulationQuestion::examClosing(QuestionHost&) { forms::unload<frmsimultor>(); }
