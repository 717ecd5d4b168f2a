/*
 * Builds the login window, fills its user-name box and decides what a name typed or picked there
 * leads to. Form_Load puts the stored user names in the box and shows kDefaultUser as its text.
 * Enter, by its button or by Return or Enter in the box, checks that text against the User table;
 * a known name is stored in the module state's gstrUserName and gstrCandName, the mode window is
 * shown and this window is unloaded. New User opens the sign-up dialog modally. Exit and the close
 * box both leave through suiteLauncherExit.
 */
#include "accounts/frmLogin.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>

#include "accounts/Users.h"
#include "accounts/frmSignUp.h"
#include "platform/AppPaths.h"
#include "platform/Fonts.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "setup/frmMode.h"
#include "startup/ModuleState.h"
#include "ui/Banner.h"
#include "ui/Commands.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/MenuBar.h"
#include "ui/WindowStyle.h"

namespace {

// The text put in the box at load and after a refused name; it is not a list entry, so Enter
// accepts it only when an account of that name exists.
const QString kDefaultUser = QStringLiteral("Default User");
// The box's text until Form_Load replaces it; Enter treats it like an empty box.
const QString kDesignText = QStringLiteral("[SELECT]");

QFont controlFont() { return namedFont(QStringLiteral("Book Antiqua"), 11.25); }

// Frames are opaque: a line drawn beneath one does not show through it.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                 int height) {
    auto* f = newControl<QGroupBox>(controlFont(), parent, name, left, top, width, height, caption);
    // Without its own background a group box lets the lowered lines drawn on its parent show
    // through.
    f->setAutoFillBackground(true);
    return f;
}

// A line drawn on `parent` in the window-text colour, beneath the controls.
void line(QWidget* parent, int x1, int y1, int x2, int y2) {
    auto* l = new QWidget(parent);
    // A side of length zero becomes one pixel, so a straight line has a thickness; e.g. line(c,
    // 120, 0, 11760, 0) gives a widget 11640 twips wide and one pixel high.
    twips::place(l, x1, y1, x2 == x1 ? twips::kPerPixel : x2 - x1, y2 == y1 ? twips::kPerPixel : y2 - y1);
    setBackColor(l, 0x80000008);
    // Lowered beneath its siblings, so controls made before or after it still cover it.
    l->lower();
}

}  // namespace

frmLogin::frmLogin() {
    setFont(namedFont(QStringLiteral("Book Antiqua"), 9.75));
    buildMenuBar(this, MenuWindow::Login);
    QWidget* c = client();

    Picture1 = newControl<QLabel>(controlFont(), c, QStringLiteral("Picture1"), 240, 120, 11415, 1095);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    fraGuide = frame(c, QStringLiteral("fraGuide"), QStringLiteral("Please Read ..."), 240, 1320, 4575, 5415);
    setBackColor(fraGuide, 0x8000000A);
    txtGuide = newControl<QTextEdit>(controlFont(), fraGuide, QStringLiteral("txtGuide"), 120, 360, 4335, 4815);
    txtGuide->setReadOnly(true);
    txtGuide->setAcceptRichText(false);
    txtGuide->setAccessibleName(fraGuide->title());

    fraLogin = frame(c, QStringLiteral("fraLogin"), QStringLiteral("Candidate Login"), 4920, 1320, 6735, 5415);
    // The line dividing the login frame (at 8400 across the window).
    line(fraLogin, 8400 - 4920, 120, 8400 - 4920, 5400);
    fraName = frame(fraLogin, QStringLiteral("fraName"), QString(), 240, 600, 6255, 2895);
    lblSelect = newControl<QLabel>(controlFont(), fraName, QStringLiteral("lblSelect"), 720, 1440, 2175, 375,
                                   QStringLiteral("Select a UserName"));
    cboUname = newControl<QComboBox>(controlFont(), fraName, QStringLiteral("cboUname"), 3120, 1440, 2415, 420);
    cboUname->setEditable(true);
    cboUname->setInsertPolicy(QComboBox::NoInsert);  // typing never adds to the list
    cboUname->setEditText(kDesignText);
    cboUname->setToolTip(QStringLiteral("Press Enter key or Enter Button below to get next Screen"));
    cboUname->setAccessibleName(lblSelect->text());
    lblSelect->setBuddy(cboUname);
    // Both the box and its line edit are filtered, because in an editable box the key press
    // reaches the line edit; eventFilter accepts either.
    cboUname->installEventFilter(this);
    cboUname->lineEdit()->installEventFilter(this);

    fraButtons = frame(fraLogin, QStringLiteral("fraButtons"), QString(), 240, 3720, 6255, 1455);
    cmdNewUser = newControl<QPushButton>(controlFont(), fraButtons, QStringLiteral("cmdNewUser"), 1080, 600, 2055, 495,
                                         QStringLiteral("&New User Sign Up"));
    cmdEnter = newControl<QPushButton>(controlFont(), fraButtons, QStringLiteral("cmdEnter"), 3360, 600, 1935, 495,
                                       QStringLiteral(" &Enter"));
    cmdExit = newControl<QPushButton>(controlFont(), c, QStringLiteral("cmdExit"), 9480, 7200, 1575, 375,
                                      QStringLiteral("E&xit"));
    connect(cmdNewUser, &QPushButton::clicked, this, &frmLogin::cmdNewUser_Click);
    connect(cmdEnter, &QPushButton::clicked, this, &frmLogin::cmdEnter_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmLogin::cmdExit_Click);

    // The border about the window's content.
    line(c, 120, 0, 11760, 0);
    line(c, 120, 7920, 11760, 7920);
    line(c, 120, 0, 120, 7920);
    line(c, 11760, 0, 11760, 7920);

    setWindowTitle(QStringLiteral("LOGIN"));
    setClientSize(11910, 8295);
    setFixedSingleBorder(this);
    centreOnScreen();
}

