#pragma once
#include "ui/Form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

// The login window: the first window of the program and the one it returns
// to after every exam. The candidate picks or types a user name; a known name
// opens the mode window.
class frmLogin : public Form {
    Q_OBJECT
public:
    frmLogin();
    void Form_Load() override;
    // The candidate's close box leaves the program through the suite
    // launcher; an unload by the program passes through.
    bool Form_QueryUnload(UnloadMode mode) override;

    QLabel* Picture1;
    QGroupBox* fraGuide;
    QTextEdit* txtGuide;
    QGroupBox* fraLogin;
    QGroupBox* fraName;
    QLabel* lblSelect;
    QComboBox* cboUname;
    QGroupBox* fraButtons;
    QPushButton* cmdNewUser;
    QPushButton* cmdEnter;
    QPushButton* cmdExit;

    // The guide text shown at load, lines separated by CR LF.
    static QString guideText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdEnter_Click();
    void cmdNewUser_Click();
    void cmdExit_Click();
};
