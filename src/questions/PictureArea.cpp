/*
 * Loads a question-bank picture into m_picture and shows it as the label's pixmap. It lays
 * controls over the picture and answers hit tests against them. The size accessors and placements
 * work in twips through the twips helpers, while the box itself is sized in pixels. A load always
 * begins by clearing, so a failed load leaves no picture and only the new error text. Hit tests
 * map the screen point at call time and walk up the parent chain, so they follow scrolling and
 * ignore clipped parts.
 */
#include "questions/PictureArea.h"

#include <QFileInfo>

#include "platform/BankFile.h"
#include "platform/PictureFile.h"
#include "platform/Twips.h"
#include "platform/ShellWord.h"

PictureArea::PictureArea(QWidget* parent, const QString& name) : PictureLabel(parent) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    setBackColor(this, 0xFFFFFF);
}

bool PictureArea::loadPicture(const QString& bankName) {
    // Clearing first means every early return below leaves the box empty, with m_error set by that
    // return alone.
    clearPicture();
    const QString name = bankName.trimmed();
    // "NA" is treated like an empty name: both mean the bank gives no picture.
    if (name.isEmpty() || name == QLatin1String("NA")) {
        m_error = QStringLiteral("This question names no picture.");
        return false;
    }
    const QString path = programBankFile(name);
    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("The picture %1 of this question was not found.").arg(quoted(name));
        return false;
    }
    QString why;
    const QImage image = readPicture(path, {}, &why);
    if (image.isNull()) {
        m_error = QStringLiteral("The picture %1 of this question could not be read: %2").arg(quoted(name), why);
        return false;
    }
    // The pixmap is kept in m_picture as well, because pictureWidth, pictureHeight and
    // sizeToPicture read it rather than the label's own pixmap.
    m_picture = QPixmap::fromImage(image);
    setPixmap(m_picture);
    return true;
}

void PictureArea::clearPicture() {
    m_picture = QPixmap();
    m_error.clear();
    QLabel::clear();
}

int PictureArea::pictureWidth() const { return twips::fromPx(m_picture.width()); }
int PictureArea::pictureHeight() const { return twips::fromPx(m_picture.height()); }

void PictureArea::sizeToPicture() {
    // The resize is in pixels, matching the pixmap. Without a picture the box keeps whatever size
    // it had.
    if (hasPicture()) resize(m_picture.size());
}

void PictureArea::placeControl(QWidget* control, int left, int top, int width, int height) {
    // Reparenting only when needed leaves an existing child in place. As a child, the control
    // scrolls with the box.
    if (control->parentWidget() != this) control->setParent(this);
    twips::place(control, left, top, width, height);
}

QPoint PictureArea::twipsAt(QPoint globalPos) const {
    const QPoint p = mapFromGlobal(globalPos);
    return {twips::fromPx(p.x()), twips::fromPx(p.y())};
}

bool PictureArea::showsPoint(QPoint globalPos) const {
    // The walk checks this box and each ancestor up to and including its window. For example, a
    // point inside the box but outside a scrolling viewport that cuts it off fails at the
    // viewport.
    for (const QWidget* w = this; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (!w->rect().contains(w->mapFromGlobal(globalPos))) return false;
    return true;
}

bool PictureArea::isUnder(const QWidget* control, QPoint globalPos) const {
    // A null, hidden, or foreign control, one whose parent is not this box, is never under the
    // point.
    if (!control || control->parentWidget() != this || control->isHidden()) return false;
    // The control's geometry is in its parent's coordinates, that is this box's, so the point is
    // mapped into this box before the test.
    return control->geometry().contains(mapFromGlobal(globalPos)) && showsPoint(globalPos);
}

namespace picturelayout {

// This returns `end` itself, not `end - frame`. For example, end 9000 in a frame of 6000 gives
// 9000, while end 5000 gives 0.
int scrollMax(int end, int frame) { return end > frame ? end : 0; }

}  // namespace picturelayout
