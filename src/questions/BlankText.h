#pragma once
// The layout of a text with blanks, shared by the drag-and-drop text and the
// fill-in text questions: the text is cut into lines (one label each); each
// blank marker puts a slot (a drop target or a text box) right after the text
// that precedes it on its line, and 25 blanks of room follow in the line's
// text under the slot. Positions are twips within the question's frame.
//
// The layout is plain arithmetic over the text widths of a font, so tests
// check it without a window.

#include <QFont>
#include <QString>
#include <QVector>

#include <functional>

namespace blanktext {

// A blank is 15 asterisks; a longer run gives one blank per complete 15 and
// leaves the rest as text.
inline const QString kMarker = QStringLiteral("***************");
// The room left in the line's text after every slot.
inline const QString kRoom = QString(25, QLatin1Char(' '));

// Text measures in twips.
struct Metrics {
    std::function<int(const QString&)> width;                   // one line of text
    int lineHeight = 0;                                         // one line (also of an empty label)
    std::function<int(const QString&, int width)> wrappedHeight;  // text wrapped at a width
};
// The measures of a font as labels show it.
Metrics metricsOf(const QFont& font);

struct Options {
    int left = 0;       // the lines' left
    int top = 0;        // the first line's top
    int wrapAt = 0;     // a line this wide or wider wraps (0: never)
    int wrapWidth = 0;  // the width of a wrapped line
    int minRoom = 0;    // the room after a slot is at least this wide: more blanks when 25 are narrower
    int minLineHeight = 0;  // a line is at least this high: a slot taller than the text stays within its line
};

struct Line {
    QString text;  // as shown (plain text)
    int top = 0;
    int width = 0;
    int height = 0;
    bool wrapped = false;
};

struct Slot {
    int line = 0;  // the line it stands on
    int left = 0;
    int top = 0;
};

struct Layout {
    int left = 0;
    QVector<Line> lines;
    QVector<Slot> blanks;  // one per blank marker
    // The scroll range a frame of this height needs: the bottom of the last
    // line that passes the frame's bottom, or 0 when every line fits.
    int scrollMaximum(int frameHeight) const;
};

// The lines of a text: separated by CR LF (a lone LF also ends a line; any
// other CR is dropped).
QStringList splitLines(const QString& text);
// The blank markers of a text.
int countBlanks(const QString& text);

// Lays out `text`. Lines stand one under the other, each as high as its text
// (a wrapped line as high as its wrapped text) and at least `minLineHeight`. On a line, the text before a
// blank is shown unless it is blanks only; the slot stands at the end of the
// line's text so far; then comes the room. A line that has wrapped keeps its
// later slots at its right edge.
Layout build(const QString& text, const Options& options, const Metrics& metrics);

}  // namespace blanktext
