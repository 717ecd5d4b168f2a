// The child windows opened from the exam window (exhibit, explanation,
// question list, simulator windows, feedback): each is shown modally while the
// clock keeps running; the window remembers which one is open so that the
// clock can show it the time and close it when the time is up.

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "exam/ExamChild.h"
#include "exam/frmExam.h"
#include "exam/frmExhibit.h"
#include "exam/frmFlashCard.h"
#include "exam/frmfeedback.h"
#include "grading/frmReview.h"
#include "platform/Twips.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

void frmExam::openChildModal(Form* child, ExamChildKind kind) {
    m_openChild = child;
    m_openChildKind = kind;
    if (!inReviewMode())
        if (auto* timed = dynamic_cast<ExamChild*>(child)) timed->setExamTimeText(m_clock.text());
    QPointer<frmExam> self(this);
    QPointer<Form> shown(child);
    forms::showModal(child, [self, shown, kind] {
        if (!self) return;
        if (self->m_openChild == shown) {
            self->m_openChild = nullptr;
            self->m_openChildKind = ExamChildKind::None;
        }
        if (kind != ExamChildKind::QuestionList) return;
        // Opening the list cleared the bookmark boxes; however it closed (a
        // jump, a walk, Close), they show the tables for the question on
        // screen again, unless the exam has ended.
        if (!self->m_ended) self->ShowBookmarkState();
        // A question list that hid itself after a walk was chosen is unloaded
        // once control is back with the exam window.
        QTimer::singleShot(0, self, [self] { self->Form_Activate(); });
    });
}

void frmExam::openNestedChild(Form* window, std::function<void()> onClosed) {
    m_nestedChildren.push_back(window);
    QPointer<frmExam> self(this);
    QPointer<Form> shown(window);
    forms::showModal(window, [self, shown, onClosed] {
        if (self) self->m_nestedChildren.removeAll(shown);
        if (onClosed) onClosed();
    });
}

QList<Form*> frmExam::nestedChildren() const {
    QList<Form*> out;
    for (const QPointer<Form>& w : m_nestedChildren)
        if (w) out << w.data();
    return out;
}

namespace {

// Closes a window at time-out through its own command, or unloads it.
void closeAtTimeOut(QPointer<Form> window) {
    if (!window) return;
    if (auto* timed = dynamic_cast<ExamChild*>(window.data())) timed->closeForTimeOut();
    // A window that does not close itself on time-out is unloaded by the program.
    if (window && forms::loaded().contains(window.data()) && window->isVisible()) forms::unload(window);
}

}  // namespace

void examchildren::showTracked(Form* window, std::function<void()> onClosed) {
    if (frmExam* exam = forms::ifLoaded<frmExam>())
        exam->openNestedChild(window, std::move(onClosed));
    else
        forms::showModal(window, std::move(onClosed));
}

void frmExam::closeOpenChild() {
    // The windows a child opened go first, the latest first.
    const QVector<QPointer<Form>> nested = m_nestedChildren;
    m_nestedChildren.clear();
    for (auto it = nested.rbegin(); it != nested.rend(); ++it) closeAtTimeOut(*it);
    QPointer<Form> child = m_openChild;
    // The flag goes first: the child's own command must not find it set.
    m_openChild = nullptr;
    m_openChildKind = ExamChildKind::None;
    closeAtTimeOut(child);
}

void frmExam::cmdexhibit_Click() { openChildModal(forms::get<frmExhibit>(), ExamChildKind::Exhibit); }

void frmExam::cmdFlash_Click() { openChildModal(forms::get<frmFlashCard>(), ExamChildKind::Explanation); }

void frmExam::cmdReview_Click() {
    ResetScrollBars();
    saveLeavingQuestion();
    FlagBookmarked();
    gblnRevUnans = false;
    gblnRevBookmark = false;
    gblnRevIncorrect = false;
    // The list is built afresh at every opening.
    if (frmReview* old = forms::ifLoaded<frmReview>()) forms::unload(old);
    openChildModal(forms::get<frmReview>(), ExamChildKind::QuestionList);
}

void frmExam::cmdSimulator_Click() {
    QuestionType* type = typeHandler(strQuestType);
    if (Form* window = type ? type->simulatorWindow(*this) : nullptr)
        openChildModal(window, ExamChildKind::Simulator);
}

void frmExam::lblsendfeedback_Click() { openChildModal(forms::get<frmfeedback>(), ExamChildKind::Feedback); }

namespace {
constexpr int kTooltipLeft = 8760;  // in the normal window state
constexpr int kTooltipGap = 60;     // between the tip and the button bar
}  // namespace

bool frmExam::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Enter) {
        if (watched == cmdReview)
            showReviewTooltip();
        else
            hideReviewTooltip();
    }
    return Form::eventFilter(watched, e);
}

void frmExam::showReviewTooltip() {
    frarevtooltip->setFrameShape(QFrame::NoFrame);
    // The tip takes the height its text needs at its width, and stands just
    // above the button bar: whole, and over no button.
    lblrevtooltip->resize(frarevtooltip->width(), lblrevtooltip->heightForWidth(frarevtooltip->width()));
    frarevtooltip->resize(frarevtooltip->width(), lblrevtooltip->height());
    frarevtooltip->show();
    lblrevtooltip->show();
    frarevtooltip->raise();
    if (isMinimized()) return;
    const int top = Frame1->y() - frarevtooltip->height() - twips::toPx(kTooltipGap);
    if (isMaximized())
        frarevtooltip->move(cmdReview->x() + Frame1->x(), top);
    else
        frarevtooltip->move(twips::toPx(kTooltipLeft), top);
}

void frmExam::hideReviewTooltip() {
    frarevtooltip->hide();
    lblrevtooltip->hide();
}
