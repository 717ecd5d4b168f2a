#include "simulation/SimulationQuestion.h"

#include <QFrame>
#include <QPushButton>

#include "exam/frmExam.h"
#include "simulation/frmsimultor.h"
#include "ui/Forms.h"

void SimulationQuestion::show(frmExam& exam) {
    exam.fraQuestion->show();
    exam.cmdSimulator->show();
    exam.cmdShowAns->setEnabled(false);
    exam.cmdreset->setEnabled(false);
    exam.cmdFlash->setEnabled(false);
}

Form* SimulationQuestion::simulatorWindow(frmExam& exam) {
    // Loaded afresh for every opening: nothing of an earlier one survives.
    forms::unload<frmsimultor>();
    frmsimultor* window = forms::get<frmsimultor>();
    window->setWindowStateDigit(exam.windowStateDigit());
    return window;
}

void SimulationQuestion::examClosing(frmExam&) { forms::unload<frmsimultor>(); }
