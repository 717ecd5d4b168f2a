// The display of one question and every operation on the question on screen,
// each dispatched to the handler of its type code.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "exam/ClickLabel.h"
#include "exam/ExamLayout.h"
#include "exam/OptionColumn.h"
#include "exam/QuestionHeader.h"
#include "exam/frmExam.h"
#include "grading/MarkingRules.h"
#include "platform/Text.h"
#include "startup/ModuleState.h"

using namespace examlayout;

// Shows one question and sends every operation on it to the QuestionType handler that m_types
// holds for the question's type code. DispQuestNOpts clears the screen, and ShowQuesHeader reads
// the header. Only when a handler exists does it record the type and id and load the question
// label; otherwise the user is told the question is skipped and m_shownQId becomes 0. Saving,
// clearing, showing or hiding the answer, resetting and the review overlay each look the handler
// up again by strQuestType and skip the handler's part for an unknown code. Screen-wide resets
// reach every handler through forEachType.
QuestionType* frmExam::typeHandler(const QString& code) const {
    const auto it = m_types.find(code);
    return it == m_types.end() ? nullptr : it->second.get();
}

void frmExam::forEachType(const std::function<void(QuestionType&)>& fn) {
    for (auto& entry : m_types) fn(*entry.second);
}

void frmExam::MarkAttempted() { marking::markAttempted(gintCurQId); }

namespace {

// Why the bank cannot show a question, or empty when it can.
QString displayProblem(int qid, const std::optional<QuestionHeader>& header, bool known) {
    if (!header) return QStringLiteral("Question %1 is missing from the question bank.").arg(qid);
    if (header->type.isEmpty()) return QStringLiteral("Question %1 has no question type.").arg(qid);
    if (!known) return QStringLiteral("Question %1 has a question type this program does not know (%2).")
                    .arg(qid)
                    .arg(header->type);
    return {};
}

}  // namespace

bool frmExam::canDisplay(int qid) const {
    const auto header = readQuestionHeader(qid);
    // True only when the header reads and m_types holds a handler for its type code;
    // ShowQuesHeader and noticeSkipped apply the same test.
    return header && typeHandler(header->type);
}

void frmExam::noticeSkipped(int qid) {
    const auto header = readQuestionHeader(qid);
    const QString problem = displayProblem(qid, header, header && typeHandler(header->type));
    examMsgBox(problem + QStringLiteral(" It is skipped."), MsgButtons::Ok, MsgIcon::Information,
               QStringLiteral("Question"));
}

bool frmExam::DispQuestNOpts(int intCurQId) {
    ResetExamScreen();
    LoadUserFont();
    // ShowQuesHeader has already told the user, and m_shownQId 0 records that no question is on
    // screen; SaveAnswerByType and the end of a walk check it.
    if (!ShowQuesHeader(intCurQId)) {
        m_shownQId = 0;
        return false;
    }
    m_shownQId = intCurQId;
    // Not null here, because ShowQuesHeader sets strQuestType only to a code it found a handler
    // for.
    typeHandler(strQuestType)->show(*this);
    if (inReviewMode()) ShowCorrectAnsInReview();
    HideTemplateCtls();
    setPlainText(lblQId, QString::number(gintCurQId));
    lblQId->adjustSize();
    showCounter();
    ShowBookmarkState();
    return true;
}

void frmExam::ResetExamScreen() {
    cmdSimulator->hide();
    cmdDND->setEnabled(false);
    cmdDND->hide();
    fraQuestion->hide();
    vsbQuestion->hide();
    vsbQuestion->setRange(0, 0);
    lblexplninrev->hide();
    // Whatever a caller left of the last question goes now: the lists start at element 1 again.
    unloadQuestionLabels();
    unloadAnswerControls();

    for (QLabel* l : {lblred, lblgreen, lblcorans, lblincorans}) l->setVisible(inReviewMode());
    strQuestType = QStringLiteral("UA");
    intAnsLbls = 0;
    intQuestLbls = 0;
    // Element 0 of each list is a base entry, so entry n belongs to label n: mintTopsQues starts
    // with the template label's top, and ShowQuesHeader appends the top of label 1.
    mintTopsQues = {twips::top(lblQuest[0])};
    mintTopsExpln = {0};
    mintAnsIndex = {0};
    cmdShowAns->setEnabled(!inReviewMode());
    cmdreset->setEnabled(!inReviewMode());
    // Every registered handler resets its own controls, not only the handler of the question being
    // left.
    forEachType([this](QuestionType& t) { t.resetScreen(*this); });
}

