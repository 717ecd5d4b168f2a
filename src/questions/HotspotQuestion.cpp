/*
 * Shows a hotspot question: the text in a TypeFrame, a picture stacked under it, and the exam
 * window's marker laid on the picture wherever the candidate presses. m_marker holds the marker's
 * place in twips on the picture. placeMarker sets it and shows the marker, HideHotspotAns clears
 * both, and marker() reports the place only while the marker is shown, which is what SaveHotspot
 * stores. show reads the question first, which sets m_qid, then the picture and any stored marker.
 */
#include "questions/HotspotQuestion.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include "exam/ExamLayout.h"
#include "exam/QuestionHeader.h"
#include "exam/QuestionHost.h"
#include "platform/Twips.h"
#include "questions/PictureArea.h"
#include "startup/ModuleState.h"

using namespace examlayout;

namespace {

// The picture box: every press on it, whatever the button, goes to `pressed`.
class PressablePicture : public PictureArea {
public:
    PressablePicture(QWidget* parent, const QString& name, std::function<void(QPoint)> pressed)
        : PictureArea(parent, name), m_pressed(std::move(pressed)) {}

protected:
    // The point is passed in screen coordinates, and Pichstype_MouseDown turns it into twips on
    // the picture; accepting the event keeps it from reaching the parent.
    void mousePressEvent(QMouseEvent* e) override {
        m_pressed(e->globalPosition().toPoint());
        e->accept();
    }

private:
    std::function<void(QPoint)> m_pressed;
};

}  // namespace

void HotspotQuestion::install(QuestionHost& exam) {
    m_frame.create(exam.client(), {QStringLiteral("FraHSType"), QStringLiteral("lblhsqus(0)"),
                                   QStringLiteral("VSchotspot"), QStringLiteral("lblhsnote"), 120, 2280, 11295, 4695,
                                   360, 360, 11040, 4455});
    Pichstype = new PressablePicture(m_frame.frame, QStringLiteral("Pichstype"),
                                     [this](QPoint p) { Pichstype_MouseDown(p); });
    Pichstype->setAccessibleName(QStringLiteral("Picture"));
    twips::place(Pichstype, 600, 720, 8085, 3885);

    // The marker lies on the picture; a press on it reaches the picture,
    // which leaves it where it is.
    Pichsicon = exam.hotspotMarker();
    // The marker starts at the picture's corner at its designed size and stays hidden until a
    // press, a stored marker or Show Ans places it.
    Pichstype->placeControl(Pichsicon, 0, 0, hotspot::kMarkerSize, hotspot::kMarkerSize);
    Pichsicon->setScaledContents(true);
    Pichsicon->hide();

    m_frame.bar->raise();
    m_frame.onScroll([this] { stack(); });
}

void HotspotQuestion::resetScreen(QuestionHost&) {
    m_frame.hide();
    HideHotspotAns();
}

void HotspotQuestion::show(QuestionHost& exam) {
    ShowHotspotQuestText(exam);
    ShowHotspotPicture(exam);
}

// Only the top changes: the picture keeps its left and sits right at the question label's bottom.
void HotspotQuestion::stack() { twips::move(Pichstype, twips::left(Pichstype), m_frame.questionBottom()); }

void HotspotQuestion::ShowHotspotQuestText(QuestionHost& exam) {
    m_qid = gintCurQId;
    const auto header = readQuestionHeader(m_qid);
    m_frame.showQuestion(header ? header->text : QString(), exam.mode() == ExamWindowMode::SavedView);
    stack();
    m_frame.show();
}

void HotspotQuestion::ShowHotspotPicture(QuestionHost& exam) {
    m_picture = hotspot::readPicture(m_qid);
    // A failed load puts the picture's error in the frame's note, but the question still goes on
    // and the picture is still sized and stacked.
    if (!Pichstype->loadPicture(m_picture ? m_picture->path : QString())) m_frame.showNote(Pichstype->errorText());
    sizePicture();
    stack();

    // An unanswered question places nothing, so the marker stays as resetScreen or the last clear
    // left it.
    if (const auto stored = hotspot::readMarker(m_qid)) placeMarker(*stored);

    const bool locked = exam.mode() == ExamWindowMode::SavedView;
    m_frame.frame->setEnabled(!locked);
    Pichstype->setEnabled(!locked);
    // The scroll range follows the picture's bottom.
    m_frame.fitScrollBar(bottom(Pichstype));
}

void HotspotQuestion::sizePicture() {
    // A picture row with a positive width and height sets the size in twips; otherwise the area
    // takes its picture's own size.
    if (m_picture && m_picture->width > 0 && m_picture->height > 0)
        twips::resize(Pichstype, m_picture->width, m_picture->height);
    else
        Pichstype->sizeToPicture();
}

void HotspotQuestion::relayout(QuestionHost&) {
    sizePicture();
    m_frame.relayout();
    // The marker is placed again at its stored twips place, because the resize has moved and
    // scaled the controls.
    if (m_marker) Pichstype->placeControl(Pichsicon, m_marker->left, m_marker->top, m_marker->width, m_marker->height);
}

void HotspotQuestion::placeMarker(const hotspot::Marker& m) {
    m_marker = m;
    Pichstype->placeControl(Pichsicon, m.left, m.top, m.width, m.height);
    Pichsicon->show();
    Pichsicon->raise();
}

std::optional<hotspot::Marker> HotspotQuestion::marker() const {
    // A marker hidden by other code counts as none and so is not saved.
    if (!m_marker || Pichsicon->isHidden()) return std::nullopt;
    return m_marker;
}

void HotspotQuestion::Pichstype_MouseDown(QPoint globalPos) {
    if (Pichstype->isUnder(Pichsicon, globalPos)) return;  // a click on the marker itself does nothing
    const QPoint at = Pichstype->twipsAt(globalPos);
    // A new press keeps any earlier marker's size and moves only its corner; the first press uses
    // the 360-twip designed size.
    hotspot::Marker m = m_marker.value_or(hotspot::Marker{});
    m.left = at.x();
    m.top = at.y();
    placeMarker(m);
}

void HotspotQuestion::SaveHotspot() {
    // Nothing is saved before a question has been shown.
    if (m_qid == 0) return;
    // A hidden marker passes none, which removes the stored row.
    hotspot::saveMarker(m_qid, marker());
}

void HotspotQuestion::ShowHotspotCorrectAns() {
    const auto corner = hotspot::targetCorner(m_qid);
    if (!corner) return;  // a question without a target has nothing to show
    // The marker keeps its size; only its top-left corner moves to the target's corner.
    hotspot::Marker m = m_marker.value_or(hotspot::Marker{});
    m.left = corner->left;
    m.top = corner->top;
    placeMarker(m);
}

void HotspotQuestion::HideHotspotAns() {
    m_marker.reset();
    Pichsicon->hide();
}

void HotspotQuestion::resetView(QuestionHost&, ViewReset, bool) { m_frame.bar->setValue(0); }
