/*
 * Hooks every exam window as it is created. Its end opens the grade window in the saved window
 * state, its closed review passes that state on, and an exam that never started brings back the
 * login window.
 */
#include "startup/WindowWiring.h"

#include "accounts/frmLogin.h"
#include "exam/frmExam.h"
#include "grading/frmGrade.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

void wireWindows() {
    // The static flag keeps a second call from adding another creation hook, which would connect
    // each signal twice.
    static bool wired = false;
    if (wired) return;
    wired = true;

    forms::onCreate<frmExam>([](frmExam* exam) {
        QObject::connect(exam, &frmExam::examEnded, exam, [] {
            // Loading the grade window grades the exam.
            frmGrade* grade = forms::get<frmGrade>();
            grade->setWindowStateDigit(gstrWinState);
            forms::showModeless(grade);
        });
        QObject::connect(exam, &frmExam::reviewClosed, exam, [] {
            // Only a grade window that is already loaded takes the state; none is created here.
            if (frmGrade* grade = forms::ifLoaded<frmGrade>()) grade->setWindowStateDigit(gstrWinState);
        });
        QObject::connect(exam, &frmExam::examNotStarted, exam,
                         [] { forms::showModeless(forms::get<frmLogin>()); });
    });
}
