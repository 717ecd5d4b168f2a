#pragma once
// What a question-type handler may use of the window that shows it: the
// shared controls of the single-question frame, the few buttons a type turns
// on or off, the window's layout counters and a handful of services. The
// exam window implements it; a handler sees nothing else of the window.
//
// Beside each accessor, the name of the window's control or variable it
// gives (the names of the design).

#include <QString>
#include <QVector>

#include "ui/ControlArray.h"

class ClickLabel;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;
class SimCtl;

// What the window is for; fixed when it loads.
enum class ExamWindowMode {
    NewExam,      // a timed exam; every answer table reset at load
    SavedView,    // gblnViewSaved: read-only walk through a stored result
    GradeReview,  // gblnGradeReview: read-only walk through the incorrect questions
};

class QuestionHost {
public:
    // ---- The window --------------------------------------------------------------
    // The client area: the parent of every type's frame.
    virtual QWidget* client() const = 0;
    virtual bool isMinimized() const = 0;
    // The window's state as its digit, handed to a window a type opens.
    virtual QString windowStateDigit() const = 0;
    virtual ExamWindowMode mode() const = 0;
    // Saved-result view or grade review: nothing is saved and no clock runs.
    virtual bool inReviewMode() const = 0;
    // The type code of the question on screen ("UA" while none).
    virtual QString questionType() const = 0;            // strQuestType
    // The question text size in points.
    virtual int fontSize() const = 0;                    // mintFontSize

    // ---- The single-question frame (single-question types only) -------------------
    virtual QFrame* questionFrame() const = 0;           // fraQuestion
    virtual QScrollBar* questionScrollBar() const = 0;   // vsbQuestion
    virtual ControlArray<QLabel>& questionLabels() = 0;  // lblQuest
    virtual ControlArray<QRadioButton>& optionButtons() = 0;  // optAnswer
    virtual ControlArray<QCheckBox>& optionBoxes() = 0;  // chkAnswer
    virtual ControlArray<ClickLabel>& answerLabels() = 0;  // lblAnswers
    virtual QLabel* explanationLabel() const = 0;        // lblexplninrev
    // Loaded question labels and answer elements (1..n).
    virtual int& questionLabelCount() = 0;               // intQuestLbls
    virtual int& answerCount() = 0;                      // intAnsLbls
    // Laid-out tops: question label, then answer labels; the explanation's.
    virtual QVector<int>& questionTops() = 0;            // mintTopsQues
    virtual QVector<int>& explanationTops() = 0;         // mintTopsExpln
    // Answer position (1..n) to Answers.Index.
    virtual QVector<int>& answerIndex() = 0;             // mintAnsIndex
    // Unloads the answer elements (1..); the counters are left as they are.
    virtual void unloadAnswerControls() = 0;

    // ---- Shared controls of the other types -----------------------------------------
    virtual QLabel* dragNote1() const = 0;               // lblnote1
    virtual QLabel* dragNote2() const = 0;               // lblnote2
    virtual QLabel* hotspotMarker() const = 0;           // Pichsicon
    // The window's router console; given the program folder and initialised
    // at the window's load.
    virtual SimCtl* routerConsole() const = 0;           // UserControlSim1

    // ---- Buttons a type enables, disables, shows or hides ---------------------------
    virtual QPushButton* showAnsButton() const = 0;      // cmdShowAns
    virtual QPushButton* resetButton() const = 0;        // cmdreset
    virtual QPushButton* flashButton() const = 0;        // cmdFlash
    virtual QPushButton* simulatorButton() const = 0;    // cmdSimulator

    // ---- Services ---------------------------------------------------------------------
    // Marks the question on screen attempted.
    virtual void MarkAttempted() = 0;
    // Show Ans is on (its button white).
    virtual bool showAnsOn() const = 0;
    // Turns Show Ans off by its colour alone, without the type's off
    // procedure. Does nothing while Show Ans is off.
    virtual void ShowAnsOffByColour() = 0;

protected:
    ~QuestionHost() = default;
};
