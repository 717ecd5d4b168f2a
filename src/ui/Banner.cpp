#include "ui/Banner.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include "platform/AppPaths.h"
#include "platform/PictureFile.h"

void showBanner(const QList<QLabel*>& boxes) {
    if (boxes.isEmpty()) return;
    QRect whole;
    for (const QLabel* box : boxes) whole = whole.united(box->geometry());
    // Read already scaled to the boxes: the reader averages each row into
    // the picture as drawn as it decodes, so the picture is never held at
    // its full size (a pixmap read from a file would also stay in the pixmap
    // cache so).
    const QPixmap drawn = QPixmap::fromImage(readPicture(appFile(QStringLiteral("banner.png")), whole.size()));
    if (drawn.isNull()) return;
    for (QLabel* box : boxes) {
        box->setPixmap(drawn.copy(box->geometry().translated(-whole.topLeft())));
        box->setScaledContents(true);  // a resized window stretches it with its box
    }
}

namespace {

// Watches the first box for its first paint, then queues the banner and goes.
class BannerAfterPaint : public QObject {
public:
    explicit BannerAfterPaint(const QList<QLabel*>& boxes) : QObject(boxes.first()) {
        for (QLabel* box : boxes) m_boxes << box;
        boxes.first()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_queued) {
            m_queued = true;
            watched->removeEventFilter(this);
            // A timer, not a queued call: what the paint itself queued (the
            // rest of the window's first appearance) goes first.
            QTimer::singleShot(0, this, [this] {
                QList<QLabel*> boxes;
                for (const QPointer<QLabel>& box : m_boxes)
                    if (box) boxes << box.data();
                showBanner(boxes);
                deleteLater();
            });
        }
        return false;
    }

private:
    QList<QPointer<QLabel>> m_boxes;
    bool m_queued = false;
};

}  // namespace

void showBannerOncePainted(const QList<QLabel*>& boxes) {
    if (boxes.isEmpty()) return;
    new BannerAfterPaint(boxes);
}
