/*
 * Checks the window-resizing module in two layers: the pure arithmetic in resize:: with its
 * per-window Records, and Modresizeform::ResizeForm on real Form windows. In the window tests one
 * Records member serves every call, so the first ResizeForm call on a window records its client
 * size and each control's box in twips. Each later call scales those recorded boxes by the
 * client's current size, taken as whole percents of the recorded size. A control's shape and name
 * decide which measures of its box stay as they are.
 */
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "platform/Twips.h"
#include "ui/Form.h"
#include "ui/ResizeForm.h"

using resize::Box;
using resize::Shape;

namespace {

// The name is passed through keptMeasures, so it alone decides which measures keep their current
// values, as the lblsetans, rtf and frarevtooltip cases show.
struct ScaleCase {
    const char* what;
    Box recorded;  // left as recorded, before normalising
    Box current;
    Shape shape;
    const char* name;
    int wp, hp;
    Box expected;
};

}  // namespace

// A left of -5000 is stored by normLeft as 70000, and the parked cases expect the scaled left less
// 75000: at 150 % that is 105000 - 75000 = 30000. A box recorded at 1000 but now parked at -74000
// comes out as 1500 - 75000, so it stays off to the left.
TEST(ResizeArithmetic, ScalesRecordedMeasuresInWholePercent) {
    // Each measure is scaled as recorded times percent divided by 100, with the remainder dropped:
    // at 124 %, 1001 gives 1241 and 333 gives 412 (41292 / 100); at 66 %, 999 gives 659 (65934 /
    // 100).
    const ScaleCase cases[] = {
        {"at 100 % nothing moves", {1000, 2000, 3000, 400}, {1000, 2000, 3000, 400}, Shape::Plain, "lblQ", 100, 100,
         {1000, 2000, 3000, 400}},
        {"150 % scales every measure", {1000, 2000, 3000, 400}, {0, 0, 10, 10}, Shape::Plain, "lblQ", 150, 150,
         {1500, 3000, 4500, 600}},
        {"width and height apart", {1000, 2000, 3000, 400}, {0, 0, 10, 10}, Shape::Plain, "lblQ", 200, 50,
         {2000, 1000, 6000, 200}},
        {"remainders are dropped", {1001, 333, 999, 7}, {0, 0, 10, 10}, Shape::Plain, "lblQ", 124, 124,
         {1241, 412, 1238, 8}},
        {"shrinking drops remainders too", {1001, 333, 999, 7}, {0, 0, 10, 10}, Shape::Plain, "lblQ", 66, 66,
         {660, 219, 659, 4}},
        {"parked control returns to its place at 100 %", {-5000, 100, 600, 300}, {-5000, 100, 600, 300}, Shape::Plain,
         "lblQ", 100, 100, {-5000, 100, 600, 300}},
        {"parked control scales its real place", {-5000, 100, 600, 300}, {-5000, 100, 600, 300}, Shape::Plain, "lblQ",
         150, 100, {70000 * 150 / 100 - 75000, 100, 900, 300}},
        {"control parked since it was recorded stays parked", {1000, 100, 600, 300}, {-74000, 100, 600, 300},
         Shape::Plain, "lblQ", 150, 100, {1500 - 75000, 100, 900, 300}},
        {"combo box keeps its own height", {1000, 2000, 3000, 315}, {1000, 2000, 3000, 330}, Shape::ComboBox, "cboX",
         150, 150, {1500, 3000, 4500, 330}},
        {"horizontal line moves its end points only", {120, 8040, 11640, 15}, {120, 8040, 11640, 15},
         Shape::HorizontalLine, "lblsetans", 150, 150, {180, 12060, 17460, 15}},
        {"vertical line moves its end points only", {4800, 0, 15, 4560}, {4800, 0, 15, 4560}, Shape::VerticalLine,
         "lblsetans", 150, 150, {7200, 0, 15, 6840}},
        {"lblsetans never moves", {1000, 2000, 3000, 400}, {1010, 2020, 3030, 404}, Shape::Plain, "lblsetans", 150, 150,
         {1010, 2020, 3030, 404}},
        {"lblrevcorans never moves, in an array too", {1000, 2000, 3000, 400}, {1010, 2020, 3030, 404}, Shape::Plain,
         "lblrevcorans(4)", 150, 150, {1010, 2020, 3030, 404}},
        {"rtfScale keeps left and width", {1000, 2000, 3000, 400}, {1010, 2020, 3030, 404}, Shape::Plain, "rtfScale",
         150, 150, {1010, 3000, 3030, 600}},
        {"rtfFail keeps left and width", {1000, 2000, 3000, 400}, {1010, 2020, 3030, 404}, Shape::Plain, "rtfFail", 150,
         150, {1010, 3000, 3030, 600}},
        {"frarevtooltip keeps its size", {1000, 2000, 3000, 400}, {1010, 2020, 3030, 404}, Shape::Plain,
         "frarevtooltip", 150, 150, {1500, 3000, 3030, 404}},
        {"PicDragType1 keeps its size", {1000, 2000, 3000, 400}, {1010, 2020, 3030, 404}, Shape::Plain,
         "PicDragType1", 150, 150, {1500, 3000, 3030, 404}},
        {"names are compared with their letter case", {1000, 2000, 3000, 400}, {1010, 2020, 3030, 404}, Shape::Plain,
         "LBLSETANS", 150, 150, {1500, 3000, 4500, 600}},
    };
    for (const ScaleCase& c : cases) {
        Box stored = c.recorded;
        stored.left = resize::normLeft(c.recorded.left);
        // The current box matters only where a measure is kept, as with the combo box, which keeps
        // its height of 330 at 150 % against the recorded 315.
        const Box got = resize::scaledBox(stored, c.current, c.shape, resize::keptMeasures(QString::fromLatin1(c.name)),
                                          c.wp, c.hp);
        EXPECT_EQ(got, c.expected) << c.what << ": got " << got.left << "," << got.top << " " << got.width << "x"
                                   << got.height;
    }
}

