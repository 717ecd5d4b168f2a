// The hotspot question's stored marker without a window: the save judges
// the marker's corner against the target, edges included, by the grader's
// own rule, and keeps the answer when the question has no target.

#include <gtest/gtest.h>

#include "common/ProgramFixture.h"
#include "grading/MarkingRules.h"
#include "questions/HotspotRules.h"

using namespace hotspot;

class HotspotRulesTest : public ProgramFixture {
protected:
    static constexpr int kQid = 9002;
    void SetUp() override {
        ProgramFixture::SetUp();
        // With the table emptied, each count below reflects only this test's saves.
        con().Execute("DELETE FROM HsIconCoord");
        // Picture 6000 x 3000; target from (1000, 500) to (2000, 1500): right and bottom edges.
        con().Execute("INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight)"
                      " VALUES (?, 'PictureBox', 'exhibits\\hs.png', 0, 0, 6000, 3000),"
                      " (?, 'Image', 'NA', 500, 1000, 2000, 1500)",
                      {kQid, kQid});
    }
    QVariant storedOnTarget() {
        return con().Scalar("SELECT AnsCor FROM HsIconCoord WHERE QID = ?", {kQid});
    }
};

TEST_F(HotspotRulesTest, OnTargetOverTheTargetsEdgesAndJustOutside) {
    struct Case {
        const char* name;
        int left, top;
        bool onTarget;
    };
    const Case cases[] = {
        {"top-left corner", 1000, 500, true},      {"bottom-right corner", 2000, 1500, true},
        {"top-right corner", 2000, 500, true},     {"bottom-left corner", 1000, 1500, true},
        {"inside", 1500, 1000, true},              {"one twip left", 999, 1000, false},
        {"one twip right", 2001, 1000, false},     {"one twip above", 1500, 499, false},
        {"one twip below", 1500, 1501, false},     {"far off", 5000, 2800, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All ten cases save to one question without resetting, so a count of 1 each time shows
        // that a save replaces the earlier row.
        saveMarker(kQid, Marker{c.left, c.top});
        EXPECT_EQ(count("SELECT count(*) FROM HsIconCoord WHERE QID = ?", {kQid}), 1);
        // Edges are inclusive: 2000 and 1500 are on the target, while 2001 and 1501 are not.
        EXPECT_EQ(storedOnTarget().toInt() != 0, c.onTarget);
        EXPECT_EQ(marking::judge("HS", answers::ofQuestion(kQid, "HS")).correct, c.onTarget);
        // A marker saved with only its corner reads back as kMarkerSize on both sides.
        EXPECT_EQ(readMarker(kQid), (Marker{c.left, c.top, kMarkerSize, kMarkerSize}));
    }
}

TEST_F(HotspotRulesTest, TheRowCarriesTheMarkersNameSizeAndPicture) {
    saveMarker(kQid, Marker{1200, 700, 360, 360});
    const auto rs = con().OpenRecordset(
        "SELECT CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord WHERE QID = ?", {kQid});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(0).toString(), "Pichsicon");
    EXPECT_EQ(rs.Fields(1).toString(), "PictureBox");
    EXPECT_EQ(rs.Fields(2).toInt(), 700);
    EXPECT_EQ(rs.Fields(3).toInt(), 1200);
    EXPECT_EQ(rs.Fields(4).toInt(), 360);
    EXPECT_EQ(rs.Fields(5).toInt(), 360);
    EXPECT_EQ(rs.Fields(6).toString(), "Imageicon.jpg");
}

TEST_F(HotspotRulesTest, NoMarkerLeavesNoRowAndTheTargetCornerIsShowAnsPlace) {
    saveMarker(kQid, Marker{1200, 700});
    // Saving no marker removes the row written just before, and the question then counts as
    // unanswered.
    saveMarker(kQid, std::nullopt);
    EXPECT_EQ(count("SELECT count(*) FROM HsIconCoord WHERE QID = ?", {kQid}), 0);
    EXPECT_FALSE(readMarker(kQid));
    EXPECT_EQ(marking::isAnswered("HS", answers::ofQuestion(kQid, "HS")), false);

    // The corner Show Ans uses is taken from the target row; saving the marker there must judge as
    // on target.
    const auto corner = targetCorner(kQid);
    ASSERT_TRUE(corner);
    saveMarker(kQid, *corner);
    EXPECT_NE(storedOnTarget().toInt(), 0) << "Show Ans's place is on the target";

    const auto picture = readPicture(kQid);
    ASSERT_TRUE(picture);
    // readPicture returns the stored path unchanged, along with the picture's size in twips.
    EXPECT_EQ(picture->path, "exhibits\\hs.png");
    EXPECT_EQ(picture->width, 6000);
    EXPECT_EQ(picture->height, 3000);
}

TEST_F(HotspotRulesTest, AQuestionWithoutTargetKeepsTheMarkerAsNotOnTarget) {
    con().Execute("DELETE FROM ImgCoord WHERE Qid = ? AND CtlType = 'Image'", {kQid});
    EXPECT_FALSE(targetCorner(kQid));
    // (1000, 500) would be the target's corner, but with no target row the save keeps the marker
    // with AnsCor 0: the question is answered but not correct.
    saveMarker(kQid, Marker{1000, 500});
    EXPECT_EQ(count("SELECT count(*) FROM HsIconCoord WHERE QID = ?", {kQid}), 1);
    EXPECT_EQ(storedOnTarget().toInt(), 0);
    EXPECT_EQ(marking::isAnswered("HS", answers::ofQuestion(kQid, "HS")), true);
    EXPECT_FALSE(marking::judge("HS", answers::ofQuestion(kQid, "HS")).correct);
}
