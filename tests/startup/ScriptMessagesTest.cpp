// What the scripts say where they cannot go on gives a command that works
// for whoever runs them: root's commands to root, sudo's to a user who has
// it, and to one without it the command to have run as root. The scripts run
// as processes of their own, with a PATH of the test's (the commands they
// look for there are the test's stand-ins), from a copy of the scripts in a
// folder of the test's, which no one but root may change (run as root, they
// check that first); where the tests run as root, the user's cases run as a
// user of the test's.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ScriptStandIns.h"
#include "common/ProgramFixture.h"

namespace {

constexpr uid_t kUser = 4242;
constexpr gid_t kGroup = 4343;

struct Ran {
    int exitCode = -1;
    QString said;  // the error output, simplified
};

class ScriptMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(scriptstandins::layCheckout({&m_bin, &m_checkout}, m_checkout.path()));
        QDirIterator copied(m_checkout.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (copied.hasNext()) {
            const QString at = copied.next();
            ASSERT_EQ(::chmod(QFile::encodeName(at).constData(), copied.fileInfo().isDir() ? 0755 : 0644), 0);
        }
        // The scripts' own tools, and those of the check they make as root
        // (getfacl where the system has it).
        scriptstandins::linkSystemTools(m_bin.path(),
                                        {"bash", "cat", "dirname", "env", "grep", "tr", "dpkg-query", "stat", "find",
                                         "getent", "readlink", "ls", "xargs", "sort", "cut", "getfacl"},
                                        {"getfacl"});
    }

    static QString systemTool(const char* tool) { return scriptstandins::systemTool(tool); }

    // What a script needs to run to its end: the copy's scripts (and .ci/,
    // where copied) executable, every package installed, cmake as `cmake`, a
    // ctest and an nproc that say 1, and the system's tools the scripts run
    // besides.
    void standInsForAWholeRun(const QByteArray& cmake) {
        for (const QString& dir : {QStringLiteral(".ci"), QStringLiteral("scripts")})
            for (const QFileInfo& f : QDir(m_checkout.filePath(dir)).entryInfoList(QDir::Files))
                ASSERT_EQ(::chmod(QFile::encodeName(f.filePath()).constData(), 0755), 0);
        ASSERT_NO_FATAL_FAILURE(
            standIn("dpkg-query", "for p; do case $p in -*) ;; *) printf '%s=ii ' \"$p\" ;; esac; done"));
        ASSERT_NO_FATAL_FAILURE(standIn("cmake", cmake));
        for (const char* tool : {"ctest", "nproc"}) ASSERT_NO_FATAL_FAILURE(standIn(tool, "echo 1"));
        for (const char* tool :
             {"mktemp", "rm", "awk", "mkdir", "touch", "id", "find", "wc", "sed", "tail", "cp", "sort"})
            if (const QString found = systemTool(tool); !found.isEmpty() && !QFile::exists(m_bin.filePath(tool))) {
                ASSERT_TRUE(QFile::link(found, m_bin.filePath(tool))) << tool;
            }
    }

    // A stand-in for `tool` on the test's PATH: a script with `body`.
    void standIn(const char* tool, const QByteArray& body) { scriptstandins::writeScript(m_bin.filePath(tool), body); }

    // Runs bash with `args` from the copy of the scripts, without a display, as
    // an ordinary user (`asUser`; the tests' own where they do not run as
    // root) or as whoever runs the tests; with the variables `also` besides
    // PATH and HOME, and the file mask `mask` (-1: the test's own).
    Ran bash(const QStringList& args, bool asUser, const QMap<QString, QString>& also = {}, int mask = -1) {
        QProcess p;
        QProcessEnvironment env;
        env.insert("PATH", m_bin.path());
        env.insert("HOME", m_bin.path());
        for (auto [name, value] : also.asKeyValueRange()) env.insert(name, value);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_checkout.path());
        const bool becomeUser = asUser && ::geteuid() == 0;
        p.setChildProcessModifier([becomeUser, mask] {
            if (mask >= 0) ::umask(mode_t(mask));
            if (becomeUser && (::setgroups(0, nullptr) != 0 || ::setgid(kGroup) != 0 || ::setuid(kUser) != 0))
                ::_exit(127);
        });
        const scriptstandins::Finished finished = scriptstandins::runBash(p, m_bin.path(), args);
        return {finished.exitCode, finished.err.simplified()};
    }

    QTemporaryDir m_bin;
    QTemporaryDir m_checkout;
};

}  // namespace

