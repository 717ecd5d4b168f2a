/*
 * Checks the login window through the program fixture: the places, fonts and texts it is laid out
 * with, a banner picture that is read only after the window's first paint, the order in which
 * Enter judges the typed name against the User table, where the focus goes after a refusal, and
 * the ways a candidate can close the window. Each test opens the window with open(), drives it
 * through its widgets, and reads the fixture's recorded message boxes, globals and quit code.
 * Tests with several cases unload every window and run the event queue before the next case
 * starts.
 */
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <functional>

#include "accounts/Users.h"
#include "accounts/frmLogin.h"
#include "common/ProgramFixture.h"
#include "platform/Twips.h"
#include "setup/frmMode.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

// Measures in twips, in the order that twips::rect takes them.
struct Rect {
    int left, top, width, height;
};

// geometry() is in pixels relative to the parent, so the twips are converted before comparing; the
// object name labels each failure. ASSERT_NE ends only this helper, not the test.
void expectPlaced(QWidget* w, Rect r) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), twips::rect(r.left, r.top, r.width, r.height)) << w->objectName().toStdString();
}

}  // namespace

class LoginTest : public ProgramFixture {
protected:
    frmLogin* open() {
        auto* login = forms::get<frmLogin>();
        forms::showModeless(login);
        return login;
    }
    // Sets the edit text directly, with no key events, so nothing is added to the list and no
    // Enter is sent.
    void typeName(frmLogin* login, const QString& text) { login->cboUname->setEditText(text); }
    // Paints the shown window at once and runs what its first paint queued.
    static void paint(frmLogin* login) {
        // repaint() paints at once, whereas update() would only schedule the paint and leave the
        // banner unread.
        login->repaint();
        processEvents();
    }
};

