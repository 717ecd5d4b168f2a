// Pictures of the picture drag-and-drop questions of QIds 290 and up.

#include "Pictures.h"
#include "Sketch.h"

bool drawPduLayersPicture(const QString& path) {
    // Drop slots (pixels): 330,31 110x22; 330,86; 330,141; 330,196 (one a
    // layer, top to bottom). Picture 560x250.
    Sketch s(560, 250);
    const char* layers[] = {"4  Transport", "3  Network", "2  Data link", "1  Physical"};
    const QColor tints[] = {QColor(0xdd, 0xe8, 0xf8), QColor(0xdd, 0xf0, 0xdd), QColor(0xf8, 0xf0, 0xd8),
                            QColor(0xf4, 0xdd, 0xdd)};
    for (int i = 0; i < 4; ++i) {
        const QRectF band(20, 20 + 55 * i, 520, 45);
        s.painter().fillRect(band, tints[i]);
        s.painter().drawRect(band);
        s.text(QPointF(36, 33 + 55 * i), layers[i], 10, true);
        s.text(QPointF(200, 35 + 55 * i), "data unit:", 9);
        s.slot(QRectF(330, 31 + 55 * i, 110, 22));
    }
    return s.save(path);
}

bool drawTallCampusPicture(const QString& path) {
    // Drop slots (pixels): core 205,105 110x22; distribution 75,285 and
    // 335,285; access 75,475 and 335,475. Picture 520x660, taller than the
    // picture window.
    Sketch s(520, 660);
    const QPointF core(260, 60), d1(130, 240), d2(390, 240), a1(130, 430), a2(390, 430), h1(130, 600),
        h2(390, 600);
    s.trunk(core, d1);
    s.trunk(core, d2);
    s.trunk(d1, d2);
    s.link(d1, a1);
    s.link(d1, a2);
    s.link(d2, a1);
    s.link(d2, a2);
    s.link(a1, h1);
    s.link(a2, h2);
    s.multilayerSwitch(core, "CSW1");
    s.multilayerSwitch(d1, "DSW1");
    s.multilayerSwitch(d2, "DSW2");
    s.lanSwitch(a1, "ASW1");
    s.lanSwitch(a2, "ASW2");
    s.host(h1, "PC1");
    s.host(h2, "PC2");
    for (const QRectF& r : {QRectF(205, 105, 110, 22), QRectF(75, 285, 110, 22), QRectF(335, 285, 110, 22),
                            QRectF(75, 475, 110, 22), QRectF(335, 475, 110, 22)})
        s.slot(r);
    return s.save(path);
}
