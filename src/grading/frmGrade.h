#pragma once
// The grade window: the score report of a finished exam, graded as the
// window loads, or of a stored result reopened from the saved results. From
// it the candidate prints the report, saves the result, walks the questions
// answered wrong in the read-only exam window and closes the report, back to
// the login window (or to the saved results).

#include "grading/Grader.h"
#include "grading/ResultsIndex.h"
#include "ui/Form.h"
#include "ui/MenuBar.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class ScaleRuler;

class frmGrade : public Form {
    Q_OBJECT
public:
    frmGrade();

    void Form_Load() override;
    void Form_Resize() override;
    // Closing by the close box or by the program: leaves exam mode, closes the
    // exam and simulation windows and shows the login window, or the saved
    // results when a stored result was shown. Never refuses.
    bool Form_QueryUnload(UnloadMode mode) override;

    void cmdClose_Click();
    void cmdPrint_Click();
    void mnuScreen_Click();
    void cmdrevincor_Click();
    // "&Save Results", or "&Review Questions" for a stored result.
    void cmdSave_Click();

    // The figures of the report. They belong to the class rather than to the
    // open window, so that the saved-results window can set a stored result's
    // figures before the window loads; the load of a new report overwrites
    // them.
    static inline int mintScoreObt = 0;
    static inline int mintPerObt = 0;
    static inline int mintMaxScore = 0;
    static inline int mintPassScore = 0;
    // Whether a stored result's file is the one saved with it, which the
    // saved-results window sets with the figures.
    static inline results::SavedFile mSavedFile = results::SavedFile::Unchecked;
    // What the question bank made of a stored result's questions: those it no
    // longer has, or has with another type, were left out of the replay.
    static inline savedanswers::BankGaps mBankGaps;

    // The result label, which the saved-results window sets for a stored result.
    QLabel* lblResultDsip = nullptr;

private:
    void buildHeader(QWidget* c);
    void buildScoreBox(QWidget* c);
    void buildButtons(QWidget* c);

    void fillCategories(const GradeResult& graded);
    void setScores(const GradeResult& graded, const std::optional<ScoreSettings>& settings);
    void showVerdict(const ScoreSettings& settings);
    void drawBar();
    void showHeader();
    void noteRegrade(const GradeResult& graded);
    void placeNote();
    Scores shownScores() const;
    void saveResult();
    void reviewSavedQuestions();

    MenuBar menu;
    QLabel* Picture1 = nullptr;
    QLabel* Picture2 = nullptr;
    QFrame* fraRes = nullptr;
    QLabel* lblExamName1 = nullptr;
    QLabel* lblCandName1 = nullptr;
    QLabel* lblDate1 = nullptr;
    QLabel* lblTime1 = nullptr;
    QFrame* Frame1 = nullptr;
    QFrame* rtfPass = nullptr;
    QFrame* rtfFail = nullptr;
    QFrame* RichTextBox1 = nullptr;
    ScaleRuler* rtfScale = nullptr;
    QLabel* lblMaxScore = nullptr;
    QLabel* lblPassScore = nullptr;
    QLabel* lblScoreObt = nullptr;
    QGroupBox* fraScore = nullptr;
    QTableWidget* msgReview = nullptr;
    // A stored result whose file has changed, whose answers grade otherwise,
    // or whose questions the bank no longer has, says so here, under the
    // category grid.
    QLabel* lblGradeNote = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdrevincor = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    QString mstrResult;  // "Pass" or "Fail" once graded; empty without the configuration row
};
