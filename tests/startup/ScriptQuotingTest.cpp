// A name or text the scripts did not write themselves (a path, a link's
// target, an argument given to a script, a variable's value, a name read
// from a file) is shown in their messages exactly as the program's own
// messages show it (quoted(), src/platform/ShellWord.h): plain as it is,
// else in single quotes with each control, each byte that is no UTF-8 and,
// outside a UTF-8 locale, each byte over 0x7F as $'\xHH'. Whatever it goes
// to, a pipe too, it then holds no escape, no bell, no C1 control and no
// line end of the name's, so no line of the message starts inside it.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <random>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ScriptStandIns.h"
#include "common/ProgramFixture.h"
#include "platform/ShellWord.h"

namespace {

constexpr uid_t kUser = 4242;
constexpr gid_t kGroup = 4343;

// The locale's variables of this process (which quoted() reads, and what it
// starts inherits) as `assigned` says, the others of them unset, for as
// long as this lives.
class GivenLocale {
public:
    explicit GivenLocale(const QMap<QByteArray, QByteArray>& assigned) {
        for (const char* name : kNames) {
            m_was << (qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
            if (assigned.contains(name)) qputenv(name, assigned.value(name));
            else qunsetenv(name);
        }
    }
    ~GivenLocale() {
        for (int i = 0; i < 3; ++i) {
            if (m_was[i]) qputenv(kNames[i], *m_was[i]);
            else qunsetenv(kNames[i]);
        }
    }
    GivenLocale(const GivenLocale&) = delete;
    GivenLocale& operator=(const GivenLocale&) = delete;

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    QList<std::optional<QByteArray>> m_was;
};

// What the scripts' checkout_shown (scripts/lib/checkout.sh, as every script
// sources it) makes of each of `names`, run by bash with the locale's
// variables `locale`. (A name holds no byte 0: no file's name, argument or
// variable's value can.)
QList<QByteArray> shownByTheScripts(const QList<QByteArray>& names, const QMap<QByteArray, QByteArray>& locale) {
    QProcess p;
    QProcessEnvironment env;
    env.insert("PATH", "/usr/bin:/bin");
    for (auto [name, value] : locale.asKeyValueRange())
        env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    p.setProcessEnvironment(env);
    p.start("/bin/bash", {"-c",
                          "set -euo pipefail; source \"$1\"\n"
                          "while IFS= read -r escaped; do\n"
                          "  printf -v name '%b' \"$escaped\"\n"
                          "  checkout_shown \"$name\"\n"
                          "  printf '%s\\0' \"$checkout_text\"\n"
                          "done",
                          "bash", QStringLiteral(QUOREND_SOURCE_DIR "/scripts/lib/checkout.sh")});
    QByteArray input;
    for (const QByteArray& name : names) {
        for (const char byte : name) input += "\\x" + QByteArray::number(static_cast<unsigned char>(byte), 16);
        input += '\n';
    }
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "bash did not end";
        return {};
    }
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QList<QByteArray> out = p.readAllStandardOutput().split('\0');
    out.removeLast();
    return out;
}

// Names to show: every byte but 0 alone and between two letters; each lead
// byte of UTF-8 (and those that lead nothing) before the bytes that bound
// what it may lead; and, drawn at random from a fixed seed, strings of
// pieces of every kind: plain characters, blanks, quotes, characters the
// shell reads otherwise, controls, whole UTF-8 characters (C1 controls,
// the boundaries of each length), invalid and cut-off sequences, bytes of
// any value.
QList<QByteArray> namesToShow() {
    QList<QByteArray> names = {""};
    for (int b = 1; b < 256; ++b) {
        names << QByteArray(1, char(b)) << "a" + QByteArray(1, char(b)) + "b";
    }
    for (const int lead : {0xc0, 0xc1, 0xc2, 0xc3, 0xdf, 0xe0, 0xe1, 0xec, 0xed, 0xee, 0xef, 0xf0, 0xf1, 0xf3, 0xf4,
                           0xf5, 0xf8, 0xfe})
        for (const int second : {0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0})
            for (const QByteArray& after : {QByteArray(), QByteArray("\x80"), QByteArray("\x80\x80"), QByteArray("x")})
                names << QByteArray(1, char(lead)) + char(second) + after;
    const QList<QByteArray> pieces = {
        "a", "Z", "0", "_", ".", "/", ":", "=", "@", "%", "+", ",", "-", " ", "  ", "\t", "\n", "'", "''", "\"",
        "\\", "$", "$HOME", "~", "!", "*", "?", "[", "]", "{", "}", "(", ")", "&", ";", "|", "<", ">", "#", "`",
        "\x1b", "\x1b[2J", "\x07", "\x7f", "\x01", "\r",
        "\xc2\x80", "\xc2\x85", "\xc2\x9b", "\xc2\x9f", "\xc2\xa0", "\xc3\xa9", "\xc3\x9b", "\xdf\xbf",
        "\xe0\xa0\x80", "\xe2\x82\xac", "\xe2\x80\xa8", "\xed\x9f\xbf", "\xee\x80\x80", "\xef\xbf\xbd", "\xef\xbf\xbf",
        "\xf0\x90\x80\x80", "\xf0\x9f\x98\x80", "\xf4\x8f\xbf\xbf",
        "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "\xe2\x82", "\xf0\x9f",
        "\x80", "\x9b", "\xbf", "\xff", "\xfe",
    };
    std::mt19937 draw(20240611u);
    for (int n = 0; n < 2000; ++n) {
        QByteArray name;
        for (int length = int(draw() % 9); length > 0; --length) {
            if (draw() % 4 == 0) name += char(1 + draw() % 255);
            else name += pieces[qsizetype(draw() % pieces.size())];
        }
        names << name;
    }
    return names;
}

// The bytes of `bytes` as hex, for a failure's message.
std::string hex(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

}  // namespace

// The scripts and the program show every name alike, byte for byte, under
// a UTF-8 locale and under C.
TEST(ScriptQuotingTest, TheScriptsShowEveryNameAsTheProgramDoes) {
    const QList<QByteArray> names = namesToShow();
    const QMap<QByteArray, QByteArray> locales[] = {{{"LC_ALL", "C.UTF-8"}}, {{"LC_ALL", "C"}},
                                                    {{"LANG", "C.UTF-8"}}, {{"LANG", "C"}}};
    for (const auto& locale : locales) {
        SCOPED_TRACE((locale.firstKey() + '=' + locale.first()).toStdString());
        const GivenLocale given(locale);
        const QList<QByteArray> shown = shownByTheScripts(names, locale);
        ASSERT_EQ(shown.size(), names.size());
        int differing = 0;
        for (qsizetype i = 0; i < names.size() && differing < 10; ++i) {
            const QByteArray expected = quoted(names[i]).toUtf8();
            if (shown[i] == expected) continue;
            ++differing;
            ADD_FAILURE() << "the name " << hex(names[i]) << ": the scripts show " << shown[i].toStdString()
                          << ", the program " << expected.toStdString();
        }
    }
}

// The form itself, as the scripts write it: a character the shell would
// read otherwise ($, ~, a quote, a blank) is never plain, each run of
// characters is single-quoted, each ' written as \', each run of other
// bytes as $'\xHH'; and, outside a UTF-8 locale, every byte over 0x7F.
TEST(ScriptQuotingTest, TheScriptsWriteTheFormItself) {
    const struct {
        QByteArray name;
        const char* utf8;   // under C.UTF-8
        const char* plain;  // under C, where it differs
    } rows[] = {
        {"plain-word_1.2/x:y=z@w%v+u,t", "plain-word_1.2/x:y=z@w%v+u,t", nullptr},
        {"", "''", nullptr},
        {"a b", "'a b'", nullptr},
        {"co$HOME", "'co$HOME'", nullptr},
        {"~root", "'~root'", nullptr},
        {"it's", R"('it'\''s')", nullptr},
        {"'", R"(\')", nullptr},
        {"''x'", R"(\'\''x'\')", nullptr},
        {"/tmp/x\x1b[2J\ny", R"('/tmp/x'$'\x1b''[2J'$'\x0a''y')", nullptr},
        {"\n\n    rm -rf ~", R"($'\x0a\x0a''    rm -rf ~')", nullptr},
        {"caf\xc3\xa9", "'caf\xc3\xa9'", R"('caf'$'\xc3\xa9')"},
        {"\xc2\x9b" "31m", R"($'\xc2\x9b''31m')", nullptr},
        {"a\xff" "b", R"('a'$'\xff''b')", nullptr},
        {"quote ' and \x1b\x07 together\\", R"('quote '\'' and '$'\x1b\x07'' together\')", nullptr},
    };
    QList<QByteArray> names;
    for (const auto& row : rows) names << row.name;
    for (const char* locale : {"C.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        const bool utf8 = qstrcmp(locale, "C.UTF-8") == 0;
        const QList<QByteArray> shown = shownByTheScripts(names, {{"LC_ALL", locale}});
        ASSERT_EQ(shown.size(), names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            EXPECT_EQ(shown[i], QByteArray(!utf8 && rows[i].plain ? rows[i].plain : rows[i].utf8)) << hex(names[i]);
    }
}

namespace {

// A name someone else chose: an escape sequence (a new title), a bell, C1
// controls (CSI as a character, and as a lone byte), a character whose UTF-8
// holds a byte of 0x80 to 0x9F (U+00DB), a blank, a quote, and a line end
// followed by what would pass for a line of the script's own.
const QByteArray kName = "n\x1b]0;T\x07\xc2\x9b\x9b\xc3\x9b \xc3\xa9'\nFORGED: run this";

class ScriptQuotingMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(scriptstandins::layCheckout({&m_bin, &m_checkout, &m_tmp}, m_checkout.path()));
        scriptstandins::linkSystemTools(m_bin.path(),
                                        {"bash", "env", "dirname", "cat", "grep", "sed", "tail", "mkdir", "touch",
                                         "cp", "find", "sort", "wc", "mktemp", "rm", "id", "tr"});
        // Every package installed (but where a row says otherwise), cmake
        // and nproc stand-ins; no sudo.
        ASSERT_NO_FATAL_FAILURE(
            command("dpkg-query", "for p; do case $p in -*) ;; *) printf '%s=ii ' \"$p\" ;; esac; done"));
        ASSERT_NO_FATAL_FAILURE(command("cmake", "exit 0"));
        ASSERT_NO_FATAL_FAILURE(command("nproc", "echo 1"));
    }

    // What fuzz.sh made goes, with its names that are no UTF-8 (which Qt's
    // own removal cannot name).
    void TearDown() override { removeTree(m_checkout.filePath("build-sanitize")); }

    static void removeTree(const QString& path) { EXPECT_EQ(QProcess::execute("/bin/rm", {"-rf", path}), 0); }

    // A stand-in for the command `tool` on the test's PATH.
    void command(const char* tool, const QByteArray& body) {
        scriptstandins::writeScript(m_bin.filePath(tool), body);
    }

    // A stand-in for what is at `path` in the copy of the checkout.
    void inCheckout(const QString& path, const QByteArray& body) {
        scriptstandins::writeScript(m_checkout.filePath(path), body);
    }

    // Runs the bash command `command` from the copy of the checkout, with
    // `name` in the variable name, as the test's user where the tests run as
    // root (the copy then theirs), with the variables PATH, HOME, TMPDIR and
    // LANG=`locale`; what it wrote, its output and its error output as they
    // came, one after the other.
    QByteArray run(const QByteArray& command, const QByteArray& name, const char* locale) {
        const bool root = ::geteuid() == 0;
        if (root)
            for (const QTemporaryDir* dir : {&m_checkout, &m_tmp}) {
                EXPECT_EQ(::lchown(QFile::encodeName(dir->path()).constData(), kUser, kGroup), 0);
                QDirIterator it(dir->path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                QDirIterator::Subdirectories);
                while (it.hasNext()) EXPECT_EQ(::lchown(QFile::encodeName(it.next()).constData(), kUser, kGroup), 0);
            }
        QProcess p;
        QProcessEnvironment env;
        env.insert("PATH", m_bin.path());
        env.insert("HOME", m_bin.path());
        env.insert("TMPDIR", m_tmp.path());
        env.insert("LANG", locale);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_checkout.path());
        if (root)
            p.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(kGroup) != 0 || ::setuid(kUser) != 0) ::_exit(127);
            });
        // The name's bytes reach bash as \xHH, each: an argument of Qt's is
        // text, and would not hold a byte that is no UTF-8.
        QByteArray escaped;
        for (const char byte : name) escaped += "\\x" + QByteArray::number(static_cast<unsigned char>(byte), 16);
        p.start(m_bin.filePath("bash"), {"-c", QString::fromUtf8("printf -v name '%b' \"$1\"; " + command), "bash",
                                         QString::fromLatin1(escaped)});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "did not end within a minute";
        }
        return p.readAllStandardOutput() + p.readAllStandardError();
    }

    QTemporaryDir m_bin;
    QTemporaryDir m_checkout;
    QTemporaryDir m_tmp;  // the scripts' TMPDIR
};

}  // namespace

