// The window check finds each kind of fault it looks for, and nothing on a
// window laid out right.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "LayoutFaults.h"
#include "platform/Fonts.h"

namespace {

// Each case starts from a fresh top-level window with a fixed font and size, so text widths
// measure the same from case to case; the caller owns the returned widget.
QWidget* makeWindow() {
    auto* window = new QWidget;
    // Children inherit the window's font unless they set their own, so every control is measured
    // at this font.
    window->setFont(namedFont(QStringLiteral("Book Antiqua"), 11.25));
    window->resize(600, 400);
    return window;
}

// Creates a named child of `parent` at `place`; the text reaches only labels and buttons, because
// the check below compiles setText only for those classes.
template <class W>
W* add(QWidget* parent, const char* name, QRect place, const QString& text = {}) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(place);
    // if constexpr drops the call for other widget classes, such as QGroupBox or QScrollBar, so
    // add still compiles for them.
    if constexpr (std::is_base_of_v<QLabel, W> || std::is_base_of_v<QAbstractButton, W>) w->setText(text);
    return w;
}

// A scroll bar of `frame` with something to scroll.
void scrollingBar(QWidget* frame, Qt::Orientation direction, QRect place) {
    auto* bar = add<QScrollBar>(frame, "vscText", place);
    bar->setOrientation(direction);
    // A range above zero gives the bar something to scroll; the cases below use this to let a
    // frame's content reach past its bottom.
    bar->setRange(0, 100);
}

}  // namespace

