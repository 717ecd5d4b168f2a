// Places and sizes of the picture types read from the bank at the ends of the
// number range (ImgCoord, Coordinates, Coordinates1): each is taken within
// what a window can hold, so that the conversion to pixels and the edges of
// the rectangles built from them stay within an int, and every control of the
// question still stands within that reach.

#include <QLineEdit>

#include <climits>
#include <cmath>
#include <limits>

#include "PictureWindowFixture.h"
#include "TypeWindowFixture.h"
#include "platform/BankMeasure.h"
#include "questions/FillPictureRules.h"
#include "questions/HotspotRules.h"
#include "questions/PictureDropRules.h"

namespace {

using twips::kMaxStored;

struct Extreme {
    const char* what;
    QVariant stored;
    int twips;  // what it is read as
};

const Extreme kExtremes[] = {
    {"the largest int", INT_MAX, kMaxStored},
    {"the smallest int", INT_MIN, -kMaxStored},
    {"past the int range", qlonglong(1) << 40, kMaxStored},
    {"far past it, below zero", -(qlonglong(1) << 62), -kMaxStored},
    {"a huge number with a fraction", 1e300, kMaxStored},
    {"a huge negative number with a fraction", -1e300, -kMaxStored},
    {"a numeric text past the int range", QStringLiteral("99999999999"), kMaxStored},
};

// Every shown control under `root` stands, and is sized, within twice the
// reach of a stored measure (a place may add a stored place to a laid-out one).
void expectWithinReach(QWidget* root) {
    constexpr int reach = 2 * twips::toPx(kMaxStored);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root)) continue;
        const QRect g = w->geometry();
        EXPECT_LE(std::abs(qint64(g.x())), reach) << w->objectName().toStdString();
        EXPECT_LE(std::abs(qint64(g.y())), reach) << w->objectName().toStdString();
        EXPECT_LE(g.width(), reach) << w->objectName().toStdString();
        EXPECT_LE(g.height(), reach) << w->objectName().toStdString();
    }
}

}  // namespace

TEST(StoredMeasure, IsReadAsWholeTwipsWithinWhatAWindowCanHold) {
    const struct {
        QVariant stored;
        int twips;
    } cases[] = {
        {1200, 1200},
        {-300, -300},
        {0, 0},
        {1200.5, 1201},
        {-7.4, -7},
        {QStringLiteral("750"), 750},
        {QVariant(), 0},
        {QStringLiteral("left"), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), kMaxStored},
        {kMaxStored, kMaxStored},
        {kMaxStored + 1, kMaxStored},
        {-kMaxStored - 1, -kMaxStored},
    };
    for (const auto& c : cases) EXPECT_EQ(twips::fromStored(c.stored), c.twips) << c.stored.toString().toStdString();
    for (const Extreme& e : kExtremes) EXPECT_EQ(twips::fromStored(e.stored), e.twips) << e.what;
}

class PictureCoordinatesTest : public TypeWindowFixture {};

// "HS": the picture's size and the target, every measure at an end.
TEST_F(PictureCoordinatesTest, HotspotPictureAndTarget) {
    addQuestion(900, "S", "Which layer?", {{"Two", true}, {"Three"}});
    for (const Extreme& e : kExtremes) {
        SCOPED_TRACE(e.what);
        startOver();
        con().Execute("DELETE FROM ImgCoord");
        con().Execute("DELETE FROM Questions WHERE QId = 901");
        addHotspot(901, "hs901.png", 600, 300, QRect(0, 0, 1, 1));
        con().Execute("UPDATE ImgCoord SET CtlTop = ?, CtlLeft = ?, CtlWidth = ?, CtlHeight = ?", {e.stored, e.stored, e.stored, e.stored});
        const auto picture = hotspot::readPicture(901);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, e.twips);
        EXPECT_EQ(picture->height, e.twips);
        const auto corner = hotspot::targetCorner(901);
        ASSERT_TRUE(corner);
        EXPECT_EQ(corner->left, e.twips);
        EXPECT_EQ(corner->top, e.twips);

        setExam({901, 900});
        openExam();
        clickButton(exam, "cmdShowAns");  // the marker on the target's corner
        expectWithinReach(exam);
        clickButton(exam, "cmdShowAns");
        clickButton(exam, "cmdnext");
        EXPECT_EQ(shownQId(), 900);
    }
}

// "F2": the picture's area and the boxes, every measure at an end.
TEST_F(PictureCoordinatesTest, FillInPictureAreaAndBoxes) {
    addQuestion(900, "S", "Which layer?", {{"Two", true}, {"Three"}});
    for (const Extreme& e : kExtremes) {
        SCOPED_TRACE(e.what);
        startOver();
        for (const char* sql : {"DELETE FROM Coordinates1", "DELETE FROM FillNBlankType2", "DELETE FROM Type1ImagePath",
                                "DELETE FROM Questions WHERE QId = 902"})
            con().Execute(sql);
        addFill(902, 2, {"one", "two"});
        con().Execute("UPDATE Coordinates1 SET CtlTop = ?, CtlLeft = ?, CtlWidth = ?, CtlHeight = ?", {e.stored, e.stored, e.stored, e.stored});
        const fillpicture::Layout layout = fillpicture::readLayout(902);
        ASSERT_EQ(layout.places.size(), 2);
        EXPECT_EQ(layout.places[0].left(), e.twips);
        EXPECT_EQ(layout.places[0].top(), e.twips);
        EXPECT_EQ(layout.places[0].width(), e.twips);
        EXPECT_EQ(layout.places[0].height(), e.twips);

        setExam({902, 900});
        openExam();
        expectWithinReach(exam);
        clickButton(exam, "cmdnext");
        EXPECT_EQ(shownQId(), 900);
    }
}

class PictureSlotCoordinatesTest : public PictureWindowFixture {};

// "DT1": the drop slots, on the question picture and on the picture of the
// correct answers, every measure at an end.
TEST_F(PictureSlotCoordinatesTest, DropSlotsInEveryMode) {
    for (const Extreme& e : kExtremes) {
        SCOPED_TRACE(e.what);
        con().Execute("UPDATE Coordinates SET CtlTop = ?, CtlLeft = ?, CtlWidth = ?, CtlHeight = ? WHERE Qid = 290",
                      {e.stored, e.stored, e.stored, e.stored});
        const QVector<QRect> places = picturedrop::readSlotPlaces(290);
        ASSERT_FALSE(places.isEmpty());
        EXPECT_EQ(places[0].left(), e.twips);
        EXPECT_EQ(places[0].width(), e.twips);
        for (Mode mode : {Mode::Learn, Mode::GradeReview}) {
            open(290, mode);
            expectWithinReach(w);
            cancel();
        }
    }
}
