#pragma once
// Small layout helpers of the exam window, in twips like its design.

#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "platform/Twips.h"

namespace examlayout {

// The question band of the exam window: between the upper bar and the lower
// button bar `Frame1`. The single-question frame fills it; the frames of the
// other question types are designed for a band that starts 2160 twips down
// and are moved up into this one by one offset, so that none of them covers
// the buttons. Lefts, widths and heights stay as designed.
constexpr int kQuestionBandTop = 900;
constexpr int kLowerBarTop = 6240;
constexpr int kTypeFrameDesignTop = 2160;
constexpr int bandTop(int designTop) { return designTop - kTypeFrameDesignTop + kQuestionBandTop; }

// Bottom edge of a control within its parent.
inline int bottom(const QWidget* w) { return twips::top(w) + twips::height(w); }

// A word-wrapping label takes the height its text needs at its width.
inline void fitHeight(QLabel* label) {
    const int h = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    label->resize(label->width(), qMax(h, label->fontMetrics().height()));
}

// Gives a control a font of `points` (fractions kept).
inline void setPoints(QWidget* w, double points) {
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

// A control that the candidate cannot change in the read-only review modes
// keeps the text colours of its enabled state, so that the question and its
// options read as well as in an exam.
inline void keepTextColourWhenDisabled(QWidget* w) {
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
    w->setPalette(pal);
}

// One point more or less.
inline void addPoints(QWidget* w, int step) { setPoints(w, w->font().pointSizeF() + step); }

// The colours of the answers: correct (or shown by Show Ans), wrong, and the
// normal background of an answer text (the system window colour).
constexpr unsigned kCorrectColour = 0xC0FFC0;
constexpr unsigned kWrongColour = 0xC0C0FF;
constexpr unsigned kWindowColour = 0x80000005;

}  // namespace examlayout
