/*
 * Exercises the About box: opened from the login window's menu, it shows modeless with its title,
 * version, description and OK button placed in twips, and stays a single box when asked for again.
 * OK, Escape and Enter each close it. Shown over a modal dialog, it becomes modal itself, and the
 * dialog remains once it closes.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "accounts/frmLogin.h"
#include "accounts/frmSignUp.h"
#include "common/ProgramFixture.h"
#include "platform/Twips.h"
#include "ui/Commands.h"
#include "ui/Forms.h"
#include "ui/frmAbout.h"

class AboutTest : public ProgramFixture {};

TEST_F(AboutTest, ShowsTitleAndVersionModeless) {
    auto* login = forms::get<frmLogin>();
    forms::showModeless(login);
    child<QAction>(login, "mnuAbout")->trigger();

    frmAbout* about = forms::ifLoaded<frmAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isShownModal());
    EXPECT_EQ(about->windowTitle(), "About Quorend");
    EXPECT_EQ(about->lblTitle->text(), "Quorend for Torvel-371-905");
    EXPECT_EQ(about->lblVersion->text(), "Version 2.2.0");
    EXPECT_FALSE(about->lblDescription->text().isEmpty());
    // Expected sizes and places are written in twips and turned into pixels through the twips
    // helpers.
    EXPECT_EQ(about->client()->size(), QSize(twips::toPx(6720), twips::toPx(2430)));
    // Labels are checked by their top-left corner only, since their width follows their text.
    EXPECT_EQ(about->lblTitle->pos(), twips::rect(1050, 240, 0, 0).topLeft());
    EXPECT_EQ(about->lblVersion->pos(), twips::rect(1050, 780, 0, 0).topLeft());
    EXPECT_EQ(about->lblDescription->pos(), twips::rect(1050, 1125, 0, 0).topLeft());
    EXPECT_EQ(about->picIcon->geometry(), twips::rect(240, 240, 540, 540));
    EXPECT_EQ(about->cmdOK->geometry(), twips::rect(5040, 1800, 1260, 345));
    EXPECT_EQ(about->cmdOK->text(), "OK");
    EXPECT_TRUE(about->cmdOK->isDefault());
    EXPECT_EQ(about->lblTitle->font().family(), "Book Antiqua");
    EXPECT_DOUBLE_EQ(about->lblTitle->font().pointSizeF(), 11.25);
    // Sized to its text.
    EXPECT_GE(about->lblTitle->width(), about->lblTitle->fontMetrics().horizontalAdvance(about->lblTitle->text()));

    // A second About shows the same box; the login window stays usable.
    showAbout();
    // Asking again while the box is loaded brings back the same instance rather than a second box.
    EXPECT_EQ(forms::ifLoaded<frmAbout>(), about);
    EXPECT_TRUE(login->isVisible());

    clickButton(about, "cmdOK");
    // Pending events are run before the unload is checked.
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmAbout>());
}

TEST_F(AboutTest, EscapeAndEnterPressOk) {
    // The box is shown afresh for each key, so each key is shown to close it on its own.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        showAbout();
        frmAbout* about = forms::ifLoaded<frmAbout>();
        ASSERT_NE(about, nullptr);
        QTest::keyClick(about, key);
        processEvents();
        EXPECT_FALSE(forms::isLoaded<frmAbout>()) << key;
    }
}

TEST_F(AboutTest, OverAModalWindowTheBoxIsShownOnTopOfIt) {
    auto* login = forms::get<frmLogin>();
    forms::showModeless(login);
    clickButton(login, "cmdNewUser");  // the sign-up dialog is modal
    ASSERT_TRUE(forms::ifLoaded<frmSignUp>()->isShownModal());

    showAbout();
    frmAbout* about = forms::ifLoaded<frmAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    // Over the modal sign-up dialog the box is modal too, unlike the modeless case above.
    EXPECT_TRUE(about->isShownModal());
    clickButton(about, "cmdOK");
    processEvents();
    EXPECT_TRUE(forms::ifLoaded<frmSignUp>()->isVisible());
}
