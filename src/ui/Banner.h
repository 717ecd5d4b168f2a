#pragma once
// The program's banner: one picture, banner.png of the program folder, drawn
// to fill the box it stands in. Where a window's banner stands in two boxes
// side by side (the grade window), the picture spans both and each box shows
// its part. Without the picture the boxes stay empty.

#include <QList>

class QLabel;

void showBanner(const QList<QLabel*>& boxes);

// The same, done once the first box has been painted for the first time
// (right after, not during, that paint): the login window, the program's
// first window, is shown without waiting for the picture to be read and
// scaled. Nothing is read for a window that is never shown.
void showBannerOncePainted(const QList<QLabel*>& boxes);
