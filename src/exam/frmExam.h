#pragma once
// The exam window: one question at a time with a countdown clock, Next and
// Previous, the review walks, bookmarks, Reset, Show Ans, text size, exhibits,
// explanations, the question list and End Exam.
//
// The window's code is split by concern:
//   frmExamDesign.cpp      the controls as designed
//   frmExam.cpp            load, resize, activation and the end of the exam
//   frmExamClock.cpp       the countdown and what happens when time runs out
//   frmExamDispatch.cpp    the display sequence and the dispatch on the type code
//   frmExamNavigation.cpp  Next, Previous, the review walks, the read-only modes
//   frmExamBookmarks.cpp   the two bookmark boxes
//   frmExamChildren.cpp    exhibit, explanation, question list, simulator, feedback
//   frmExamTextSize.cpp    text size and the single-question frame's scroll bar
// The question types are handlers behind QuestionType (the table in src/types/TypeTable.h);
// what a handler may use of this window is QuestionHost (QuestionHost.h).

#include <QPointer>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "exam/ExamClock.h"
#include "exam/QuestionHost.h"
#include "exam/QuestionType.h"
#include "exam/ReviewWalk.h"
#include "platform/MsgBox.h"
#include "ui/ControlArray.h"
#include "ui/Form.h"
#include "ui/MenuBar.h"

class ClickLabel;
class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class SimCtl;

// Why the window closes.
enum class ExamCloseReason {
    Candidate,  // the close box
    Command,    // End Exam, the question list's End Exam, another window
    Clock,      // the time ran out
};

// The modal child window open in front of the exam window, if any.
enum class ExamChildKind { None, Simulator, Exhibit, QuestionList, Explanation, Feedback };

class frmExam : public Form, public QuestionHost {
    Q_OBJECT
public:
    frmExam();
    ~frmExam() override;

    // ---- Life cycle ------------------------------------------------------------
    void Form_Load() override;
    bool Form_QueryUnload(UnloadMode mode) override;
    void Form_Unload() override;
    void Form_Resize() override;
    // The window became active: a question list that hid itself is unloaded.
    void Form_Activate();
    // A window whose load ended the exam (no exam time) is never shown again.
    void setVisible(bool visible) override;

    ExamWindowMode mode() const override { return m_mode; }
    // Saved-result view or grade review: nothing is saved and no clock runs.
    bool inReviewMode() const override { return m_mode != ExamWindowMode::NewExam; }

    // ---- Interface used by the question list and the grade window -------------
    // Shows question `intCurQId` (the caller has set mintCurQuesInd and removed
    // the controls of the question on screen). Returns false, after a notice,
    // when the bank cannot show the question (no header row, no known type).
    bool DispQuestNOpts(int intCurQId);
    // The review walks; the caller sets the matching filter flag first.
    void rev_bookmarkques();
    void rev_unansques();
    void rev_incorrectques();
    // End Exam: closes the window, whose closing ends the exam.
    void cmdEndExam_Click();
    // Whether the bank can show question `qid` (a header row with a known
    // type); the notice that says why not, for a question passed over.
    bool canDisplay(int qid) const;
    void noticeSkipped(int qid);
    // Removes the simulator result files of the last exam and clears their names.
    void DeleteSimufile();

    // Unloads the question labels lblQuest(1..), and the answer elements
    // optAnswer, chkAnswer and lblAnswers (1..); the counters are left as
    // they are (the next display resets them).
    void unloadQuestionLabels();
    void unloadAnswerControls() override;

    QString strQuestType = QStringLiteral("UA");  // type code on screen; "UA" while none
    int intQuestLbls = 0;                         // loaded question labels lblQuest(1..n)
    int intAnsLbls = 0;                           // loaded answer elements (1..n)
    int mintCurQuesInd = 0;                       // QuestIds.Index of the question on screen

    // ---- Services for the question types --------------------------------------
    int mintFontSize = 11;     // question text size in points
    QVector<int> mintTopsQues;   // laid-out tops: question label, then answer labels
    QVector<int> mintTopsExpln;  // laid-out top of the read-only explanation
    QVector<int> mintAnsIndex;   // answer position (1..n) to Answers.Index
    // Marks the question on screen attempted.
    void MarkAttempted() override;
    // The handler of a type code (null for an unknown code).
    QuestionType* typeHandler(const QString& code) const;
    // Show Ans is on (its button white).
    bool showAnsOn() const override { return m_showAnsOn; }
    // Turns Show Ans off by its colour alone, without the type's off
    // procedure: what Show Ans put on screen stays (and is what the next save
    // stores). Does nothing while Show Ans is off.
    void ShowAnsOffByColour() override;
    // Removes the question on screen of type `code`: its question labels, then
    // everything the type showed (the question list calls it before a jump).
    void ClearQuesControls(const QString& code);
    // The child window open in front of the exam window.
    Form* openChild() const { return m_openChild; }
    ExamChildKind openChildKind() const { return m_openChildKind; }
    // A window opened modally by the child window (see examchildren::showTracked).
    void openNestedChild(Form* window, std::function<void()> onClosed);
    QList<Form*> nestedChildren() const;
    const ExamClock& clock() const { return m_clock; }
    bool clockRunning() const;

