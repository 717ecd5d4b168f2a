// The picture box of the picture question types: bank names in any case,
// pictures that cannot be shown, controls placed in twips and hit testing
// after the picture has scrolled.

#include <QDir>
#include <QFile>
#include <QLabel>

#include <memory>

#include "common/ProgramFixture.h"
#include "platform/BankFile.h"
#include "platform/Twips.h"
#include "questions/PictureArea.h"

namespace {

class PictureAreaTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        QDir(folder()).mkpath(QStringLiteral("Pics/Sub"));
        writeFile(QStringLiteral("Pics/Sub/Slots.png"), pngPicture({300, 200}, Qt::cyan));
        writeFile(QStringLiteral("Pics/broken.png"), QByteArray("not a picture at all"));
    }
    void writeFile(const QString& relative, const QByteArray& bytes) {
        QFile f(file(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(PictureAreaTest, BankNamesFindTheirFileInAnyLetterCaseAndWithEitherSeparator) {
    const QString onDisk = QDir(folder()).filePath(QStringLiteral("Pics/Sub/Slots.png"));
    for (const QString& name : {QStringLiteral("Pics\\Sub\\Slots.png"), QStringLiteral("pics/sub/slots.PNG"),
                                QStringLiteral("\\PICS\\SUB\\SLOTS.png"), QStringLiteral("  Pics/Sub/Slots.png ")}) {
        EXPECT_EQ(QFileInfo(resolveBankFile(folder(), name)).canonicalFilePath(), QFileInfo(onDisk).canonicalFilePath())
            << name.toStdString();
        EXPECT_EQ(QFileInfo(programBankFile(name)).canonicalFilePath(), QFileInfo(onDisk).canonicalFilePath());
    }
    // A name that matches nothing gives the path as written, which does not exist.
    EXPECT_FALSE(QFileInfo::exists(resolveBankFile(folder(), QStringLiteral("pics\\nothing.png"))));
}

TEST_F(PictureAreaTest, LoadsThePictureAtItsOwnSizeOrSaysWhyItCannot) {
    QWidget host;
    auto* pic = new PictureArea(&host, QStringLiteral("PicTest"));
    twips::place(pic, 240, 600, 3615, 2415);

    ASSERT_TRUE(pic->loadPicture(QStringLiteral("PICS\\sub\\slots.png"))) << pic->errorText().toStdString();
    EXPECT_EQ(pic->pictureWidth(), 300 * 15);
    EXPECT_EQ(pic->pictureHeight(), 200 * 15);
    EXPECT_EQ(twips::width(pic), 3615) << "the box keeps its size until it is fitted";
    pic->sizeToPicture();
    EXPECT_EQ(twips::width(pic), 4500);
    EXPECT_EQ(twips::height(pic), 3000);
    EXPECT_EQ(pic->objectName(), QStringLiteral("PicTest"));

    const struct {
        const char* name;
        const char* says;
    } bad[] = {
        {"NA", "names no picture"},
        {"", "names no picture"},
        {"pics\\missing.png", "'pics\\missing.png' of this question was not found"},
        {"Pics/broken.png", "Pics/broken.png of this question could not be read"},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(pic->loadPicture(QString::fromUtf8(c.name))) << c.name;
        EXPECT_FALSE(pic->hasPicture()) << c.name;
        EXPECT_TRUE(pic->errorText().contains(QString::fromUtf8(c.says))) << pic->errorText().toStdString();
        EXPECT_EQ(pic->pictureWidth(), 0);
        pic->sizeToPicture();
        EXPECT_EQ(twips::width(pic), 4500) << "a box without picture keeps its size";
    }
}

// A window with a frame that shows part of a picture larger than itself; two
// targets on the picture.
struct ScrolledPicture {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* frame = new QWidget(window.get());
    PictureArea* pic = new PictureArea(frame, QStringLiteral("PicTest"));
    QVector<QLabel*> targets;

    ScrolledPicture() {
        twips::place(window.get(), 0, 0, 9000, 6000);
        twips::place(frame, 300, 450, 3000, 1500);
        pic->loadPicture(QStringLiteral("pics/sub/slots.png"));
        pic->sizeToPicture();
        twips::move(pic, 240, 600);
        for (int i = 0; i < 2; ++i) targets << new QLabel(window.get());
        pic->placeControl(targets[0], 150, 150, 900, 300);
        pic->placeControl(targets[1], 2400, 1800, 900, 300);
        window->show();
    }
    // The screen point of a place given in twips on the picture.
    QPoint onPicture(int left, int top) const { return pic->mapToGlobal(QPoint(twips::toPx(left), twips::toPx(top))); }
};

TEST_F(PictureAreaTest, ControlsArePlacedInTwipsOnThePictureAndMoveWithIt) {
    ScrolledPicture s;
    EXPECT_EQ(s.targets[1]->parentWidget(), s.pic);
    EXPECT_EQ(twips::left(s.targets[1]), 2400);
    EXPECT_EQ(twips::top(s.targets[1]), 1800);
    EXPECT_EQ(twips::width(s.targets[1]), 900);
    const QPoint before = s.targets[1]->mapToGlobal(QPoint(0, 0));
    twips::move(s.pic, -1500, -900);
    EXPECT_EQ(s.targets[1]->mapToGlobal(QPoint(0, 0)) - before, QPoint(twips::toPx(-1740), twips::toPx(-1500)));
}

TEST_F(PictureAreaTest, HitTestingFollowsThePictureWhereverItHasScrolled) {
    ScrolledPicture s;
    const auto hit = [&](QPoint global) { return s.pic->controlAt(global, s.targets); };

    // At load slot 0 is inside the frame, slot 1 is cut off below it.
    EXPECT_EQ(hit(s.onPicture(300, 300)), 0);
    EXPECT_EQ(hit(s.onPicture(2700, 1950)), -1) << "a slot outside the frame cannot be hit";
    EXPECT_EQ(hit(s.onPicture(1500, 900)), -1) << "bare picture";

    // Scrolled right and down: the same picture points hit the same targets,
    // wherever they now stand on the screen.
    const QPoint slot0Before = s.onPicture(300, 300);
    twips::move(s.pic, -2100, 1500 - 1950 - 300);
    EXPECT_EQ(hit(s.onPicture(2700, 1950)), 1);
    EXPECT_EQ(s.pic->twipsAt(s.onPicture(2700, 1950)), QPoint(2700, 1950));
    EXPECT_EQ(hit(slot0Before), -1) << "where slot 0 stood before the scroll";
    EXPECT_EQ(hit(s.onPicture(300, 300)), -1) << "slot 0 is now cut off by the frame";

    // A hidden slot is never hit; a control that is not on the picture neither.
    s.targets[1]->hide();
    EXPECT_EQ(hit(s.onPicture(2700, 1950)), -1);
    QLabel elsewhere(s.window.get());
    EXPECT_FALSE(s.pic->isUnder(&elsewhere, elsewhere.mapToGlobal(QPoint(1, 1))));
}

TEST(PictureLayout, ABarIsNeededOnlyWhenThePicturePassesTheFrame) {
    const struct {
        int end, frame, max;
    } cases[] = {{3000, 3615, 0}, {3615, 3615, 0}, {3616, 3615, 3616}, {9000, 3615, 9000}, {-50, 3615, 0}};
    for (const auto& c : cases) EXPECT_EQ(picturelayout::scrollMax(c.end, c.frame), c.max) << c.end << " in " << c.frame;
}

}  // namespace
