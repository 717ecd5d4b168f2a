// Where the program folder is: outside the checkout and the build folder, by
// one rule, so that deleting a build deletes nothing of the candidate's.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include "common/ProgramFixture.h"
#include "platform/AppPaths.h"

namespace {

// The home the account list gives this user; "/" for a user with no account.
QString accountHome() {
    const passwd* pw = getpwuid(getuid());
    return pw ? QFile::decodeName(pw->pw_dir) : QStringLiteral("/");
}

// Sets an environment variable for the life of the object (unset when
// `value` is null), and puts back what was there.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QString& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
        m_before = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }
    ~EnvironmentVariable() {
        if (m_had)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_before;
};

}  // namespace

TEST(AppPaths, TheProgramFolderByTheRule) {
    const QString here = QDir::currentPath();
    struct Case {
        const char* what;
        QString programDir, xdgDataHome, home;
        QString expected;
    };
    const Case cases[] = {
        {"QUOREND_PROGRAM_DIR wins", "/srv/quorend", "/data", "/home/ana", "/srv/quorend"},
        {"a relative QUOREND_PROGRAM_DIR is taken from the current folder", "mine/q", "/data", "/home/ana",
         here + "/mine/q"},
        {"an absolute XDG_DATA_HOME", "", "/data", "/home/ana", "/data/quorend"},
        {"an absolute XDG_DATA_HOME with a slash at its end", "", "/data/", "/home/ana", "/data/quorend"},
        {"a relative XDG_DATA_HOME is ignored", "", "data", "/home/ana", "/home/ana/.local/share/quorend"},
        {"no XDG_DATA_HOME", "", "", "/home/ana", "/home/ana/.local/share/quorend"},
        {"no HOME either: the account's home", "", "", "", QDir::cleanPath(accountHome() + "/.local/share/quorend")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(programFolderByRule(c.programDir, c.xdgDataHome, c.home), c.expected) << c.what;
}

// The rule reads the environment the process was given, and the program
// folder is the rule's unless a test points it elsewhere.
TEST(AppPaths, TheEnvironmentGivesTheProgramFolder) {
    {
        EnvironmentVariable dir("QUOREND_PROGRAM_DIR", QString());
        EnvironmentVariable xdg("XDG_DATA_HOME", "/data");
        EnvironmentVariable home("HOME", "/home/ana");
        EXPECT_EQ(appPath(), "/data/quorend");
        {
            EnvironmentVariable relative("XDG_DATA_HOME", "data");
            EXPECT_EQ(appPath(), "/home/ana/.local/share/quorend");
        }
        EnvironmentVariable chosen("QUOREND_PROGRAM_DIR", "/srv/quorend");
        EXPECT_EQ(appPath(), "/srv/quorend");
        EXPECT_EQ(databasePath(), "/srv/quorend/Torvel-Quorend.mdb");
        setAppPath("/tmp/a test's own");
        EXPECT_EQ(appPath(), "/tmp/a test's own");
        setAppPath({});
        EXPECT_EQ(appPath(), "/srv/quorend");
    }
}

// A test process runs with a home and a data folder of its own: the program
// folder it would fall back to is not the candidate's.
TEST(AppPaths, TheDefaultFolderOfATestProcessIsNotTheRealOne) {
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("QUOREND_PROGRAM_DIR"));
    const QString fallback = appPath();
    EXPECT_EQ(fallback, defaultAppPath());
    EXPECT_TRUE(fallback.startsWith(QDir::tempPath() + "/quorend-home-")) << fallback.toStdString();
    EXPECT_NE(fallback, programFolderByRule({}, {}, accountHome()));
}
