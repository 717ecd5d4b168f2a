#pragma once
// One question type of the exam window. The exam window shows every question
// through one display sequence and dispatches every operation on the question
// on screen to the handler of its type code; the handlers are listed, each
// with its type's rules, in one table (src/types/TypeTable.h), one line a
// type. The fill-in picture handler
// (questions/FillPictureQuestion) is the model of a handler: it owns its
// frame and controls, keeps its rules in a module beside it, and uses of the
// window only the client area and the mode.
//
// The window calls, for the question on screen:
//   install        once, when the window is built: create the type's controls
//                  (children of exam.client(), hidden; frames placed with
//                  examlayout::bandTop)
//   resetScreen    on EVERY handler before any question is shown: hide the
//                  type's frames and scroll bars, forget its measures
//   show           after the question header (and, in the read-only modes,
//                  reviewOverlay after it)
//   save           when the question is left (never in the read-only modes)
//   clear          before the next question is shown, and by the question
//                  list before a jump: remove its controls and hide the
//                  shared controls it showed (notes, marker)
//   reset          Reset, once the candidate confirmed it
//   showAnswer / hideAnswer   Show Ans turned on / off
//   fontChanged    the text size changed (the new size is exam.fontSize())
//   relayout       the window was resized
//   questionScrolled   the single-question frame's scroll bar moved (the
//                  window has moved the question label already)
//   resetView      on EVERY handler before Next and Previous, and before the
//                  question list opens: scroll bars back to 0
//   simulatorWindow   the Simulator button
//   examClosing    on EVERY handler when the exam window closes
//
// Every operation is given the window as a QuestionHost (QuestionHost.h),
// which holds all a handler may use of it; a handler includes nothing of the
// window beside it. A handler that needs the host from its own slots keeps
// the one given to install. The question on screen is `gintCurQId` (module
// state). Everything else a type shows is its own: its controls are members
// of its handler, created in install.
//
// Each type keeps its rules (layout arithmetic, what a save writes and
// marks, matching and scoring) in plain modules beside its handler, which
// tests call without a window; the handler only moves them onto controls.
// What the rest of the program needs of a type (reading and marking its
// stored answers, grading it, its lines in a saved result) it registers in
// the same table (grading/TypeRules.h). The choice types live here in
// src/exam, the other single-question types in src/questions, testlets,
// simlets and simulations in src/simulation; the two types answered in a
// window of their own share one handler (OwnWindowQuestion.h), their windows
// live with the types.

#include <QString>

#include <functional>
#include <memory>

class Form;
class QuestionHost;

// Why the view is reset.
enum class ViewReset {
    Step,      // Next or Previous: every scroll bar to 0
    OpenList,  // the question list opens: every scroll bar but the simlet's sideways instruction bar
};

class QuestionType {
public:
    virtual ~QuestionType() = default;

    virtual void install(QuestionHost& exam) {}
    virtual void resetScreen(QuestionHost& exam) {}
    // Whether the question header puts the question text into the window's own
    // question label (the single-question frame `fraQuestion`).
    virtual bool usesQuestionLabel() const { return false; }
    virtual void show(QuestionHost& exam) {}
    virtual void reviewOverlay(QuestionHost& exam) {}
    virtual void save(QuestionHost& exam) {}
    virtual void clear(QuestionHost& exam) {}
    virtual void reset(QuestionHost& exam) {}
    virtual void showAnswer(QuestionHost& exam) {}
    virtual void hideAnswer(QuestionHost& exam) {}
    // `step` is +1 or -1 point.
    virtual void fontChanged(QuestionHost& exam, int step) {}
    virtual void relayout(QuestionHost& exam) {}
    virtual void questionScrolled(QuestionHost& exam) {}
    // `showAnsTurnedOff`: Show Ans was on and has just been turned off by its
    // colour alone (the type's hide procedure is not run).
    virtual void resetView(QuestionHost& exam, ViewReset why, bool showAnsTurnedOff) {}
    // The window the Simulator button opens for the question on screen, loaded
    // and given the exam window's state; null when the type has none. The exam
    // window shows it modally and keeps the clock's hand-over around it.
    virtual Form* simulatorWindow(QuestionHost& exam) { return nullptr; }
    virtual void examClosing(QuestionHost& exam) {}
};

// A type whose display is the question header alone (the counters, the
// Exhibit button and the bookmark boxes): nothing is shown, saved or cleared.
class HeaderOnlyQuestion final : public QuestionType {};

using QuestionTypeFactory = std::function<std::unique_ptr<QuestionType>()>;

// The handler table (src/types/QuestionTypes.cpp, read from TypeTable.h):
// every type code the bank may hold, each with the factory of its handler. A
// code outside the table is a question the exam window cannot show.
namespace questiontypes {

// The codes of the table, in table order.
QStringList codes();
// A new handler for `code`, or null for an unknown code.
std::unique_ptr<QuestionType> create(const QString& code);
// Puts another factory in place of the table's for a code (tests put doubles
// in) and returns the replacement it displaces, empty when there was none;
// an empty factory removes the replacement, so that the table's holds again.
QuestionTypeFactory replace(const QString& code, QuestionTypeFactory factory);

}  // namespace questiontypes
