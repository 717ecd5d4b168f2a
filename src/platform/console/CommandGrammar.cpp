/*
 * Parses router-style console commands against a list of patterns registered with add(), which mix
 * keywords and placeholders for numbers, IPv4 addresses, interface names, free words and the rest
 * of the line. walk() moves all patterns over the typed words together, so a word's meaning
 * depends on every pattern still alive. parse(), help() and complete() each run walk() and read
 * its surviving candidates differently: the first for a full match, the second for what may come
 * next, the third to finish a single keyword. Free helpers convert addresses, masks and interface
 * names for the placeholders.
 */
#include "platform/console/CommandGrammar.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace console {

std::optional<quint32> parseIPv4(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    quint32 address = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3) return std::nullopt;
        bool ok = false;
        const uint octet = part.toUInt(&ok);
        // The digit check rejects what toUInt() would still take, such as a leading sign.
        if (!ok || octet > 255 || !std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
        address = (address << 8) | octet;
    }
    return address;
}

QString ipv4Text(quint32 address) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

int maskLength(quint32 mask) {
    int length = 0;
    while (length < 32 && (mask & (0x80000000u >> length))) ++length;
    return maskOfLength(length) == mask ? length : -1;
}

// Lengths at or below 0 and at or above 32 are clamped, so no shift by 32 is ever made; 24 gives
// ~0xFF, that is 0xFFFFFF00.
quint32 maskOfLength(int length) { return length <= 0 ? 0 : length >= 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> length); }

QString canonicalInterface(const QString& text) {
    static const QStringList types = {
        QStringLiteral("Ethernet"), QStringLiteral("FastEthernet"), QStringLiteral("GigabitEthernet"),
        QStringLiteral("Serial"),   QStringLiteral("Loopback"),     QStringLiteral("Tunnel"),
        QStringLiteral("Vlan"),     QStringLiteral("Null")};
    // A type of letters or hyphens, optional spaces, then slot numbers joined by slashes with an
    // optional ".n" subinterface.
    static const QRegularExpression form(QStringLiteral("^([A-Za-z-]+)\\s*(\\d+(?:/\\d+)*(?:\\.\\d+)?)$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch()) return {};
    const QString type = m.captured(1);
    QString found;
    for (const QString& t : types) {
        // The typed type must be a case-insensitive prefix of exactly one known type: "fa0/0"
        // becomes "FastEthernet0/0", while a prefix shared by two types yields empty.
        if (!t.startsWith(type, Qt::CaseInsensitive)) continue;
        if (!found.isEmpty()) return {};  // two types start so
        found = t;
    }
    return found.isEmpty() ? QString() : found + m.captured(2);
}

QVector<InputWord> splitWords(const QString& line) {
    QVector<InputWord> words;
    int i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i].isSpace()) ++i;
        const int start = i;
        while (i < line.size() && !line[i].isSpace()) ++i;
        // Each word keeps its starting column, which walk() uses for the rest of the line and
        // which parse() and help() report for errors.
        if (i > start) words.push_back({line.mid(start, i - start), start});
    }
    return words;
}

void Grammar::add(int id, const QString& pattern) {
    Pattern p;
    p.id = id;
    // Pattern words are split on single spaces; anything that is not a placeholder is a keyword
    // written in lower case, with alternatives separated by '|' as in "show|display".
    for (const QString& word : pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Token t;
        if (word == QLatin1String("<num>")) t.kind = Kind::Number;
        else if (word == QLatin1String("<ip>")) t.kind = Kind::Address;
        else if (word == QLatin1String("<word>")) t.kind = Kind::Word;
        else if (word == QLatin1String("<if>")) t.kind = Kind::Interface;
        else if (word == QLatin1String("<line>")) t.kind = Kind::Rest;
        else t.keywords = word.toLower().split(QLatin1Char('|'));
        p.tokens.push_back(t);
    }
    m_patterns.push_back(p);
}

bool Grammar::accepts(Kind kind, const QString& word) {
    switch (kind) {
    case Kind::Number:
        // Digits only, at most ten, so the value itself is never checked here.
        return word.size() <= 10 && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
    case Kind::Address: return parseIPv4(word).has_value();
    case Kind::Interface: return !canonicalInterface(word).isEmpty();
    case Kind::Word:
    case Kind::Rest: return true;
    // Keywords are never accepted here; walk() judges them across all candidates.
    case Kind::Keyword: return false;
    }
    return false;
}