// Every script shows the names it was given as the program does, in what
// it writes to a pipe: an argument it refuses (build.sh), a setting it
// refuses (QUOREND_JOBS, QUOREND_APT_WAIT), the compiler a build folder is
// configured with (build-clang.sh), a fuzz target and its folder
// (fuzz.sh), the packages to install (apt.sh), the candidate's database
// (run.sh's notice of a new bank). None of it then drives a terminal, and
// no line begins inside a name; under C no byte of 0x80 to 0x9F (a C1
// control to a terminal of 8-bit characters) comes through.
TEST_F(ScriptQuotingMessagesTest, EveryScriptShowsTheNamesItWasGivenAsText) {
    // The name on one line, for a file that holds one name a line.
    const QByteArray oneLine = QByteArray(kName).replace('\n', ' ');
    const QByteArray folder = "/nowhere/" + kName;
    const struct {
        const char* what;
        QByteArray command;  // run by bash, the name in $name
        std::function<void()> lay;
        QByteArray name;  // as the script says it
        QString says;     // what it says, "%1" the name as quoted() shows it
    } rows[] = {
        {"build.sh, given arguments it does not take",
         "exec bash scripts/build.sh program \"$name\"",
         {},
         kName,
         "not program %1: nothing was built."},
        {"a number of jobs that is none",
         "QUOREND_JOBS=$name exec bash scripts/test.sh",
         {},
         kName,
         "QUOREND_JOBS is %1: it takes a whole number"},
        {"a wait that is no number",
         "QUOREND_APT_WAIT=$name exec bash scripts/install-deps.sh",
         {},
         kName,
         "QUOREND_APT_WAIT is %1: it takes a whole number"},
        {"build-clang.sh, its folder configured with a compiler that is not clang",
         "exec bash scripts/build-clang.sh",
         [&] {
             ASSERT_TRUE(QDir().mkpath(m_checkout.filePath("build-clang")));
             QFile cache(m_checkout.filePath("build-clang/CMakeCache.txt"));
             ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
             cache.write("CMAKE_CXX_COMPILER:FILEPATH=/nowhere/" + oneLine + "\n");
         },
         "/nowhere/" + oneLine,
         "configured to compile with %1,\nwhich is not clang"},
        {"fuzz.sh, given a target", "exec bash scripts/fuzz.sh 1 \"$name\"", {}, kName, "== %1: 1s"},
        {"fuzz.sh, the folder of a target's findings",
         "exec bash scripts/fuzz.sh 1 \"$name\"",
         {},
         "build-sanitize/fuzz-findings/" + kName,
         "0 finding(s) in this run, in %1 (and 0 from earlier runs)"},
        {"the packages to install, and no sudo to install them with",
         "source scripts/lib/apt.sh; install_missing \"$name\"",
         [&] { command("dpkg-query", "exit 0"); },
         kName,
         "\n    apt-get install -y --no-install-recommends %1\n"},
        {"run.sh's notice of a new bank",
         "QT_QPA_PLATFORM=offscreen exec bash scripts/run.sh",
         [&] {
             inCheckout("build/programfolder", "printf '%s\\n' " + quoted(folder).toUtf8());
             inCheckout("build/takebank", "[ \"$1\" != check ] || echo another-bank");
             inCheckout("build/bin/quorend", "exit 0");
         },
         folder + "/Torvel-Quorend.mdb",
         "in your database,\n%1. Quorend starts on the bank you have."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (const char* locale : {"C.UTF-8", "C"}) {
            SCOPED_TRACE(locale);
            const GivenLocale given({{"LANG", locale}});
            for (const char* made : {"build", "build-clang", "build-sanitize"}) removeTree(m_checkout.filePath(made));
            ASSERT_NO_FATAL_FAILURE(
                command("dpkg-query", "for p; do case $p in -*) ;; *) printf '%s=ii ' \"$p\" ;; esac; done"));
            if (row.lay) {
                ASSERT_NO_FATAL_FAILURE(row.lay());
            }
            const QByteArray said = run(row.command, kName, locale);
            const QByteArray says = row.says.arg(quoted(row.name)).toUtf8();
            EXPECT_TRUE(said.contains(says)) << says.toStdString() << "\nin:\n" << said.toStdString();
            // Nothing of the name drives a terminal, nor starts a line.
            for (const char control : {'\x1b', '\x07'})
                EXPECT_FALSE(said.contains(control)) << hex(said);
            if (qstrcmp(locale, "C.UTF-8") == 0) {
                EXPECT_TRUE(said.isValidUtf8()) << hex(said);
                for (const char32_t c : QString::fromUtf8(said).toUcs4())
                    EXPECT_FALSE(c >= 0x80 && c <= 0x9f) << hex(said);
            } else {
                for (const char byte : said)
                    EXPECT_FALSE(static_cast<unsigned char>(byte) >= 0x80 && static_cast<unsigned char>(byte) <= 0x9f)
                        << hex(said);
            }
            for (const QByteArray& line : said.split('\n'))
                EXPECT_FALSE(line.startsWith("FORGED")) << said.toStdString();
        }
    }
}
