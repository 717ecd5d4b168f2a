/*
 * Turns the program's twip positions and sizes, and its &HBBGGRR colours, into Qt pixel geometry
 * and palettes. Twips become pixels through toPx, which rounds to the nearest pixel, and are read
 * back through fromPx, so a value read back is always a multiple of 15. A colour with the high bit
 * set is taken from the application palette; any other colour is read as its blue, green and red
 * bytes.
 */
#include "platform/Twips.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace twips {

void place(QWidget* w, int l, int t, int wd, int h) { w->setGeometry(rect(l, t, wd, h)); }
void move(QWidget* w, int l, int t) { w->move(toPx(l), toPx(t)); }
void resize(QWidget* w, int wd, int h) { w->resize(toPx(wd), toPx(h)); }
// A place then a read is rounded: a left of 100 twips becomes pixel (100 + 7) / 15 = 7, read back
// as 105.
int left(const QWidget* w) { return fromPx(w->x()); }
int top(const QWidget* w) { return fromPx(w->y()); }
int width(const QWidget* w) { return fromPx(w->width()); }
int height(const QWidget* w) { return fromPx(w->height()); }

}  // namespace twips

QColor vbColor(std::uint32_t value) {
    if (value & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (value & 0xFFu) {
        case 0x05: return pal.color(QPalette::Base);            // window background
        case 0x08: return pal.color(QPalette::Text);            // window text
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x10: return pal.color(QPalette::Mid);             // button shadow
        case 0x0A:                                              // inactive border
        case 0x0F:                                              // button face
        // Any system colour not listed falls back to the button colour.
        default: return pal.color(QPalette::Button);
        }
    }
    // Red is the low byte: 0x00FF8000 gives red 0, green 0x80, blue 0xFF.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void setBackColor(QWidget* w, std::uint32_t value) {
    QPalette pal = w->palette();
    const QColor c = vbColor(value);
    // One colour for the Window, Base and Button roles colours plain widgets, edit boxes and
    // buttons alike; auto-fill has the widget paint that background itself.
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Button, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setForeColor(QWidget* w, std::uint32_t value) {
    QPalette pal = w->palette();
    const QColor c = vbColor(value);
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}