// With no display, scripts/run.sh gives the commands that start it under a
// virtual one, as whoever runs it can run them; it installs or builds nothing.
TEST_F(ScriptMessagesTest, WithNoDisplayRunSaysCommandsItsUserCanRun) {
    const struct {
        const char* what;
        bool asUser;
        const char* standIn;  // a command on the PATH, or null
        QStringList says;
        QStringList never;
    } cases[] = {
        {"a user with sudo",
         true,
         "sudo",
         {"sudo apt-get install -y xvfb xvfb-run -a scripts/run.sh"},
         {"&& xvfb-run"}},
        {"a user without sudo",
         true,
         nullptr,
         {"installing it needs root. Run, as root: apt-get install -y xvfb then, as yourself: xvfb-run -a "
          "scripts/run.sh"},
         {"sudo", "&& xvfb-run"}},
        {"anyone, with the virtual display installed",
         true,
         "xvfb-run",
         {"display: xvfb-run -a scripts/run.sh"},
         {"apt-get"}},
        {"root", false, nullptr, {"apt-get install -y xvfb && xvfb-run -a scripts/run.sh"}, {"sudo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.asUser && ::geteuid() != 0) continue;  // root's case needs root
        QFile::remove(m_bin.filePath("sudo"));
        QFile::remove(m_bin.filePath("xvfb-run"));
        if (c.standIn) {
            ASSERT_NO_FATAL_FAILURE(standIn(c.standIn, "exit 0"));
        }
        const Ran ran = bash({"scripts/run.sh"}, c.asUser);
        EXPECT_EQ(ran.exitCode, 1) << ran.said.toStdString();
        EXPECT_TRUE(ran.said.contains("needs a display")) << ran.said.toStdString();
        for (const QString& piece : c.says) EXPECT_TRUE(ran.said.contains(piece)) << ran.said.toStdString();
        for (const QString& piece : c.never) EXPECT_FALSE(ran.said.contains(piece)) << ran.said.toStdString();
    }
}

// A sudo that refuses is followed by the command to have run as root: what
// sudo says alone does not say what to do.
TEST_F(ScriptMessagesTest, ARefusingSudoIsFollowedByTheCommandToRunAsRoot) {
    ASSERT_NO_FATAL_FAILURE(standIn("sudo", "echo 'Sorry, this user may not run sudo here.' >&2; exit 1"));
    const Ran ran = bash({"-c",
                          "set -euo pipefail; source scripts/lib/apt.sh; install_missing quorend-test-no-such-package; "
                          "echo went on >&2"},
                         true);
    EXPECT_EQ(ran.exitCode, 1) << ran.said.toStdString();
    for (const char* piece : {"may not run sudo here", "run, as root:",
                              "apt-get install -y --no-install-recommends quorend-test-no-such-package",
                              "then run this script again, as yourself"})
        EXPECT_TRUE(ran.said.contains(piece)) << piece << " in " << ran.said.toStdString();
    EXPECT_FALSE(ran.said.contains("went on")) << ran.said.toStdString();
}

// Run by an ordinary user, every script works in its own checkout whatever
// CDPATH says (a relative cd follows an exported CDPATH: there, into another
// folder, whose scripts it would source and build), leaves the user's file
// mask as it is, and takes QUOREND_JOBS and QUOREND_APT_WAIT as whole numbers
// alone: anything else stops it, unevaluated, before it installs or builds.
TEST_F(ScriptMessagesTest, RunByAUserTheScriptsWorkInTheirOwnCheckoutOnWholeNumbers) {
    QTemporaryDir shared;  // what the user's runs write: the calls, the marker
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    const QString log = shared.filePath("calls"), marker = shared.filePath("marker");
    copyFolder(QStringLiteral(QUOREND_SOURCE_DIR "/.ci"), m_checkout.filePath(".ci"));
    // Another folder's scripts, each of which leaves the marker when run or
    // sourced.
    QTemporaryDir decoy;
    ASSERT_TRUE(decoy.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(decoy.path()).constData(), 0755), 0);
    for (const char* dir : {"/scripts", "/.ci"})
        copyFolder(QStringLiteral(QUOREND_SOURCE_DIR) + dir, decoy.path() + dir);
    for (QDirIterator it(decoy.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString at = it.next();
        if (it.fileInfo().isFile()) {
            QFile f(at);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("touch '" + QFile::encodeName(marker) + "'; exit 1\n");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(at).constData(), 0755), 0);
    }
    // cmake says where it runs and with what mask (every package installed
    // but where a case says otherwise, below).
    ASSERT_NO_FATAL_FAILURE(standInsForAWholeRun("echo \"$(pwd -P) $(umask)\" >>'" + QFile::encodeName(log) + "'"));
    const QString checkout = QFileInfo(m_checkout.path()).canonicalFilePath();
    // (The index of a variable that is set: the scripts run under `set -u`,
    // which stops bash at an unset one before it runs the index; 0 where
    // evaluated, so that a wait it bounds ends at once.)
    const QString leavesTheMarker = "EUID[$(id -u >" + marker + ")]*0";

    struct Case {
        QString script;
        QMap<QString, QString> env;
        QStringList says;       // empty: it goes on
        bool lockHeld = false;  // true: packages missing, and another package manager holds the lock
    };
    QList<Case> cases;
    // (run.sh stops, without one, for a display.)
    const QMap<QString, QString> withCdpath = {
        {"CDPATH", decoy.path()}, {"QT_QPA_PLATFORM", "offscreen"}, {"QUOREND_JOBS", "2"}, {"QUOREND_APT_WAIT", "0"}};
    for (const char* script : {"scripts/build.sh", "scripts/test.sh", "scripts/run.sh", "scripts/take-new-bank.sh",
                               "scripts/bench.sh", "scripts/sanitize.sh", "scripts/fuzz.sh", "scripts/build-clang.sh",
                               "scripts/install-deps.sh", "scripts/install-fuzz-deps.sh", ".ci/run"})
        cases.append({script, withCdpath, {}});
    for (const char* script : {"scripts/build.sh", "scripts/test.sh", ".ci/run"})
        cases.append({script, {{"QUOREND_JOBS", leavesTheMarker}}, {"QUOREND_JOBS is '" + leavesTheMarker + "'"}});
    // A value that only begins with a digit, or a number of jobs below 1,
    // is none either. The wait's bound is evaluated only while another
    // package manager holds the lock: so it is held.
    const QString afterADigit = "1+" + leavesTheMarker;
    for (const char* script : {"scripts/build.sh", "scripts/test.sh", ".ci/run"}) {
        cases.append({script, {{"QUOREND_JOBS", afterADigit}}, {"QUOREND_JOBS is '" + afterADigit + "'"}});
        cases.append({script, {{"QUOREND_JOBS", "0"}}, {"QUOREND_JOBS is 0: it takes a whole number of at least 1"}});
    }
    for (const char* script : {"scripts/install-deps.sh", "scripts/run.sh"}) {
        cases.append({script,
                      {{"QUOREND_APT_WAIT", leavesTheMarker}, {"QT_QPA_PLATFORM", "offscreen"}},
                      {"QUOREND_APT_WAIT is '" + leavesTheMarker + "'"},
                      true});
        cases.append({script,
                      {{"QUOREND_APT_WAIT", afterADigit}, {"QT_QPA_PLATFORM", "offscreen"}},
                      {"QUOREND_APT_WAIT is '" + afterADigit + "'"},
                      true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE((c.script + ' ' + QStringList(c.env.keys()).join(' ')).toStdString());
        // Held, the packages are missing, and sudo's apt-get finds the lock
        // held.
        QFile::remove(m_bin.filePath("sudo"));
        if (c.lockHeld) {
            ASSERT_NO_FATAL_FAILURE(standIn("dpkg-query", "exit 0"));
            ASSERT_NO_FATAL_FAILURE(
                standIn("sudo", "echo 'E: Could not get lock /var/lib/dpkg/lock-frontend' >&2; exit 100"));
        } else {
            ASSERT_NO_FATAL_FAILURE(
                standIn("dpkg-query", "for p; do case $p in -*) ;; *) printf '%s=ii ' \"$p\" ;; esac; done"));
        }
        QFile::remove(log);
        const Ran ran = bash({c.script}, true, c.env, 0);
        const QStringList built = QString::fromLocal8Bit(fileBytes(log)).split('\n', Qt::SkipEmptyParts);
        EXPECT_FALSE(QFileInfo::exists(marker)) << ran.said.toStdString();
        QFile::remove(marker);
        if (!c.says.isEmpty()) {
            EXPECT_EQ(ran.exitCode, 1) << ran.said.toStdString();
            for (const QString& piece : c.says + QStringList{"it takes a whole number", "nothing was installed, built"})
                EXPECT_TRUE(ran.said.contains(piece)) << piece.toStdString() << " in " << ran.said.toStdString();
            EXPECT_EQ(built, QStringList());
            continue;
        }
        // The install scripts build nothing; every other one builds here,
        // with the user's own mask.
        EXPECT_EQ(built.isEmpty(), c.script.contains("install-")) << ran.said.toStdString();
        for (const QString& call : built) EXPECT_EQ(call, checkout + " 0000") << ran.said.toStdString();
    }
}

// A setting is read as the decimal number its digits write, leading zeros
// and all: bash reads a number with a leading zero as octal, where 010 is 8
// and 08 no number (every comparison with it fails, and a wait bounded by it
// would never end).
TEST_F(ScriptMessagesTest, ASettingIsTheDecimalNumberItsDigitsWrite) {
    const struct {
        const char* value;
        const char* number;
    } rows[] = {
        {"0", "0"},    {"00", "0"},     {"5", "5"},     {"08", "8"},       {"09", "9"},
        {"010", "10"}, {"0600", "600"}, {"600", "600"}, {"000123", "123"}, {"100", "100"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // The number as the scripts use it: in bash's arithmetic.
        const Ran ran = bash({"-c",
                              "set -euo pipefail; source scripts/lib/settings.sh; settings_decimal \"$1\"; "
                              "echo \"$settings_number $((settings_number)) $((settings_number >= 9))\" >&2",
                              "bash", row.value},
                             true);
        EXPECT_EQ(ran.exitCode, 0) << ran.said.toStdString();
        EXPECT_EQ(ran.said, QStringLiteral("%1 %1 %2").arg(row.number).arg(QByteArray(row.number).toInt() >= 9 ? 1 : 0))
            << ran.said.toStdString();
    }
}

// scripts/run.sh and scripts/take-new-bank.sh build what the program needs
// to start and no more; scripts/test.sh builds everything, as
// scripts/build.sh does run bare. scripts/build.sh takes no argument but the
// one word `program`: anything else stops it before cmake runs, so that
// nothing of the caller's reaches cmake as an option or a target.
TEST_F(ScriptMessagesTest, RunBuildsWhatTheProgramNeedsAndTestEverything) {
    QTemporaryDir shared;  // what the user's runs write: cmake's calls
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    const QString log = shared.filePath("calls");
    ASSERT_NO_FATAL_FAILURE(standInsForAWholeRun("echo \"$*\" >>'" + QFile::encodeName(log) + "'"));
    // What the build would have made, which run.sh and take-new-bank.sh run:
    // the program folder's commands and the program.
    for (const char* made : {"build/programfolder", "build/takebank", "build/bin/quorend"}) {
        ASSERT_NO_FATAL_FAILURE(scriptstandins::writeScript(m_checkout.filePath(made), "exit 0"));
    }
    const QString everything = "--build build --parallel 2", program = everything + " --target program";
    const struct {
        QStringList args;
        QString builds;  // cmake's one build; empty: refused, cmake never run
    } cases[] = {
        {{"scripts/run.sh"}, program},
        {{"scripts/take-new-bank.sh"}, program},
        {{"scripts/test.sh"}, everything},
        {{"scripts/build.sh"}, everything},
        {{"scripts/build.sh", "program"}, program},
        {{"scripts/build.sh", "quorend"}, {}},
        {{"scripts/build.sh", "--target", "program"}, {}},
        {{"scripts/build.sh", "program", "--", "-C", "/tmp"}, {}},
        {{"scripts/build.sh", "program", "program"}, {}},
        {{"scripts/build.sh", ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QFile::remove(log);
        const Ran ran = bash(c.args, true, {{"QT_QPA_PLATFORM", "offscreen"}, {"QUOREND_JOBS", "2"}});
        const QStringList calls = QString::fromLocal8Bit(fileBytes(log)).split('\n', Qt::SkipEmptyParts);
        if (c.builds.isEmpty()) {
            EXPECT_EQ(ran.exitCode, 1) << ran.said.toStdString();
            for (const char* piece : {"scripts/build.sh takes no argument", "nothing was built"})
                EXPECT_TRUE(ran.said.contains(piece)) << piece << " in " << ran.said.toStdString();
            EXPECT_EQ(calls, QStringList());
            continue;
        }
        EXPECT_EQ(ran.exitCode, 0) << ran.said.toStdString();
        EXPECT_EQ(calls.filter(QRegularExpression("^--build ")), QStringList{c.builds}) << ran.said.toStdString();
    }
}
