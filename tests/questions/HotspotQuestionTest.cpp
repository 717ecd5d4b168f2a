// Hotspot questions on the real exam window: the marker placed by a click,
// judged and stored when the question is left, restored at the next visit;
// a click on the marker itself; Show Ans, Reset; a picture taller than its
// frame; a question whose picture cannot be read.

#include "TypeWindowFixture.h"
#include "grading/MarkingRules.h"
#include "questions/PictureArea.h"
#include "startup/ModuleState.h"

// The click positions below rely on the picture for question 601 being 6000 x 3000 twips shown at
// 400 x 200 px, which is 15 twips per pixel; a click at (110, 60) px therefore lands at (1650,
// 900) twips.
class HotspotQuestionTest : public TypeWindowFixture {
protected:
    void SetUp() override {
        TypeWindowFixture::SetUp();
        // Picture 6000 x 3000 twips (400 x 200 px); target 1500,750 to 3000,1500.
        addHotspot(601, "hs601.png", 6000, 3000, QRect(QPoint(1500, 750), QPoint(3000, 1500)));
        // A picture taller than the frame; target in its bottom-right corner.
        addHotspot(602, "hs602.png", 6000, 7500, QRect(QPoint(4500, 6000), QPoint(6000, 7500)));
        addQuestion(603, "S", "Which layer?", {{"Two", true}, {"Three"}});
        setExam({601, 602, 603});
    }
    // The picture and the marker are looked up anew on each call, so the tests always reach the
    // widgets the window currently shows.
    PictureArea* picture() { return child<PictureArea>(exam, "Pichstype"); }
    QLabel* marker() { return exam->Pichsicon; }
    // Presses a mouse button at a point of the picture given in pixels.
    void pressAt(QPoint px, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(picture(), button, {}, px);
        QTest::mouseRelease(picture(), button, {}, px);
    }
    // The marker's top-left corner in twips is the stored answer point, which is what the save
    // later writes to CtlLeft and CtlTop.
    QPoint markerTwips() { return {twips::left(marker()), twips::top(marker())}; }
    // The column name is spliced into the SQL text, so callers pass only fixed column names; the
    // row is read for the given question, 601 by default.
    QVariant stored(const char* column, int qid = 601) {
        return con().Scalar(QStringLiteral("SELECT %1 FROM HsIconCoord WHERE QID = ?").arg(QLatin1String(column)), {qid});
    }
};

TEST_F(HotspotQuestionTest, AClickPlacesTheMarkerWhichIsStoredJudgedAndShownAgain) {
    openExam();
    ASSERT_EQ(exam->strQuestType, "HS");
    EXPECT_TRUE(child<QWidget>(exam, "FraHSType")->isVisibleTo(exam));
    EXPECT_FALSE(marker()->isVisibleTo(exam)) << "unanswered: no marker";
    // The picture's top edge sits exactly at the bottom edge of the question text.
    EXPECT_EQ(twips::top(picture()), examlayout::bottom(label("lblhsqus(0)"))) << "the picture right under the text";
    // At 3000 twips the picture fits its frame, so no scroll bar is shown.
    EXPECT_FALSE(bar("VSchotspot")->isVisibleTo(exam));

    pressAt(QPoint(20, 20));
    // The right-button click moves the marker from (300, 300) twips to (1650, 900), which shows
    // that any button places it.
    pressAt(QPoint(110, 60), Qt::RightButton);  // any button; the last click counts
    EXPECT_TRUE(marker()->isVisibleTo(exam));
    EXPECT_EQ(markerTwips(), QPoint(1650, 900));
    // The marker is 360 twips on a side, which is 24 px.
    EXPECT_EQ(marker()->width(), twips::toPx(360));

    clickButton(exam, "cmdnext");
    EXPECT_EQ(stored("CtlLeft").toInt(), 1650);
    EXPECT_EQ(stored("CtlTop").toInt(), 900);
    // (1650, 900) lies inside the target, which runs from 1500 to 3000 across and from 750 to 1500
    // down, so the save marks it correct.
    EXPECT_NE(stored("AnsCor").toInt(), 0);
    EXPECT_EQ(questFlag(601, "Attempted"), 0) << "a hotspot save marks nothing";
    // Next opens 602, another hotspot question, with its own empty state.
    EXPECT_FALSE(marker()->isVisibleTo(exam)) << "the next hotspot question opens without a marker";

    // Going back to 601 rebuilds the marker from the stored HsIconCoord row.
    clickButton(exam, "cmdPrev");
    EXPECT_TRUE(marker()->isVisibleTo(exam));
    EXPECT_EQ(markerTwips(), QPoint(1650, 900));
}

