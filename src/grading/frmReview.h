#pragma once
// The question list: every question of the running exam with its position,
// its id, its text, whether it counts as answered and whether it is
// bookmarked. It is opened modally from the exam window's Review button and
// built afresh each time (the Incorrect and Bookmarked flags are renewed as
// it is built). From it the candidate jumps to a question, starts a review
// walk, closes the list or ends the exam.

#include <QVector>

#include "exam/ExamChild.h"
#include "grading/ReviewMarks.h"
#include "ui/Form.h"
#include "ui/MenuBar.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmReview : public Form, public ExamChild {
    Q_OBJECT
public:
    frmReview();
    void Form_Load() override;

    // " &End Exam": ends the exam through the exam window's End Exam, which
    // asks first; the exam's end closes the list. The clock runs it too when
    // the time is up while the list is open.
    void cmdGrade_Click();
    // "&Close" (and the close box): unloads the list; the exam window goes on
    // with the question it shows.
    void cmdClose_Click();
    // The filter box: the chosen walk starts on the exam window and the list
    // hides itself (the exam window unloads it once it is active again).
    void cmbreview_Click();
    // Double-click on a row: the exam window shows that question and the list
    // is unloaded. A row that can no longer be shown leaves both as they are.
    void msgReview_DblClick(int row);
    // The pointer moved to (x, y) pixels from the grid's top-left corner.
    void msgReview_MouseMove(int x, int y);

    // ExamChild: the clock's time, and its close at time-out (End Exam).
    void setExamTimeText(const QString& text) override;
    void closeForTimeOut() override { cmdGrade_Click(); }

    // The grid's tooltip rule: whether the pointer at (x, y) twips from the
    // grid's top-left corner is over a question row and clear of the
    // vertical scroll bar. `gridRows` counts the header row.
    static bool pointsAtQuestion(int xTwips, int yTwips, int headerHeightTwips, int gridRows, int gridWidthTwips);

    // The grid's columns as its format string gives them.
    static const QString& gridFormat();

    // The filter texts.
    static const QString kBookmarkedOnly;
    static const QString kUnansweredOnly;
    static const QString kIncorrectOnly;

    // ---- Controls ---------------------------------------------------------------
    QLabel* Picture1 = nullptr;
    QFrame* Frame2 = nullptr;
    QLabel* lblCandName1 = nullptr;
    QLabel* lblExamName1 = nullptr;
    QLabel* lblTime = nullptr;
    QGroupBox* fraReview = nullptr;
    QTableWidget* msgReview = nullptr;
    QLabel* lblColor = nullptr;
    QFrame* Frame5 = nullptr;
    QPushButton* cmdClose = nullptr;
    QComboBox* cmbreview = nullptr;
    QPushButton* cmdGrade = nullptr;
    QPushButton* cmdRevUnAns = nullptr;  // exists, never shown
    MenuBar menus;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void FillReviewCombo();
    void fillGrid(const QVector<ReviewListRow>& rows);
    // Shows question `qid` at position `index` on the exam window, as the
    // exam window's own steps do: the question on screen cleared by its type,
    // the new one displayed, the bookmark boxes set from the tables.
    void showOnExamWindow(int index, int qid);
};