QString Grammar::placeholderName(Kind kind) {
    switch (kind) {
    case Kind::Number: return QStringLiteral("<number>");
    case Kind::Address: return QStringLiteral("A.B.C.D");
    case Kind::Interface: return QStringLiteral("<interface>");
    case Kind::Word: return QStringLiteral("WORD");
    case Kind::Rest: return QStringLiteral("LINE");
    case Kind::Keyword: break;
    }
    return {};
}

// Moves every pattern along the words at once. At each word, the keywords
// that the surviving patterns allow there decide what a prefix means: one
// keyword starting so is taken, several are ambiguous, and a word equal to a
// keyword is that keyword. Placeholders take the word only when no keyword
// does.
Grammar::Walk Grammar::walk(const QString& line, const QVector<InputWord>& words) const {
    Walk result;
    const int n = int(words.size());
    // Every pattern starts alive at its first token and first word; the candidates keep the order
    // in which the patterns were added, which decides which pattern wins in parse().
    for (int i = 0; i < m_patterns.size(); ++i) result.alive.push_back({i, 0, 0, {}});
    bool ambiguous = false;
    int ambiguousWord = 0;
    // Candidates can stand at different words, since an interface may take two words and the rest
    // of the line takes all of them, so rounds go on until each survivor has used up the words.
    while (std::any_of(result.alive.begin(), result.alive.end(), [n](const Candidate& c) { return c.word < n; })) {
        // Which keyword each word stands for, judged among the candidates facing it.
        QMap<int, QSet<QString>> starting;
        // A word equal to a keyword counts as that keyword, even where other keywords also start
        // with it.
        QMap<int, QString> exact;
        for (const Candidate& c : result.alive) {
            const auto& tokens = m_patterns[c.pattern].tokens;
            if (c.word >= n || c.token >= tokens.size() || tokens[c.token].kind != Kind::Keyword) continue;
            const QString typed = words[c.word].text.toLower();
            for (const QString& k : tokens[c.token].keywords) {
                if (k == typed) exact[c.word] = k;
                if (k.startsWith(typed)) starting[c.word].insert(k);
            }
        }
        auto chosen = [&](int w) -> QString {
            if (exact.contains(w)) return exact[w];
            const auto& s = starting[w];
            return s.size() == 1 ? *s.begin() : QString();
        };

        QVector<Candidate> next;
        for (Candidate c : result.alive) {
            const auto& tokens = m_patterns[c.pattern].tokens;
            // A candidate that has taken all the words stays alive unchanged, so parse() can later
            // check whether its pattern is also finished.
            if (c.word >= n) {  // took every word; waits for the others
                next.push_back(c);
                continue;
            }
            if (c.token >= tokens.size()) {  // more words than the pattern has
                result.failWord = std::max(result.failWord, c.word);
                continue;
            }
            const Token& t = tokens[c.token];
            const QString& typed = words[c.word].text;
            const QString keyword = chosen(c.word);
            if (t.kind == Kind::Keyword) {
                // A prefix such as "sh" that starts several keywords allowed at this word is
                // ambiguous for every candidate there, even one whose own token lists just one of
                // those keywords.
                if (keyword.isEmpty() && starting[c.word].size() > 1) {
                    ambiguous = true;
                    ambiguousWord = std::max(ambiguousWord, c.word);
                } else if (!keyword.isEmpty() && t.keywords.contains(keyword)) {
                    c.values << keyword;
                    ++c.token;
                    ++c.word;
                    next.push_back(c);
                    continue;
                }
                result.failWord = std::max(result.failWord, c.word);
                continue;
            }
            // Keywords win over placeholders: a word that any live keyword even begins with cannot
            // be a number, word or rest of line for another pattern.
            if (!keyword.isEmpty() || !starting[c.word].isEmpty()) {  // a keyword claims this word
                result.failWord = std::max(result.failWord, c.word);
                continue;
            }
            // The rest of the line is taken from the word's column in the raw line, keeping its
            // inner spacing, and uses up all remaining words.
            if (t.kind == Kind::Rest) {
                c.values << line.mid(words[c.word].column).trimmed();
                c.word = n;
            } else if (t.kind == Kind::Interface && !accepts(t.kind, typed) && c.word + 1 < n &&
                       accepts(t.kind, typed + words[c.word + 1].text)) {
                c.values << canonicalInterface(typed + words[c.word + 1].text);  // "fa 0/0"
                c.word += 2;
            } else if (accepts(t.kind, typed)) {
                c.values << (t.kind == Kind::Interface ? canonicalInterface(typed) : typed);
                ++c.word;
            } else {
                result.failWord = std::max(result.failWord, c.word);
                continue;
            }
            ++c.token;
            next.push_back(c);
        }
        result.alive = next;
        if (result.alive.isEmpty()) {
            // The answer is Ambiguous only when the ambiguous word lies at or beyond the furthest
            // word where anything failed, so a later plain mismatch is reported ahead of an
            // earlier ambiguity.
            result.failure = ambiguous && ambiguousWord >= result.failWord ? ParseResult::Ambiguous
                                                                           : ParseResult::Invalid;
            if (result.failure == ParseResult::Ambiguous) result.failWord = ambiguousWord;
            return result;
        }
    }
    return result;
}

