#pragma once
// What a person sees wrong in a window's layout, found on the real window:
// a label's or button's text that does not fit its control at the control's
// font, two controls side by side that overlap, a control cut by the edge of
// its container or sitting on its frame's caption.
//
// Controls are the widgets below the window's client area (internal parts of
// Qt's own widgets are not), visible on screen; drawn lines may cross them.

#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

// Pairs of sibling controls that the design lets overlap, such as a tool tip
// over the frame beneath it: by objectName, or by the name of a control array
// for all its elements.
using AllowedOverlaps = QSet<QPair<QString, QString>>;

// Every fault of the window, one line each, naming the controls.
QStringList layoutFaults(const QWidget* window, const AllowedOverlaps& allowed = {});
