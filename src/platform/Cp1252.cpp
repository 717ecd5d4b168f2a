#include "platform/Cp1252.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace {

// The characters of bytes 0x80 to 0x9F; 0 marks a byte without a character
// of its own (decoded as the control character of the same number).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

char16_t charOf(unsigned char byte) {
    if (byte < 0x80 || byte >= 0xA0) return byte;
    const char16_t c = kHigh[byte - 0x80];
    return c ? c : char16_t(byte);
}

const QHash<char32_t, char>& byteOfHigh() {
    static const QHash<char32_t, char> table = [] {
        QHash<char32_t, char> t;
        for (int b = 0x80; b < 0xA0; ++b) t.insert(charOf(static_cast<unsigned char>(b)), static_cast<char>(b));
        return t;
    }();
    return table;
}

// The byte of a character, or none where the code page lacks it.
std::optional<char> byteOf(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    const auto it = byteOfHigh().constFind(u);
    if (it == byteOfHigh().constEnd()) return std::nullopt;
    return *it;
}

// The length of the character at `at`: 2 for a pair of halves, else 1.
qsizetype lengthAt(QStringView text, qsizetype at) {
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

}  // namespace

namespace cp1252 {

// Both run over the text in place, into a buffer sized once: a saved
// answer file can hold millions of characters.
QByteArray encode(QStringView text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char* to = out.data();
    const QChar* c = text.data();
    const QChar* const end = c + text.size();
    for (; c < end; ++c) {
        if (c->isHighSurrogate() && c + 1 < end && (c + 1)->isLowSurrogate()) {
            *to++ = '?';  // one character beyond the code page, in two halves
            ++c;
        } else {
            *to++ = byteOf(c->unicode()).value_or('?');
        }
    }
    out.truncate(to - out.data());
    return out;
}

QString decode(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char b : bytes) *to++ = QChar(charOf(static_cast<unsigned char>(b)));
    return out;
}

bool holds(QStringView text) {
    for (const QChar c : text)
        if (!byteOf(c.unicode())) return false;  // a half of a pair too: no byte is either half
    return true;
}

QString composed(QStringView text) { return text.toString().normalized(QString::NormalizationForm_C); }

QString lacked(QStringView text) {
    QString out;
    QSet<char32_t> named;  // a lone half by its own number, which no whole character has
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype n = lengthAt(text, at);
        const char32_t c = n == 2 ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
        if ((n == 2 || !byteOf(text[at].unicode())) && !named.contains(c)) {
            named.insert(c);
            out += text.mid(at, n);
        }
        at += n;
    }
    return out;
}

QString held(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (byteOf(c.unicode())) out += c;
    return out;
}

QString quotedEach(QStringView text) {
    QString out;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype n = lengthAt(text, at);
        if (at > 0) out += QStringLiteral(", ");
        out += QLatin1Char('"') + text.mid(at, n).toString() + QLatin1Char('"');
        at += n;
    }
    return out;
}

}  // namespace cp1252
