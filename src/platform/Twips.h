#pragma once
// Layout arithmetic: the program lays its windows out in twips, 1440 to the
// inch, which is 15 twips to a pixel at 96 dpi; and names its colours as
// &HBBGGRR values (blue in the high byte), with &H80000000 and up standing
// for the system colours.

#include <QColor>
#include <QRect>

#include <cstdint>

class QWidget;

namespace twips {

constexpr int kPerPixel = 15;

constexpr int toPx(int tw) { return tw >= 0 ? (tw + kPerPixel / 2) / kPerPixel : -((-tw + kPerPixel / 2) / kPerPixel); }
constexpr int fromPx(int px) { return px * kPerPixel; }

inline QRect rect(int left, int top, int width, int height) {
    return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
}

// Places a widget at a position and size given in twips, relative to its parent.
void place(QWidget* w, int left, int top, int width, int height);
void move(QWidget* w, int left, int top);
void resize(QWidget* w, int width, int height);
// The widget's geometry in twips.
int left(const QWidget* w);
int top(const QWidget* w);
int width(const QWidget* w);
int height(const QWidget* w);

}  // namespace twips

// A colour given as &HBBGGRR, or a system colour (&H8000000F and the like).
QColor vbColor(std::uint32_t value);

// Sets a widget's background or text colour from such a value.
void setBackColor(QWidget* w, std::uint32_t value);
void setForeColor(QWidget* w, std::uint32_t value);