TEST_F(HotspotQuestionTest, AClickOnTheMarkerItselfLeavesItWhereItIs) {
    openExam();
    pressAt(QPoint(200, 100));
    // (210, 110) px lies inside the 24 px marker placed at (200, 100); as a picture point it would
    // be (3150, 1650) twips.
    const QPoint onMarker = QPoint(200, 100) + QPoint(10, 10);
    QTest::mousePress(marker(), Qt::LeftButton, {}, QPoint(10, 10));  // the press reaches the marker first
    pressAt(onMarker);                                                  // and as the picture receives it
    // The marker stays at (200, 100) px = (3000, 1500) twips, so the click on the marker did not
    // move it.
    EXPECT_EQ(markerTwips(), QPoint(3000, 1500));
    clickButton(exam, "cmdnext");
    EXPECT_NE(stored("AnsCor").toInt(), 0) << "the target's bottom-right corner is on it";
}

TEST_F(HotspotQuestionTest, ShowAnsResetAndWhatTheSaveStores) {
    struct Case {
        const char* name;
        std::function<void()> act;
        bool row, onTarget;
    };
    // row means a HsIconCoord row exists after Next, which happens only when the marker is visible
    // at save time. onTarget is the grader's verdict on that row.
    const Case cases[] = {
        {"Show Ans on puts the marker on the target's corner", [this] {
             clickButton(exam, "cmdShowAns");
             EXPECT_EQ(markerTwips(), QPoint(1500, 750));
         }, true, true},
        {"Show Ans on and off hides it", [this] {
             clickButton(exam, "cmdShowAns");
             clickButton(exam, "cmdShowAns");
             EXPECT_FALSE(marker()->isVisibleTo(exam));
         }, false, false},
        {"Reset answered Yes hides it", [this] {
             msgs.answer(MsgResult::Yes);
             clickButton(exam, "cmdreset");
             EXPECT_FALSE(marker()->isVisibleTo(exam));
         }, false, false},
        {"Reset answered No keeps it", [this] {
             msgs.answer(MsgResult::No);
             clickButton(exam, "cmdreset");
         }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh exam, so no marker or row carries over from the previous
        // case.
        startOver();
        openExam();
        // (10, 10) px is (150, 150) twips, well outside the target, so only Show Ans can make a
        // case correct.
        pressAt(QPoint(10, 10));  // off the target
        c.act();
        clickButton(exam, "cmdnext");
        EXPECT_EQ(count("SELECT count(*) FROM HsIconCoord WHERE QID = 601"), c.row ? 1 : 0);
        EXPECT_EQ(marking::judge("HS", answers::ofQuestion(601, "HS")).correct, c.onTarget);
    }
}

TEST_F(HotspotQuestionTest, APictureTallerThanItsFrameScrollsAndClicksFollowIt) {
    setExam({602, 603});
    openExam();
    QScrollBar* vsc = bar("VSchotspot");
    ASSERT_TRUE(vsc->isVisibleTo(exam));
    const int pictureTop = twips::top(picture());
    // The bar's range is in twips: the picture's top plus its 7500-twip height.
    EXPECT_EQ(vsc->maximum(), pictureTop + 7500);
    vsc->setValue(3000);
    // Moving the bar by 3000 moves the picture up by 3000 twips.
    EXPECT_EQ(twips::top(picture()), pictureTop - 3000);
    // The target's bottom-right corner, clicked on the scrolled picture.
    pressAt(QPoint(400, 500));
    EXPECT_EQ(markerTwips(), QPoint(6000, 7500));
    clickButton(exam, "cmdnext");
    EXPECT_NE(stored("AnsCor", 602).toInt(), 0);
    EXPECT_EQ(vsc->value(), 0) << "Next puts the bar back";
}

TEST_F(HotspotQuestionTest, AMissingPictureOrTargetIsNoticedAndLosesNoAnswer) {
    // Both the image file and the question's target row are removed, so the window must cope with
    // neither.
    QFile::remove(file("hs601.png"));
    con().Execute("DELETE FROM ImgCoord WHERE Qid = 601 AND CtlType = 'Image'");
    openExam();
    QLabel* note = label("lblhsnote");
    EXPECT_TRUE(note->isVisibleTo(exam));
    EXPECT_TRUE(note->text().contains("hs601.png")) << note->text().toStdString();
    pressAt(QPoint(30, 30));
    clickButton(exam, "cmdShowAns");  // no target: nothing to show, the marker stays
    // (30, 30) px is (450, 450) twips; Show Ans had no target corner to move the marker to.
    EXPECT_EQ(markerTwips(), QPoint(450, 450));
    clickButton(exam, "cmdnext");
    EXPECT_EQ(count("SELECT count(*) FROM HsIconCoord WHERE QID = 601"), 1);
    // Without a target the save still writes the row, with AnsCor 0.
    EXPECT_EQ(stored("AnsCor").toInt(), 0);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(HotspotQuestionTest, TheSavedResultViewShowsTheMarkerAndTakesNoClick) {
    // The stored row puts the marker at left 900, top 600 twips; the saved-result view must show
    // it there.
    con().Execute("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor)"
                  " VALUES ('Pichsicon', 'PictureBox', 600, 900, 360, 360, 601, 'Imageicon.jpg', 0)");
    gblnViewSaved = true;
    openExam();
    EXPECT_TRUE(marker()->isVisibleTo(exam));
    EXPECT_EQ(markerTwips(), QPoint(900, 600));
    EXPECT_FALSE(label("lblhsqus(0)")->isEnabled());
    // The picture and the marker draw as they do on an enabled label, not greyed.
    const auto drawn = [](QWidget* w) {
        QImage image(w->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        w->render(&image, {}, {}, QWidget::DrawWindowBackground);
        return image;
    };
    for (QLabel* shown : {static_cast<QLabel*>(picture()), marker()}) {
        SCOPED_TRACE(shown->objectName().toStdString());
        EXPECT_FALSE(shown->isEnabled());
        ASSERT_FALSE(shown->pixmap().isNull());
        QLabel enabled;
        enabled.setPixmap(shown->pixmap());
        enabled.setScaledContents(shown->hasScaledContents());
        enabled.setAlignment(shown->alignment());
        enabled.setPalette(shown->palette());
        enabled.setAutoFillBackground(shown->autoFillBackground());
        enabled.resize(shown->size());
        EXPECT_TRUE(drawn(&enabled) == drawn(shown));
    }
    // In the saved-result view a click on the picture leaves the marker at its stored place.
    pressAt(QPoint(300, 150));
    EXPECT_EQ(markerTwips(), QPoint(900, 600));
    gblnViewSaved = false;
}

TEST_F(HotspotQuestionTest, AResizedWindowKeepsTheMarkerOnItsPointOfThePicture) {
    openExam();
    pressAt(QPoint(110, 60));
    // Growing the window to 3/2 of its size must not rescale the picture or move the marker off
    // (1650, 900) twips.
    exam->resize(exam->width() * 3 / 2, exam->height() * 3 / 2);
    processEvents();
    EXPECT_EQ(markerTwips(), QPoint(1650, 900));
    EXPECT_EQ(twips::width(picture()), 6000) << "the picture keeps its own size";
    EXPECT_EQ(twips::top(picture()), examlayout::bottom(label("lblhsqus(0)")));
}
