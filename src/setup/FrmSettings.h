#pragma once
// The learn-mode settings window: which questions a learn exam holds (all,
// bookmarked only, a number from a start position, or chosen categories),
// whether questions and options are shuffled, and how long the exam runs.
// Next checks the entries, rebuilds the exam's question list and opens the
// exam window; Back and the close box return to the mode window.
//
// It is also the home of the question selection's public procedures, which
// the mode window calls without loading this window.

#include "setup/QuestionSelection.h"
#include "ui/Form.h"
#include "ui/MenuBar.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmSettings : public Form {
    Q_OBJECT
public:
    explicit FrmSettings(QWidget* parent = nullptr);

    // The question selection (see setup/QuestionSelection.h). strTblName is
    // "Questions", "BookMark" or "cust_ques"; any other name is refused.
    static selection::Result FetchQuest(const QString& strTblName, int intMaxQuests, bool blnRandQuest,
                                        bool blnRandAns, int intStartInd,
                                        const selection::Progress& progress = {});
    static void RandAns(bool blnRandAns);

    void Form_Load() override;
    bool Form_QueryUnload(UnloadMode mode) override;

    void cmdNext_Click();
    void cmdBack_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void optAll_Click();
    void optBookMark_Click();
    void Optselectnoques_Click();
    void optCustom_Click();
    // The count and start boxes' shared settings for an option.
    void fillBoxes(int start, int count, bool locked);
    // The number a box holds, as the checks read it (0 when it holds none).
    static int boxNumber(const QLineEdit* box);
    // Shows a refusal of Next and puts the focus where it belongs.
    void refuse(const QString& text, const QString& title, QWidget* focus);
    // The Next checks in their order; false once one has refused.
    bool checkEntries();
    void startExam();
    void backToMode();

    int mintTotQues = 0;  // questions in the bank, read at load

    MenuBar m_menu;
    QLabel* Picture1 = nullptr;
    QGroupBox* fraExamOptions = nullptr;
    QCheckBox* chkRandQuest = nullptr;
    QCheckBox* chkRandAns = nullptr;
    QLabel* lblExamDur = nullptr;
    QLineEdit* txtMin = nullptr;
    QLabel* lblMin = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optAll = nullptr;
    QRadioButton* optBookMark = nullptr;
    QRadioButton* Optselectnoques = nullptr;
    QLineEdit* txtQuestNum = nullptr;
    QLabel* lblOf = nullptr;
    QLabel* lblAvailQuest = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtStartFrom = nullptr;
    QRadioButton* optCustom = nullptr;
    QWidget* Frame2 = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
};
