// One banner picture, drawn to its box, wherever a banner stands.

#include <QLabel>

#include <algorithm>
#include <cstdlib>

#include "accounts/frmLogin.h"
#include "common/ProgramFixture.h"
#include "grading/frmGrade.h"
#include "setup/FrmSettings.h"
#include "setup/frmMode.h"
#include "ui/Forms.h"

class BannerTest : public ProgramFixture {};

namespace {

// The largest difference of one colour channel between two pictures of one
// size; 256 when their sizes differ.
int largestChannelDifference(const QImage& shown, const QImage& expected) {
    if (shown.size() != expected.size()) return 256;
    int largest = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    return largest;
}

}  // namespace

TEST_F(BannerTest, EveryWindowShowsTheOneBannerPictureFillingItsBox) {
    const QImage picture(file("banner.png"));
    ASSERT_FALSE(picture.isNull()) << "the program folder has no banner";
    const std::pair<const char*, std::function<Form*()>> windows[] = {
        // The login window reads its banner once it has been painted.
        {"login",
         [] {
             frmLogin* login = forms::get<frmLogin>();
             forms::showModeless(login);
             login->repaint();
             processEvents();
             return login;
         }},
        {"mode", [] { return forms::get<frmMode>(); }},
        {"settings", [] { return forms::get<FrmSettings>(); }},
        {"grade", [] { return forms::get<frmGrade>(); }},
    };
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        Form* window = open();
        auto* box = child<QLabel>(window, "Picture1");
        ASSERT_NE(box, nullptr);
        QRect whole = box->geometry();
        if (auto* second = window->findChild<QLabel*>("Picture2")) whole = whole.united(second->geometry());
        // The picture scaled smoothly to the whole banner box; each box shows
        // its part (the reader's averaging may round a channel one step the
        // other way).
        const QImage expected =
            picture.scaled(whole.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .copy(box->geometry().translated(-whole.topLeft()))
                .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(box->pixmap().size(), box->size());
        EXPECT_LE(largestChannelDifference(box->pixmap().toImage(), expected), 1);
        EXPECT_TRUE(box->text().isEmpty());
        forms::unload(window);
        processEvents();
    }
}
