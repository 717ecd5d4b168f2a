// What the scripts conclude: their exit status and the verdict they end by
// saying, on the verdicts of what they run. Each case runs a copy of one
// script (with scripts/ and .ci/ copied beside it) as a process of its own,
// where the scripts and commands it runs are the test's stand-ins: scripts
// in the copy, and commands on a PATH of the test's. Run as root, the
// scripts would run again with the system's PATH, so where the tests run as
// root the cases run as a user of the test's.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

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
    QStringList lines;  // the output, line by line
    QString said;       // the error output
};

// One test as ctest's log of a run (Testing/Temporary/LastTest.log) has it.
// Cut: the log ends in its output, as a run cut off leaves it (the last test
// only).
struct Logged {
    const char* name;
    enum { Passed, Failed, Skipped, NotRun, Cut } verdict;
    QStringList output;
};

// ctest's log of a run of `tests`, in ctest's words.
QByteArray lastTestLog(const QList<Logged>& tests) {
    QString log = "Start testing: Dec 15 04:46 UTC\n" + QString(58, u'-') + "\n";
    int n = 0;
    for (const Logged& t : tests) {
        const QString name = t.name, counted = QStringLiteral("%1/%2 ").arg(++n).arg(tests.size());
        log += counted + "Testing: " + name + "\n" + counted + "Test: " + name + "\n";
        log += t.verdict == Logged::NotRun ? QStringLiteral("Command: \"\"\n")
                                           : "Command: \"/b/tests/test_startup\" \"--gtest_filter=" + name + "\"\n";
        log += "Directory: /b/tests\n\"" + name + "\" start time: Dec 15 04:46 UTC\nOutput:\n" + QString(58, u'-') +
            "\n";
        for (const QString& line : t.output) log += line + "\n";
        if (t.verdict == Logged::Cut) return log.toUtf8();
        log += "<end of output>\nTest time =   0.12 sec\n" + QString(58, u'-') + "\n";
        switch (t.verdict) {
        case Logged::Failed: log += "Test Failed.\n"; break;
        case Logged::Skipped:
            log += "Test Pass Reason:\nSkip regular expression found in output. Regex=[\\[  SKIPPED \\]]\n";
            break;
        default: log += "Test Passed.\n";
        }
        log += "\"" + name + "\" end time: Dec 15 04:46 UTC\n\"" + name + "\" time elapsed: 00:00:00\n" +
            QString(58, u'-') + "\n\n";
    }
    return (log + "End testing: Dec 15 04:46 UTC\n").toUtf8();
}

// A test GoogleTest skipped: the reason, its indented lines, and a warning
// of Qt's in between.
const Logged kSkipped = {"WindowCheck.Maximised/About",
                         Logged::Skipped,
                         {"[ RUN      ] WindowCheck.Maximised/About", "/s/tests/windows/WindowCheckTest.cpp:432: Skipped",
                          "About, known faults:", "  the label caption is cut", "QFont::setPointSize: Point size <= 0",
                          "  the button OK covers the label", "[  SKIPPED ] WindowCheck.Maximised/About (5 ms)"}};

class ScriptVerdictsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            scriptstandins::layCheckout({&m_bin, &m_checkout, &m_tmp}, m_checkout.path(), {"scripts", ".ci"}));
        scriptstandins::linkSystemTools(m_bin.path(), {"bash", "env", "dirname", "cat", "grep", "sed", "awk", "tail",
                                                       "nproc", "mkdir", "touch", "cp", "find", "sort", "wc", "mktemp",
                                                       "rm"});
    }

    // An executable script at `path` with `body`.
    static void script(const QString& path, const QByteArray& body) { scriptstandins::writeScript(path, body); }

    // A stand-in for the command `tool` on the test's PATH.
    void command(const char* tool, const QByteArray& body) { script(m_bin.filePath(tool), body); }

    // A stand-in for what is at `path` in the copy of the checkout.
    void inCheckout(const QString& path, const QByteArray& body) { script(m_checkout.filePath(path), body); }

    // A stand-in ctest: it writes `log` as the log of its run in the folder
    // its --test-dir names, and ends with `status`.
    void ctest(const QList<Logged>& tests, int status) {
        command("ctest", "while (($#)); do [[ $1 != --test-dir ]] || dir=$2; shift; done\n"
                         "mkdir -p \"$dir/Testing/Temporary\"\n"
                         "cat >\"$dir/Testing/Temporary/LastTest.log\" <<'LOG'\n" +
                    lastTestLog(tests) + "LOG\nexit " + QByteArray::number(status));
    }

    // Runs the script `args[0]` of the copy with `args`; as the test's user
    // where the tests run as root (the copy and the temporary folder then
    // become that user's).
    Ran run(const QStringList& args) {
        const bool root = ::geteuid() == 0;
        if (root)
            for (const QTemporaryDir* dir : {&m_checkout, &m_tmp}) {
                chownTree(dir->path());
            }
        QProcess p;
        QProcessEnvironment env;
        env.insert("PATH", m_bin.path());
        env.insert("HOME", m_bin.path());
        env.insert("TMPDIR", m_tmp.path());
        env.insert("QUOREND_JOBS", "1");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_checkout.path());
        if (root)
            p.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(kGroup) != 0 || ::setuid(kUser) != 0) ::_exit(127);
            });
        const scriptstandins::Finished finished = scriptstandins::runBash(p, m_bin.path(), args);
        Ran out{finished.exitCode, finished.out.split(u'\n'), finished.err};
        while (!out.lines.isEmpty() && out.lines.last().isEmpty()) out.lines.removeLast();
        return out;
    }

    static void chownTree(const QString& top) {
        ASSERT_EQ(::lchown(QFile::encodeName(top).constData(), kUser, kGroup), 0);
        QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) ASSERT_EQ(::lchown(QFile::encodeName(it.next()).constData(), kUser, kGroup), 0);
    }

    QTemporaryDir m_bin;
    QTemporaryDir m_checkout;
    QTemporaryDir m_tmp;  // the scripts' TMPDIR
};

}  // namespace

