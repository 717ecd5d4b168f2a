#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "accounts/frmLogin.h"
#include "common/ProgramFixture.h"
#include "platform/AppPaths.h"
#include "startup/Startup.h"
#include "ui/Forms.h"

namespace {

// Names of the files SQLite keeps beside a database it has opened.
QStringList sideFiles(const QString& db) {
    QStringList out;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (QFile::exists(db + QLatin1String(suffix))) out << db + QLatin1String(suffix);
    return out;
}

}  // namespace

class StartupTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        gconDb().close();  // the start-up procedure opens it itself
    }
};

TEST_F(StartupTest, OpensTheDatabaseAndShowsTheLoginWindow) {
    EXPECT_EQ(Main(), 0);
    EXPECT_TRUE(gconDb().isOpen());
    EXPECT_EQ(gconDb().path(), QFileInfo(databasePath()).absoluteFilePath());
    ASSERT_TRUE(forms::isLoaded<frmLogin>());
    EXPECT_TRUE(forms::ifLoaded<frmLogin>()->isVisible());
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(StartupTest, AnUnusableDatabaseIsReportedBeforeAnyWindowAndLeftAsItWas) {
    const QString db = databasePath();
    QFile original(db);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray good = original.readAll();
    original.close();

    struct Case {
        const char* what;
        std::function<void()> make;  // puts the bad file in place
        const char* reason;          // a piece of the message
    };
    const auto write = [&](const QByteArray& bytes) {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const Case cases[] = {
        {"missing", [&] { QFile::remove(db); }, "not found"},
        {"not a database", [&] { write(QByteArray(8192, 'x')); }, "cannot be"},
        {"empty", [&] { write(QByteArray()); }, "cannot be"},
        {"cut short", [&] { write(good.left(good.size() / 3)); }, "cannot be"},
        {"a folder in its place", [&] { QFile::remove(db); QDir().mkpath(db); }, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        c.make();
        const QFileInfo before(db);

        EXPECT_NE(Main(), 0);
        ASSERT_EQ(msgs.shown().size(), 1);
        const MsgRequest& m = msgs.last();
        EXPECT_TRUE(m.text.contains(db)) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QLatin1String(c.reason))) << m.text.toStdString();
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_TRUE(forms::loaded().isEmpty()) << "no window before the database is open";
        EXPECT_FALSE(gconDb().isOpen());

        // Nothing created, nothing changed.
        const QFileInfo after(db);
        EXPECT_EQ(after.exists(), before.exists());
        if (before.isFile()) {
            EXPECT_EQ(after.size(), before.size());
        }
        EXPECT_TRUE(sideFiles(db).isEmpty()) << sideFiles(db).join(' ').toStdString();

        if (QFileInfo(db).isDir()) QDir(db).removeRecursively();
        QFile::remove(db);
    }
}
