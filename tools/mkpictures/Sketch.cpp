/*
 * Draws network diagrams, text, console listings, answer-box outlines and tables onto an in-memory
 * RGB32 image through one QPainter that the constructor begins and save() ends, so all drawing has
 * to come before save(). Each drawing method saves the painter state, sets its own pen, brush or
 * font, draws from fixed pixel offsets around its centre or rectangle, and restores the state, so
 * no setting carries over to the next call. Device icons then call caption, which places the name
 * just below the icon's lowest drawn pixel through centredText.
 */
#include "Sketch.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QSaveFile>

namespace {
// Device icons share these: kDeviceBlue fills their bodies (the router's lower part and the
// multilayer switch take it darker) and kDeviceEdge outlines them.
const QColor kDeviceBlue(0x1f, 0x5f, 0x9f);
const QColor kDeviceEdge(0x10, 0x35, 0x5c);
const QColor kLinkColour(0x33, 0x33, 0x33);

// Every text method gets its font here; if the named family is not installed Qt falls back to
// another one, and the line metrics used for placement follow whichever font is chosen.
QFont sansFont(int pointSize, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

// Four small arrows around the centre, the usual mark of a router or a switch.
void arrows(QPainter& p, QPointF c, qreal reach, bool crossing) {
    p.save();
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        // The inner save and restore undo this arm's translate and rotate, so each arm turns from
        // the unrotated frame instead of piling up turns.
        p.save();
        p.translate(c);
        // Without crossing the arms point right, down, left and up; with it they sit on the
        // diagonals at 45, 135, 225 and 315 degrees.
        p.rotate(90.0 * i + (crossing ? 45.0 : 0.0));
        // Each arm runs from a quarter of reach out to reach, with two barbs 4 pixels back from
        // the tip; reach 13 gives a shaft from 3.25 to 13 pixels.
        p.drawLine(QPointF(reach * 0.25, 0), QPointF(reach, 0));
        p.drawLine(QPointF(reach, 0), QPointF(reach - 4, -3));
        p.drawLine(QPointF(reach, 0), QPointF(reach - 4, 3));
        p.restore();
    }
    p.restore();
}
}  // namespace

// The image is filled before the painter begins on it, and the painter stays active until save()
// or the destructor ends it.
Sketch::Sketch(int width, int height, QColor background)
    : m_image(width, height, QImage::Format_RGB32) {
    m_image.fill(background);
    m_painter.begin(&m_image);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
}

Sketch::~Sketch() {
    // save() may already have ended the painter, so it is ended here only if still active.
    if (m_painter.isActive()) m_painter.end();
}

void Sketch::caption(QPointF c, qreal below, const QString& name) {
    if (name.isEmpty()) return;
    // Centred under the icon, its first line just below it.
    QFont f = sansFont(9, true);
    const qreal lines = name.count(QLatin1Char('\n')) + 1;
    const qreal height = QFontMetricsF(f).lineSpacing() * lines;
    // centredText centres the whole block on the y it is given, so adding half the block's height
    // puts its top at c.y + below + 2; with one line of spacing 14 and below 22, the centre is c.y
    // + 31 and the top c.y + 24.
    centredText(QPointF(c.x(), c.y() + below + 2 + height / 2), name, 9, true);
}

void Sketch::router(QPointF c, const QString& name) {
    QPainter& p = m_painter;
    p.save();
    // Only body's left edge and width are used: the router is a cylinder 48 pixels wide whose side
    // spans c.y - 4 to c.y + 14.
    const QRectF body(c.x() - 24, c.y() - 12, 48, 26);
    p.setPen(QPen(kDeviceEdge, 1.5));
    p.setBrush(kDeviceBlue.darker(115));
    p.drawRect(QRectF(body.left(), c.y() - 4, body.width(), 18));
    p.drawEllipse(QRectF(body.left(), c.y() + 6, body.width(), 14));
    p.setBrush(kDeviceBlue);
    // The top ellipse is drawn last so it covers the upper edge of the side rectangle; drawing it
    // first would leave that edge across the lid.
    p.drawEllipse(QRectF(body.left(), c.y() - 14, body.width(), 20));
    p.restore();
    // The arrows are drawn after the restore, on top of the lid, centred on the top ellipse at c.y
    // - 4.
    arrows(p, QPointF(c.x(), c.y() - 4), 13, true);
    caption(c, 22, name);
}

