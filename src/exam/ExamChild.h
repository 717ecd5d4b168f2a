#pragma once
// What the exam clock needs of a window opened from the exam window while
// the exam runs (simulation, picture drag-and-drop, exhibit, explanation,
// question list): every second it is given the remaining time, and when the
// time is up it is closed through its own Cancel or Close command.

#include <QString>

#include <functional>

class Form;

class ExamChild {
public:
    virtual ~ExamChild() = default;
    // Writes the remaining time ("hh:mm:ss" as the clock shows it) into the
    // window's time label; a window without one ignores it.
    virtual void setExamTimeText(const QString& text) = 0;
    // Closes the window as its Cancel or Close command does (unsaved work in
    // it is dropped). Must not run the exam's end itself, with one exception:
    // the question list closes through its End Exam, which ends the exam
    // there and then; the clock then finds the exam ended and does no more.
    virtual void closeForTimeOut() = 0;
};

namespace examchildren {

// Shows `window` modally in front of the child window that opens it (the
// explanation window of the simulation or picture window, say). While an
// exam runs, its clock tracks the window too and closes it, before the
// window that opened it, when the time is up: through its own Cancel or
// Close when it is an ExamChild, otherwise by unloading it. Its time label
// is not written.
void showTracked(Form* window, std::function<void()> onClosed = {});

}  // namespace examchildren
