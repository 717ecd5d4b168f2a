/*
 * Checks how the exhibit window places a picture. exhibitLayout is tested on its own against a
 * 10215 by 6375 twip frame. The window is then opened on drawn pictures of several pixel sizes,
 * and its picture label's geometry and scroll bars are compared with that same layout. A path that
 * is missing, unreadable, empty, a folder, the text NA or Null gives an empty picture, a visible
 * notice and no scroll bars. The time label is hidden in both review modes.
 */
#include <QFile>
#include <QLabel>
#include <QScrollBar>

#include <cmath>

#include "OneQuestionFixture.h"
#include "exam/ExhibitLayout.h"
#include "exam/frmExhibit.h"
#include "platform/Twips.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {
// Frame size in twips that the window lays pictures into; both layout tests pass these values.
constexpr int kFrameWidth = 10215;
constexpr int kFrameHeight = 6375;
}  // namespace

class ExhibitTest : public OneQuestionFixture<frmExhibit> {
protected:
    // Opens the exhibit window for the fixture's question with the explanation "NA".
    frmExhibit* openExhibit(const QVariant& exhibitPath) { return open(exhibitPath, QStringLiteral("NA")); }
};

TEST(ExhibitLayoutTest, CentresThePictureAndReachesPastTheFrame) {
    struct Case {
        const char* what;
        int w, h;
        double left, top;
        bool hBar;
        int hMax;
        bool vBar;
        int vMax;
    };
    // Smaller: left = (10215 - 3000) / 2 = 3607.5 and top = (6375 - 2000) / 2 = 2187.5. Wider and
    // taller: left = (10215 - 15000) / 2 = -2392.5 and top = (6375 - 9000) / 2 + 1000 = -312.5,
    // giving 15000 - 2392.5 - 361 = 12246.5, rounded to 12246, and 9000 - 312.5 - 361 = 8326.5,
    // rounded to 8326.
    const Case cases[] = {
        {"smaller than the frame", 3000, 2000, 3607.5, 2187.5, false, 0, false, 0},
        {"exactly the frame", kFrameWidth, kFrameHeight, 0, 0, false, 0, false, 0},
        // 12000 - 892.5 - 360 - 1 = 10746.5, to the even neighbour
        {"wider", 12000, 3000, -892.5, 1687.5, true, 10746, false, 0},
        // 12030 - 907.5 - 361 = 10761.5, to the even neighbour upwards
        {"wider, rounding up", 12030, 3000, -907.5, 1687.5, true, 10762, false, 0},
        // taller: put 1000 twips lower; 7200 + 587.5 - 361 = 7426.5
        {"taller", 3000, 7200, 3607.5, 587.5, false, 0, true, 7426},
        {"wider and taller", 15000, 9000, -2392.5, -312.5, true, 12246, true, 8326},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExhibitLayout l = exhibitLayout(kFrameWidth, kFrameHeight, c.w, c.h);
        EXPECT_DOUBLE_EQ(l.left, c.left);
        EXPECT_DOUBLE_EQ(l.top, c.top);
        EXPECT_EQ(l.hBar, c.hBar);
        EXPECT_EQ(l.vBar, c.vBar);
        // A bar's maximum is checked only where that bar is shown; a hidden bar's maximum is not
        // specified.
        if (c.hBar) {
            EXPECT_EQ(l.hMax, c.hMax);
        }
        if (c.vBar) {
            EXPECT_EQ(l.vMax, c.vMax);
        }
    }
}

