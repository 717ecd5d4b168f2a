#pragma once
// A small drawing kit for the pictures delivered with the program: network
// diagrams (routers, switches, hosts, clouds and the links between them),
// console listings, and the empty boxes that drop slots and answer boxes of
// the picture questions are laid over. Coordinates are pixels; the question
// bank gives positions on these pictures in twips (15 twips a pixel).

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class Sketch {
public:
    Sketch(int width, int height, QColor background = Qt::white);
    ~Sketch();
    Sketch(const Sketch&) = delete;
    Sketch& operator=(const Sketch&) = delete;

    QPainter& painter() { return m_painter; }
    QImage& image() { return m_image; }

    // Devices, centred on `c`, with their name under them.
    void router(QPointF c, const QString& name);
    void multilayerSwitch(QPointF c, const QString& name);
    void lanSwitch(QPointF c, const QString& name);
    void host(QPointF c, const QString& name);
    void laptop(QPointF c, const QString& name);
    void server(QPointF c, const QString& name);
    void cloud(QPointF c, const QString& name, qreal width = 120, qreal height = 60);

    // Links: drawn before the devices so that the icons cover their ends.
    void link(QPointF a, QPointF b);
    void serialLink(QPointF a, QPointF b);  // with the lightning step of a WAN link
    void trunk(QPointF a, QPointF b);       // a thicker line

    // A dashed outline of an area (OSPF area, broadcast domain) with a caption.
    void area(const QRectF& r, const QString& caption, QColor tint);

    // Text: left-aligned at `topLeft`, or centred on `c`.
    void text(QPointF topLeft, const QString& s, int pointSize = 9, bool bold = false,
              QColor colour = QColor(0x20, 0x20, 0x20));
    void centredText(QPointF c, const QString& s, int pointSize = 9, bool bold = false,
                     QColor colour = QColor(0x20, 0x20, 0x20));

    // A console listing in a framed box of fixed-pitch text.
    void console(const QRectF& r, const QStringList& lines, int pointSize = 8);

    // The outline of a slot or answer box that the program lays a control over.
    void slot(const QRectF& r);

    // A table of cells; empty cells stay white. Column widths in pixels.
    void table(QPointF topLeft, const QList<int>& widths, int rowHeight,
               const QList<QStringList>& rows);

    // Writes the picture; the format follows the file's extension. False on failure.
    bool save(const QString& path, int quality = -1);

private:
    void caption(QPointF c, qreal below, const QString& name);

    QImage m_image;
    QPainter m_painter;
};
