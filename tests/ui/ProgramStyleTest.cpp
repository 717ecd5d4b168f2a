// The program's style draws the platform style's standard icons, read when
// they are first drawn.

#include <QApplication>
#include <QImage>

#include "common/ProgramFixture.h"
#include "ui/ProgramStyle.h"

namespace {

// Converts to ARGB32 so that two icons compare pixel by pixel through QImage equality, whatever
// format each pixmap was made in.
QImage drawn(const QIcon& icon, QSize size, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// Each icon is checked at 16 and 32 pixels, in normal and disabled mode, against the icon that
// baseStyle() gives for the same value.
TEST(ProgramStyleTest, StandardIconsLookAsThePlatformStyleDrawsThem) {
    ProgramStyle style;
    const QStyle::StandardPixmap icons[] = {
        QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxInformation,
        QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
        QStyle::SP_ArrowRight,
    };
    for (const QStyle::StandardPixmap which : icons) {
        // Tags any failure with the enum value of the icon being checked.
        SCOPED_TRACE(int(which));
        const QIcon expected = style.baseStyle()->standardIcon(which);
        const QIcon icon = style.standardIcon(which);
        ASSERT_FALSE(icon.isNull());
        for (const QSize size : {QSize(16, 16), QSize(32, 32)}) {
            EXPECT_EQ(icon.actualSize(size), expected.actualSize(size));
            EXPECT_EQ(drawn(icon, size), drawn(expected, size));
            EXPECT_EQ(drawn(icon, size, QIcon::Disabled), drawn(expected, size, QIcon::Disabled));
        }
    }
}

TEST(ProgramStyleTest, AnIconOutlivingItsStyleIsEmpty) {
    QIcon icon;
    {
        ProgramStyle style;
        icon = style.standardIcon(QStyle::SP_MessageBoxInformation);
    }
    // The icon outlives the ProgramStyle made in the block above, and the test expects a 16-pixel
    // pixmap of it to be null.
    EXPECT_TRUE(icon.pixmap(QSize(16, 16)).isNull());
}
