#include <QDir>

#include "common/ProgramFixture.h"
#include "platform/AppPaths.h"
#include "platform/Launcher.h"
#include "ui/Commands.h"

TEST(SuiteLauncherPath, FirstKestrineFolderOfThePathInExactCase) {
    struct Case {
        const char* folder;
        const char* launcher;  // "" when nothing is started
    };
    const Case cases[] = {
        {"/opt/Kestrine/Quorend", "/opt/Kestrine/Senlo"},
        {"/opt/Kestrine/suite/tools/Quorend", "/opt/Kestrine/Senlo"},
        {"/a/Kestrine/b/Kestrine/Quorend", "/a/Kestrine/Senlo"},  // the first occurrence
        {"/home/me/Kestrine/Quorend/", "/home/me/Kestrine/Senlo"},
        {"/opt/Quorend", ""},
        {"/opt/kestrine/Quorend", ""},  // letter case compared exactly
        {"/opt/KESTRINE/Quorend", ""},
        {"/opt/Kestrine", ""},          // in the folder itself, not below it
        {"/opt/Kestrines/Quorend", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(suiteLauncherPath(QString::fromUtf8(c.folder)), QString::fromUtf8(c.launcher)) << c.folder;
}

class ExitTest : public ProgramFixture {};

TEST_F(ExitTest, StartsTheLauncherWhenBelowASuiteFolderAndEndsInEveryCase) {
    const QString below = file("Kestrine/apps/Quorend");
    ASSERT_TRUE(QDir().mkpath(below));
    struct Case {
        QString folder;
        bool startFails;
        QStringList expected;
    };
    // The program's data folder has no part in it: a program installed below
    // a suite folder finds the launcher wherever its data lies, and data kept
    // below one does not make the program part of the suite.
    setAppPath(below);
    const Case cases[] = {
        {file("apps/Quorend"), false, {}},
        {below, false, {file("Kestrine/Senlo")}},
        {below, true, {file("Kestrine/Senlo")}},  // a launcher that cannot start still ends the program
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        launched.clear();
        quitCode = -1;
        launchSeam().start = [&](const QString& program, const QString& dir) {
            launched << program;
            EXPECT_EQ(dir, file("Kestrine"));
            return !c.startFails;
        };
        setProgramsPath(c.folder);
        suiteLauncherExit();
        setProgramsPath({});
        EXPECT_EQ(launched, c.expected);
        EXPECT_EQ(quitCode, 0);
        EXPECT_TRUE(msgs.shown().isEmpty()) << "no confirmation is asked";
    }
}
