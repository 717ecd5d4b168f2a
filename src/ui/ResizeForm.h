#pragma once
// Keeps the controls of a resizable window in proportion to the window.
//
// The first call for a window records the window's inner size and the place
// and size of every control it holds at that moment; every later call moves
// and sizes each recorded control to its recorded values scaled by the
// window's present inner size in whole per cent of the recorded one:
//
//     wp = inner width now * 100 \ recorded inner width     (\ drops the remainder)
//     left = recorded left * wp \ 100, width = recorded width * wp \ 100
//     top, height alike with hp
//
// Records are kept for the whole run and never updated: a window closed and
// opened again is scaled against what was recorded the first time. A control
// that has no record (created after its window was recorded) is left as it
// is; so is any control while the window's inner size is zero (minimised).
// Controls are recorded by name: a control created later under a recorded
// name (the question label of a later question, "lblQuest(1)" again) takes
// that record, so the window lays such controls out again after each resize.
// A zero size is never recorded. Font sizes are left as they are. A part of
// a compound control that the control's own layout places (the console's
// text screen) is neither recorded nor scaled: it follows its control.
//
// Usage from a window (exam, grade, simulation, picture windows):
//
//     void frmGrade::Form_Resize() { Modresizeform::ResizeForm(this); }
//
// The arithmetic below is free of widgets so that it can be checked alone.

#include <QHash>
#include <QString>

#include <optional>

class Form;

namespace resize {

// A control's place and size in twips, relative to its container.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// How a control takes its new measures.
enum class Shape {
    Plain,           // left, top, width and height
    ComboBox,        // keeps its own height
    HorizontalLine,  // moves its end points; keeps its thickness (height)
    VerticalLine,    // moves its end points; keeps its thickness (width)
};

// Measures a control keeps at their present values.
enum Keep : unsigned {
    KeepNone = 0,
    KeepLeft = 1,
    KeepTop = 2,
    KeepWidth = 4,
    KeepHeight = 8,
};

// The measures the named control keeps; `controlName` may be an element of a
// control array ("lblsetans(3)"), which keeps what its array keeps. Names are
// compared exactly.
unsigned keptMeasures(const QString& controlName);

// A control parked out of sight sits this far left of its real place; its
// real place is what gets recorded and scaled.
constexpr int kParkedOffset = 75000;
constexpr int normLeft(int left) { return left < 0 ? left + kParkedOffset : left; }

// `current` in whole per cent of `recorded`, the remainder dropped; 0 when
// nothing was recorded.
int percentOf(int current, int recorded);

// The new place of one control. `recorded` holds the recorded measures with
// the left normalised (normLeft); `current` the control's present ones; wp and
// hp the window's width and height percentages.
Box scaledBox(const Box& recorded, const Box& current, Shape shape, unsigned keep, int wp, int hp);

// Width and height percentages of a window against its record.
struct Percent {
    int wp = 100;
    int hp = 100;
};

// What has been recorded for each window and its controls.
class Records {
public:
    bool hasWindow(const QString& window) const { return m_windows.contains(window); }

    // Records the window's inner size (twips) unless it is recorded already or
    // either measure is zero. Returns true when the window has a record.
    bool recordWindow(const QString& window, int innerWidth, int innerHeight);
    // Records a control (left as it stands; it is normalised here) unless it
    // has a record already or its width or height is zero.
    void recordControl(const QString& window, const QString& control, const Box& current);

    // The window's percentages at the given inner size, or nothing when the
    // window has no record or the size is zero.
    std::optional<Percent> percent(const QString& window, int innerWidth, int innerHeight) const;
    // The control's record, or null.
    const Box* control(const QString& window, const QString& control) const;

private:
    struct WindowRecord {
        int scaleWidth = 0;
        int scaleHeight = 0;
        QHash<QString, Box> controls;
    };
    QHash<QString, WindowRecord> m_windows;
};

}  // namespace resize

namespace Modresizeform {

// Scales the window's controls to its present inner size; the first call for
// a window records it and changes nothing. A call made while a resize runs
// does nothing. Uses the records kept for the whole program.
void ResizeForm(Form* form);
// The same against records of the caller's own.
void ResizeForm(Form* form, resize::Records& records);
// Forgets what the program has recorded, as at its start: the next call for
// each window records it afresh (for tests that start from a fresh run).
void forgetRecords();

}  // namespace Modresizeform
