/*
 * Turns an expected command into the words a console line must hold, and tests recorded console
 * lines against them. It also splits result-file text into lines and renders the expected commands
 * for display. sessionTypes ties gradedWords and lineMatches together: the words are derived once
 * per command and tried on each recorded line until one matches. shownCommand and answerText
 * render the same ExpectedCommand as text for the console.
 */
#include "simulation/SimCommands.h"

#include "platform/Text.h"

namespace simcommands {

namespace {

// An index past the end reads as empty, so joinedValues always joins exactly four entries.
QString valueOf(const QStringList& values, int i) { return i < values.size() ? values.at(i) : QString(); }

QString joinedValues(const QStringList& values) {
    QStringList four;
    for (int i = 0; i < 4; ++i) four << valueOf(values, i);
    return four.join(QLatin1Char(' '));
}

}  // namespace

QVector<ExpectedWord> gradedWords(const ExpectedCommand& c) {
    const qsizetype lt = c.command.indexOf(QLatin1Char('<'));
    const QString keywords = lt < 0 ? c.command : c.command.left(lt);
    const QString full = lt < 0 ? keywords : keywords + joinedValues(c.values);
    QVector<ExpectedWord> out;
    const QString text = trimBlanks(full);
    if (text.isEmpty()) return out;
    // Where each word stands in the full text tells a keyword from a value.
    qsizetype at = full.indexOf(text);
    for (const QString& word : text.split(QLatin1Char(' '))) {
        out.push_back({word, lt >= 0 && at >= keywords.size()});
        at += word.size() + 1;
    }
    return out;
}

bool lineMatches(const QString& line, const QString& prompt, const QVector<ExpectedWord>& words) {
    if (line.isEmpty() || prompt.isEmpty()) return false;
    // Only the first occurrence of the prompt counts. The typed text runs up to the next
    // occurrence of the prompt, or to the end of the line when there is none.
    const qsizetype at = line.indexOf(prompt);
    if (at < 0) return false;
    const qsizetype from = at + prompt.size();
    const qsizetype next = line.indexOf(prompt, from);
    const QString typed = trimBlanks(line.mid(from, next < 0 ? -1 : next - from));
    if (typed.isEmpty()) return false;
    const QStringList typedWords = typed.split(QLatin1Char(' '));
    if (typedWords.size() != words.size()) return false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString t = trimBlanks(typedWords.at(i)).toUpper();
        const QString e = words.at(i).word.toUpper();
        if (words.at(i).whole ? t != e : !e.contains(t)) return false;
    }
    return true;
}

bool sessionTypes(const QStringList& lines, const ExpectedCommand& c) {
    const QVector<ExpectedWord> words = gradedWords(c);
    const QString prompt = c.prompt();
    for (const QString& line : lines)
        if (lineMatches(line, prompt, words)) return true;
    return false;
}

// Example: "a\r\nb\rc\n" gives "a", "b" and "c\n". Only a trailing empty line is dropped:
// "\r\n\r\nx" gives "", "" and "x".
QStringList splitLines(const QString& text) {
    QStringList out;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\r')) {
            out << line;
            line.clear();
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
        } else {
            line += ch;
        }
    }
    if (!line.isEmpty()) out << line;
    return out;
}

QString shownCommand(const ExpectedCommand& c) {
    QString out;
    bool placeholder = false;
    // A word beginning with "<" is never shown itself; it only marks that the values are to be
    // appended once, at the end.
    for (const QString& word : c.command.split(QLatin1Char(' '))) {
        if (word.startsWith(QLatin1Char('<')))
            placeholder = true;
        else
            out += word + QLatin1Char(' ');
    }
    if (placeholder) out += joinedValues(c.values);
    return out;
}

QString answerText(const QVector<ExpectedCommand>& commands, bool readOnly, const QVector<bool>* typedMarks) {
    QString out = readOnly ? QStringLiteral("Correct command for this question is as follows")
                           : QStringLiteral("Commands");
    const QString crlf = QStringLiteral("\r\n");
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const ExpectedCommand& c = commands.at(i);
        out += crlf + c.prompt() + shownCommand(c);
        // A typedMarks list shorter than commands leaves the later commands without a mark.
        if (typedMarks && i < typedMarks->size())
            out += typedMarks->at(i) ? QStringLiteral("   [typed]") : QStringLiteral("   [not typed]");
        // An empty or "NA" response adds no line.
        if (!c.response.isEmpty() && c.response != QLatin1String("NA")) out += crlf + c.response;
    }
    return out;
}

}  // namespace simcommands