void Sketch::lanSwitch(QPointF c, const QString& name) {
    QPainter& p = m_painter;
    p.save();
    p.setPen(QPen(kDeviceEdge, 1.5));
    p.setBrush(kDeviceBlue);
    p.drawRoundedRect(QRectF(c.x() - 30, c.y() - 14, 60, 28), 4, 4);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // Row -1 draws at c.y - 6 with its tip at c.x - 18 pointing left; row +1 draws at c.y + 6
    // pointing right, and each barb steps 5 pixels back toward the centre.
    for (int row = -1; row <= 1; row += 2) {
        const qreal y = c.y() + row * 6;
        const qreal dir = row;
        p.drawLine(QPointF(c.x() - 18, y), QPointF(c.x() + 18, y));
        const qreal tip = c.x() + dir * 18;
        p.drawLine(QPointF(tip, y), QPointF(tip - dir * 5, y - 3));
        p.drawLine(QPointF(tip, y), QPointF(tip - dir * 5, y + 3));
    }
    p.restore();
    // The box ends at c.y + 14, so the caption starts 2 pixels further down.
    caption(c, 16, name);
}

void Sketch::multilayerSwitch(QPointF c, const QString& name) {
    QPainter& p = m_painter;
    p.save();
    p.setPen(QPen(kDeviceEdge, 1.5));
    p.setBrush(kDeviceBlue.darker(120));
    p.drawRect(QRectF(c.x() - 24, c.y() - 18, 48, 36));
    p.restore();
    // Reach 14 keeps the upright arrows inside the box's 24-pixel half-width.
    arrows(p, c, 14, false);
    caption(c, 18, name);
}

void Sketch::host(QPointF c, const QString& name) {
    QPainter& p = m_painter;
    p.save();
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.setBrush(QColor(0xd8, 0xd8, 0xd8));
    p.drawRoundedRect(QRectF(c.x() - 18, c.y() - 16, 36, 26), 2, 2);
    p.setBrush(QColor(0x9c, 0xc8, 0xf0));
    p.drawRect(QRectF(c.x() - 14, c.y() - 12, 28, 18));
    p.setBrush(QColor(0xb0, 0xb0, 0xb0));
    // Stand neck from c.y + 10 to c.y + 14, then a foot down to c.y + 17, which is where the
    // caption distance below comes from.
    p.drawRect(QRectF(c.x() - 4, c.y() + 10, 8, 4));
    p.drawRect(QRectF(c.x() - 12, c.y() + 14, 24, 3));
    p.restore();
    caption(c, 17, name);
}

void Sketch::laptop(QPointF c, const QString& name) {
    QPainter& p = m_painter;
    p.save();
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.setBrush(QColor(0xd8, 0xd8, 0xd8));
    p.drawRoundedRect(QRectF(c.x() - 16, c.y() - 16, 32, 22), 2, 2);
    p.setBrush(QColor(0x9c, 0xc8, 0xf0));
    p.drawRect(QRectF(c.x() - 13, c.y() - 13, 26, 16));
    QPainterPath base;
    // The base is a trapezoid from c.y + 6 to c.y + 13, widening from 16 to 21 pixels each side of
    // centre under the lid.
    base.moveTo(c.x() - 16, c.y() + 6);
    base.lineTo(c.x() + 16, c.y() + 6);
    base.lineTo(c.x() + 21, c.y() + 13);
    base.lineTo(c.x() - 21, c.y() + 13);
    base.closeSubpath();
    p.setBrush(QColor(0xb8, 0xb8, 0xb8));
    p.drawPath(base);
    p.restore();
    caption(c, 15, name);
}

void Sketch::server(QPointF c, const QString& name) {
    QPainter& p = m_painter;
    p.save();
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.setBrush(QColor(0xc8, 0xc8, 0xc8));
    p.drawRoundedRect(QRectF(c.x() - 14, c.y() - 22, 28, 44), 2, 2);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    for (int i = 0; i < 4; ++i) {
        // Four slot lines at c.y - 15, - 8, - 1 and + 6, above the green light at c.y + 15.
        const qreal y = c.y() - 15 + i * 7;
        p.drawLine(QPointF(c.x() - 9, y), QPointF(c.x() + 9, y));
    }
    p.setBrush(QColor(0x3c, 0xb0, 0x4a));
    p.drawEllipse(QPointF(c.x() + 7, c.y() + 15), 2.5, 2.5);
    p.restore();
    caption(c, 22, name);
}

