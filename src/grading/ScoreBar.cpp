/*
 * Computes the score bar's pieces in twips and the ruler's text lines.
 */
#include "grading/ScoreBar.h"

#include <QtGlobal>

namespace scorebar {

Bar barLayout(int perObt, int rulerLeft, int rulerWidth) {
    const int per = qBound(0, perObt, 100);
    Bar bar;
    if (per == 0) {
        bar.achieved.visible = false;
        bar.rest = {true, rulerLeft, rulerWidth - 60};
    } else if (per == 100) {
        bar.achieved = {true, rulerLeft, rulerWidth - 80};
        bar.rest.visible = false;
    } else {
        bar.achieved = {true, rulerLeft, kTwipsPerPercent * per};
        // The rest starts where the achieved part ends, e.g. 40 percent on a 6000-twip ruler:
        // achieved 2360 wide, rest 3640.
        bar.rest = {true, rulerLeft + bar.achieved.width, rulerWidth - bar.achieved.width};
    }
    return bar;
}

// One character per percent: 1 + 10 * 10 = 101.
QString rulerTicks() { return QStringLiteral("|") + QStringLiteral(",,,,,,,,,|").repeated(10); }

QString rulerFigures() {
    return QStringLiteral("0      10       20     30      40     50     60      70     80    90    100");
}

QString rulerCaption() { return QString(24, QLatin1Char(' ')) + QStringLiteral("Percentage --->"); }

}  // namespace scorebar
