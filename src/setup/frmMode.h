#pragma once
// The mode window: the hub after login. The candidate picks learn mode, one
// of the numbered exams or the Final Exam, the saved results or the exam
// configuration, and presses Next.

#include "ui/ControlArray.h"
#include "ui/Form.h"
#include "ui/MenuBar.h"

#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;

class frmMode : public Form {
    Q_OBJECT
public:
    frmMode();

    void Form_Load() override;
    bool Form_QueryUnload(UnloadMode mode) override;
    // The window became the active one.
    void Form_Activate();

    void cmdnext_Click();
    void cmdBack_Click();
    void optExam_Click();
    void optLearn_Click();
    void optResults_Click();
    void mnuLM_Click();
    void mnuSavRes_Click();
    void mnuExamLin_Click(int index);

    // Selects the learn option with the effects of clicking it; does nothing
    // and returns false when learn mode is not allowed.
    bool selectLearnOption();

    // Sets the learn and exam options, the menus and the exam list again from
    // the stored configuration, after the configuration dialog saved it; the
    // exam menu entries stay as built at load.
    void refreshFromConfiguration();

    // The controls other windows set directly.
    QGroupBox* fraMode = nullptr;
    QRadioButton* optLearn = nullptr;
    QRadioButton* optExam = nullptr;
    QRadioButton* optResults = nullptr;
    QRadioButton* optConfig = nullptr;
    QGroupBox* frmExams = nullptr;
    ControlArray<QRadioButton> optExamNum;
    QProgressBar* prgMode = nullptr;
    MenuBar menu;  // mnuLM, mnuCMLin with mnuExamLin, mnuSavRes

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void SetExamCount();
    void ShowGuide();
    void ShowExamName();

    // Learn or exam mode not allowed by the configuration.
    void disallowLearnMode();
    void disallowExamMode();
    // The exam options for `exams` numbered exams and the Final Exam, built
    // afresh; with the menu entries when asked.
    void buildExamList(int exams, bool withMenu);
    void setExamOptionsEnabled(bool enabled);
    // Prepares the chosen exam; `maxTime` as configured, when a row was read.
    void startExam(std::optional<int> maxTime);
    void setProgress(int value);
    void takeExamDate();

    QLabel* Picture1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QTextEdit* txtGuide = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QButtonGroup* m_examGroup = nullptr;
    int mintExams = 0;
};