TEST_F(ExhibitTest, PictureIsCentredAndScrolls) {
    struct Case {
        const char* what;
        int widthPx, heightPx;
    };
    const Case cases[] = {{"small", 200, 100}, {"wide", 800, 200}, {"tall", 200, 480}, {"large", 1000, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawPicture(file("Exhibits/net.png"), c.widthPx, c.heightPx);
        frmExhibit* w = openExhibit(QStringLiteral("Exhibits\\net.png"));  // the bank's separator
        // The layout works in twips, so the pixel sizes are converted before they are compared
        // with it.
        const int W = twips::fromPx(c.widthPx), H = twips::fromPx(c.heightPx);
        EXPECT_EQ(w->windowTitle(), "Exhibit");
        EXPECT_EQ(child<QLabel>(w, "lblQId")->text(), QString::number(kQId));
        EXPECT_EQ(w->pictureWidth(), W);
        EXPECT_EQ(w->pictureHeight(), H);

        auto* pic = child<QLabel>(w, "picExhibitImg");
        auto* hbar = child<QScrollBar>(w, "hscrexhibit");
        auto* vbar = child<QScrollBar>(w, "VScrexhibit");
        EXPECT_EQ(pic->pixmap().size(), QSize(c.widthPx, c.heightPx));
        EXPECT_TRUE(child<QLabel>(w, "lblNoPicture")->isHidden());

        const ExhibitLayout l = exhibitLayout(kFrameWidth, kFrameHeight, W, H);
        // std::lround takes a half away from zero, so a left of -892.5 becomes -893 before
        // conversion to pixels.
        EXPECT_EQ(pic->geometry(), twips::rect(int(std::lround(l.left)), int(std::lround(l.top)), W, H));
        EXPECT_EQ(hbar->isHidden(), !l.hBar);
        EXPECT_EQ(vbar->isHidden(), !l.vBar);
        EXPECT_EQ(hbar->value(), 0);
        EXPECT_EQ(vbar->value(), 0);
        for (QScrollBar* bar : {hbar, vbar}) {
            // Both bars step 360 twips, by a click and by a page alike.
            EXPECT_EQ(bar->singleStep(), 360);
            EXPECT_EQ(bar->pageStep(), 360);
        }
        if (l.hBar) {
            EXPECT_EQ(hbar->maximum(), l.hMax);
            hbar->setValue(500);
            // Scrolling sets the picture's left to minus the bar's value, not to its centred left
            // minus the value.
            EXPECT_EQ(pic->x(), twips::toPx(-500));
        }
        if (l.vBar) {
            EXPECT_EQ(vbar->maximum(), l.vMax);
            vbar->setValue(600);
            // The expected top is 220 twips minus the bar's value.
            EXPECT_EQ(pic->y(), twips::toPx(220 - 600));
        }
        // Each case closes the window, so the next case's open builds a fresh one from the newly
        // drawn picture.
        close();
    }
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(ExhibitTest, MissingOrUnreadablePictureOpensEmpty) {
    QFile garbage(file("Exhibits/garbage.png"));
    // The folder is created before the first write, so that the garbage file can be opened for
    // writing.
    QDir().mkpath(file("Exhibits"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("\x89PNG\r\n\x1a\n this is not a picture at all");
    garbage.close();
    // A file of zero bytes.
    QFile empty(file("Exhibits/empty.gif"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    struct Case {
        const char* what;
        QVariant path;
    };
    const Case cases[] = {
        {"missing file", QStringLiteral("Exhibits\\missing.png")},
        {"garbage", QStringLiteral("Exhibits\\garbage.png")},
        {"empty file", QStringLiteral("Exhibits\\empty.gif")},
        {"a folder", QStringLiteral("Exhibits")},
        {"NA", QStringLiteral("NA")},
        {"Null", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmExhibit* w = openExhibit(c.path);
        EXPECT_TRUE(child<QLabel>(w, "picExhibitImg")->pixmap().isNull());
        EXPECT_EQ(w->pictureWidth(), 0);
        EXPECT_TRUE(child<QScrollBar>(w, "hscrexhibit")->isHidden());
        EXPECT_TRUE(child<QScrollBar>(w, "VScrexhibit")->isHidden());
        auto* note = child<QLabel>(w, "lblNoPicture");
        EXPECT_FALSE(note->isHidden());
        EXPECT_FALSE(note->text().isEmpty());
        // Even an empty exhibit window opens modally and its Close button unloads it.
        forms::showModal(w);
        clickButton(w, "cmdClose");
        EXPECT_FALSE(forms::isLoaded<frmExhibit>());
        close();
    }

    // A question that is not in the bank at all.
    gintCurQId = 424242;
    frmExhibit* w = forms::get<frmExhibit>();
    EXPECT_EQ(child<QLabel>(w, "lblQId")->text(), "424242");
    EXPECT_TRUE(child<QLabel>(w, "picExhibitImg")->pixmap().isNull());
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(ExhibitTest, ReviewModesHideTheTime) {
    drawPicture(file("Exhibits/net.png"), 100, 100);
    struct Case {
        const char* what;
        bool gradeReview, viewSaved, timeShown;
    };
    const Case cases[] = {
        {"exam", false, false, true},
        {"incorrect review", true, false, false},
        {"saved result", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gblnGradeReview = c.gradeReview;
        gblnViewSaved = c.viewSaved;
        // This path uses a forward slash, while the other tests use the bank's backslash.
        frmExhibit* w = openExhibit(QStringLiteral("Exhibits/net.png"));
        EXPECT_EQ(child<QLabel>(w, "lblTime")->isHidden(), !c.timeShown);
        close();
    }
}
