#pragma once
// The category dialog of a customised learn exam: every category of the bank
// with the number of its questions, one ticked check box per category beside
// its row of the grid, at every scroll position. "Save && Close" rewrites
// Cust_Ques with the questions of the ticked categories, "&Cancel" with every
// question of the bank; the close box leaves Cust_Ques as it was.

#include "ui/ControlArray.h"
#include "ui/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmcustomizeques : public Form {
    Q_OBJECT
public:
    explicit frmcustomizeques(QWidget* parent = nullptr);

    void Form_Load() override;
    void cmdsaveclose_Click();
    void cmdcancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadCatChecks();
    void placeCatChecks();
    void SaveCustQues();

    QLabel* lblcust = nullptr;
    QTableWidget* msflexcust = nullptr;
    ControlArray<QCheckBox> chkcust;
    QPushButton* cmdcancel = nullptr;
    QPushButton* cmdsaveclose = nullptr;
};
