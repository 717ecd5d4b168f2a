#include "ui/PictureLabel.h"

#include <QPainter>
#include <QStyle>

void PictureLabel::paintEvent(QPaintEvent* event) {
    const QPixmap picture = pixmap();
    if (isEnabled() || picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // As a label draws it enabled: scaled smoothly to the label when it
    // scales its contents, else at its own size where the alignment puts it.
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    QPixmap shown = picture;
    if (hasScaledContents()) {
        const qreal ratio = devicePixelRatio();
        shown = picture.scaled(area.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        shown.setDevicePixelRatio(ratio);
    }
    style()->drawItemPixmap(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), shown);
}
