#pragma once
// The frame of a question type on the exam window, as the fill-in picture,
// hotspot and tree-view types lay it out: a white, borderless frame in the
// question band with the question text in a word-wrapping label near its top
// and a vertical scroll bar at its right edge that moves the label (and what
// the type stacks under it) up by its value. Measures are twips.

#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QScrollBar;
class QWidget;

struct FrameDesign {
    QString frame, label, bar, note;  // object names
    int left, designTop, width, height;  // the frame, `designTop` as designed for the window
    int labelLeft, labelTop;             // the label inside the frame
    int barLeft, barHeight;              // the scroll bar (top 0, 255 wide)
};

class TypeFrame {
public:
    // Builds the frame on `parent` (hidden) at examlayout::bandTop of its design top.
    void create(QWidget* parent, const FrameDesign& design);

    // The question text (plain, CR LF as line breaks), at the frame's width
    // minus 1860, greyed when `greyed`; the label is shown and its top stored.
    void showQuestion(const QString& text, bool greyed);
    // A note of the program's own under the question (a picture that cannot
    // be shown, answer rows that cannot all be shown); empty hides it.
    void showNote(const QString& text);
    // The bottom of the question label, or of the note under it when one is
    // shown, at the present scroll value: the type stacks its content there.
    int questionBottom() const;

    // After the window's proportional resize has put the label back at its
    // recorded place (scaled): that place becomes the laid-out top, the
    // label takes the height its text needs again and the scroll value
    // applies anew, the content following.
    void relayout();

    // Shows the frame in front of the others that share its place.
    void show();
    // Hides the frame and its scroll bar, the bar back at 0.
    void hide();

    // Shows the bar when content reaching `end` twips down does not fit the
    // frame, with that end as its maximum; otherwise leaves it hidden.
    void fitScrollBar(int end);
    // `follow` runs whenever the bar moves, after the label has moved to its
    // stored top minus the bar's value: it stacks the content under the label.
    void onScroll(std::function<void()> follow) { m_follow = std::move(follow); }

    QFrame* frame = nullptr;
    QLabel* question = nullptr;
    QLabel* note = nullptr;
    QScrollBar* bar = nullptr;
    int questionTop = 0;  // the label's laid-out top

private:
    // The label at its laid-out top minus the scroll value, the note and
    // the content under it.
    void scrolled();

    std::function<void()> m_follow;
};
