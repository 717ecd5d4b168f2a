/*
 * Cuts and cleans text before a control shows it. shownText bounds one text by both characters and
 * lines, and cutLongLines bounds each line of a text shown whole. The rest double ampersands, trim
 * spaces and turn breaks into "\n". Each cut keeps a UTF-16 surrogate pair whole and ends in "…".
 */
#include "platform/Text.h"

QString captionText(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return out;
}

QString shownText(const QString& text) {
    qsizetype end = qMin(text.size(), kShownTextChars);
    qsizetype lines = 1;
    for (qsizetype i = 0; i < end; ++i) {
        if (text.at(i) != QLatin1Char('\n')) continue;
        if (++lines > kShownTextLines) {
            end = i;
            break;
        }
    }
    if (end == text.size()) return text;
    // Stepping back over a high surrogate keeps a pair whole; a CR left from a CR LF break is then
    // dropped too.
    if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
    if (end > 0 && text.at(end - 1) == QLatin1Char('\r')) --end;
    return text.left(end) + QChar(0x2026);
}

QString cutLongLines(const QString& text) {
    QString out;
    qsizetype copied = 0;  // text before this is in `out`
    qsizetype start = 0;
    // Going on to start == size visits the empty last line after a final newline. A cut line's
    // rest is skipped by moving `copied` to its newline, which is kept.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = text.size();
        if (end - start > kShownTextChars) {
            qsizetype cut = start + kShownTextChars;
            if (text.at(cut - 1).isHighSurrogate()) --cut;
            out += QStringView(text).mid(copied, cut - copied);
            out += QChar(0x2026);
            copied = end;
        }
        start = end + 1;
    }
    // Nothing was cut: the text itself is returned.
    if (copied == 0) return text;
    out += QStringView(text).mid(copied);
    return out;
}

QString trimBlanks(const QString& s) {
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s.at(first) == QLatin1Char(' ')) ++first;
    while (last > first && s.at(last - 1) == QLatin1Char(' ')) --last;
    return s.mid(first, last - first);
}

QString bankLines(const QString& text) {
    QString out = text;
    // CR LF is replaced first, or each one would become two breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}