TEST_F(LoginTest, LoadShowsTheWindowAsLaidOut) {
    addUser("Maria Lopez", "Maria Lopez");
    addUser("Chen Wei", "Chen Wei");
    frmLogin* login = open();

    EXPECT_EQ(login->windowTitle(), "LOGIN");
    EXPECT_FALSE(login->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(login->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(login->client()->width(), twips::toPx(11910));
    EXPECT_EQ(login->client()->height(), twips::toPx(8295));

    // Each place is relative to the widget's parent, so the controls inside the frames are
    // measured from their frame; the parent checks below fix which frame that is.
    expectPlaced(login->Picture1, {240, 120, 11415, 1095});
    expectPlaced(login->fraGuide, {240, 1320, 4575, 5415});
    expectPlaced(login->txtGuide, {120, 360, 4335, 4815});
    expectPlaced(login->fraLogin, {4920, 1320, 6735, 5415});
    expectPlaced(login->fraName, {240, 600, 6255, 2895});
    expectPlaced(login->lblSelect, {720, 1440, 2175, 375});
    expectPlaced(login->cboUname, {3120, 1440, 2415, 420});
    expectPlaced(login->fraButtons, {240, 3720, 6255, 1455});
    expectPlaced(login->cmdNewUser, {1080, 600, 2055, 495});
    expectPlaced(login->cmdEnter, {3360, 600, 1935, 495});
    expectPlaced(login->cmdExit, {9480, 7200, 1575, 375});
    EXPECT_EQ(login->cboUname->parentWidget(), login->fraName);
    EXPECT_EQ(login->cmdEnter->parentWidget(), login->fraButtons);
    EXPECT_EQ(login->fraButtons->parentWidget(), login->fraLogin);

    EXPECT_EQ(login->fraGuide->title(), "Please Read ...");
    EXPECT_EQ(login->fraLogin->title(), "Candidate Login");
    EXPECT_EQ(login->lblSelect->text(), "Select a UserName");
    EXPECT_EQ(login->cmdNewUser->text(), "&New User Sign Up");
    EXPECT_EQ(login->cmdEnter->text(), " &Enter");
    EXPECT_EQ(login->cmdExit->text(), "E&xit");
    EXPECT_EQ(login->cboUname->toolTip(), "Press Enter key or Enter Button below to get next Screen");
    // The window's font is 9.75 points while the controls below carry 11.25, so each control must
    // have its own font set.
    EXPECT_EQ(login->font().family(), "Book Antiqua");
    EXPECT_DOUBLE_EQ(login->font().pointSizeF(), 9.75);
    for (QWidget* w : {static_cast<QWidget*>(login->cboUname), static_cast<QWidget*>(login->cmdEnter),
                       static_cast<QWidget*>(login->lblSelect), static_cast<QWidget*>(login->txtGuide)}) {
        EXPECT_EQ(w->font().family(), "Book Antiqua") << w->objectName().toStdString();
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 11.25) << w->objectName().toStdString();
    }

    // The box starts at "Default User" without adding it; the list is User in stored order.
    EXPECT_EQ(login->cboUname->currentText(), "Default User");
    QStringList items;
    for (int i = 0; i < login->cboUname->count(); ++i) items << login->cboUname->itemText(i);
    EXPECT_EQ(items, QStringList({"Default User", "Maria Lopez", "Chen Wei"}));

    EXPECT_EQ(login->txtGuide->toPlainText(),
              "\n  1. Default user is the default name given to the candidate who takes the practice tests. If "
              "you do not want to create a separate username just leave it as it is..\n\n"
              "  2. Click on New User SignUp button to register a new user name to be used to take exams on the "
              "specified name.\n\n"
              "  3. Click Enter button to go to the next screen.\n\n"
              "  4.  Please read help contents for navigating through the program or getting any clarifications.");
    // The stored guide keeps its CRLF breaks, while the text shown in the box has plain line
    // feeds.
    EXPECT_TRUE(login->guideText().startsWith("\r\n  1. "));

    // Only Exit and the Help entries are enabled.
    for (const char* name : {"mnuExit", "mnuContents", "mnuDisclaimer", "mnuAbout"})
        EXPECT_TRUE(child<QAction>(login, name)->isEnabled()) << name;
    for (const char* name : {"mnuSavRes", "mnuUser", "mnuAdmin", "mnuScreen", "mnuIncFont"})
        EXPECT_FALSE(child<QAction>(login, name)->isEnabled()) << name;
    // The whole top menu is disabled through its menu action, and not only its entries.
    EXPECT_FALSE(child<QMenu>(login, "mnuQuorend")->menuAction()->isEnabled());
}

TEST_F(LoginTest, BannerIsThePictureOfTheProgramFolderWhenThereIsOne) {
    struct Case {
        const char* what;
        QByteArray content;  // null: no file
        bool shown;
    };
    const QByteArray png = pngPicture(QSize(40, 10), Qt::darkBlue);
    // A null content means the file is not written at all; the damaged file begins like a PNG but
    // cannot be read, and it must show nothing, the same as a missing file.
    const Case cases[] = {
        {"a picture", png, true},
        {"no file", QByteArray(), false},
        {"a damaged file", QByteArray("\x89PNG\r\n\x1a\n broken"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed first so that no case sees the banner written by the case before it.
        QFile::remove(file("banner.png"));
        if (!c.content.isNull()) {
            QFile f(file("banner.png"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        frmLogin* login = open();
        paint(login);
        const QPixmap shown = login->Picture1->pixmap();
        EXPECT_EQ(!shown.isNull(), c.shown);
        if (c.shown) {
            // Drawn to its box, whatever the picture's own size.
            EXPECT_EQ(shown.size(), login->Picture1->size());
            EXPECT_TRUE(login->Picture1->hasScaledContents());
        }
        // Running the events after unloading lets whatever the unload queued finish before the
        // next case opens the window again.
        forms::unload(login);
        processEvents();
    }
}

TEST_F(LoginTest, BannerIsReadOnceTheWindowHasBeenPainted) {
    frmLogin* login = forms::get<frmLogin>();
    // The loaded window's queued events have run, so a null pixmap shows that reading waits for
    // the paint and not for the load.
    processEvents();
    // Loaded but never shown: nothing read yet.
    EXPECT_TRUE(login->Picture1->pixmap().isNull());
    forms::showModeless(login);
    paint(login);
    EXPECT_FALSE(login->Picture1->pixmap().isNull());
    EXPECT_EQ(login->Picture1->pixmap().size(), login->Picture1->size());
    forms::unload(login);
    processEvents();

    // Unloaded between its first paint and the reading of the picture: the
    // reading is dropped with the window.
    frmLogin* again = forms::get<frmLogin>();
    forms::showModeless(again);
    // This paint queues the reading, and the window is unloaded before the queue runs; the last
    // check shows that the queued reading does not bring the window back.
    again->repaint();
    forms::unload(again);
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmLogin>());
}

TEST_F(LoginTest, EnterChecksTheNameInOrder) {
    addUser("O'Brien", "Siobhan O'Brien");
    // The names with quotes and SQL text check that the typed name is matched as data and never
    // becomes part of the query.
    addUser("a'; DROP TABLE User;--", "Robert Tables");
    addUser("Zoë Ångström", "Zoë Ångström");
    addUser("SELECT * FROM User", "Query Person");

    struct Case {
        QString typed;
        QString message;    // empty: logs in
        QString boxAfter;   // the box's text after a refusal
        QString candidate;  // the candidate name after a login
    };
    // Empty and "[SELECT]" are refused first and left in the box. An unknown name, including
    // "Default User" with a trailing space, is refused and resets the box to "Default User". The
    // match ignores case, yet gstrUserName keeps the name exactly as it was typed.
    const Case cases[] = {
        {"", "Select the User Name", "", ""},
        {"[SELECT]", "Select the User Name", "[SELECT]", ""},
        {"Nobody Known", "Invalid UserName, Please Sign up if you are a New User", "Default User", ""},
        {"Default User ", "Invalid UserName, Please Sign up if you are a New User", "Default User", ""},
        {"Default User", "", "", "Default Candidate"},
        {"DEFAULT user", "", "", "Default Candidate"},
        {"O'Brien", "", "", "Siobhan O'Brien"},
        {"a'; DROP TABLE User;--", "", "", "Robert Tables"},
        {"Zoë Ångström", "", "", "Zoë Ångström"},
        {"SELECT * FROM User", "", "", "Query Person"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Messages and module globals are cleared for each case, so a name left by an earlier
        // login cannot pass the empty checks.
        msgs.clear();
        resetModuleState();
        frmLogin* login = open();
        typeName(login, c.typed);
        clickButton(login, "cmdEnter");
        processEvents();
        if (!c.message.isEmpty()) {
            ASSERT_EQ(msgs.shown().size(), 1);
            EXPECT_EQ(msgs.last().text, c.message);
            EXPECT_EQ(msgs.last().title, "User Name");
            EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
            EXPECT_EQ(login->cboUname->currentText(), c.boxAfter);
            EXPECT_EQ(forms::ifLoaded<frmLogin>(), login);
            EXPECT_FALSE(forms::isLoaded<frmMode>());
            EXPECT_TRUE(gstrUserName.isEmpty());
        } else {
            EXPECT_TRUE(msgs.shown().isEmpty()) << msgs.texts().join('|').toStdString();
            EXPECT_EQ(gstrUserName, c.typed);  // the name as typed
            EXPECT_EQ(gstrCandName, c.candidate);
            ASSERT_TRUE(forms::isLoaded<frmMode>());
            EXPECT_TRUE(forms::ifLoaded<frmMode>()->isVisible());
            EXPECT_FALSE(forms::isLoaded<frmLogin>());
            forms::unloadAll();
            processEvents();
        }
        forms::unloadAll();
        processEvents();
    }
    // Nothing typed reached the SQL text: the table and its rows are intact.
    EXPECT_EQ(count("SELECT count(*) FROM User"), 5);
}

TEST_F(LoginTest, RefusalsPutTheFocusWhereThePartSays) {
    frmLogin* login = open();
    login->cmdExit->setFocus();
    // Only the empty name moves the focus into the name box; the unknown name below leaves it on
    // Exit.
    typeName(login, "");
    clickButton(login, "cmdEnter");
    EXPECT_EQ(login->focusWidget(), login->cboUname);

    login->cmdExit->setFocus();
    typeName(login, "Nobody Known");
    clickButton(login, "cmdEnter");
    EXPECT_EQ(login->focusWidget(), login->cmdExit);  // an unknown name leaves the focus where it was
}

TEST_F(LoginTest, DefaultUserWithoutItsRowIsUnknown) {
    // With its row gone, "Default User" is still the box's starting text, yet Enter refuses it,
    // which shows the name is looked up in the table.
    con().Execute("DELETE FROM User WHERE Uname = ?", {"Default User"});
    frmLogin* login = open();
    clickButton(login, "cmdEnter");
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.last().text, "Invalid UserName, Please Sign up if you are a New User");
}

TEST_F(LoginTest, EnterKeyInTheNameBoxLogsInAndShowsTheConfigurationOption) {
    // The mode window is loaded ahead here so that it has the option to show.
    frmMode* mode = forms::get<frmMode>();
    // A hidden optConfig child lets the test see that a login shows the option on the mode window.
    auto* optConfig = new QWidget(mode->client());
    optConfig->setObjectName("optConfig");
    optConfig->hide();

    frmLogin* login = open();
    QTest::keyClick(login->cboUname->lineEdit(), Qt::Key_Return);
    // Only the "Default User" row exists here, so one item means the Return key did not add the
    // typed text to the list.
    EXPECT_EQ(login->cboUname->count(), 1) << "Enter must not add the typed text to the list";
    processEvents();
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_EQ(gstrUserName, "Default User");
    EXPECT_TRUE(mode->isVisible());
    EXPECT_TRUE(optConfig->isVisibleTo(mode));
    EXPECT_FALSE(forms::isLoaded<frmLogin>());
}

TEST_F(LoginTest, CandidateClosingLeavesThroughTheLauncherAndTheProgramPassesThrough) {
    struct Case {
        const char* how;
        std::function<void(frmLogin*)> act;
    };
    const Case cases[] = {
        {"close box", [](frmLogin* l) { l->close(); }},
        {"Exit button", [](frmLogin* l) { l->cmdExit->click(); }},
        {"Exit menu", [](frmLogin* l) { child<QAction>(l, "mnuExit")->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Resetting to -1 makes each case show the quit code that it set itself.
        quitCode = -1;
        frmLogin* login = open();
        c.act(login);
        EXPECT_EQ(quitCode, 0);
        EXPECT_TRUE(launched.isEmpty());  // the program folder is not below a suite folder
        EXPECT_TRUE(msgs.shown().isEmpty());
        forms::unloadAll();
        processEvents();
    }

    // Unloading the window from code, unlike the three closing paths above, returns true and
    // leaves the quit code untouched.
    quitCode = -1;
    frmLogin* login = open();
    EXPECT_TRUE(forms::unload(login));
    EXPECT_EQ(quitCode, -1);
}
