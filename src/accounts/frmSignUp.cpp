/*
 * Builds the sign-up dialog and creates an account from its two fields. Submit checks the
 * candidate name first and the user name second; the first check that fails shows its message and
 * puts the focus on that field, and none of the later checks run. A passing entry is added through
 * addUser and both fields are emptied, so the dialog stays open for another account. Close unloads
 * the dialog and the login window, then shows a login window again, whose load reads the user list
 * anew.
 */
#include "accounts/frmSignUp.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/Users.h"
#include "accounts/frmLogin.h"
#include "platform/Fonts.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/WindowStyle.h"

namespace {

QFont controlFont() { return namedFont(QStringLiteral("Book Antiqua"), 11.25); }

QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
    return newControl<QLabel>(controlFont(), parent, name, left, top, width, 375, text);
}

}  // namespace

frmSignUp::frmSignUp() {
    setFont(namedFont(QStringLiteral("Book Antiqua"), 9.75));
    setBackColor(this, 0x8000000A);
    QWidget* c = client();

    fraSignUp = newControl<QGroupBox>(controlFont(), c, QStringLiteral("fraSignUp"), 240, 240, 5895, 2655,
                                      QStringLiteral("Sign Up"));
    lblUserName = label(fraSignUp, QStringLiteral("lblUserName"), QStringLiteral("Enter  User Name"), 240, 600, 2055);
    txtUserName = newControl<QLineEdit>(controlFont(), fraSignUp, QStringLiteral("txtUserName"), 2400, 600, 3015, 375);
    // With kMinLength this bounds a user name to 5 to 20 characters.
    txtUserName->setMaxLength(20);
    txtUserName->setAccessibleName(QStringLiteral("Enter User Name"));
    lblUserName->setBuddy(txtUserName);
    // The mandatory marks are not kept in members; nothing reads them back.
    label(fraSignUp, QStringLiteral("lblUserNameMandatory"), QStringLiteral("*"), 5520, 720, 255);

    lblName = label(fraSignUp, QStringLiteral("lblName"), QStringLiteral("Candidate Name"), 240, 1320, 2055);
    txtName = newControl<QLineEdit>(controlFont(), fraSignUp, QStringLiteral("txtName"), 2400, 1320, 3015, 375);
    // A candidate name is 5 to 40 characters.
    txtName->setMaxLength(40);
    txtName->setAccessibleName(lblName->text());
    lblName->setBuddy(txtName);
    label(fraSignUp, QStringLiteral("lblNameMandatory"), QStringLiteral("*"), 5520, 1440, 255);
    label(fraSignUp, QStringLiteral("lblMandatory"), QStringLiteral("*   Mandatory Fields"), 240, 2160, 2775);

    cmdSubmit = newControl<QPushButton>(controlFont(), c, QStringLiteral("cmdSubmit"), 1320, 3120, 1455, 375,
                                        QStringLiteral("&Submit"));
    cmdCancel = newControl<QPushButton>(controlFont(), c, QStringLiteral("cmdCancel"), 3360, 3120, 1455, 375,
                                        QStringLiteral("&Close"));
    connect(cmdSubmit, &QPushButton::clicked, this, &frmSignUp::cmdSubmit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSignUp::cmdCancel_Click);

    setWindowTitle(QStringLiteral("User Sign Up"));
    setClientSize(6285, 3660);
    setFixedSingleBorder(this);
    centreOnScreen();
}

void frmSignUp::cmdSubmit_Click() {
    // The texts are used as typed: no trimming, no check of their characters.
    const QString candidate = txtName->text();
    const QString user = txtUserName->text();
    // Shows why the entry is refused, empties the field when asked, and puts
    // the focus back on it.
    const auto refuse = [](QLineEdit* field, bool clear, const QString& text, const QString& title) {
        MsgBox(text, MsgIcon::Information, title);
        if (clear) field->clear();
        field->setFocus();
    };
    // An empty field keeps its (empty) text; a too-short one is cleared, e.g. "Ann" is refused and
    // the field emptied.
    if (candidate.isEmpty())
        return refuse(txtName, false, QStringLiteral("Please Enter the Name"), QStringLiteral("Name"));
    // Counted as typed, so "Ann  " with two trailing spaces has 5 characters and passes.
    if (candidate.size() < kMinLength)
        return refuse(txtName, true, QStringLiteral("Candidate Name should not be less than 5 characters"),
                      QStringLiteral("Name"));
    // Reached only when the candidate name passed, so with both fields empty only the name message
    // shows and txtName gets the focus.
    if (user.isEmpty())
        return refuse(txtUserName, false, QStringLiteral("Please Enter the User Name "), QStringLiteral("User Name"));
    if (user.size() < kMinLength)
        return refuse(txtUserName, true, QStringLiteral("User Name should not be less than 5 characters"),
                      QStringLiteral("Name"));
    // The table compares names without regard to case, so "Alice1" is refused when "alice1"
    // exists.
    if (userExists(user))
        return refuse(txtUserName, true, QStringLiteral("UserName alreay exists, Please Enter another UserName"),
                      QStringLiteral("User Name"));

    addUser(user, candidate);
    MsgBox(QStringLiteral("UserName ") + user + QStringLiteral(" has been Added"), MsgIcon::Information,
           QStringLiteral("User Name Added"));
    // Cleared only after the account is added; a refused entry leaves the other field as typed.
    txtName->clear();
    txtUserName->clear();
}

void frmSignUp::cmdCancel_Click() {
    // Close, and read the login window's list again by loading it anew.
    forms::unload(this);
    // The login window is unloaded and got again rather than refreshed, so its Form_Load refills
    // the box from the table.
    forms::unload<frmLogin>();
    forms::showModeless(forms::get<frmLogin>());
}