// scripts/test.sh and sanitize.sh end with ctest's status, and their last
// lines are the failed tests and a count a reader of CI's log finds: one
// word, a colon, then "N passed, N failed, N skipped".
TEST_F(ScriptVerdictsTest, TheTestScriptsEndWithTheFailuresAndTheCounts) {
    // A test's output may hold anything, ctest's words too.
    const Logged passed = {"StartupTest.Starts",
                           Logged::Passed,
                           {"Test Failed.", "Command: \"\"", "[       OK ] StartupTest.Starts (3 ms)"}};
    const Logged failed = {"StartupTest.Fails", Logged::Failed, {"[  FAILED  ] StartupTest.Fails (3 ms)"}};
    const Logged unrun = {"StartupTest.Gone", Logged::NotRun, {}};
    const Logged cut = {"StartupTest.CutOff", Logged::Cut, {"[ RUN      ] StartupTest.CutOff"}};
    const struct {
        const char* what;
        const char* script;
        QList<Logged> tests;
        int ctestStatus;
        const char* last;
        QStringList failures;  // as listed under "Failed:"
    } cases[] = {
        {"a test fails", "scripts/test.sh", {passed, failed, kSkipped}, 8, "Tests: 1 passed, 1 failed, 1 skipped",
         {"StartupTest.Fails"}},
        {"every test passes", "scripts/test.sh", {passed, kSkipped, passed}, 0,
         "Tests: 2 passed, 0 failed, 1 skipped", {}},
        {"a test could not be run (its log says it passed)", "scripts/test.sh", {unrun, passed}, 8,
         "Tests: 1 passed, 1 failed, 0 skipped", {"StartupTest.Gone (could not be run)"}},
        // ctest itself ended (killed, or CI cancelled), its log cut in a
        // test's output: that test has no verdict, and did not pass.
        {"the run is cut off in a test", "scripts/test.sh", {passed, cut}, 137,
         "Tests: 1 passed, 1 failed, 0 skipped", {"StartupTest.CutOff (no verdict)"}},
        {"a test fails under the sanitizers", "scripts/sanitize.sh", {failed, kSkipped}, 8,
         "Tests: 0 passed, 1 failed, 1 skipped", {"StartupTest.Fails"}},
    };
    for (const char* done : {"scripts/install-deps.sh", "scripts/install-fuzz-deps.sh", "scripts/build.sh"}) {
        ASSERT_NO_FATAL_FAILURE(inCheckout(done, "exit 0"));
    }
    ASSERT_NO_FATAL_FAILURE(command("cmake", "exit 0"));
    const QRegularExpression ciReads(R"(^\w+: (\d+) passed, (\d+) failed(, (\d+) skipped)?$)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(ctest(c.tests, c.ctestStatus));
        const Ran ran = run({c.script});
        const QString all = ran.lines.join(u'\n') + "\n" + ran.said;
        EXPECT_EQ(ran.exitCode, c.ctestStatus) << all.toStdString();
        ASSERT_FALSE(ran.lines.isEmpty()) << all.toStdString();
        EXPECT_EQ(ran.lines.last(), c.last) << all.toStdString();
        EXPECT_TRUE(ciReads.match(ran.lines.last()).hasMatch()) << all.toStdString();
        // Just above it, the failures; above them, the skips.
        const qsizetype failedAt = ran.lines.lastIndexOf("Failed:");
        if (c.failures.isEmpty()) {
            EXPECT_EQ(failedAt, -1) << all.toStdString();
        } else {
            ASSERT_EQ(failedAt, ran.lines.size() - 2 - c.failures.size()) << all.toStdString();
            for (qsizetype i = 0; i < c.failures.size(); ++i)
                EXPECT_EQ(ran.lines[failedAt + 1 + i], "  " + c.failures[i]) << all.toStdString();
        }
        const qsizetype skippedAt = ran.lines.lastIndexOf("Skipped, each with its reason:");
        const bool skips =
            std::any_of(c.tests.begin(), c.tests.end(), [](const Logged& t) { return t.verdict == Logged::Skipped; });
        EXPECT_EQ(skippedAt != -1, skips) << all.toStdString();
        if (skippedAt != -1 && failedAt != -1) {
            EXPECT_LT(skippedAt, failedAt) << all.toStdString();
        }
    }
}