    // ---- Commands and events (the buttons run these; tests call them) ----------
    void cmdnext_Click();
    void cmdPrev_Click();
    void cmdShowAns_Click();
    void cmdreset_Click();
    void cmdexhibit_Click();
    void cmdFlash_Click();
    void cmdReview_Click();
    void cmdSimulator_Click();
    void lblsendfeedback_Click();
    void cmdPauseTim_Click();
    // One second of the clock; the timer runs it every 1000 ms.
    void tmrExamTime_Timer();
    void mnuIncFont_Click();
    void mnuDecFont_Click();
    void chkBookMark_Click();
    void BookMark_Click();
    // The single-question frame scrolled: the question label moves, then the
    // type on screen moves what it stacked under it.
    void vsbQuestion_Change();

    // ---- Controls ---------------------------------------------------------------
    QFrame* Frame2 = nullptr;  // upper bar
    QLabel* lblexamname = nullptr;
    QLabel* lblQuestID = nullptr;
    QLabel* lblQId = nullptr;
    QCheckBox* chkBookMark = nullptr;  // learn-mode bookmark (table BookMark)
    QCheckBox* BookMark = nullptr;     // exam-mode bookmark (table BookMarkExam)
    QLabel* lblslno = nullptr;         // "n of m"
    ClickLabel* lblsendfeedback = nullptr;
    QPushButton* cmdPauseTim = nullptr;
    QLabel* lblTime = nullptr;

    QFrame* fraQuestion = nullptr;  // single-question frame
    QScrollBar* vsbQuestion = nullptr;
    ControlArray<QLabel> lblQuest;
    ControlArray<QRadioButton> optAnswer;
    ControlArray<QCheckBox> chkAnswer;
    ControlArray<ClickLabel> lblAnswers;
    QLabel* lblexplninrev = nullptr;  // "lblexplninrev(0)"

    QLabel* lblgreen = nullptr;
    QLabel* lblcorans = nullptr;
    QLabel* lblred = nullptr;
    QLabel* lblincorans = nullptr;
    QLabel* lblnote1 = nullptr;  // notes of the drag-and-drop text question
    QLabel* lblnote2 = nullptr;
    QLabel* Pichsicon = nullptr;  // the hotspot marker

    QFrame* Frame1 = nullptr;  // lower bar
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdnext = nullptr;
    QPushButton* cmdReview = nullptr;
    QPushButton* cmdExhibit = nullptr;
    QPushButton* cmdFlash = nullptr;
    QPushButton* cmdShowAns = nullptr;
    QPushButton* cmdreset = nullptr;
    QPushButton* cmdSimulator = nullptr;
    QPushButton* cmdDND = nullptr;
    QPushButton* cmdEndExam = nullptr;

    SimCtl* UserControlSim1 = nullptr;  // the router console of the simlets

    QFrame* frarevtooltip = nullptr;
    QLabel* lblrevtooltip = nullptr;
    QTimer* tmrExamTime = nullptr;
    MenuBar menus;

