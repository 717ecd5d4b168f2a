#pragma once
#include "ui/Form.h"

class QLabel;
class QPushButton;

// The About box: the program's title, version and a line about it.
class frmAbout : public Form {
    Q_OBJECT
public:
    frmAbout();
    void Form_Load() override;

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QPushButton* cmdOK;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void cmdOK_Click();
};
