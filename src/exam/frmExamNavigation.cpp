// Next and Previous, the three review walks, and the two read-only modes.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <exception>

#include "exam/frmExam.h"
#include "platform/Text.h"
#include "startup/ModuleState.h"

// Moves between questions and runs the review walks over bookmarked, unanswered and incorrect
// questions. A step saves the bookmark and answer of the question being left and asks
// displayableNeighbour for the next position under the active WalkFilter, reporting and passing
// over each question that cannot be shown. It then clears the old type's controls and displays the
// target; at either end it disables that direction's button and shows the current question again.
// startWalk sets mintRevCount from walkSize and mintRevPos to the first shown position.
// showCounter displays mintRevPos of mintRevCount during a walk or grade review, and
// mintCurQuesInd of gintTotQues otherwise.
void frmExam::cmdnext_Click() { GoNextQues(); }
void frmExam::cmdPrev_Click() { GoPrevQues(); }
void frmExam::GoNextQues() { step(true); }
void frmExam::GoPrevQues() { step(false); }

bool frmExam::saveLeavingQuestion() {
    try {
        SaveBookmarkState();
        SaveAnswerByType(strQuestType);  // not in the read-only modes
        return true;
    } catch (const std::exception& e) {
        examMsgBox(QStringLiteral("The answer to question %1 could not be saved.\n\n%2")
                       .arg(gintCurQId)
                       .arg(QString::fromUtf8(e.what())),
                   MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
}

void frmExam::enablePrevious() {
    if (m_previousPermitted) cmdPrev->setEnabled(true);
}

std::optional<ExamPosition> frmExam::displayableNeighbour(WalkFilter filter, int fromIndex, bool forward,
                                                          int* skipped) {
    // Starts past fromIndex and carries on from each undisplayable neighbour's own index, so the
    // result is the first displayable position, or empty at the end of the walk; skipped may be
    // null.
    std::optional<ExamPosition> next = neighbourPosition(filter, fromIndex, forward);
    while (next && !canDisplay(next->qid)) {
        noticeSkipped(next->qid);
        if (skipped) ++*skipped;
        next = neighbourPosition(filter, next->index, forward);
    }
    return next;
}

void frmExam::step(bool forward) {
    ResetViewState();
    // Moving one way re-enables the button for the other way, which an earlier end of the walk may
    // have disabled.
    if (forward)
        enablePrevious();
    else
        cmdnext->setEnabled(true);
    saveLeavingQuestion();  // a failure is told, and the step goes on
    FlagBookmarked();

    int skipped = 0;
    const std::optional<ExamPosition> target =
        displayableNeighbour(activeWalkFilter(forward), mintCurQuesInd, forward, &skipped);
    if (target) {
        // Cleared with the old strQuestType, before DispQuestNOpts replaces it.
        ClearQuesControls(strQuestType);
        mintCurQuesInd = target->index;
        // Skipped questions count as passed: stepping forward from 4 over two skipped gives 4 + 1
        // * (1 + 2) = 7, so mintRevPos stays a count of walk positions.
        mintRevPos += (forward ? 1 : -1) * (1 + skipped);
        DispQuestNOpts(target->qid);
        ShowBookmarkState();
        return;
    }

    // The end of the walk: the question on screen is shown again.
    (forward ? cmdnext : cmdPrev)->setEnabled(false);
    examMsgBox(
        forward ? QStringLiteral("You are at the last question") : QStringLiteral("You are at the first question"),
        MsgButtons::Ok, MsgIcon::Information);
    // m_shownQId is kept before clearing; 0 means the last display failed, and then nothing is
    // shown again.
    const int again = m_shownQId;
    ClearQuesControls(strQuestType);
    if (again != 0) DispQuestNOpts(again);
    ShowBookmarkState();
}

void frmExam::rev_bookmarkques() {
    startWalk(WalkFilter::Bookmarked, QStringLiteral("Bookmarked questions are not available"), gblnRevBookmark, true);
}

void frmExam::rev_unansques() {
    startWalk(WalkFilter::Unanswered, QStringLiteral("Unanswered questions are not available"), gblnRevUnans, true);
}

void frmExam::rev_incorrectques() {
    const QString empty = QStringLiteral("Incorrect questions are not available");
    // In the grade review the window has just loaded: there is nothing on screen to clear.
    if (gblnRevIncorrect)
        startWalk(WalkFilter::Incorrect, empty, gblnRevIncorrect, true);
    else
        startWalk(WalkFilter::Incorrect, empty, gblnGradeReview, false);
}

void frmExam::startWalk(WalkFilter filter, const QString& emptyMessage, bool& flag, bool clearScreen) {
    mintRevCount = walkSize(filter);
    mintRevPos = 0;
    int skipped = 0;
    std::optional<ExamPosition> first = firstPosition(filter);
    // The first position is tested here because displayableNeighbour only looks beyond the index
    // it is given.
    if (first && !canDisplay(first->qid)) {
        noticeSkipped(first->qid);
        ++skipped;
        first = displayableNeighbour(filter, first->index, true, &skipped);
    }
    if (!first) {
        examMsgBox(emptyMessage, MsgButtons::Ok, MsgIcon::None);
        // The flag passed in is cleared, ending the walk that found nothing to show.
        flag = false;
        return;
    }
    mintCurQuesInd = first->index;
    // Two undisplayable questions before the first shown one give 1 + 2 = 3.
    mintRevPos = 1 + skipped;
    if (clearScreen) ClearQuesControls(strQuestType);
    DispQuestNOpts(first->qid);
}

void frmExam::ClearReviewFlags() {
    gblnRevUnans = false;
    gblnRevIncorrect = false;
    gblnRevBookmark = false;
    mintRevCount = 0;
    mintRevPos = 0;
    gblnGradeReview = false;
}

void frmExam::SetReviewMode() {
    cmdReview->setEnabled(false);
    cmdShowAns->setEnabled(false);
    lblTime->hide();
    cmdPauseTim->hide();
    chkBookMark->hide();
    BookMark->hide();
    cmdEndExam->setText(QStringLiteral("&Close"));
    tmrExamTime->stop();
    cmdreset->hide();
    cmdFlash->hide();
}

void frmExam::ShowCorrectAnsInReview() {
    if (QuestionType* type = typeHandler(strQuestType)) type->reviewOverlay(*this);
}

void frmExam::showCounter() {
    const bool walking = gblnRevIncorrect || gblnRevUnans || gblnRevBookmark || m_mode == ExamWindowMode::GradeReview;
    const QString text = walking ? QStringLiteral("%1 of %2").arg(mintRevPos).arg(mintRevCount)
                                 : QStringLiteral("%1 of %2").arg(mintCurQuesInd).arg(gintTotQues);
    setPlainText(lblslno, text);
    lblslno->adjustSize();
}
