/*
 * Checks the explanation window opened through OneQuestionFixture: its caption and time label
 * under the two review flags, its explanation shown read-only as plain text with "NA", Null and
 * empty all showing nothing, and a window that another window loads and shows modally. Each table
 * row opens its own window on a freshly added question, and close() unloads the window and deletes
 * the question, so the next row can add the same question id again.
 */
#include <QLabel>
#include <QPlainTextEdit>

#include "OneQuestionFixture.h"
#include "exam/frmFlashCard.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

class FlashCardTest : public OneQuestionFixture<frmFlashCard> {
protected:
    // The exhibit path is "NA"; only the explanation is compared here.
    frmFlashCard* openFlashCard(const QVariant& expln) { return open(QStringLiteral("NA"), expln); }
};

TEST_F(FlashCardTest, CaptionAndTimePerMode) {
    struct Case {
        const char* what;
        bool gradeReview, viewSaved;
        const char* caption;
        bool timeShown;
    };
    // Either review flag turns the caption to "Explanation" and hides the time; only both false
    // shows "Flash Card" with the time.
    const Case cases[] = {
        {"exam or learn mode", false, false, "Flash Card", true},
        {"incorrect review", true, false, "Explanation", false},
        {"saved result", false, true, "Explanation", false},
        {"both review flags", true, true, "Explanation", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flags are set before open(), which loads the window, so each row's window is built
        // under its own flags.
        gblnGradeReview = c.gradeReview;
        gblnViewSaved = c.viewSaved;
        frmFlashCard* w = openFlashCard(QStringLiteral("Routers work at layer 3."));
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(child<QLabel>(w, "lblTime")->isHidden(), !c.timeShown);
        EXPECT_EQ(child<QPlainTextEdit>(w, "txtFlash")->toPlainText(), "Routers work at layer 3.");
        // Unloads the window so the next row's open() loads a new one for its flags.
        close();
    }
}

TEST_F(FlashCardTest, ExplanationIsShownAsPlainText) {
    struct Case {
        const char* what;
        QVariant expln;
        QString shown;
    };
    // CRLF line ends come out as LF, and the tags and ampersand are shown literally rather than
    // rendered.
    const Case cases[] = {
        {"lines and markup", QStringLiteral("OSPF & RIP\r\n<b>not bold</b>\r\n"),
         QStringLiteral("OSPF & RIP\n<b>not bold</b>\n")},
        {"NA means none", QStringLiteral("NA"), QString()},
        {"Null", QVariant(), QString()},
        {"empty", QString(""), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmFlashCard* w = openFlashCard(c.expln);
        auto* box = child<QPlainTextEdit>(w, "txtFlash");
        EXPECT_EQ(box->toPlainText(), c.shown);
        // Checked for every row, including those that show nothing.
        EXPECT_TRUE(box->isReadOnly());
        close();
    }

    // A question missing from the bank opens an empty window.
    gintCurQId = 424242;
    // QId 424242 has no row in Questions; loading still succeeds, with no message box.
    EXPECT_TRUE(child<QPlainTextEdit>(forms::get<frmFlashCard>(), "txtFlash")->toPlainText().isEmpty());
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(FlashCardTest, OpenedFromAnotherWindowWithoutTime) {
    // The simulation and picture windows hide the time label first (which
    // loads the window), then show it.
    frmFlashCard* w = open(QStringLiteral("NA"), QStringLiteral("Use show running-config."));
    w->lblTime->hide();
    bool closed = false;
    // The callback runs when the modal window closes, which the Close button triggers.
    forms::showModal(w, [&] { closed = true; });
    EXPECT_TRUE(w->lblTime->isHidden());
    EXPECT_EQ(w->windowTitle(), "Flash Card");
    EXPECT_EQ(child<QPlainTextEdit>(w, "txtFlash")->toPlainText(), "Use show running-config.");
    clickButton(w, "cmdClose");
    EXPECT_TRUE(closed);
    // Lets the window's unload finish, so the next get() loads it afresh.
    processEvents();

    // Loaded afresh at the next opening, from the exam window with its time.
    EXPECT_FALSE(forms::get<frmFlashCard>()->lblTime->isHidden());
}
