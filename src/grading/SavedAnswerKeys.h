#pragma once
// The rows that the lines of a saved-answer file go back to by their keys,
// in one place for the replay, which puts them there, and for the writer,
// which checks before it writes a file that every such answer would come
// back into the row it was written from, and nowhere else.
//
// The replay puts an "ansrand" or "anssel" line into the rows of the type's
// table that the question, the sub-question the last sub-question line named
// and the answer id of the "ansid" line before find (among the rows marked
// shown, where the table has such a flag); a typed command's "ansid" line
// marks the commands that the question and the answer id find. Keys are
// read as numbers (an empty one as 0) and the engine compares them with the
// table's keys: a key that is Null, no whole number or stored as bytes finds
// nothing. Every row the file does not reach keeps the value the answers
// start with. So an answer does not come back when its row is not found,
// when a later line goes to the same row, when its line reaches another row
// too, or when its row is one the file does not write (a hidden slot): the
// writer compares what the replay would leave in every row of the exam's
// questions with what the row holds.
//
// The check takes two steps. One statement per table finds the questions
// whose rows plainly come back (rowsToFollow): each row the lines are written
// of holds whole-number keys that no other such row of the question holds,
// so that its lines find it and it alone, and every other row holds what
// the answers start with. Only the questions it cannot vouch for (none in a
// sound bank) are followed line by line (KeyedLines), which finds the first
// line or row that would not come back and says why.

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include "grading/SavedAnswerLabels.h"

struct SavedColumn;
struct SavedQuery;
struct TypeRules;

namespace db {
class Connection;
}

namespace savedanswers {

// The condition on which the replay's update of `c` takes a row of its
// table, the list of values being named v: v.column1 the value, v.column2
// on the keys in the column's order.
QString rowsFoundBy(const SavedColumn& c);

// What a typed command's "ansid" line sets: CmdTyped = 1 of the command
// the question and the answer id find.
const SavedColumn& typedCommands();

// A key's number as the replay takes it from the line's value read.
qint64 keyOf(double number);

// The place a line's value goes to: question, sub-question (0 where the
// column has no such key), answer id.
struct Place {
    qint64 qid = 0, sub = 0, answer = 0;
    bool operator==(const Place&) const = default;
    friend size_t qHash(const Place& p, size_t seed = 0) { return qHashMulti(seed, p.qid, p.sub, p.answer); }
};

// The values one column takes from a file: one per place, that of the
// place's last line (what one update after another would leave).
struct PlacedValues {
    QHash<Place, qsizetype> at;  // place -> its number, in the order the places first come
    QVector<QVariant> values;    // value, question, [sub-question,] answer id; per place

    // Gives the place the value; returns the place's number.
    qsizetype put(const Place& place, const QVariant& value, bool bySub);
    // The value the place of that number holds.
    const QVariant& valueOf(qsizetype place, bool bySub) const { return values[place * (bySub ? 4 : 3)]; }
};

// A line of a type's saved query as the writer writes it: its label as
// written (blanks and colon included), the label it is (null for a name the
// file never holds), how its value is read and whether it is a key.
struct SavedLine {
    QString label;
    const savedlabels::LabelInfo* info = nullptr;
    savedlabels::Kind kind = savedlabels::Kind::Text;
    bool key = false;

    savedlabels::LineValue valueOf(const QVariant& value) const {
        return savedlabels::lineValue(value, info, label, kind, key);
    }
};

// The lines of a query of the type, one per column after the question id.
QVector<SavedLine> savedLines(const SavedQuery& query, const TypeRules& rules);

// The writer's check: of each question of `exam` (its id and type, in list
// order) with a row that would not come back as it is, the first such row and
// why. Asks each table the exam's lines go back to once, and follows line by
// line only the questions rowsToFollow gives.
QHash<int, QString> rowFaults(db::Connection& con, const QVector<QPair<int, QString>>& exam);

// Of `qids`, questions of the type, those whose rows do not plainly come back
// and are to be followed line by line: one statement per table the type's
// lines go back to. Every question it leaves out comes back as the writer
// writes it (where the writer takes its values), as followedRows finds.
QSet<int> rowsToFollow(db::Connection& con, const TypeRules& rules, const QVector<int>& qids);

// The questions given (id and type), followed line by line: each type's
// lines as the writer writes them, through KeyedLines.
QHash<int, QString> followedRows(db::Connection& con, const QVector<QPair<int, const TypeRules*>>& questions);

// The check line by line, over questions whose type has lines that go back
// by keys: each question, each row as the writer's query gives it, then the
// row's lines as written.
class KeyedLines {
public:
    // Whether any line of the type goes back by keys.
    static bool needed(const TypeRules& rules);
    // Whether the type's lines of `label` are keys: their value finds rows
    // and goes into none, so that only the rows found count.
    static bool isKey(const TypeRules& rules, savedlabels::Label label);

    // A question of the exam whose rows are to be compared: every row of
    // its type's tables, whether the file holds a line of it or not.
    void compare(int qid, const TypeRules& rules);
    // The question the rows and lines that follow are of (those of a type
    // that does not need it are passed over).
    void question(int qid, const TypeRules& rules);
    // A row of the question: its rowid.
    void row(const QVariant& rowid);
    // A line as written: its label (`label` as written, blanks and colon
    // included), how its value is read, the column's value and the text
    // written for it.
    void line(const savedlabels::LabelInfo& info, const QString& label, savedlabels::Kind kind,
              const QVariant& value, const QString& written);

    // Reads the rows of the questions given: of each question with a row that
    // would not come back as it is, the first such, and why.
    QHash<int, QString> faults(db::Connection& con) const;

private:
    // A key as the replay reads it, the line it was written in, and whether
    // the engine can find the row by it (a whole number).
    struct Key {
        qint64 value = 0;
        qsizetype line = -1;
        bool whole = false;
    };
    // A row as written: its rowid, the line written for the column, the
    // place it goes to and the line of the key to blame when the replay
    // finds no row by them.
    struct Written {
        qint64 rowid = 0;
        qsizetype line = -1;
        qsizetype place = -1;
        qsizetype key = -1;
    };
    // One column of one type: where the lines of its questions go.
    struct Target {
        const TypeRules* rules = nullptr;
        const SavedColumn* column = nullptr;
        bool text = false;  // holds typed text (else a number)
        QVector<int> qids;
        PlacedValues placed;
        QVector<qsizetype> lastLine;  // per place: the line that gives it its value
        QVector<Written> written;     // in the order written
    };
    // A line as written.
    struct Line {
        QString label, value;
        QString text() const { return label + value; }
    };

    Target& target(const SavedColumn& column, bool text);
    void place(Target& t, const QVariant& value, qsizetype line);
    // The rows each place of `t` reaches, found as the replay's update finds
    // them: (rowid, place), by rowid.
    static QVector<QPair<qint64, qsizetype>> reached(db::Connection& con, const Target& t);
    // Whether the places of two columns reach the same rows.
    static bool samePlaces(const Target& a, const Target& b);
    void faultsOf(db::Connection& con, const Target& t, const QVector<QPair<qint64, qsizetype>>& reached,
                  qsizetype order, QHash<int, QPair<qint64, QString>>& out) const;

    QVector<Target> m_targets;
    QVector<Line> m_lines;  // every line given
    // The question and row the lines are of.
    int m_qid = 0;
    const TypeRules* m_rules = nullptr;
    qint64 m_rowid = 0;
    bool m_rowKnown = false;
    Key m_answer, m_sub;
};

}  // namespace savedanswers
