// What a message gives a person at a terminal: a command to paste, whose
// every word reads back through the shell as itself and which stays one
// line of printable text; the message wrapped between words, but a command
// on a line of its own never broken.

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

}  // namespace

// Each word as root's shell reads it (bash), and as any POSIX shell does
// where it holds no control character: itself, never expanded, split or
// globbed; a word with a control character in it is printable text still,
// on one line. A plain word is left as it is.
TEST(ShellWordTest, EachWordReadsBackAsItself) {
    const QStringList words = {
        "plain-word_1.2/x:y=z@w%v+u,t",
        "",
        "a blank",
        "it's",
        "$HOME",
        "$(touch made-by-the-word)",
        "`touch made-by-the-word`",
        "*",
        "a;b",
        "back\\slash",
        "-rf",
        "\"double\"",
        QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80"),
        "line\nend",
        "ends in a line end\n",
        "tab\there",
        "\x1b]0;title\x07\x1b[2K",
        QString::fromUtf8("\xc2\x9b" "31m"),
        "quote ' and \x1b together\\",
    };
    for (const QString& word : words) {
        SCOPED_TRACE(word.toUtf8().toHex(' ').toStdString());
        const QString quoted = shellWord(word);
        EXPECT_FALSE(holdsControl(quoted)) << quoted.toStdString();
        QStringList shells = {"bash"};
        if (!holdsControl(word)) shells << "sh";
        for (const QString& shell : shells) EXPECT_EQ(readBack(shell, quoted), word.toUtf8()) << shell.toStdString();
    }
    EXPECT_EQ(shellWord("scripts/run.sh"), "scripts/run.sh");
    EXPECT_EQ(shellCommand({"rm", "-rf", "/home/ann/old build"}), "rm -rf '/home/ann/old build'");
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
