#include "platform/TerminalLog.h"

#include "platform/ShellWord.h"
#include "platform/TerminalText.h"

#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

QtMessageHandler& passedOn() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

struct WorkingAs {
    QString user;
    QString folder;
    QString display;  // what the display's plugin said when it could not be reached
};

WorkingAs& workingAs() {
    static WorkingAs as;
    return as;
}

// The display turned away a program that took another user's rights: said
// in words that fit, and the program ends.
[[noreturn]] void displayRefused() {
    const WorkingAs& as = workingAs();
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString said = QStringLiteral(
                             "Quorend was started as root on the program folder %1, which is %2's, so it runs as %2; "
                             "but the display %3 does not let %2 in (%4). Run Quorend as %2, in %2's own session: "
                             "letting %2 in to root's display would let %2 read what root types there and drive "
                             "root's windows.\n")
                             .arg(as.folder, as.user,
                                  display.isEmpty() ? QStringLiteral("(none set)") : quoted(display),
                                  quotedText(as.display.trimmed()));
    writeForTerminal(stderr, said);
    ::_exit(1);
}

void criticalOnly(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!workingAs().user.isEmpty()) {
        if (type == QtWarningMsg && context.category && std::strcmp(context.category, "qt.qpa.xcb") == 0 &&
            text.contains(QLatin1String("could not connect to display")))
            workingAs().display = text;
        if (type == QtFatalMsg && !workingAs().display.isEmpty()) displayRefused();
    }
    if ((type == QtCriticalMsg || type == QtFatalMsg) && passedOn()) passedOn()(type, context, text);
}

}  // namespace

void keepLogOffTheTerminal() {
    // Installed twice, it keeps the handler it replaced the first time.
    if (const QtMessageHandler replaced = qInstallMessageHandler(criticalOnly); replaced != criticalOnly)
        passedOn() = replaced;
}

void noteWorkingAs(const QString& user, const QString& folder) { workingAs() = {user, folder, {}}; }

namespace {

// The length of the quoted piece (platform/ShellWord.h) that starts at `at`
// of `line`: '...', $'...' or \'; 0 where none starts there.
qsizetype quotedPiece(const QString& line, qsizetype at) {
    const auto is = [&](qsizetype i, char c) { return i < line.size() && line[i] == QLatin1Char(c); };
    if (is(at, '\\') && is(at + 1, '\'')) return 2;
    if (is(at, '\'')) {
        const qsizetype close = line.indexOf(QLatin1Char('\''), at + 1);
        return close < 0 ? 0 : close + 1 - at;
    }
    if (is(at, '$') && is(at + 1, '\'')) {
        for (qsizetype i = at + 2; i < line.size(); ++i) {
            if (line[i] == QLatin1Char('\\')) ++i;
            else if (line[i] == QLatin1Char('\'')) return i + 1 - at;
        }
    }
    return 0;
}

// The words of a line of prose, split at its blanks, but a quoted name (the
// pieces quoted() writes one after the other) whole, with the blanks it
// holds: a name is never broken across lines, nor does any of it begin one.
QStringList wordsOf(const QString& line) {
    QStringList words;
    QString word;
    // What the last piece of the word was: a name's pieces follow one
    // another ('...' by \' or $'...'; \' and $'...' by any), and prose
    // after a name ("'s") is no piece of it.
    enum class Last { Start, Plain, Single, Other } last = Last::Start;
    for (qsizetype at = 0; at < line.size();) {
        if (line[at] == QLatin1Char(' ')) {
            if (!word.isEmpty()) words << word;
            word.clear();
            last = Last::Start;
            ++at;
            continue;
        }
        // A name begins a word, or follows a piece of its own or a mark that
        // opens (a parenthesis, say); never a letter ("users'").
        const bool opens = last != Last::Plain || !line[at - 1].isLetterOrNumber();
        const bool follows = last != Last::Single || line[at] != QLatin1Char('\'');
        const qsizetype piece = opens && follows ? quotedPiece(line, at) : 0;
        if (piece > 0) {
            word += line.mid(at, piece);
            last = line[at] == QLatin1Char('\'') ? Last::Single : Last::Other;
            at += piece;
            continue;
        }
        word += line[at++];
        last = Last::Plain;
    }
    if (!word.isEmpty()) words << word;
    return words;
}

}  // namespace

QString wrappedForTerminal(const QString& paragraph) {
    QStringList lines;
    for (const QString& line : paragraph.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("    "))) {
            lines << line;
            continue;
        }
        QString out;
        int lineLength = 0;
        for (const QString& word : wordsOf(line)) {
            if (lineLength > 0 && lineLength + 1 + word.size() > 78) {
                out += QLatin1Char('\n');
                lineLength = 0;
            } else if (lineLength > 0) {
                out += QLatin1Char(' ');
                ++lineLength;
            }
            out += word;
            lineLength += int(word.size());
        }
        lines << out;
    }
    return lines.join(QLatin1Char('\n'));
}

void writeForTerminal(std::FILE* stream, const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (::isatty(::fileno(stream)) == 1) {
        TerminalText shown;
        bytes = shown.feed(bytes) + shown.finish();
    }
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}