TEST(ResizeArithmetic, PercentOfTheRecordedSize) {
    const struct {
        int current, recorded, expected;
    } cases[] = {{1000, 1000, 100}, {1500, 1000, 150}, {1249, 1000, 124}, {999, 1000, 99}, {17820, 11880, 150},
                 {0, 1000, 0},      {1000, 0, 0}};
    // percentOf drops the remainder: 1249 of 1000 is 124, and 17820 of 11880 is exactly 150; a
    // zero on either side gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(resize::percentOf(c.current, c.recorded), c.expected) << c.current << " of " << c.recorded;
}

TEST(ResizeArithmetic, ScalingUpAndBackRestoresExactly) {
    const Box recorded{1005, 1335, 2775, 375};
    Box stored = recorded;
    for (int wp : {150, 133, 67, 1000}) {
        const Box up = resize::scaledBox(stored, recorded, Shape::Plain, resize::KeepNone, wp, wp);
        // Each call starts from the stored record, and the box last produced is passed only as the
        // current box, so going back to 100 % gives the recorded box exactly, even after uneven
        // percents such as 133 and 67.
        EXPECT_EQ(resize::scaledBox(stored, up, Shape::Plain, resize::KeepNone, 100, 100), recorded) << wp;
    }
}

TEST(ResizeRecords, NeverRecordsAZeroSizeAndKeepsTheFirstRecord) {
    resize::Records r;
    // A zero width or height is refused and nothing is recorded, so percent has no base for the
    // window.
    EXPECT_FALSE(r.recordWindow("frmGrade", 0, 8000));
    EXPECT_FALSE(r.recordWindow("frmGrade", 12000, 0));
    EXPECT_FALSE(r.hasWindow("frmGrade"));
    EXPECT_FALSE(r.percent("frmGrade", 12000, 8000).has_value());

    ASSERT_TRUE(r.recordWindow("frmGrade", 12000, 8000));
    EXPECT_TRUE(r.recordWindow("frmGrade", 6000, 4000));  // recorded already: kept as it was
    // 18000 of 12000 is 150, and 9990 of 8000 is 124 once the .875 is dropped.
    const auto pct = r.percent("frmGrade", 18000, 9990);
    ASSERT_TRUE(pct.has_value());
    EXPECT_EQ(pct->wp, 150);
    EXPECT_EQ(pct->hp, 124);
    EXPECT_FALSE(r.percent("frmGrade", 0, 8000).has_value()) << "a minimised window is left alone";

    // Controls with a zero width or height are not recorded either, and control returns nullptr
    // for them.
    r.recordControl("frmGrade", "lblEmpty", {100, 100, 0, 300});
    r.recordControl("frmGrade", "lblFlat", {100, 100, 300, 0});
    EXPECT_EQ(r.control("frmGrade", "lblEmpty"), nullptr);
    EXPECT_EQ(r.control("frmGrade", "lblFlat"), nullptr);

    r.recordControl("frmGrade", "lblScore", {-5000, 100, 300, 200});
    // This second record of the same control is ignored; the first keeps its left of -5000, stored
    // as 70000.
    r.recordControl("frmGrade", "lblScore", {10, 10, 10, 10});
    ASSERT_NE(r.control("frmGrade", "lblScore"), nullptr);
    EXPECT_EQ(*r.control("frmGrade", "lblScore"), (Box{70000, 100, 300, 200}));
    EXPECT_EQ(r.control("frmExam", "lblScore"), nullptr) << "records are per window";
}