void Sketch::cloud(QPointF c, const QString& name, qreal width, qreal height) {
    QPainter& p = m_painter;
    QPainterPath path;
    const qreal w = width / 2, h = height / 2;
    // Four overlapping ellipses scaled by the half sizes; with the default 120 by 60, w is 60 and
    // h is 30, so this left lobe is centred at c.x - 27, c.y + 4.5 with radii 33 by 21.
    path.addEllipse(QPointF(c.x() - w * 0.45, c.y() + h * 0.15), w * 0.55, h * 0.7);
    path.addEllipse(QPointF(c.x() + w * 0.45, c.y() + h * 0.15), w * 0.55, h * 0.7);
    path.addEllipse(QPointF(c.x() - w * 0.1, c.y() - h * 0.3), w * 0.5, h * 0.7);
    path.addEllipse(QPointF(c.x() + w * 0.3, c.y() - h * 0.2), w * 0.4, h * 0.6);
    path.setFillRule(Qt::WindingFill);
    // Simplifying under the winding rule merges the lobes into one outline, so the pen traces only
    // the outer edge, not the arcs where the ellipses overlap.
    path = path.simplified();
    p.save();
    p.setPen(QPen(QColor(0x6a, 0x7d, 0x90), 1.5));
    p.setBrush(QColor(0xe6, 0xee, 0xf6));
    p.drawPath(path);
    p.restore();
    // Unlike the devices, the cloud's name sits inside it, centred on c.
    centredText(c, name, 9, true);
}

void Sketch::link(QPointF a, QPointF b) {
    m_painter.save();
    m_painter.setPen(QPen(kLinkColour, 2));
    m_painter.drawLine(a, b);
    m_painter.restore();
}

void Sketch::trunk(QPointF a, QPointF b) {
    m_painter.save();
    m_painter.setPen(QPen(QColor(0x8a, 0x4b, 0x0f), 4));
    m_painter.drawLine(a, b);
    m_painter.restore();
}

void Sketch::serialLink(QPointF a, QPointF b) {
    // A straight line with a sharp step in its middle.
    const QPointF mid = (a + b) / 2;
    const QPointF d = b - a;
    const qreal len = std::hypot(d.x(), d.y());
    // Ends less than a pixel apart would make len near zero and the division below meaningless, so
    // nothing is drawn.
    if (len < 1) return;
    const QPointF u = d / len;             // along the link
    const QPointF n(-u.y(), u.x());        // across it
    QPainterPath path(a);
    // From a=(0,0) to b=(100,0), u is (1,0) and n is (0,1), so the path passes (42,0), (50,8),
    // (50,-8), (58,0) and ends at (100,0).
    path.lineTo(mid - u * 8 + n * 0);
    path.lineTo(mid + n * 8);
    path.lineTo(mid - n * 8);
    path.lineTo(mid + u * 8);
    path.lineTo(b);
    m_painter.save();
    m_painter.setPen(QPen(QColor(0xb0, 0x20, 0x20), 2));
    // The path is open, and a brush would fill the triangles closed between the step and the line.
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(path);
    m_painter.restore();
}

void Sketch::area(const QRectF& r, const QString& label, QColor tint) {
    m_painter.save();
    QColor fill = tint;
    // An alpha of 40 out of 255 leaves a light wash, so anything drawn beneath the area still
    // shows through.
    fill.setAlpha(40);
    m_painter.setBrush(fill);
    m_painter.setPen(QPen(tint.darker(130), 1.5, Qt::DashLine));
    m_painter.drawRoundedRect(r, 18, 18);
    m_painter.restore();
    text(QPointF(r.left() + 10, r.top() + 4), label, 9, true, tint.darker(160));
}

void Sketch::text(QPointF topLeft, const QString& s, int pointSize, bool bold, QColor colour) {
    m_painter.save();
    m_painter.setFont(sansFont(pointSize, bold));
    m_painter.setPen(colour);
    const QFontMetricsF fm(m_painter.font());
    // drawText at a point places its baseline there, so adding the ascent puts the top of the
    // first line at topLeft.y; each line after the first goes one line spacing lower.
    qreal y = topLeft.y() + fm.ascent();
    for (const QString& line : s.split(QLatin1Char('\n'))) {
        m_painter.drawText(QPointF(topLeft.x(), y), line);
        y += fm.lineSpacing();
    }
    m_painter.restore();
}

