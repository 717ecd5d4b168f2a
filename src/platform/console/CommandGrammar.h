#pragma once
// The router console's command parser. Each mode of the console has one
// Grammar: a list of command patterns such as "show ip interface brief" or
// "ip address <ip> <ip>". Input is matched word by word as a router does it:
// a keyword may be cut to any prefix that names it alone among the keywords
// possible at that place ("sh run", "conf t", "no shut"), keywords are matched
// without regard to letter case, and an interface name may be short ("fa0/0",
// "s 0/0/1"). The parser returns the command in its full form, which is what
// the configuration stores.
//
// Pattern words: a keyword, or alternatives "in|out"; placeholders <num>
// (digits), <ip> (dotted quad), <word> (any word), <if> (an interface name)
// and <line> (the rest of the line, one word or more).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace console {

// An IPv4 address in dotted-quad text; nothing for anything else.
std::optional<quint32> parseIPv4(const QString& text);
QString ipv4Text(quint32 address);
// The prefix length of a mask ("255.255.255.0" gives 24); -1 when its one
// bits are not contiguous.
int maskLength(quint32 mask);
quint32 maskOfLength(int length);

// The full name of an interface ("fa0/0", "Fast 0/0" and "FastEthernet0/0"
// all give "FastEthernet0/0"); empty when the text names no interface.
QString canonicalInterface(const QString& text);

struct InputWord {
    QString text;
    int column = 0;  // where it starts in the line
};
QVector<InputWord> splitWords(const QString& line);

struct ParseResult {
    enum Status { Ok, Incomplete, Ambiguous, Invalid };
    Status status = Invalid;
    int id = -1;         // the command matched (Ok; Incomplete when the words so far fit one)
    QStringList values;  // per word matched: the keyword in full, the interface's full name, else as typed
    int errorColumn = 0; // Invalid: where the line stopped making sense

    QString canonical() const { return values.join(QLatin1Char(' ')); }
    // The value of the word at `index` of the pattern, or "".
    QString value(int index) const { return index < values.size() ? values[index] : QString(); }
};

struct HelpEntry {
    QString word;  // a keyword, a placeholder such as "A.B.C.D", or "<cr>"
    QString help;
    bool keyword = false;
};

class Grammar {
public:
    void add(int id, const QString& pattern);
    // One line of help shown beside a keyword by "?".
    void describe(const QString& keyword, const QString& help) { m_help.insert(keyword, help); }

    ParseResult parse(const QString& line) const;
    // What "?" lists after `line` (the text before the "?"): when the line ends
    // in a blank, the words that may come next; otherwise the keywords that
    // complete its last word. `error` gets status Ok, or the failure of the words before.
    QVector<HelpEntry> help(const QString& line, ParseResult* error = nullptr) const;
    // The line with its last word completed when one keyword alone fits it
    // (the Tab key); otherwise the line unchanged.
    QString complete(const QString& line) const;

private:
    enum class Kind { Keyword, Number, Address, Word, Interface, Rest };
    struct Token {
        Kind kind = Kind::Keyword;
        QStringList keywords;  // Keyword: the alternatives, in lower case
    };
    struct Pattern {
        int id = 0;
        QVector<Token> tokens;
    };
    struct Candidate {
        int pattern = 0;
        int token = 0;  // next token to match
        int word = 0;   // next word of the input
        QStringList values;
    };
    struct Walk {
        QVector<Candidate> alive;  // candidates that took every word
        ParseResult::Status failure = ParseResult::Ok;
        int failWord = 0;
    };

    Walk walk(const QString& line, const QVector<InputWord>& words) const;
    static bool accepts(Kind kind, const QString& word);
    static QString placeholderName(Kind kind);

    QVector<Pattern> m_patterns;
    QHash<QString, QString> m_help;
};

}  // namespace console
