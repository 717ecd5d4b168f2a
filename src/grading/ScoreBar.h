#pragma once
// The score bar of the grade report, as plain arithmetic in twips: the
// achieved part (green, or red for a fail) and the rest (grey) laid over the
// percentage ruler, and the marker of the pass mark.

#include <QString>

namespace scorebar {

// One part of the bar.
struct Piece {
    bool visible = true;
    int left = 0;
    int width = 0;
    friend bool operator==(const Piece&, const Piece&) = default;
};

struct Bar {
    Piece achieved;  // rtfPass
    Piece rest;      // rtfFail
    friend bool operator==(const Bar&, const Bar&) = default;
};

// Twips of bar per percent obtained.
constexpr int kTwipsPerPercent = 59;

// The bar for `perObt` per cent over a ruler at `rulerLeft`, `rulerWidth`
// wide. 0 shows only the rest, as wide as the ruler less 60; 100 only the
// achieved part, as wide as the ruler less 80; otherwise the achieved part is
// 59 twips a percent and the rest fills up to the ruler's width. A percentage
// outside 0 to 100 (a damaged stored result) is drawn as the nearer end.
Bar barLayout(int perObt, int rulerLeft, int rulerWidth);

// Where the bar draws a percentage: twips from the ruler's left (the bar
// starts there), on the bar's own scale.
constexpr int percentOffset(int percent) { return kTwipsPerPercent * percent; }

// The Left of the pass-mark marker (`markerWidth` wide) for a pass
// percentage, over a ruler at `rulerLeft`: its middle stands where the bar
// draws that percentage, so a result exactly at the pass mark ends under it.
constexpr int passMarkerLeft(int passPercentage, int rulerLeft, int markerWidth) {
    const int percent = passPercentage < 0 ? 0 : passPercentage > 100 ? 100 : passPercentage;
    return rulerLeft + percentOffset(percent) - markerWidth / 2;
}

// The ruler's text: its tick line, "|" and ten times nine "," and one "|";
// the line of figures under it; and the caption line. The ruler is drawn to
// the bar's scale (ScaleRuler); this is its text as read aloud or copied.
QString rulerTicks();
QString rulerFigures();
QString rulerCaption();

}  // namespace scorebar
