// The exam clock's hold on the exhibit, explanation and feedback windows:
// the time written into the window's time label, and the close at time-out
// through the window's own Close (nothing asked, nothing sent).

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <type_traits>

#include "OneQuestionFixture.h"
#include "exam/frmExhibit.h"
#include "exam/frmFlashCard.h"
#include "exam/frmfeedback.h"
#include "platform/HttpPost.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

// Runs one time-out test over every exam child window. The HTTP seam is replaced for the whole
// test, so a send from the feedback dialog would be counted, never posted.
template <class T>
class ChildClockTest : public OneQuestionFixture<T> {
protected:
    void SetUp() override {
        OneQuestionFixture<T>::SetUp();
        // The previous poster is kept so that TearDown can put it back for later tests.
        m_previous = setHttpPoster([this](const HttpPostRequest&) {
            ++posts;
            return HttpPostReply{true, QStringLiteral("sent"), 200};
        });
    }
    void TearDown() override {
        setHttpPoster(std::move(m_previous));
        OneQuestionFixture<T>::TearDown();
    }
    // Number of posts the seam received; the test requires 0.
    int posts = 0;

private:
    HttpPoster m_previous;
};

using ClockedChildren = ::testing::Types<frmExhibit, frmFlashCard, frmfeedback>;
// Each of the three window types gets its own instance of the test below.
TYPED_TEST_SUITE(ChildClockTest, ClockedChildren);

TYPED_TEST(ChildClockTest, ShowsTheTimeAndClosesAtTimeOut) {
    drawPicture(this->file("Exhibits/net.png"), 120, 80);
    TypeParam* form = this->open(QStringLiteral("Exhibits\\net.png"), QStringLiteral("Because."));
    bool closed = false;
    // The callback is run when the modal window ends; closed records that its own Close ran.
    forms::showModal(form, [&] { closed = true; });
    // Drives the window through the ExamChild interface, the way the exam clock reaches it.
    ExamChild* asChild = form;

    asChild->setExamTimeText(QStringLiteral("00:59:58"));
    // The label shows the last text set, whatever its value.
    asChild->setExamTimeText(QStringLiteral("16:38:59"));
    auto* time = form->template findChild<QLabel*>(QStringLiteral("lblTime"));
    if constexpr (std::is_same_v<TypeParam, frmfeedback>) {
        EXPECT_EQ(time, nullptr);  // the feedback dialog shows no time
        // Fills the feedback boxes so that a send would pass its checks; the time-out must still
        // post nothing.
        form->template findChild<QLineEdit*>(QStringLiteral("txtfromaddr"))->setText(QStringLiteral("me@x.org"));
        form->template findChild<QPlainTextEdit*>(QStringLiteral("txtmessage"))->setPlainText(QStringLiteral("half"));
    } else {
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->text(), "16:38:59");
    }

    // The time-out close must end the modal window, unload it, show no message and send nothing.
    asChild->closeForTimeOut();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(forms::isLoaded<TypeParam>());
    this->processEvents();
    EXPECT_TRUE(this->msgs.shown().isEmpty());
    EXPECT_EQ(this->posts, 0);
}
