#pragma once
// The vertical scroll bar over a text with blanks (drag-and-drop text and
// fill-in text): it keeps where each line label and each slot was laid out
// and moves them up by the bar's value; the options and anything else in the
// window stay where they are.

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>

class QFrame;
class QScrollBar;
class QWidget;

class BlankTextScroller {
public:
    // The laid-out tops (twips): entry k is line k's, or slot k's.
    QVector<int> lineTops;
    QVector<int> slotTops;

    // Makes the bar at (`left`, 0) in `frame`, `height` twips high, moving 360
    // twips a step; `onChange` runs whenever its value changes.
    QScrollBar* install(QFrame* frame, const QString& name, int left, int height, std::function<void()> onChange);
    QScrollBar* bar() const { return m_bar; }

    // Before a question: the bar hidden with nothing to scroll, the tops back
    // to a single entry.
    void reset();
    // Before a layout: nothing laid out yet.
    void begin();
    // Places a line label or a slot and keeps its place. A slot given only a
    // point keeps its own size (it is sized to its text).
    void placeLine(QWidget* line, const QRect& box);
    void placeSlot(QWidget* slot, const QRect& box);
    void placeSlot(QWidget* slot, const QPoint& at);
    // When the text is taller than its frame: the bar shown, ranging to the
    // bottom of the last line that passes the frame's bottom.
    void showWhenTaller();
    // Moves every line and slot to its laid-out top less the bar's value,
    // keeping its left.
    void scroll();
    // Puts every line and slot back where it was laid out, less the bar's
    // value (after a resize has moved them).
    void relayout();
    // After a clear: the laid-out controls are gone (their tops stay).
    void forget();
    // Back to the top.
    void toTop();

private:
    struct Placed {
        QPointer<QWidget> widget;
        QRect box;  // an empty size: the control keeps its own
    };
    void place(QVector<Placed>& into, QVector<int>& tops, QWidget* w, const QRect& box);

    QFrame* m_frame = nullptr;
    QScrollBar* m_bar = nullptr;
    QVector<Placed> m_lines;
    QVector<Placed> m_slots;
};
