#include "ui/Banner.h"

#include <QLabel>
#include <QPixmap>

#include "platform/AppPaths.h"

void showBanner(const QList<QLabel*>& boxes) {
    if (boxes.isEmpty()) return;
    const QPixmap banner(appFile(QStringLiteral("banner.png")));
    if (banner.isNull()) return;
    QRect whole;
    for (const QLabel* box : boxes) whole = whole.united(box->geometry());
    const QPixmap drawn = banner.scaled(whole.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (QLabel* box : boxes) {
        box->setPixmap(drawn.copy(box->geometry().translated(-whole.topLeft())));
        box->setScaledContents(true);  // a resized window stretches it with its box
    }
}
