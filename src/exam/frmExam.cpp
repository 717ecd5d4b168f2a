// The exam window's life cycle: the load of each of its three modes, resizing,
// activation, and the end of the exam, handed over to the grade window through
// examEnded.

#include "exam/frmExam.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QCheckBox>
#include <QTimer>

#include "exam/Bookmarks.h"
#include "exam/NewExam.h"
#include "grading/StoredAnswers.h"
#include "grading/frmReview.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/SimCtl.h"
#include "platform/Text.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"
#include "ui/ResizeForm.h"

namespace {

// Resizes every control of the window in proportion to the window; the
// question on screen is laid out again by its type after this call.
void resizeControlsInProportion(Form& window) { Modresizeform::ResizeForm(&window); }

}  // namespace

void frmExam::Form_Load() {
    m_loaded = true;
    m_mode = gblnViewSaved ? ExamWindowMode::SavedView
             : gblnGradeReview ? ExamWindowMode::GradeReview
                               : ExamWindowMode::NewExam;

    if (gstrWinState == QLatin1String("2")) resizeControlsInProportion(*this);
    UserControlSim1->AppPath(appPath());
    UserControlSim1->InitSim();

    cmdPrev->setEnabled(false);
    cmdReview->setEnabled(true);
    BookMark->hide();
    const auto config =
        gconDb().OpenRecordset(QStringLiteral("SELECT Previous, Review FROM AdminConfig WHERE [Index] = 1"));
    if (!config.Eof()) {
        const QVariant previous = config.Fields(QStringLiteral("Previous"));
        const QVariant review = config.Fields(QStringLiteral("Review"));
        // Previous not permitted: the button stays disabled for the whole exam.
        if (!previous.isNull() && previous.toInt() == 0 && m_mode == ExamWindowMode::NewExam)
            m_previousPermitted = false;
        if (!review.isNull() && review.toInt() == 0) cmdReview->setEnabled(false);
    }
    hideReviewTooltip();
    setPlainText(lblexamname, gstrExamName);
    lblexamname->adjustSize();

    switch (m_mode) {
    case ExamWindowMode::SavedView:
        gintTotQues = gconDb().Scalar(QStringLiteral("SELECT count(QId) FROM QuestIds")).toInt();
        showFirstQuestion();
        SetReviewMode();
        return;
    case ExamWindowMode::GradeReview:
        SetReviewMode();  // the grade window starts the walk itself
        return;
    case ExamWindowMode::NewExam:
        loadNewExam();
        return;
    }
}

void frmExam::loadNewExam() {
    answers::resetAnswerState();
    DeleteSimufile();
    showFirstQuestion();
    emptyConsoleSessionFile();

    if (!m_clock.start(gintMaxTime)) {
        tmrExamTime->stop();
        m_noTime = true;
        examMsgBox(QStringLiteral("TIME UP"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Exam Time"));
        emit examNotStarted();
        forms::unload(this);
        return;
    }
    showTime(m_clock.text());
    tmrExamTime->start();

    if (gblnCertMode) {
        cmdShowAns->hide();
        chkBookMark->hide();
        cmdPauseTim->hide();
        cmdFlash->hide();
        BookMark->show();
    }
    gblnRevUnans = false;
    gblnRevBookmark = false;
    gblnRevIncorrect = false;
}

void frmExam::showFirstQuestion() {
    std::optional<ExamPosition> first = firstPosition(WalkFilter::All);
    if (first && !canDisplay(first->qid)) {
        noticeSkipped(first->qid);
        first = displayableNeighbour(WalkFilter::All, first->index, true);
    }
    if (!first) return;  // an empty exam: the window loads without a question
    mintCurQuesInd = first->index;
    DispQuestNOpts(first->qid);
}

void frmExam::setVisible(bool visible) {
    if (visible && m_noTime) return;
    Form::setVisible(visible);
}

bool frmExam::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return Form::event(e);
}

void frmExam::Form_Activate() {
    // A question list that hid itself after a review walk was chosen is done.
    if (frmReview* list = forms::ifLoaded<frmReview>(); list && !list->isVisible()) forms::unload(list);
}

void frmExam::Form_Resize() {
    if (!m_loaded) return;
    resizeControlsInProportion(*this);
    lblQId->adjustSize();
    lblslno->adjustSize();
    lblexamname->adjustSize();
    frarevtooltip->setFrameShape(QFrame::NoFrame);
    frarevtooltip->raise();
    relayoutQuestionLabel();
    if (QuestionType* type = typeHandler(strQuestType)) type->relayout(*this);

    // Keep the last state that was not minimised.
    gstrWinState = windowStateDigit();
    if (gstrWinState == QLatin1String("1"))
        gstrWinState = mstrLastWinState;
    else
        mstrLastWinState = gstrWinState;
}

void frmExam::cmdEndExam_Click() { forms::unload(this); }

void frmExam::DeleteSimufile() { deleteSimulatorResultFiles(); }

bool frmExam::Form_QueryUnload(UnloadMode mode) {
    if (m_ended || m_noTime) return false;

    if (inReviewMode()) {  // read-only: closes at once, the grade window stays
        m_ended = true;
        ClearReviewFlags();
        emit reviewClosed();
        forEachType([this](QuestionType& t) { t.examClosing(*this); });
        return false;
    }

    if (!m_timeUp) {
        m_confirmingEnd = true;
        const MsgResult answer = examMsgBox(QStringLiteral("Do you want to end the exam"), MsgButtons::YesNo,
                                            MsgIcon::None, QStringLiteral("End Exam"));
        m_confirmingEnd = false;
        if (!m_timeUp) {
            if (answer != MsgResult::Yes) return true;  // the exam goes on
        } else {
            // The time ran out while the question was open: it ends the exam, whatever the answer.
            m_timeUpPending = false;
            examMsgBox(QStringLiteral("Sorry! You have exceeded the given time. The exam will end now"),
                       MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Exam Time..."));
            closeOpenChild();
            // The question list closes through its End Exam, which has ended the exam by now.
            if (m_ended) return false;
        }
    }
    endExam(m_timeUp ? ExamCloseReason::Clock
                     : mode == UnloadMode::User ? ExamCloseReason::Candidate
                                                : ExamCloseReason::Command);
    return false;
}

void frmExam::endExam(ExamCloseReason reason) {
    m_ended = true;
    tmrExamTime->stop();
    // A save that fails is told; the exam still ends and is graded.
    saveLeavingQuestion();
    clearExamBookmarks();
    ClearReviewFlags();

    if (reason != ExamCloseReason::Candidate) forms::unload<frmReview>();
    forEachType([this](QuestionType& t) { t.examClosing(*this); });
    // Every answer is written by now: the grade window loads, grades and shows.
    emit examEnded(reason);
}

void frmExam::Form_Unload() {
    m_ended = true;
    tmrExamTime->stop();
}
