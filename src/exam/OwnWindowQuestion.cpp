/*
 * Puts an own-window question on the exam window: question frame and Simulator button shown, Show
 * Ans and Reset disabled.
 */
#include "exam/OwnWindowQuestion.h"

#include <QFrame>
#include <QPushButton>

#include "exam/QuestionHost.h"

void OwnWindowQuestionBase::show(QuestionHost& exam) {
    exam.questionFrame()->show();
    exam.simulatorButton()->show();
    exam.showAnsButton()->setEnabled(false);
    exam.resetButton()->setEnabled(false);
    // Flash Card is disabled only when the window type declares Disabled; otherwise its state is
    // left untouched.
    if (m_flashCard == ExamFlashCard::Disabled) exam.flashButton()->setEnabled(false);
}

Form* OwnWindowQuestionBase::handOver(Form* window, QuestionHost& exam) {
    window->setWindowStateDigit(exam.windowStateDigit());
    return window;
}
