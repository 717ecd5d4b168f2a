// Run as root in a checkout that anyone but root could have changed, the
// scripts that build and start Quorend stop at once: they install, build and
// write nothing, and say whose checkout it is and how to run them as that
// user. In root's own checkout they go on as ever.

#include <QProcess>

#include <functional>

#include "RunAsRootFixture.h"

namespace {

// Stands in for every program the scripts install or build with: each call
// is written into the log, and fails.
void writeStubs(const QString& folder, const QString& log) {
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"apt-get", "dpkg-query", "sudo", "cmake", "ninja", "ctest"}) {
        const QString stub = QDir(folder).filePath(name);
        QFile f(stub);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"%1 $*\" >>'%2'\nexit 1\n").arg(name, log).toUtf8());
        f.close();
        ASSERT_EQ(::chmod(QFile::encodeName(stub).constData(), 0755), 0);
    }
}

}  // namespace

TEST_F(RunAsRootTest, TheScriptsStopInACheckoutOthersCouldHaveChanged) {
    const QString stubs = path("stubs");
    const QString log = path("calls.log");
    writeStubs(stubs, log);
    const QString checkout = path("checkout");
    const auto giveAll = [&](uid_t uid, gid_t gid) {
        giveTo(checkout, uid, gid);
        QDirIterator it(checkout, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) giveTo(it.next(), uid, gid);
    };
    const struct {
        const char* what;
        std::function<void()> lay;
        QString says;  // empty: the script goes on to install and build
    } layouts[] = {
        {"another user's checkout", [&] { giveAll(kUser, kGroup); },
         "This checkout, " + checkout + ", is 4242's"},
        {"root's checkout with a folder a group may write",
         [&] { ASSERT_EQ(::chmod(encoded(QDir(checkout).filePath("scripts/lib")).constData(), 02775), 0); },
         "the group 4343 may write " + checkout + "/scripts/lib"},
        {"root's checkout with a script of another user's",
         [&] { giveTo(QDir(checkout).filePath("scripts/build.sh"), kUser, 0); },
         checkout + "/scripts/build.sh is 4242's"},
        {"root's own checkout", [] {}, QString()},
    };
    for (const char* script : {"scripts/run.sh", "scripts/take-new-bank.sh"}) {
        for (const auto& layout : layouts) {
            SCOPED_TRACE(std::string(script) + ", " + layout.what);
            QDir(checkout).removeRecursively();
            QFile::remove(log);
            copyFolder(QStringLiteral(QUOREND_SOURCE_DIR "/scripts"), QDir(checkout).filePath("scripts"));
            giveAll(0, kGroup);
            layout.lay();
            const QMap<QString, QString> before = everything();

            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("PATH", stubs + ":" + env.value("PATH"));
            env.insert("DISPLAY", ":99");
            env.insert("QUOREND_PROGRAM_DIR", folder);
            p.setProcessEnvironment(env);
            p.start("bash", {QDir(checkout).filePath(script)});
            ASSERT_TRUE(p.waitForFinished(60000));
            const QString err = QString::fromLocal8Bit(p.readAllStandardError()).simplified();
            EXPECT_NE(p.exitCode(), 0);
            if (layout.says.isEmpty()) {
                EXPECT_TRUE(fileBytes(log).startsWith("dpkg-query")) << err.toStdString();
                continue;
            }
            EXPECT_TRUE(err.contains(layout.says)) << err.toStdString();
            EXPECT_TRUE(err.contains("nothing was installed, built or written")) << err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(log)) << fileBytes(log).toStdString();
            EXPECT_EQ(changes(before, everything()), QStringList());
        }
    }
}
