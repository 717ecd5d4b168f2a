// The exam clock: one tick a second shows the time left on the window and on
// the child window in front of it; when the time is used up the child window
// is closed through its own command and the exam ends without a question,
// exactly once.

#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "exam/ExamChild.h"
#include "exam/frmExam.h"
#include "platform/NestedWait.h"
#include "platform/Text.h"
#include "ui/Forms.h"

bool frmExam::clockRunning() const { return tmrExamTime->isActive(); }

void frmExam::tmrExamTime_Timer() {
    if (!tmrExamTime->isActive() || m_ended || m_timeUp) return;  // ticks count only while the clock runs
    if (!m_clock.tick()) {
        examTimeUp();
        return;
    }
    showTime(m_clock.text());
}

void frmExam::showTime(const QString& text) {
    setPlainText(lblTime, text);
    if (auto* child = dynamic_cast<ExamChild*>(m_openChild.data())) child->setExamTimeText(text);
}

void frmExam::cmdPauseTim_Click() {
    if (tmrExamTime->isActive()) {
        tmrExamTime->stop();
        cmdPauseTim->setText(QStringLiteral("&Restart Timer"));
    } else {
        tmrExamTime->start();
        cmdPauseTim->setText(QStringLiteral("P&ause Timer"));
    }
}

void frmExam::examTimeUp() {
    tmrExamTime->stop();
    m_timeUp = true;
    // A question on screen is answered with its No or Cancel, whichever
    // window asked it; a web post in progress is given up.
    dismissOpenMessageBox();
    nestedwait::abortAll();
    // The end-of-exam question was open: its closing finishes the end itself.
    if (m_confirmingEnd) return;
    // Another wait was running (a box of this window or of a child, a post):
    // the end follows once it has returned, so that no window goes away
    // while one of its handlers still waits.
    if (insideNestedLoop()) {
        m_timeUpPending = true;
        QTimer::singleShot(0, this, &frmExam::finishTimeUp);
        return;
    }
    finishTimeUp();
}

void frmExam::finishTimeUp() {
    if (m_ended || m_finishingTimeUp) return;
    if (insideNestedLoop()) {
        QTimer::singleShot(50, this, &frmExam::finishTimeUp);
        return;
    }
    m_finishingTimeUp = true;
    m_timeUpPending = false;
    examMsgBox(QStringLiteral("Sorry! You have exceeded the given time. The exam will end now"), MsgButtons::Ok,
               MsgIcon::Information, QStringLiteral("Exam Time..."));
    closeOpenChild();
    forms::unload(this);  // its closing ends the exam without the question
}

MsgResult frmExam::examMsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    ++m_boxDepth;
    const MsgResult answer = MsgBox(text, buttons, icon, title);
    --m_boxDepth;
    if (m_timeUpPending && m_boxDepth == 0) QTimer::singleShot(0, this, &frmExam::finishTimeUp);
    return answer;
}

bool frmExam::insideNestedLoop() const {
    // The program's own event loop is level 1; a message box waiting for an
    // answer runs a loop of its own above it.
    return m_boxDepth > 0 || nestedwait::depth() > 0 || QThread::currentThread()->loopLevel() > 1;
}
