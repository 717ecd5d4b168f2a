// The program's own pictures: the hotspot marker, the two icons of the
// question list and the banner of the login window.

#include "Pictures.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "Sketch.h"

bool drawMarker(const QString& path) {
    // The answer point of a hotspot question is the marker's top-left
    // corner, so the marker is an arrow whose tip sits there.
    Sketch s(24, 24);
    QPainter& p = s.painter();
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 18);
    arrow.lineTo(6, 13);
    arrow.lineTo(10, 22);
    arrow.lineTo(14, 20);
    arrow.lineTo(10, 11);
    arrow.lineTo(17, 11);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), 1.2));
    p.setBrush(QColor(0xe0, 0x20, 0x20));
    p.drawPath(arrow);
    return s.save(path, 95);
}

bool drawCorrectIcon(const QString& path) {
    Sketch s(16, 16);
    QPainter& p = s.painter();
    p.setPen(QPen(QColor(0x1e, 0x8c, 0x2e), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(3, 8.5);
    tick.lineTo(6.5, 12);
    tick.lineTo(13, 4);
    p.drawPath(tick);
    return s.save(path);
}

bool drawIncorrectIcon(const QString& path) {
    Sketch s(16, 16);
    QPainter& p = s.painter();
    p.setPen(QPen(QColor(0xc8, 0x1e, 0x1e), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    return s.save(path);
}

bool drawBanner(const QString& path) {
    // The shape of the banner boxes of the windows (11415 x 1095 twips), at
    // twice their pixels so that it stays sharp when a window is enlarged.
    constexpr int w = 1522, h = 146;
    Sketch s(w, h);
    QPainter& p = s.painter();
    QLinearGradient sky(0, 0, w, h);
    sky.setColorAt(0, QColor(0x12, 0x3a, 0x6b));
    sky.setColorAt(1, QColor(0x2f, 0x7a, 0xb8));
    p.fillRect(QRect(0, 0, w, h), sky);

    // A faint mesh of links and nodes on the right, clear of every edge.
    const QList<QPointF> nodes = {{1120, 34}, {1210, 92}, {1300, 40}, {1390, 100}, {1280, 118}, {1180, 120}};
    const QList<std::pair<int, int>> links = {{0, 1}, {1, 2}, {2, 3}, {1, 4}, {3, 4}, {4, 5}, {0, 2}};
    p.setPen(QPen(QColor(255, 255, 255, 90), 3));
    for (const auto& [a, b] : links) p.drawLine(nodes[a], nodes[b]);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    for (const QPointF& n : nodes) p.drawEllipse(n, 8, 8);

    s.text(QPointF(48, 14), QStringLiteral("Quorend"), 44, true, Qt::white);
    s.text(QPointF(52, 92), QStringLiteral("Practice tests for the Torvel network-engineering exam"), 18, false,
           QColor(0xdc, 0xea, 0xf8));
    return s.save(path);
}
