#include <QEvent>

#include "common/ProgramFixture.h"

namespace {
// A receiver whose handler fails the way a statement on a damaged database does.
class Failing : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw db::DbError("database disk image is malformed");
        return QObject::event(e);
    }
};
}  // namespace

class ApplicationTest : public ProgramFixture {};

TEST_F(ApplicationTest, AFailingHandlerShowsTheCauseAndTheProgramGoesOn) {
    Failing receiver;
    QEvent e(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &e));
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.last().text, "database disk image is malformed");
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(count("SELECT count(*) FROM User"), 1);  // the connection still works
}