void Sketch::centredText(QPointF c, const QString& s, int pointSize, bool bold, QColor colour) {
    m_painter.save();
    m_painter.setFont(sansFont(pointSize, bold));
    m_painter.setPen(colour);
    const QFontMetricsF fm(m_painter.font());
    const QStringList lines = s.split(QLatin1Char('\n'));
    // The block's top is c.y less half of all lines' spacing; with two lines of spacing 14, ascent
    // 11 and c.y 100, the top is 86 and the baselines are 97 and 111.
    qreal y = c.y() - fm.lineSpacing() * lines.size() / 2 + fm.ascent();
    for (const QString& line : lines) {
        // Each line is centred on c.x by its own width, not by the widest line.
        m_painter.drawText(QPointF(c.x() - fm.horizontalAdvance(line) / 2, y), line);
        y += fm.lineSpacing();
    }
    m_painter.restore();
}

void Sketch::console(const QRectF& r, const QStringList& lines, int pointSize) {
    m_painter.save();
    m_painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    m_painter.setBrush(QColor(0xfb, 0xfb, 0xf4));
    m_painter.drawRect(r);
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setPointSize(pointSize);
    m_painter.setFont(mono);
    m_painter.setPen(QColor(0x10, 0x10, 0x10));
    const QFontMetricsF fm(mono);
    // Text starts 6 pixels below the frame's top and 8 right of its left edge; each list entry is
    // one row, with no splitting on line breaks.
    qreal y = r.top() + 6 + fm.ascent();
    for (const QString& line : lines) {
        m_painter.drawText(QPointF(r.left() + 8, y), line);
        y += fm.lineSpacing();
    }
    m_painter.restore();
}

void Sketch::slot(const QRectF& r) {
    m_painter.save();
    m_painter.setPen(QPen(QColor(0x70, 0x70, 0x70), 1, Qt::DashLine));
    m_painter.setBrush(QColor(0xff, 0xff, 0xff));
    // The dashed outline is drawn 2 pixels outside r on every side and filled white.
    m_painter.drawRect(r.adjusted(-2, -2, 2, 2));
    m_painter.restore();
}

void Sketch::table(QPointF topLeft, const QList<int>& widths, int rowHeight,
                   const QList<QStringList>& rows) {
    m_painter.save();
    qreal y = topLeft.y();
    for (int r = 0; r < rows.size(); ++r) {
        qreal x = topLeft.x();
        // Columns follow widths, not the row's length: a short row leaves its last cells empty and
        // entries beyond the last width are not drawn.
        for (int c = 0; c < widths.size(); ++c) {
            const QRectF cell(x, y, widths[c], rowHeight);
            m_painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
            // Row 0 is the header: tinted blue with bold text; the other rows are white.
            m_painter.setBrush(r == 0 ? QColor(0xdc, 0xe6, 0xf2) : QColor(Qt::white));
            m_painter.drawRect(cell);
            const QString s = c < rows[r].size() ? rows[r][c] : QString();
            if (!s.isEmpty()) {
                m_painter.setFont(sansFont(10, r == 0));
                m_painter.setPen(QColor(0x20, 0x20, 0x20));
                // Text is inset 8 pixels from the cell's left and 4 from its right, centred
                // vertically.
                m_painter.drawText(cell.adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, s);
            }
            x += widths[c];
        }
        y += rowHeight;
    }
    m_painter.restore();
}

bool Sketch::save(const QString& path, int quality) {
    // The painter has to end before the image is written, so every drawing call belongs before
    // this one.
    if (m_painter.isActive()) m_painter.end();
    // A failed mkpath is not checked here; opening the file below then fails and false is
    // returned.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written under another name and moved into place, so that a failed run
    // never leaves a half-written picture behind.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    // The format comes from the suffix, so banner.png is written as png and Imageicon.jpg as jpg;
    // quality -1 leaves the format's default.
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    if (!m_image.save(&out, format.constData(), quality)) {
        // Cancelling drops the temporary file, so the target keeps whatever it held before.
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