TEST(LayoutFaults, FindsEachKindOfFault) {
    const struct {
        const char* what;
        std::function<void(QWidget*)> build;
        QString fault;  // the one fault found, or empty
    } cases[] = {
        {"a label wide and high enough",
         [](QWidget* w) { add<QLabel>(w, "lblFine", {10, 10, 300, 30}, "Number of Questions"); }, {}},
        {"a label cut at its end",
         [](QWidget* w) { add<QLabel>(w, "lblCut", {10, 10, 60, 30}, "Number of Questions"); },
         "lblCut: label \"Number of Questions\" does not fit"},
        {"a wrapped label one line short",
         [](QWidget* w) {
             // Wrapped at width 110, the text needs more lines than a 25-pixel height holds, so it
             // is expected not to fit.
             add<QLabel>(w, "lblWrap", {10, 10, 110, 25}, "Number of Questions Per Exam")->setWordWrap(true);
         },
         "lblWrap: label \"Number of Questions Per Exam\" does not fit"},
        {"a button whose caption touches its edges",
         [](QWidget* w) {
             // The width of 10 is only a placeholder; the next line sets the real width once the
             // button's font metrics are known.
             auto* b = add<QPushButton>(w, "cmdTight", {10, 10, 10, 33}, "&Flash Card");
             // The caption's advance plus two pixels leaves no room for the button's margins; the
             // "&" marks a mnemonic and is not drawn, so the caption is measured without it.
             b->resize(b->fontMetrics().horizontalAdvance("Flash Card") + 2, 33);
         },
         "cmdTight: button \"Flash Card\" does not fit"},
        {"an unnamed check box whose caption is cut",
         [](QWidget* w) { add<QCheckBox>(w, "", {10, 10, 80, 25}, "Randomize Answers"); },
         "QCheckBox \"Randomize Answers\": button \"Randomize Answers\" does not fit"},
        {"two controls side by side that overlap",
         [](QWidget* w) {
             add<QPushButton>(w, "cmdA", {10, 10, 100, 30}, "A");
             // cmdA covers x 10 to 109 and cmdB starts at 100, so the two share ten columns.
             add<QPushButton>(w, "cmdB", {100, 10, 100, 30}, "B");
         },
         "cmdA and cmdB overlap"},
        {"two controls one pixel into each other (twips rounding)",
         [](QWidget* w) {
             add<QPushButton>(w, "cmdA", {10, 10, 100, 30}, "A");
             // cmdB starts at 109, the last column of cmdA (10 + 100 - 1), so they share one
             // pixel, which the check lets pass.
             add<QPushButton>(w, "cmdB", {109, 10, 100, 30}, "B");
         },
         {}},
        {"a drawn line across a control",
         [](QWidget* w) {
             add<QPushButton>(w, "cmdA", {10, 10, 100, 30}, "A");
             // A one-pixel-wide widget stands for a drawn line; it crosses cmdA at x 50, and no
             // fault is expected.
             add<QWidget>(w, "Line1", {50, 0, 1, 200});
         },
         {}},
        {"a control cut by the edge of its frame",
         [](QWidget* w) {
             auto* f = add<QGroupBox>(w, "fraBox", {10, 10, 200, 100});
             // The button covers x 150 to 249 in a frame 200 wide, so it runs past the right edge.
             add<QPushButton>(f, "cmdOut", {150, 60, 100, 30}, "Out");
         },
         "cmdOut: cut by the edge of fraBox"},
        {"a control below the bottom of a frame that scrolls up and down",
         [](QWidget* w) {
             auto* f = add<QFrame>(w, "fraText", {10, 10, 300, 100});
             scrollingBar(f, Qt::Vertical, {280, 50, 17, 50});
             // At y 120 the label lies below the frame's height of 100, yet the vertical bar lets
             // it pass.
             add<QLabel>(f, "lblLow", {10, 120, 200, 25}, "A line further down");
         },
         {}},
        {"a control past the side of a frame that scrolls only up and down",
         [](QWidget* w) {
             auto* f = add<QFrame>(w, "fraText", {10, 10, 300, 100});
             scrollingBar(f, Qt::Vertical, {280, 50, 17, 50});
             // A width of 400 runs past the 300-wide frame; a bar that scrolls only up and down
             // does not excuse the side.
             add<QLabel>(f, "lblWide", {10, 10, 400, 25}, "A line too long for its frame");
         },
         "lblWide: cut by the edge of fraText"},
        {"a control on its frame's caption",
         [](QWidget* w) {
             auto* f = add<QGroupBox>(w, "frmExams", {10, 10, 300, 200});
             f->setTitle("Select The Exam");
             // At y 2 the button sits in the group box's title row.
             add<QPushButton>(f, "optExam1", {10, 2, 100, 30}, "Exam1");
         },
         "optExam1: sits on the caption of frmExams"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own window, freed at the end of the iteration, so controls from one
        // case never meet those of another.
        std::unique_ptr<QWidget> window(makeWindow());
        c.build(window.get());
        // The window is shown first because the check looks only at controls visible on screen.
        window->show();
        const QStringList faults = layoutFaults(window.get());
        if (c.fault.isEmpty()) {
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        } else {
            ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
            // Only the start is compared, so the fault line may carry more detail after the
            // expected words.
            EXPECT_TRUE(faults[0].startsWith(c.fault)) << faults[0].toStdString();
        }
    }
}

// Names ending in "(1)" are elements of a control array; an allowed pair may name either the
// element or its array, in either order.
TEST(LayoutFaults, AllowedOverlapsNameControlsOrTheirArrays) {
    std::unique_ptr<QWidget> window(makeWindow());
    add<QLabel>(window.get(), "lblqusDrag(1)", {10, 10, 300, 30}, "A line of the text");
    // The second label covers rows 25 to 54 and the first covers 10 to 39, so the two overlap.
    add<QLabel>(window.get(), "lblsetanswer(1)", {100, 25, 80, 30}, "slot");  // a little below the line
    window->show();
    EXPECT_EQ(layoutFaults(window.get()).size(), 1);
    EXPECT_TRUE(layoutFaults(window.get(), {{"lblqusDrag", "lblsetanswer"}}).isEmpty());
    EXPECT_TRUE(layoutFaults(window.get(), {{"lblsetanswer(1)", "lblqusDrag(1)"}}).isEmpty());
    // A pair that names an unrelated control excuses nothing.
    EXPECT_EQ(layoutFaults(window.get(), {{"lblqusDrag", "lblother"}}).size(), 1);
}