bool frmExam::ShowQuesHeader(int qid) {
    const auto header = readQuestionHeader(qid);
    QuestionType* type = header ? typeHandler(header->type) : nullptr;
    if (!type) {
        noticeSkipped(qid);
        return false;
    }
    strQuestType = header->type;
    gintCurQId = qid;

    if (type->usesQuestionLabel()) {
        fraQuestion->show();
        ++intQuestLbls;
        QLabel* text = lblQuest.load(intQuestLbls, [](QLabel* l) {
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
        });
        text->setEnabled(!inReviewMode());
        // The width is fraQuestion's less 1860 twips, converted to pixels; the height is kept
        // until fitHeight grows it to the wrapped text.
        text->resize(twips::toPx(twips::width(fraQuestion) - 1860), text->height());
        setPlainText(text, bankLines(header->text));
        setPoints(text, mintFontSize);
        fitHeight(text);
        text->show();
        mintTopsQues.push_back(twips::top(text));
    }

    cmdExhibit->setVisible(!bankValueAbsent(header->exhibitPath));
    // Flash Card is offered only in a new exam while gblnCertMode is off, and is hidden again when
    // the bank has no explanation for the question.
    if (m_mode == ExamWindowMode::NewExam && !gblnCertMode) {
        cmdFlash->show();
        cmdFlash->setEnabled(true);
        if (bankValueAbsent(header->explanation)) cmdFlash->hide();
    }
    return true;
}

// The resize module scales the question label by the label it recorded under
// that name when the window was first recorded in the run, most often that of
// another question, whose text took another height: the label on screen is
// laid out for its own text again.
void frmExam::relayoutQuestionLabel() {
    QLabel* text = lblQuest[intQuestLbls];
    if (intQuestLbls < 1 || !text || isMinimized()) return;
    twips::place(text, twips::left(lblQuest[0]), twips::top(lblQuest[0]), twips::width(fraQuestion) - 1860,
                 twips::height(text));
    fitHeight(text);
}

void frmExam::HideTemplateCtls() {
    lblQuest[0]->hide();
    lblAnswers[0]->hide();
    chkAnswer[0]->hide();
    optAnswer[0]->hide();
}

void frmExam::SaveAnswerByType(const QString& code) {
    // m_shownQId 0 means the last display failed, so there is no answer on screen to store.
    if (inReviewMode() || m_shownQId == 0) return;  // nothing is saved in the read-only modes
    if (QuestionType* type = typeHandler(code)) type->save(*this);
}

void frmExam::ClearQuesControls(const QString& code) {
    unloadQuestionLabels();
    if (QuestionType* type = typeHandler(code)) type->clear(*this);
}

void frmExam::unloadQuestionLabels() { lblQuest.unloadAll(); }

void frmExam::unloadAnswerControls() { OptionColumn<ClickLabel>(optAnswer, chkAnswer, lblAnswers).unload(); }

void frmExam::setShowAnsOn(bool on) {
    m_showAnsOn = on;
    setBackColor(cmdShowAns, on ? 0xFFFFFF : 0x8000000F);
}

void frmExam::ShowAnsOffByColour() {
    if (m_showAnsOn) setShowAnsOn(false);
}

void frmExam::cmdShowAns_Click() {
    QuestionType* type = typeHandler(strQuestType);
    // The flag and colour change before the handler check, so an unknown type still flips the
    // button.
    setShowAnsOn(!m_showAnsOn);
    if (!type) return;
    if (m_showAnsOn)
        type->showAnswer(*this);
    else
        type->hideAnswer(*this);
}

void frmExam::cmdreset_Click() {
    ShowAnsOffByColour();
    if (examMsgBox(QStringLiteral("Do you want to reset the answers"), MsgButtons::YesNo, MsgIcon::None,
                   QStringLiteral("Reset")) != MsgResult::Yes)
        return;
    // Checked after the box closes, so time running out while it is open cancels the reset.
    if (m_timeUp) return;
    if (QuestionType* type = typeHandler(strQuestType)) type->reset(*this);
}

void frmExam::ResetViewState() {
    vsbQuestion->setValue(0);
    const bool turnedOff = m_showAnsOn;
    if (turnedOff) setShowAnsOn(false);
    forEachType([this, turnedOff](QuestionType& t) { t.resetView(*this, ViewReset::Step, turnedOff); });
}

void frmExam::ResetScrollBars() {
    vsbQuestion->setValue(0);
    // Unlike ResetViewState, this also re-enables Next, and Previous where permitted, and resets
    // the handlers with ViewReset::OpenList instead of Step.
    cmdnext->setEnabled(true);
    enablePrevious();
    const bool turnedOff = m_showAnsOn;
    if (turnedOff) setShowAnsOn(false);
    forEachType([this, turnedOff](QuestionType& t) { t.resetView(*this, ViewReset::OpenList, turnedOff); });
}