ParseResult Grammar::parse(const QString& line) const {
    const QVector<InputWord> words = splitWords(line);
    ParseResult r;
    const Walk w = walk(line, words);
    if (w.failure != ParseResult::Ok) {
        r.status = w.failure;
        // A failure beyond the last word points at the end of the line.
        r.errorColumn = w.failWord < words.size() ? words[w.failWord].column : int(line.size());
        return r;
    }
    // The first survivor, in the order of add(), that has used every token wins.
    for (const Candidate& c : w.alive) {
        if (c.token == m_patterns[c.pattern].tokens.size()) {
            r.status = ParseResult::Ok;
            r.id = m_patterns[c.pattern].id;
            r.values = c.values;
            return r;
        }
    }
    // Survivors all want more words; the first one's id and values are still given, with the
    // column at the end of the line.
    r.status = ParseResult::Incomplete;
    if (!w.alive.isEmpty()) {
        r.id = m_patterns[w.alive.front().pattern].id;
        r.values = w.alive.front().values;
    }
    r.errorColumn = int(line.size());
    return r;
}

QVector<HelpEntry> Grammar::help(const QString& line, ParseResult* error) const {
    QVector<InputWord> words = splitWords(line);
    QString partial;
    // Without a trailing space, the last word is still being typed: it is left out of the walk and
    // only filters the keywords offered next.
    if (!words.isEmpty() && !line.isEmpty() && !line.back().isSpace()) partial = words.takeLast().text.toLower();
    if (error) error->status = ParseResult::Ok;
    const Walk w = walk(line, words);
    if (w.failure != ParseResult::Ok) {
        if (error) {
            error->status = w.failure;
            error->errorColumn = w.failWord < words.size() ? words[w.failWord].column : int(line.size());
        }
        return {};
    }
    // Keywords are kept in a QMap, so each is listed once, in sorted order, with its help text.
    QMap<QString, HelpEntry> keywords;  // sorted
    QVector<HelpEntry> placeholders;
    bool canEnd = false;
    for (const Candidate& c : w.alive) {
        const auto& tokens = m_patterns[c.pattern].tokens;
        if (c.token >= tokens.size()) {
            canEnd = true;
            continue;
        }
        const Token& t = tokens[c.token];
        if (t.kind == Kind::Keyword) {
            for (const QString& k : t.keywords)
                if (k.startsWith(partial)) keywords.insert(k, {k, m_help.value(k), true});
        } else if (partial.isEmpty()) {
            const QString name = placeholderName(t.kind);
            if (std::none_of(placeholders.begin(), placeholders.end(),
                             [&](const HelpEntry& e) { return e.word == name; }))
                placeholders.push_back({name, {}});
        }
    }
    QVector<HelpEntry> out(keywords.begin(), keywords.end());
    out += placeholders;
    // "<cr>" means some pattern is already complete here.
    if (canEnd && partial.isEmpty()) out.push_back({QStringLiteral("<cr>"), {}});
    return out;
}

QString Grammar::complete(const QString& line) const {
    if (line.isEmpty() || line.back().isSpace()) return line;
    const QVector<HelpEntry> options = help(line);
    QStringList keywords;
    for (const HelpEntry& e : options)
        if (e.keyword) keywords << e.word;
    // A line that fails to parse, or a partial word that starts no keyword or several, is returned
    // unchanged.
    if (keywords.size() != 1) return line;
    const QVector<InputWord> words = splitWords(line);
    // The partial word is replaced from its column by the full keyword plus a space: with
    // "version" as the only option, "sh ver" becomes "sh version ".
    return line.left(words.back().column) + keywords.front() + QLatin1Char(' ');
}

}  // namespace console
