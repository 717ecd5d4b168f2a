#pragma once
// Whether the lines of a question that go back into rows found by their keys
// come back: the writer asks it of every such line before it writes a file.
//
// The replay puts an "ansrand" or "anssel" line into the row of the type's
// table that the question, the sub-question the last sub-question line named
// and the answer id of the "ansid" line before find; a typed command's
// "ansid" line marks the command that the question and the answer id find.
// Keys are matched as numbers, an empty one read as 0. So:
// - a row whose key is empty (Null) or not a whole number is not found: its
//   values come back only as they start (0, or empty where the type takes
//   typed answers), and a typed command is lost;
// - rows under one key all take the value of the last line written for it:
//   an earlier row's other value is lost.

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include "grading/SavedAnswerLabels.h"

struct TypeRules;

namespace savedanswers {

class KeyedLines {
public:
    // Whether any line of the type goes back by keys.
    static bool needed(const TypeRules& rules);

    // For the lines of one question of the type.
    explicit KeyedLines(const TypeRules& rules) : m_rules(&rules) {}

    // A line as written: its label (`label` as written, blanks and colon
    // included), how its value is read, the column's value and the text
    // written for it.
    void line(const savedlabels::LabelInfo& info, const QString& label, savedlabels::Kind kind, const QVariant& value,
              const QString& written);

    // The first line of the question that would not come back, and why;
    // empty when every line does.
    QString fault() const;

private:
    // A line as written, told in a message only.
    struct Line {
        const QString* label = nullptr;
        QString written;
        QString text() const { return *label + written; }
    };
    // A key as the replay reads it, and whether it finds the row it was
    // written from.
    struct Key {
        qint64 value = 0;
        bool finds = false;
        Line line;
    };
    // The rows of one column under one key: the value each row written
    // there holds as read back, and the one the last line leaves.
    struct Place {
        qsizetype column = 0;
        qint64 sub = 0, answer = 0;
        bool operator==(const Place&) const = default;
        friend size_t qHash(const Place& p, size_t seed = 0) { return qHashMulti(seed, p.column, p.sub, p.answer); }
    };
    struct Value {
        QString back;
        Line line;
    };
    struct Held {
        QVector<Value> found;  // of each row its keys find
        Value last;
    };

    static Key keyOf(const QVariant& value, const Line& line);

    const TypeRules* m_rules;
    Key m_answer, m_sub;
    QVector<Held> m_held;          // in the order the places first come
    QHash<Place, qsizetype> m_at;  // place -> its entry in m_held
    QString m_fault;               // the first line whose row is not found
};

}  // namespace savedanswers
