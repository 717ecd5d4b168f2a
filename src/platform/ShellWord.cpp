#include "platform/ShellWord.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A control character: C0, DEL, or one of the second range.
bool isControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }

}  // namespace

QString shellWord(const QString& word) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=@%+,-]+$"));
    if (plain.match(word).hasMatch()) return word;
    if (std::none_of(word.begin(), word.end(), isControl)) {
        QString quoted = word;
        return u'\'' + quoted.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    }
    QString out = QStringLiteral("$'");
    for (const QChar c : word) {
        if (c == u'\\' || c == u'\'') {
            out += u'\\';
            out += c;
        } else if (isControl(c)) {
            for (const char byte : QString(c).toUtf8())
                out += QStringLiteral("\\x%1").arg(uint(static_cast<unsigned char>(byte)), 2, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out + u'\'';
}

QString shellCommand(const QStringList& words) {
    QStringList quoted;
    for (const QString& word : words) quoted << shellWord(word);
    return quoted.join(u' ');
}
