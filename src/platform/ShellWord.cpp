#include "platform/ShellWord.h"

#include "platform/Utf8.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <langinfo.h>
#include <locale.h>

namespace {

bool isPlain(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        (c != '\0' && std::strchr("_./:=@%+,-", c) != nullptr);
}

// How many bytes the character at `at` of `bytes` takes where it is shown as
// it is (platform/Utf8.h; no control); 0 where its first byte is to be
// written as a byte.
qsizetype shownLength(const QByteArray& bytes, qsizetype at, bool utf8Locale) {
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    if (!utf8Locale || !utf8::isLead(lead)) return 0;
    const int following = utf8::following(lead);
    if (!utf8::secondAfter(lead).holds(byte(at + 1))) return 0;
    for (int i = 2; i <= following; ++i)
        if (!utf8::Range{}.holds(byte(at + i))) return 0;
    return following + 1;
}

// `text` (printable) in single quotes, each ' in it as \' between them.
QString singleQuoted(const QString& text) {
    QString out;
    const QStringList parts = text.split(u'\'');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) out += QStringLiteral("\\'");
        if (!parts[i].isEmpty()) out += u'\'' + parts[i] + u'\'';
    }
    return out;
}

}  // namespace

bool localeIsUtf8() {
    const locale_t given = ::newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    if (given == locale_t(nullptr)) return false;  // one the system lacks: the C library takes "C"
    const bool utf8 = std::strcmp(::nl_langinfo_l(CODESET, given), "UTF-8") == 0;
    ::freelocale(given);
    return utf8;
}

QString quoted(const QByteArray& name) {
    if (!name.isEmpty() && std::all_of(name.begin(), name.end(), isPlain)) return QString::fromLatin1(name);
    if (name.isEmpty()) return QStringLiteral("''");
    const bool utf8 = localeIsUtf8();
    QString out;
    qsizetype at = 0;
    while (at < name.size()) {
        // A run of characters shown as they are, then a run of bytes written
        // as bytes.
        const qsizetype start = at;
        for (qsizetype n; at < name.size() && (n = shownLength(name, at, utf8)) > 0;) at += n;
        if (at > start) out += singleQuoted(QString::fromUtf8(name.mid(start, at - start)));
        if (at == name.size()) break;
        out += QStringLiteral("$'");
        while (at < name.size() && shownLength(name, at, utf8) == 0)
            out += QStringLiteral("\\x%1").arg(uint(static_cast<unsigned char>(name[at++])), 2, 16, QLatin1Char('0'));
        out += u'\'';
    }
    return out;
}

QString quoted(const QString& name) { return quoted(QFile::encodeName(name)); }

QString quotedText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const bool utf8 = localeIsUtf8();
    for (qsizetype at = 0, n; at < bytes.size(); at += n)
        if ((n = shownLength(bytes, at, utf8)) == 0) return quoted(bytes);
    return text;
}

QString shellCommand(const QStringList& words) {
    QStringList out;
    for (const QString& word : words) out << quoted(word);
    return out.join(u' ');
}

QString forBash(const QString& command) {
    if (!command.contains(QLatin1String("$'"))) return {};
    return QStringLiteral("\n\n(That command is for bash, root's shell: its $'...' is bash's quoting of what a "
                          "name holds that is no text to show.)");
}