    // ---- What the question types see of the window (QuestionHost) --------------
    QWidget* client() const override { return Form::client(); }
    bool isMinimized() const override { return Form::isMinimized(); }
    QString windowStateDigit() const override { return Form::windowStateDigit(); }
    QString questionType() const override { return strQuestType; }
    int fontSize() const override { return mintFontSize; }
    QFrame* questionFrame() const override { return fraQuestion; }
    QScrollBar* questionScrollBar() const override { return vsbQuestion; }
    ControlArray<QLabel>& questionLabels() override { return lblQuest; }
    ControlArray<QRadioButton>& optionButtons() override { return optAnswer; }
    ControlArray<QCheckBox>& optionBoxes() override { return chkAnswer; }
    ControlArray<ClickLabel>& answerLabels() override { return lblAnswers; }
    QLabel* explanationLabel() const override { return lblexplninrev; }
    int& questionLabelCount() override { return intQuestLbls; }
    int& answerCount() override { return intAnsLbls; }
    QVector<int>& questionTops() override { return mintTopsQues; }
    QVector<int>& explanationTops() override { return mintTopsExpln; }
    QVector<int>& answerIndex() override { return mintAnsIndex; }
    QLabel* dragNote1() const override { return lblnote1; }
    QLabel* dragNote2() const override { return lblnote2; }
    QLabel* hotspotMarker() const override { return Pichsicon; }
    SimCtl* routerConsole() const override { return UserControlSim1; }
    QPushButton* showAnsButton() const override { return cmdShowAns; }
    QPushButton* resetButton() const override { return cmdreset; }
    QPushButton* flashButton() const override { return cmdFlash; }
    QPushButton* simulatorButton() const override { return cmdSimulator; }

signals:
    // The exam ended (once per exam): every answer is written, the bookmarks
    // of the exam and the review filters are cleared and the windows of the
    // question types are closed. The grade window, connected to it where the
    // windows are wired, loads now (which grades the exam) and shows.
    void examEnded(ExamCloseReason reason);
    // A read-only walk closed; the grade window it came from stays and takes
    // this window's state.
    void reviewClosed();
    // The load found no exam time: "TIME UP" has been told and the window
    // closes without an exam; the login window shows again.
    void examNotStarted();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Design.
    void buildControls();
    void buildUpperBar();
    void buildQuestionFrame();
    void buildLowerBar();
    void buildReviewTooltip();

    // Life cycle.
    void loadNewExam();
    void showFirstQuestion();
    void endExam(ExamCloseReason reason);

    // Clock.
    void examTimeUp();
    void finishTimeUp();
    void showTime(const QString& text);

    // Dispatch.
    void ResetExamScreen();
    bool ShowQuesHeader(int qid);
    // After a resize, the question label of the question on screen stands
    // where its template stands, as wide as the question frame less 1860 and
    // as tall as its text there, as when it was shown.
    void relayoutQuestionLabel();
    void HideTemplateCtls();
    void SaveAnswerByType(const QString& code);
    // The bookmark and answer of the question being left; a failure is told
    // (false) and never keeps the candidate on the question.
    bool saveLeavingQuestion();
    void ResetViewState();
    void ResetScrollBars();
    void setShowAnsOn(bool on);
    void forEachType(const std::function<void(QuestionType&)>& fn);

    // Navigation.
    void GoNextQues();
    void GoPrevQues();
    void step(bool forward);
    // The nearest row that the bank can show, with a notice for each one passed over.
    std::optional<ExamPosition> displayableNeighbour(WalkFilter filter, int fromIndex, bool forward,
                                                     int* skipped = nullptr);
    void startWalk(WalkFilter filter, const QString& emptyMessage, bool& flag, bool clearScreen);
    void ClearReviewFlags();
    void SetReviewMode();
    void ShowCorrectAnsInReview();
    void showCounter();
    void enablePrevious();

    // Bookmarks.
    void SaveBookmarkState();
    void FlagBookmarked();
    void ShowBookmarkState();

    // Children.
    void openChildModal(Form* child, ExamChildKind kind);
    void closeOpenChild();
    void showReviewTooltip();
    void hideReviewTooltip();

    // Text size.
    void LoadUserFont();
    void SaveFontSize();
    void applyFontChange(int step);

    // Message boxes of this window: counted, so that the clock never closes
    // the window while one of them waits for an answer.
    MsgResult examMsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title = {});
    bool insideNestedLoop() const;

    std::map<QString, std::unique_ptr<QuestionType>> m_types;
    ExamWindowMode m_mode = ExamWindowMode::NewExam;
    ExamClock m_clock;
    bool m_loaded = false;          // Form_Load has run
    bool m_ended = false;           // the exam has been ended (or the window closed)
    bool m_timeUp = false;          // the clock ran out
    bool m_confirmingEnd = false;   // "Do you want to end the exam" is being asked
    bool m_timeUpPending = false;   // the time ran out while a message box was open
    bool m_finishingTimeUp = false; // the time-out's end is under way
    bool m_noTime = false;          // the load found no exam time and closed the window
    bool m_showAnsOn = false;
    bool m_previousPermitted = true;  // the configuration permits Previous
    int m_boxDepth = 0;             // message boxes of this window waiting for an answer
    int m_shownQId = 0;             // the question on screen; 0 while none is
    int mintRevPos = 0;             // position within the active walk
    int mintRevCount = 0;           // size of the active walk, counted when it starts
    QString mstrLastWinState;
    QPointer<Form> m_openChild;
    ExamChildKind m_openChildKind = ExamChildKind::None;
    QVector<QPointer<Form>> m_nestedChildren;  // opened by the child window, latest last
};