// A skip's reason is the line under GoogleTest's "Skipped" and the indented
// lines under that, up to GoogleTest's next line; the test's error output
// in between (Qt's warnings, never indented) is left out.
TEST_F(ScriptVerdictsTest, ASkipsReasonKeepsItsIndentedLinesAlone) {
    const struct {
        const char* what;
        Logged test;
        QStringList listed;
    } cases[] = {
        {"a warning of Qt's between the indented lines",
         kSkipped,
         {"Skipped, each with its reason:", "  WindowCheck.Maximised/About:", "    About, known faults:",
          "      the label caption is cut", "      the button OK covers the label"}},
        {"indented output after GoogleTest's line",
         {"HelpTest.ReadsTheHelp",
          Logged::Skipped,
          {"/s/tests/ui/HelpTest.cpp:103: Skipped", "chmcmd is not installed; no help file to read",
           "[  SKIPPED ] HelpTest.ReadsTheHelp (0 ms)", "  a line of the fixture's", "[----------] 1 test"}},
         {"Skipped, each with its reason:", "  HelpTest.ReadsTheHelp:", "    chmcmd is not installed; no help file to read"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir().mkpath(m_checkout.filePath("build/Testing/Temporary")));
        QFile log(m_checkout.filePath("build/Testing/Temporary/LastTest.log"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(lastTestLog({{"StartupTest.Starts", Logged::Passed, {}}, c.test}));
        log.close();
        const Ran ran = run({"-c", "source scripts/lib/skips.sh && list_skips build"});
        EXPECT_EQ(ran.exitCode, 0) << ran.said.toStdString();
        EXPECT_EQ(ran.lines, c.listed) << ran.lines.join(u'\n').toStdString();
    }
}

// .ci/run fails where either of its scripts fails, and runs both whichever
// fails.
TEST_F(ScriptVerdictsTest, CIFailsWhereEitherScriptFails) {
    const struct {
        int clang, tests, status;
    } cases[] = {{1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("build-clang.sh %1, test.sh %2").arg(c.clang).arg(c.tests).toStdString());
        ASSERT_NO_FATAL_FAILURE(
            inCheckout("scripts/build-clang.sh", "echo build-clang.sh ran; exit " + QByteArray::number(c.clang)));
        ASSERT_NO_FATAL_FAILURE(inCheckout("scripts/test.sh", "echo test.sh ran; exit " + QByteArray::number(c.tests)));
        const Ran ran = run({".ci/run"});
        if (c.status == 0) {
            EXPECT_EQ(ran.exitCode, 0) << ran.said.toStdString();
        } else {
            EXPECT_NE(ran.exitCode, 0) << ran.said.toStdString();
        }
        EXPECT_EQ(ran.lines, QStringList({"build-clang.sh ran", "test.sh ran"})) << ran.said.toStdString();
    }
}

// scripts/build-clang.sh builds only where the compiler its folder is
// configured with is clang: an existing folder configured with gcc (the
// stand-in cmake configures nothing) stops it, saying so.
TEST_F(ScriptVerdictsTest, BuildClangBuildsWithClangAlone) {
    const struct {
        const char* what;
        const char* compiler;  // the compiler's stand-in, or null for none there
        int status;
    } cases[] = {
        {"gcc", "echo '#define __GNUC__ 12'", 1},
        {"no compiler at the path configured", nullptr, 1},
        {"clang", "printf '#define __GNUC__ 4\\n#define __clang__ 1\\n'", 0},
    };
    for (const char* done : {"scripts/install-deps.sh", "scripts/install-fuzz-deps.sh"}) {
        ASSERT_NO_FATAL_FAILURE(inCheckout(done, "exit 0"));
    }
    ASSERT_NO_FATAL_FAILURE(command("cmake", "[[ $1 != --build ]] || echo built"));
    const QString compiler = m_bin.filePath("c++");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(compiler);
        if (c.compiler) {
            ASSERT_NO_FATAL_FAILURE(command("c++", c.compiler));
        }
        ASSERT_TRUE(QDir().mkpath(m_checkout.filePath("build-clang")));
        QFile cache(m_checkout.filePath("build-clang/CMakeCache.txt"));
        ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
        cache.write("CMAKE_CXX_COMPILER:STRING=" + QFile::encodeName(compiler) + "\nCMAKE_CXX_FLAGS:STRING=\n");
        cache.close();
        const Ran ran = run({"scripts/build-clang.sh"});
        EXPECT_EQ(ran.exitCode, c.status) << ran.said.toStdString();
        EXPECT_EQ(ran.lines.contains("built"), c.status == 0) << ran.said.toStdString();
        if (c.status != 0) {
            EXPECT_TRUE(ran.said.contains("which is not clang: nothing was built")) << ran.said.toStdString();
            // The commands it gives, each whole on a line of its own.
            for (const char* line : {"\n    rm -rf build-clang && scripts/build-clang.sh\n", "\n    clang++ --version\n"})
                EXPECT_TRUE(ran.said.contains(line)) << line << "in: " << ran.said.toStdString();
        }
    }
}

// scripts/fuzz.sh ends with status 1 where a target could not run, where a
// target other than the help reader's found something, and where the help
// reader's found a report in the reader's own code; a report inside chmlib
// is contained. Whatever the targets leave in their temporary folder goes
// with the run.
TEST_F(ScriptVerdictsTest, FuzzingFailsOnWhatItMustNotFind) {
    // A stand-in fuzz target leaves files in TMPDIR, as the targets' processes
    // that libFuzzer ends do, and a finding where `found` (dated well after
    // the run's start, which the script tells this run's findings by).
    const auto target = [](int status, bool found) {
        return QByteArray("for a; do [[ $a != -artifact_prefix=* ]] || prefix=${a#*=}; done\n"
                          "touch \"${TMPDIR:-/tmp}/qt_temp.left\"; mkdir \"${TMPDIR:-/tmp}/quorend-home-left\"\n") +
            (found ? "echo finding >\"${prefix}crash-1\"; touch -d 2099-01-01 \"${prefix}crash-1\"\n" : "") + "exit " +
            QByteArray::number(status);
    };
    const struct {
        const char* what;
        QStringList targets;
        QByteArray cp1252, helpReader;  // the targets' stand-ins (empty: not built)
        QByteArray judge;               // the judge of the help reader's findings
        int status;
        const char* says;
    } cases[] = {
        {"a clean run", {"cp1252", "help_reader"}, target(0, false), target(0, false), "exit 9", 0, "0 finding(s)"},
        {"a target not built", {"cp1252"}, {}, {}, "exit 9", 1, "0 finding(s)"},
        {"the help reader's target ends with nothing found",
         {"help_reader"},
         {},
         target(1, false),
         "exit 9",
         1,
         "found nothing"},
        {"a finding of another target", {"cp1252"}, target(1, true), {}, "exit 9", 1, "crash-1"},
        {"a report in the reader's own code",
         {"help_reader"},
         {},
         target(0, true),
         "echo '==1==ERROR: AddressSanitizer: heap-buffer-overflow' >&2; exit 2",
         1,
         "in the help reader's own code"},
        {"a report inside chmlib",
         {"help_reader"},
         {},
         target(0, true),
         "echo \"$1: contained inside chmlib: AddressSanitizer: FPE in chm_open\"",
         0,
         "contained inside chmlib"},
    };
    for (const char* done : {"scripts/install-deps.sh", "scripts/install-fuzz-deps.sh"}) {
        ASSERT_NO_FATAL_FAILURE(inCheckout(done, "exit 0"));
    }
    ASSERT_NO_FATAL_FAILURE(command("cmake", "exit 0"));
    ASSERT_TRUE(QDir().mkpath(m_checkout.filePath("build-sanitize/delivered/help")));
    QFile help(m_checkout.filePath("build-sanitize/delivered/help/Quorend.chm"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(m_checkout.filePath("build-sanitize/fuzz-findings")).removeRecursively();
        for (const auto& [name, body] : {std::pair{"cp1252", c.cp1252}, std::pair{"help_reader", c.helpReader}}) {
            const QString at = QStringLiteral("build-sanitize/fuzz/fuzz_%1").arg(name);
            QFile::remove(m_checkout.filePath(at));
            if (!body.isEmpty()) {
                ASSERT_NO_FATAL_FAILURE(inCheckout(at, body));
            }
        }
        ASSERT_NO_FATAL_FAILURE(inCheckout("build-sanitize/fuzz/judge_help_finding", c.judge));
        const Ran ran = run(QStringList{"scripts/fuzz.sh", "1"} + c.targets);
        const QString all = ran.lines.join(u'\n') + "\n" + ran.said;
        EXPECT_EQ(ran.exitCode, c.status) << all.toStdString();
        EXPECT_TRUE(all.contains(c.says)) << all.toStdString();
        EXPECT_EQ(QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
            << "left behind";
    }
}
