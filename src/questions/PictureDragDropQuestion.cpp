/*
 * The exam window's side of a DT1 question. It shows the question and Simulator button, disables
 * Show Ans and Reset, builds a fresh simulator window on each opening, and unloads that window
 * when the exam closes.
 */
#include "questions/PictureDragDropQuestion.h"

#include <QFrame>
#include <QPushButton>

#include "exam/QuestionHost.h"
#include "questions/frmsimudragdrop.h"
#include "ui/Forms.h"

void PictureDragDropQuestion::show(QuestionHost& exam) {
    exam.questionFrame()->show();
    exam.simulatorButton()->show();
    exam.showAnsButton()->setEnabled(false);
    exam.resetButton()->setEnabled(false);
}

Form* PictureDragDropQuestion::simulatorWindow(QuestionHost& exam) {
    // Loaded afresh for every opening: nothing of an earlier one survives.
    forms::unload<frmsimudragdrop>();
    frmsimudragdrop* window = forms::get<frmsimudragdrop>();
    // The new window takes the exam's window-state digit.
    window->setWindowStateDigit(exam.windowStateDigit());
    return window;
}

void PictureDragDropQuestion::examClosing(QuestionHost&) { forms::unload<frmsimudragdrop>(); }
