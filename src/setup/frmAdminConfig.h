#pragma once
// The exam configuration dialog: shows the stored configuration and lets the
// candidate change the allowed modes and the permitted exam-window buttons.
// OK checks every value, stores them and refreshes the mode window.

#include "ui/Form.h"

enum class ConfigField;
class QCheckBox;
class QLineEdit;
class QPushButton;

class frmAdminConfig : public Form {
    Q_OBJECT
public:
    frmAdminConfig();

    void Form_Load() override;
    void cmdDefault_Click();
    void cmdOK_Click();
    void cmdcancel_Click();

private:
    // Shows one row of values, in the dialog's column order.
    void showValues(const QString& sql);
    QLineEdit* boxFor(ConfigField field) const;

    QLineEdit* txtExamName = nullptr;
    QLineEdit* txtNumOfExams = nullptr;
    QLineEdit* txtNoOfQues = nullptr;
    QLineEdit* txtPassPer = nullptr;
    QLineEdit* txtMaxTime = nullptr;
    QLineEdit* txtMaxScore = nullptr;
    QLineEdit* txtBS = nullptr;
    QLineEdit* txtIS = nullptr;
    QLineEdit* txtES = nullptr;
    QCheckBox* chkLearnMode = nullptr;
    QCheckBox* chkExamMode = nullptr;
    QCheckBox* chkSimulatorMode = nullptr;
    QCheckBox* chkPrevious = nullptr;
    QCheckBox* chkReview = nullptr;
    QPushButton* cmdDefault = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
};
