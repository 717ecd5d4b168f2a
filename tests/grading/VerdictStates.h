#pragma once
// Random states of every question type, for the test that holds the two forms
// of each verdict together: a question's bank rows and the candidate's
// answers, made from what the table of types says of the type, never from
// its code.
//
// - Bank rows: every table the type's statements name (its verdict, its
//   reset, its saved lines) that has a question column gets rows for the
//   question. Mostly those of a question of the sample bank of the same type,
//   with rows left out, doubled or made up and values replaced; else rows
//   made column by column by the column's declared kind, the keys its saved
//   columns are found by mostly numbered 1, 2, 3 ... Made numbers are mostly
//   0 and 1, now and then Null; made texts are those the column holds in the
//   sample bank, or words with the code page's letters in both cases, the
//   bank's "NA" and the type codes.
// - Answers: the lines of a saved-answer file in the type's own labels, for
//   savedanswers::replay to write. Each value comes from the question's rows
//   as its line's role asks: a key from the key column, a chosen or placed
//   value copied from some column of the row (so that now and then it is the
//   right one), typed text from a text column with its letter case, spaces or
//   accents changed; rows are left out, doubled or made up.
// - Markers are the one form whose rows say nothing of where an answer goes:
//   their target (ImgCoord) is made and read here, and markers are placed on
//   it, off it and on its edges.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QtGlobal>

#include <algorithm>
#include <random>

struct TypeRules;

namespace verdictstates {

// The number in the environment variable `name` (a seed, a count, to run the
// same states again or more of them), or `fallback` where it holds none.
inline unsigned fromEnvironment(const char* name, unsigned fallback) {
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

class Random {
public:
    explicit Random(unsigned seed) : m_rng(seed) {}
    int below(int n);  // 0 to n - 1
    bool percent(int p) { return below(100) < p; }
    double between(double lo, double hi);
    QVariant integer(bool nullable);  // a small number, mostly 0 or 1; Null now and then
    QString text();                   // a word with the code page's letters, "NA" in any case or a type code
    template <class T>
    void shuffle(QVector<T>& v) {
        std::shuffle(v.begin(), v.end(), m_rng);
    }

private:
    std::mt19937 m_rng;
};

struct Column {
    enum Kind { Integer, Text, Real };
    QString name;
    Kind kind = Integer;
    bool notNull = false;
    QStringList texts;  // the texts the column held when the bank was read
};

// A table whose rows belong to questions.
struct Table {
    QString name;
    int question = -1;  // the question column's position
    QVector<Column> columns;
    int indexOf(const QString& column) const;  // any letter case, brackets aside; -1 when absent
};

using Rows = QVector<QVector<QVariant>>;  // each row's values in the table's column order

class Bank {
public:
    // Reads the schema, the tables each type names, and the bank's questions
    // and the texts their columns hold (the sample bank's, read before a
    // fixture empties it).
    Bank();

    const QVector<const Table*>& tablesOf(const TypeRules& rules) const;
    const Table* table(const QString& name) const;

    // Rows for question `qid` in the type's tables: mostly those of a
    // question of the bank of its type, changed at random, else random rows;
    // and a target for a type answered by a marker.
    void makeQuestion(Random& r, const TypeRules& rules, int qid) const;

    // Reads the rows of every table a type names, by question.
    void readRows();
    const Rows& rows(const Table& table, int qid) const;
    // The question's rows as they stand now, for a failure message.
    QString describe(const TypeRules& rules, int qid) const;

private:
    QVector<Table> m_tables;
    QHash<const TypeRules*, QVector<const Table*>> m_named;
    QHash<const Table*, QHash<int, Rows>> m_rows;
    QHash<const TypeRules*, QVector<int>> m_models;     // the bank's questions of each type
    QHash<const Table*, QHash<int, Rows>> m_modelRows;  // and their rows
};

// Random answers to question `qid`, as the lines of its block; none, with
// `cannot` naming the type and the line, for a type with a saved line whose
// role is unknown here.
QStringList answerLines(Random& r, const TypeRules& rules, int qid, const Bank& bank, QString* cannot);

// A saved-answer file: each question's "qid" and "qtype" lines, then its own.
struct Block {
    int qid = 0;
    const TypeRules* rules = nullptr;
    QStringList lines;
};
QByteArray savedFile(const QVector<Block>& blocks);

}  // namespace verdictstates