QString frmLogin::guideText() {
    const QString crlf = QStringLiteral("\r\n");
    return crlf +
           QStringLiteral("  1. Default user is the default name given to the candidate who takes the") +
           QStringLiteral(" practice tests. If you do not want to create a separate username just leave ") +
           QStringLiteral("it as it is..") + crlf + crlf +
           QStringLiteral("  2. Click on New User SignUp button to register a new user name to be used to ") +
           QStringLiteral("take exams on the specified name.") + crlf + crlf +
           QStringLiteral("  3. Click Enter button to go to the next screen.") + crlf + crlf +
           QStringLiteral("  4.  Please read help contents for navigating through the program or getting any "
                          "clarifications.");
}

void frmLogin::Form_Load() {
    showBannerOncePainted({Picture1});

    lblSelect->setVisible(true);
    cboUname->setVisible(true);
    cboUname->addItems(userNames());
    // Set after addItems, so the list holds only stored names while the box shows the default.
    cboUname->setEditText(kDefaultUser);  // only the box's text: it is not added to the list
    txtGuide->setPlainText(bankLines(guideText()));
}

bool frmLogin::Form_QueryUnload(UnloadMode mode) {
    // An unload started by the program goes ahead without leaving the program.
    if (mode == UnloadMode::Program) return false;
    suiteLauncherExit();
    return true;  // the program is ending; nothing of this window's closing runs
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == cboUname || watched == cboUname->lineEdit())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdEnter_Click();
            // Consumed, so the box does not handle the key as well.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmLogin::cmdEnter_Click() {
    // In an editable box this is the typed text, so a name not in the list is checked against the
    // table too.
    const QString name = cboUname->currentText();
    if (name.isEmpty() || name == kDesignText) {
        MsgBox(QStringLiteral("Select the User Name"), MsgIcon::Information, QStringLiteral("User Name"));
        cboUname->setFocus();
        return;
    }
    if (!userExists(name)) {
        MsgBox(QStringLiteral("Invalid UserName, Please Sign up if you are a New User"), MsgIcon::Information,
               QStringLiteral("User Name"));
        cboUname->setEditText(QString());
        cboUname->setEditText(kDefaultUser);
        return;
    }
    // Stored only once the name is known to exist, so the candidate name read next is that
    // account's.
    gstrUserName = name;
    gstrCandName = candidateName(name);

    frmMode* mode = forms::get<frmMode>();
    forms::showModeless(mode);
    // Found by object name; when the mode window has no such child nothing is shown.
    if (auto* optConfig = mode->findChild<QWidget*>(QStringLiteral("optConfig"))) optConfig->setVisible(true);
    // The login window goes only after the mode window is shown.
    forms::unload(this);
}

// Modal: the sign-up's Close unloads and reloads this window, so its list holds the new names.
void frmLogin::cmdNewUser_Click() { forms::showModal(forms::get<frmSignUp>()); }

// The same exit as the close box takes.
void frmLogin::cmdExit_Click() { suiteLauncherExit(); }
