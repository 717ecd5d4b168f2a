#include "exam/ExhibitLayout.h"

#include <cmath>

namespace {
// Rounds to the nearest whole number, and to the even one of two equally near.
int wholeTwips(double v) { return int(std::nearbyint(v)); }
}  // namespace

ExhibitLayout exhibitLayout(int frameWidth, int frameHeight, int pictureWidth, int pictureHeight) {
    ExhibitLayout l;
    l.left = (frameWidth - pictureWidth) / 2.0;
    l.top = (frameHeight - pictureHeight) / 2.0;
    if (pictureHeight > frameHeight) l.top += 1000;
    if (l.top + pictureHeight > frameHeight) {
        l.vBar = true;
        l.vMax = wholeTwips(pictureHeight + l.top - kExhibitScrollChange - 1);
    }
    if (pictureWidth > frameWidth) {
        l.hBar = true;
        l.hMax = wholeTwips(pictureWidth + l.left - kExhibitScrollChange - 1);
    }
    return l;
}
