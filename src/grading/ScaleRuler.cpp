/*
 * Draws the percentage ruler as a widget, using the score bar's twip scale converted to pixels so
 * that ticks line up with the bar. paintEvent draws a baseline, one tick per percent, a figure
 * every ten and the caption under the figures. text() returns the same ruler as scorebar's three
 * plain lines.
 */
#include "grading/ScaleRuler.h"

#include <QPainter>

#include "grading/ScoreBar.h"
#include "platform/Twips.h"

namespace {
constexpr int kShortTick = 4;  // pixels
constexpr int kLongTick = 8;
}  // namespace

ScaleRuler::ScaleRuler(QWidget* parent) : QWidget(parent) {}

QString ScaleRuler::text() const {
    return scorebar::rulerTicks() + u'\n' + scorebar::rulerFigures() + u'\n' + scorebar::rulerCaption();
}

// The bar's twip offset converted to pixels, e.g. 50 percent is 59 * 50 = 2950 twips before
// conversion.
int ScaleRuler::tickX(int percent) const { return twips::toPx(scorebar::percentOffset(percent)); }

// Long ticks run from y 0 to 8, so figures start one pixel lower.
int ScaleRuler::tickBottom() const { return 1 + kLongTick; }

QRect ScaleRuler::figureRect(int percent) const {
    const QFontMetrics fm(font());
    const QString figure = QString::number(percent);
    const int w = fm.horizontalAdvance(figure);
    // Centred on the tick, then clamped into the widget; qMax keeps the upper bound at least 0
    // when the ruler is narrower than the figure.
    const int left = qBound(0, tickX(percent) - w / 2, qMax(0, width() - w));
    return QRect(left, tickBottom() + 1, w, fm.height());
}

void ScaleRuler::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawLine(tickX(0), 0, tickX(100), 0);
    for (int percent = 0; percent <= 100; ++percent) {
        const int x = tickX(percent);
        p.drawLine(x, 0, x, percent % 10 == 0 ? kLongTick : kShortTick);
    }
    for (int percent = 0; percent <= 100; percent += 10)
        p.drawText(figureRect(percent), Qt::AlignCenter, QString::number(percent));
    // All figures share one top and height, so figure 0's rectangle gives the row's bottom;
    // trimmed drops the caption's leading spaces because it is centred here.
    const QRect figures = figureRect(0);
    p.drawText(QRect(0, figures.bottom() + 2, width(), fontMetrics().height()), Qt::AlignHCenter | Qt::AlignTop,
               scorebar::rulerCaption().trimmed());
}