// The module on a real window: controls, frames, a combo box, a line.
class ResizeFormWindow : public ::testing::Test {
protected:
    // Pointers into one window built by makeWindow; Qt parenting makes the form own them all, so
    // deleting form frees them.
    struct Probe {
        Form* form;
        QLabel* label;
        QComboBox* combo;
        QLabel* inFrame;
        QLabel* fixedLabel;
        QFrame* line;
    };
    // shift moves only the question label's left, and show=false leaves the window unshown so that
    // a test can record it before its first show; lblsetans(1) is an array member of a name that
    // the arithmetic keeps in place.
    Probe makeWindow(int shift = 0, bool show = true) {
        auto* f = new Form;
        f->setObjectName("frmResizeProbe");
        f->resize(600, 400);
        Probe p{f, new QLabel("Question", f->client()), new QComboBox(f->client()), nullptr,
                new QLabel("set", f->client()), new QFrame(f->client())};
        p.label->setObjectName("lblQuestion");
        twips::place(p.label, 600 + shift, 900, 3000, 600);
        p.combo->setObjectName("cboPick");
        twips::place(p.combo, 600, 2400, 1800, 330);
        auto* frame = new QFrame(f->client());
        frame->setObjectName("fraBox");
        twips::place(frame, 3000, 3000, 3000, 1500);
        p.inFrame = new QLabel("inside", frame);
        p.inFrame->setObjectName("lblInside");
        twips::place(p.inFrame, 300, 300, 1200, 300);
        p.fixedLabel->setObjectName("lblsetans(1)");
        twips::place(p.fixedLabel, 4500, 600, 900, 300);
        p.line->setObjectName("Line1");
        p.line->setFrameShape(QFrame::HLine);
        twips::place(p.line, 120, 5400, 6000, 30);
        if (show) {
            f->show();
            QCoreApplication::processEvents();
        }
        return p;
    }
    // Grows the outer window by the frame around the client so that the client itself gets exactly
    // width by height, and stops the test at once if it does not.
    void resizeClient(Form* f, int width, int height) {
        const QSize frame = f->size() - f->client()->size();
        f->resize(QSize(width, height) + frame);
        QCoreApplication::processEvents();
        ASSERT_EQ(f->client()->size(), QSize(width, height));
    }
    static QRect twipsRect(const QWidget* w) {
        return {twips::left(w), twips::top(w), twips::width(w), twips::height(w)};
    }
    // Shared by every ResizeForm call in one test, so a window's first call records into it and
    // later calls scale from it.
    resize::Records records;
};

