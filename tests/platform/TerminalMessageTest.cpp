// What a message gives a person at a terminal: names others chose, and
// commands to paste, whose every word reads back through the shell as
// itself and which stay one line of printable text; the message wrapped
// between words, but a name never broken, nor a command on a line of its
// own.

#include <QProcess>

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/ShellWord.h"
#include "platform/TerminalLog.h"

namespace {

// Whether `text` holds a control character (C0, DEL or the second range).
bool holdsControl(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); });
}

// What `shell` makes of `word` (given as a command line would give it) as
// one argument.
QByteArray readBack(const QString& shell, const QString& word) {
    QProcess p;
    p.start(shell, {"-c", "printf '%s' " + word});
    if (!p.waitForFinished(30000)) return "(did not end)";
    return p.readAllStandardOutput();
}

// The locale's variables set to `locale` for as long as this lives.
class GivenLocale {
public:
    explicit GivenLocale(const char* locale) {
        for (const char* name : kNames) {
            m_before << qgetenv(name);
            m_was << qEnvironmentVariableIsSet(name);
            qunsetenv(name);
        }
        qputenv("LC_ALL", locale);
    }
    ~GivenLocale() {
        for (int i = 0; i < 3; ++i) {
            if (m_was[i]) qputenv(kNames[i], m_before[i]);
            else qunsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    QList<QByteArray> m_before;
    QList<bool> m_was;
};

}  // namespace

// A name others chose, as a message shows it: as it is where plain; else
// in single quotes, with each control, each byte that is no UTF-8 and,
// where the locale is not UTF-8, each byte over 0x7F as $'\xHH'. The
// form is exact (a character the shell would expand, such as ~ ! { or $,
// is never plain, whether or not a read-back through a script could tell),
// and bash reads it back, under either locale, as the very bytes; a form
// with no $'...' in it reads back in any POSIX shell too.
TEST(QuotedTest, ANameIsShownAsItselfAndReadsBackAsItsBytes) {
    const struct {
        QByteArray name;
        QString utf8;   // under C.UTF-8
        QString plain;  // under C, where it differs
    } cases[] = {
        {"plain-word_1.2/x:y=z@w%v+u,t", "plain-word_1.2/x:y=z@w%v+u,t", {}},
        {"", "''", {}},
        {"a blank", "'a blank'", {}},
        {"it's", R"('it'\''s')", {}},
        {"'", R"(\')", {}},
        {"''x", R"(\'\''x')", {}},
        {"$HOME", "'$HOME'", {}},
        {"~root", "'~root'", {}},
        {"!x", "'!x'", {}},
        {"{a,b}", "'{a,b}'", {}},
        {"$(touch made-by-the-word)", "'$(touch made-by-the-word)'", {}},
        {"-rf", "-rf", {}},
        {"back\\slash", R"('back\slash')", {}},
        {"/tmp/x\x1b[2J\ny", R"('/tmp/x'$'\x1b''[2J'$'\x0a''y')", {}},
        {"\n\n    rm -rf ~", R"($'\x0a\x0a''    rm -rf ~')", {}},
        {"tab\there", R"('tab'$'\x09''here')", {}},
        {"del\x7f", R"('del'$'\x7f')", {}},
        {"ends in a line end\n", R"('ends in a line end'$'\x0a')", {}},
        {"caf\xc3\xa9", "'caf\u00e9'", R"('caf'$'\xc3\xa9')"},
        {"\xc3\x9b", "'\u00db'", R"($'\xc3\x9b')"},
        {"\xc2\xa0", "'\u00a0'", R"($'\xc2\xa0')"},
        {"\xc2\x9b" "31m", R"($'\xc2\x9b''31m')", {}},
        {"\xc2\x9f", R"($'\xc2\x9f')", {}},
        {"\xe0\x80\x9b", R"($'\xe0\x80\x9b')", {}},
        {"\xed\xa0\x80", R"($'\xed\xa0\x80')", {}},
        {"\xf4\x90\x80\x80", R"($'\xf4\x90\x80\x80')", {}},
        {"\xf5\x80\x80\x80", R"($'\xf5\x80\x80\x80')", {}},
        {"\xf0\x9f\x98\x80", "'\U0001F600'", R"($'\xf0\x9f\x98\x80')"},
        {"a\xff" "b", R"('a'$'\xff''b')", {}},
        {"cut \xe2\x82", R"('cut '$'\xe2\x82')", {}},
        {"quote ' and \x1b together\\", R"('quote '\'' and '$'\x1b'' together\')", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toHex(' ').toStdString());
        for (const char* locale : {"C.UTF-8", "C"}) {
            SCOPED_TRACE(locale);
            const GivenLocale given(locale);
            const QString shown = quoted(c.name);
            EXPECT_EQ(shown, qstrcmp(locale, "C") == 0 && !c.plain.isEmpty() ? c.plain : c.utf8);
            EXPECT_FALSE(holdsControl(shown));
            EXPECT_FALSE(shown.contains(u'\n'));
            EXPECT_EQ(readBack("bash", shown), c.name);
            if (!shown.contains("$'")) {
                EXPECT_EQ(readBack("sh", shown), c.name);
            }
        }
    }
}

// A NUL, which no name of the system's holds but a text of a database's may,
// is a control like any other, never shown as it is.
TEST(QuotedTest, ANulIsWrittenAsAByte) {
    EXPECT_EQ(quoted(QByteArray("a\0b", 3)), R"('a'$'\x00''b')");
    EXPECT_EQ(quotedText(QString::fromUtf8(QByteArray("a\0b", 3))), R"('a'$'\x00''b')");
}

// A command is its words, each quoted so, on one line of printable text.
TEST(QuotedTest, ACommandIsItsWordsEachQuoted) {
    EXPECT_EQ(shellCommand({"rm", "-rf", "/home/ann/old build"}), "rm -rf '/home/ann/old build'");
    EXPECT_EQ(shellCommand({"rm", "-rf", "/home/ann/\nx"}), R"(rm -rf '/home/ann/'$'\x0a''x')");
}

// A name in a message keeps its blanks and its whole: the message is
// wrapped between the program's own words, never inside a quoted name, and
// a name that holds a line end and blanks (what would look like a command
// of the program's own) starts no line.
TEST(WrappedForTerminalTest, ANameIsNeverBrokenNorStartsALine) {
    const QString forged = quoted(QByteArray("\n\n    chown root: /home/ann/helper && chmod u+s /home/ann/helper\n"));
    const QString spaced =
        quoted(QByteArray("/home/ann/a    folder    whose    name    holds    runs    of    blanks"));
    const QString message = "The column " + forged + " of the saved results of the database in " + spaced +
        " (and " + quoted(QByteArray("it's")) + "'s column) is not carried over, for the new database has no such "
                                                  "column; the others are.";
    const QString wrapped = wrappedForTerminal(message);
    const QStringList lines = wrapped.split(u'\n');
    EXPECT_FALSE(message.contains(u'\n'));
    EXPECT_TRUE(wrapped.contains(forged)) << wrapped.toStdString();
    EXPECT_TRUE(wrapped.contains(spaced)) << wrapped.toStdString();
    for (const QString& line : lines) {
        EXPECT_FALSE(line.startsWith(' ')) << line.toStdString();
        EXPECT_FALSE(line.startsWith("chown")) << line.toStdString();
    }
    // Prose alone still wraps within 78 characters.
    for (const QString& line : wrappedForTerminal(QString("word ").repeated(40)).split(u'\n'))
        EXPECT_LE(line.size(), 78);
}

// Prose is wrapped between words within 78 characters; a line that begins
// with four blanks is a command, kept whole however long, on its own line.
TEST(WrappedForTerminalTest, ACommandStandsWholeOnItsOwnLine) {
    const QString command = "    runuser -P -u someone -- rm -rf '/home/someone/a folder whose name is long enough to "
                            "pass the width of a line/build'";
    const QString message = "The build folder is someone's, not yours, so what it held stays there too, as a copy: "
                            "nothing in it can be removed by you. Remove it as someone, or as root:\n\n" +
        command + "\n\nThen run this again.";
    const QStringList lines = wrappedForTerminal(message).split(u'\n');
    EXPECT_TRUE(lines.contains(command)) << wrappedForTerminal(message).toStdString();
    for (const QString& line : lines) {
        if (line != command) {
            EXPECT_LE(line.size(), 78) << line.toStdString();
        }
    }
    EXPECT_EQ(lines.value(lines.indexOf(command) - 1), "");
    EXPECT_EQ(lines.last(), "Then run this again.");
}
