#include "exam/OwnWindowQuestion.h"

#include <QFrame>
#include <QPushButton>

#include "exam/frmExam.h"

void OwnWindowQuestionBase::show(frmExam& exam) {
    exam.fraQuestion->show();
    exam.cmdSimulator->show();
    exam.cmdShowAns->setEnabled(false);
    exam.cmdreset->setEnabled(false);
    if (m_flashCard == ExamFlashCard::Disabled) exam.cmdFlash->setEnabled(false);
}

Form* OwnWindowQuestionBase::handOver(Form* window, const frmExam& exam) {
    window->setWindowStateDigit(exam.windowStateDigit());
    return window;
}