TEST_F(ResizeFormWindow, FirstCallRecordsThenScalesAndRestores) {
    Probe p = makeWindow();
    const QSize start = p.form->client()->size();
    const QList<QWidget*> all = {p.label, p.combo, p.inFrame, p.fixedLabel, p.line};
    QList<QRect> before;
    for (QWidget* w : all) before << twipsRect(w);

    // This first call fills records with the client's size and each control's box.
    Modresizeform::ResizeForm(p.form, records);
    for (int i = 0; i < all.size(); ++i) EXPECT_EQ(twipsRect(all[i]), before[i]) << "first call changes nothing";

    // Half as large again, so each recorded measure should come out at 150 %: the label's 3000x600
    // at 600,900 becomes 4500x900 at 900,1350.
    resizeClient(p.form, start.width() * 3 / 2, start.height() * 3 / 2);
    auto* later = new QLabel("later", p.form->client());  // created after the window was recorded
    later->setObjectName("lblAnswer(7)");
    twips::place(later, 150, 150, 450, 300);
    Modresizeform::ResizeForm(p.form, records);

    EXPECT_EQ(twipsRect(p.label), QRect(900, 1350, 4500, 900));
    EXPECT_EQ(twipsRect(p.inFrame), QRect(450, 450, 1800, 450)) << "controls in a frame scale inside it";
    EXPECT_EQ(twipsRect(p.combo).topLeft(), QPoint(900, 3600));
    EXPECT_EQ(twips::width(p.combo), 2700);
    EXPECT_EQ(twips::height(p.combo), before[1].height()) << "a combo box keeps its height";
    EXPECT_EQ(twipsRect(p.fixedLabel), before[3]) << "lblsetans never moves";
    // The line's 120, 5400 and 6000 scale to 180, 8100 and 9000, while its thickness stays as it
    // was measured before.
    EXPECT_EQ(twipsRect(p.line), QRect(180, 8100, 9000, before[4].height())) << "a line keeps its thickness";
    EXPECT_EQ(twipsRect(later), QRect(150, 150, 450, 300)) << "a control without a record is left alone";

    // Back at the start size both percents are 100, and each box is rebuilt from the record.
    resizeClient(p.form, start.width(), start.height());
    Modresizeform::ResizeForm(p.form, records);
    for (int i = 0; i < all.size(); ++i) EXPECT_EQ(twipsRect(all[i]), before[i]) << "back to 100 % restores exactly";
    delete p.form;
}

// A second window with the same object name is scaled from the first window's record, so at 100 %
// its label, placed 1500 twips further right, returns to where the first label was recorded.
TEST_F(ResizeFormWindow, AWindowOpenedAgainUsesItsFirstRecord) {
    Probe first = makeWindow();
    Modresizeform::ResizeForm(first.form, records);
    const QRect recorded = twipsRect(first.label);
    delete first.form;

    Probe again = makeWindow(1500);  // its label now starts elsewhere
    Modresizeform::ResizeForm(again.form, records);
    EXPECT_EQ(twipsRect(again.label), recorded);
    delete again.form;
}

// A window's load runs before its first show, while its client area has not
// been laid out to the window's size yet; a window opened maximised records
// itself there. The record must hold the window's own inner size.
TEST_F(ResizeFormWindow, AWindowRecordedBeforeItIsFirstShownRecordsItsOwnSize) {
    Probe p = makeWindow(0, false);
    const QRect before = twipsRect(p.label);
    Modresizeform::ResizeForm(p.form, records);
    EXPECT_EQ(twipsRect(p.label), before) << "first call changes nothing";

    p.form->show();
    QCoreApplication::processEvents();
    // Once shown, the client has its own inner size; since that matches the record, both percents
    // are 100.
    Modresizeform::ResizeForm(p.form, records);
    EXPECT_EQ(twipsRect(p.label), before) << "shown at the size it was recorded at, nothing moves";
    delete p.form;
}

// A compound control (the router console) lays its own named parts out: the
// resize scales the control and leaves its parts to it, so that they still
// fill it however their size stood when the window was recorded.
TEST_F(ResizeFormWindow, APartPlacedByItsControlsLayoutFollowsTheControl) {
    Probe p = makeWindow(0, false);
    auto* compound = new QWidget(p.form->client());
    compound->setObjectName("UserControlSim1");
    twips::place(compound, 600, 3000, 4500, 1500);
    auto* layout = new QVBoxLayout(compound);
    // No margins, so the part's geometry must equal the compound's whole rect.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* part = new QPlainTextEdit(compound);
    part->setObjectName("txtConsole");
    layout->addWidget(part);
    Modresizeform::ResizeForm(p.form, records);  // recorded at load, before the first show
    p.form->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(part->geometry(), compound->rect());

    const QSize start = p.form->client()->size();
    resizeClient(p.form, start.width() * 3 / 2, start.height() * 3 / 2);
    Modresizeform::ResizeForm(p.form, records);
    QCoreApplication::processEvents();
    // 4500x1500 at 600,3000, scaled by 150 %, becomes 6750x2250 at 900,4500.
    EXPECT_EQ(twipsRect(compound), QRect(900, 4500, 6750, 2250));
    EXPECT_EQ(part->geometry(), compound->rect());
    delete p.form;
}
