#include "questions/PictureDragDropQuestion.h"

#include <QFrame>
#include <QPushButton>

#include "exam/frmExam.h"
#include "questions/frmsimudragdrop.h"
#include "ui/Forms.h"

void PictureDragDropQuestion::show(frmExam& exam) {
    exam.fraQuestion->show();
    exam.cmdSimulator->show();
    exam.cmdShowAns->setEnabled(false);
    exam.cmdreset->setEnabled(false);
}

Form* PictureDragDropQuestion::simulatorWindow(frmExam& exam) {
    // Loaded afresh for every opening: nothing of an earlier one survives.
    forms::unload<frmsimudragdrop>();
    frmsimudragdrop* window = forms::get<frmsimudragdrop>();
    window->setWindowStateDigit(exam.windowStateDigit());
    return window;
}

void PictureDragDropQuestion::examClosing(frmExam&) { forms::unload<frmsimudragdrop>(); }
