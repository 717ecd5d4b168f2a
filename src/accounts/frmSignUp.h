#pragma once
#include "ui/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The sign-up dialog: creates a candidate's account. Shown modally over the
// login window; its Close reloads the login window so that the new names are
// in its list.
class frmSignUp : public Form {
    Q_OBJECT
public:
    frmSignUp();

    QGroupBox* fraSignUp;
    QLabel* lblUserName;
    QLineEdit* txtUserName;
    QLabel* lblName;
    QLineEdit* txtName;
    QPushButton* cmdSubmit;
    QPushButton* cmdCancel;

    // The shortest user and candidate name accepted.
    static constexpr int kMinLength = 5;

private:
    void cmdSubmit_Click();
    void cmdCancel_Click();
};
