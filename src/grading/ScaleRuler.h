#pragma once
// The percentage ruler under the grade window's score bar: a tick a percent,
// a long one every ten with its figure centred under it, and the caption
// "Percentage --->", all on the bar's own scale, so that the bar's end and the
// pass-mark marker stand over the figures they mean.

#include <QWidget>

class ScaleRuler : public QWidget {
    Q_OBJECT
public:
    explicit ScaleRuler(QWidget* parent = nullptr);

    // The ruler's three lines of text (ticks, figures, caption).
    QString text() const;
    // Pixels from the ruler's left edge to the tick of `percent`.
    int tickX(int percent) const;
    // Where the figure of `percent` (0, 10, ..., 100) is written: centred
    // under its tick, kept inside the ruler at both ends.
    QRect figureRect(int percent) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int tickBottom() const;
};
