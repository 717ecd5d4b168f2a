#pragma once
// Where the exhibit window puts its picture inside its frame, and the reach
// of its scroll bars; all in twips.

struct ExhibitLayout {
    double left = 0;  // the picture's place in the frame (may be fractional)
    double top = 0;
    bool hBar = false;  // the horizontal scroll bar is shown
    int hMax = 0;
    bool vBar = false;  // the vertical scroll bar is shown
    int vMax = 0;
};

// Small and large change of both scroll bars.
constexpr int kExhibitScrollChange = 360;
// The picture's top when the vertical bar stands at `value`; its left is
// minus the horizontal bar's value.
constexpr int kExhibitScrolledTop = 220;

// The picture (width x height) is centred in the frame; a picture taller than
// the frame is put 1000 twips lower. A bar is shown when the picture reaches
// past the frame on its side; its maximum is taken to a whole number by
// rounding half to even.
ExhibitLayout exhibitLayout(int frameWidth, int frameHeight, int pictureWidth, int pictureHeight);
