/*
 * Tests the sign-up dialog reached from the login window's new-user button: its modal layout, the
 * order of its submit checks, how accepted names land in the User table, and what each way of
 * closing it does to the login window. openFromLogin must run first, because it stores the login
 * window the later checks compare against. submit fills both fields, clears the recorded messages,
 * then clicks Submit. The database starts with a single user, "Default User", which the list and
 * count checks rely on.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/frmLogin.h"
#include "accounts/frmSignUp.h"
#include "common/ProgramFixture.h"
#include "platform/Twips.h"
#include "ui/Forms.h"

class SignUpTest : public ProgramFixture {
protected:
    // The login window with the sign-up dialog opened from it.
    frmSignUp* openFromLogin() {
        // Kept in the member so a test can later tell whether closing the dialog reloaded the
        // login window as a new instance or left this one in place.
        login = forms::get<frmLogin>();
        forms::showModeless(login);
        clickButton(login, "cmdNewUser");
        // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
        // void; each caller asserts the pointer itself.
        auto* signUp = forms::ifLoaded<frmSignUp>();
        EXPECT_NE(signUp, nullptr);
        return signUp;
    }
    void submit(frmSignUp* s, const QString& candidate, const QString& user) {
        s->txtName->setText(candidate);
        s->txtUserName->setText(user);
        // Cleared just before the click so the recorded messages hold only this submission's
        // reply, which lets tests require exactly one.
        msgs.clear();
        clickButton(s, "cmdSubmit");
    }
    int users(const QString& uname) { return count("SELECT count(*) FROM User WHERE Uname = ?", {uname}); }
    // Items are read in combo order, so comparisons check both the names and their order.
    static QStringList listOf(frmLogin* l) {
        QStringList out;
        for (int i = 0; i < l->cboUname->count(); ++i) out << l->cboUname->itemText(i);
        return out;
    }

    frmLogin* login = nullptr;
};

TEST_F(SignUpTest, DialogIsModalAndLaidOut) {
    frmSignUp* s = openFromLogin();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(s->isShownModal());
    EXPECT_EQ(s->windowTitle(), "User Sign Up");
    // The client size is given in twips and converted to pixels the same way as the widget
    // rectangles below.
    EXPECT_EQ(s->client()->size(), QSize(twips::toPx(6285), twips::toPx(3660)));
    EXPECT_EQ(s->fraSignUp->title(), "Sign Up");
    EXPECT_EQ(s->fraSignUp->geometry(), twips::rect(240, 240, 5895, 2655));
    EXPECT_EQ(s->lblUserName->text(), "Enter  User Name");
    EXPECT_EQ(s->lblUserName->pos(), twips::rect(240, 600, 0, 0).topLeft());
    EXPECT_EQ(s->txtUserName->geometry(), twips::rect(2400, 600, 3015, 375));
    EXPECT_EQ(s->txtUserName->maxLength(), 20);
    EXPECT_EQ(s->lblName->text(), "Candidate Name");
    EXPECT_EQ(s->txtName->geometry(), twips::rect(2400, 1320, 3015, 375));
    EXPECT_EQ(s->txtName->maxLength(), 40);
    EXPECT_EQ(child<QLabel>(s, "lblMandatory")->text(), "*   Mandatory Fields");
    EXPECT_EQ(s->cmdSubmit->text(), "&Submit");
    EXPECT_EQ(s->cmdSubmit->geometry(), twips::rect(1320, 3120, 1455, 375));
    EXPECT_EQ(s->cmdCancel->text(), "&Close");
    EXPECT_EQ(s->cmdCancel->geometry(), twips::rect(3360, 3120, 1455, 375));
    EXPECT_EQ(s->txtName->font().family(), "Book Antiqua");
    EXPECT_DOUBLE_EQ(s->txtName->font().pointSizeF(), 11.25);
    EXPECT_EQ(s->txtName->accessibleName(), "Candidate Name");
}

TEST_F(SignUpTest, SubmitChecksInOrderAndAddsPlainNames) {
    struct Case {
        QString candidate, user;
        QString message, title;
        const char* focus;  // the field given the focus, or null
        QString nameAfter, userAfter;
    };
    const QString added = "User Name Added";
    // All cases share one dialog and one database, so order matters. Adding "Alice" makes the
    // later "alice" and "ALICE" fail, which shows duplicates are found regardless of case. A
    // failed name check clears only the name. A failed user-name check keeps the name. A
    // successful add clears both fields.
    const Case cases[] = {
        // The candidate name is checked first, then the user name, then the table.
        {"", "", "Please Enter the Name", "Name", "txtName", "", ""},
        {"Bob", "", "Candidate Name should not be less than 5 characters", "Name", "txtName", "", ""},
        {"Alice Smith", "", "Please Enter the User Name ", "User Name", "txtUserName", "Alice Smith", ""},
        {"Alice Smith", "abcd", "User Name should not be less than 5 characters", "Name", "txtUserName",
         "Alice Smith", ""},
        {"Alice Smith", "Default User", "UserName alreay exists, Please Enter another UserName", "User Name",
         "txtUserName", "Alice Smith", ""},
        // Five characters pass both length checks.
        {"Abcde", "Alice", "UserName Alice has been Added", added, nullptr, "", ""},
        {"Alice Again", "alice", "UserName alreay exists, Please Enter another UserName", "User Name",
         "txtUserName", "Alice Again", ""},
        {"Alice Again", "ALICE", "UserName alreay exists, Please Enter another UserName", "User Name",
         "txtUserName", "Alice Again", ""},
        // Quotes, semicolons, SQL text and letters beyond ASCII are plain names.
        {"Siobhan O'Brien", "O'Brien", "UserName O'Brien has been Added", added, nullptr, "", ""},
        {"Robert Tables", "a';DROP TABLE User--", "UserName a';DROP TABLE User-- has been Added", added,
         nullptr, "", ""},
        {"Zoë Ångström", "Zoë Ångström", "UserName Zoë Ångström has been Added", added, nullptr, "", ""},
        {"Query Person", "' OR '1'='1", "UserName ' OR '1'='1 has been Added", added, nullptr, "", ""},
        {"Someone Else", "O'Brien", "UserName alreay exists, Please Enter another UserName", "User Name",
         "txtUserName", "Someone Else", ""},
    };
    frmSignUp* s = openFromLogin();
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE((c.candidate + " / " + c.user).toStdString());
        const int before = count("SELECT count(*) FROM User");
        // Focus is moved to Close first, so a matching focus check proves the submit handler moved
        // it there rather than it staying from the previous case.
        s->cmdCancel->setFocus();
        submit(s, c.candidate, c.user);
        // ASSERT stops the case before msgs.last() is read from an empty list.
        ASSERT_EQ(msgs.shown().size(), 1);
        EXPECT_EQ(msgs.last().text, c.message);
        EXPECT_EQ(msgs.last().title, c.title);
        EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
        EXPECT_EQ(s->txtName->text(), c.nameAfter);
        EXPECT_EQ(s->txtUserName->text(), c.userAfter);
        if (c.focus) {
            EXPECT_EQ(s->focusWidget(), child<QWidget>(s, c.focus));
        }
        // A successful add is recognised by its title. For example, "Abcde"/"Alice" shows "User
        // Name Added", so the table must grow from before to before + 1.
        const bool isAdded = c.title == added;
        EXPECT_EQ(count("SELECT count(*) FROM User"), before + (isAdded ? 1 : 0));
        if (isAdded) {
            // The name is bound as a parameter, so values containing quotes are matched exactly as
            // typed.
            auto rs = con().OpenRecordset("SELECT Uname, Name, Email, Phone FROM User WHERE Uname = ?", {c.user});
            ASSERT_EQ(rs.RecordCount(), 1);
            EXPECT_EQ(rs.Text("Uname"), c.user);  // stored exactly as typed
            EXPECT_EQ(rs.Text("Name"), c.candidate);
            EXPECT_EQ(rs.Text("Email"), "NA");
            EXPECT_EQ(rs.Text("Phone"), "NA");
        }
        EXPECT_TRUE(s->isVisible());  // the dialog stays open for a further sign-up
    }
    // After all the quote and SQL-like names, the seeded user is still present exactly once.
    EXPECT_EQ(users("Default User"), 1);
}

TEST_F(SignUpTest, CloseReloadsTheLoginWindowWithTheNewNames) {
    frmSignUp* s = openFromLogin();
    ASSERT_NE(s, nullptr);
    frmLogin* oldLogin = login;
    submit(s, "Maria Lopez", "maria");
    submit(s, "Chen Wei Long", "chenw");
    // The open login window still lists only the seeded user, because its list was read when it
    // loaded.
    EXPECT_EQ(listOf(oldLogin), QStringList({"Default User"}));

    clickButton(s, "cmdCancel");
    // Lets any queued close or reload events run before the checks below.
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmSignUp>());
    frmLogin* fresh = forms::ifLoaded<frmLogin>();
    ASSERT_NE(fresh, nullptr);
    // Closing with the button replaces the login window with a fresh instance rather than
    // refreshing the old one.
    EXPECT_NE(fresh, oldLogin);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_EQ(listOf(fresh), QStringList({"Default User", "maria", "chenw"}));
    EXPECT_EQ(fresh->cboUname->currentText(), "Default User");
    EXPECT_EQ(quitCode, -1) << "reloading the login window must not end the program";

    // The new name logs in.
    fresh->cboUname->setEditText("MARIA");
    msgs.clear();
    clickButton(fresh, "cmdEnter");
    // No message after Enter means the login was accepted, with "MARIA" matching the stored
    // "maria".
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(SignUpTest, CloseBoxOnlyClosesTheDialog) {
    frmSignUp* s = openFromLogin();
    ASSERT_NE(s, nullptr);
    submit(s, "Maria Lopez", "maria");
    // Closing the window directly, unlike the Close button, leaves the original login window in
    // place and does not reload it.
    s->close();
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmSignUp>());
    EXPECT_EQ(forms::ifLoaded<frmLogin>(), login);
    EXPECT_EQ(listOf(login), QStringList({"Default User"}));  // read again only at the next load
    EXPECT_EQ(quitCode, -1);
}
