#pragma once
// Everything the program needs of a question type beside its display: how
// its stored answers are read and put back to their start, whether an answer
// counts as given and whether it is right (in C++ and in the database), and
// what the saved-answer file holds of it and where each line goes back.
//
// Each type defines its rules in its own rules module, next to its handler;
// every type is listed once, with its handler, in src/types/TypeTable.h. The
// stored answers, the marking, the grader and the saved-answer file know no
// type code: they ask the table.

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

#include "grading/Credit.h"
#include "grading/SavedAnswerLabels.h"
#include "grading/StoredAnswers.h"

struct Judgement {
    bool graded = false;   // the type code has rules (codes compare exactly, "s" is not "S")
    bool correct = false;  // the answer is right
    Credit credit;         // 1 for a right answer, 0 for a wrong one; testlets and simlets their share
};

// One query of the saved-answer writer: the rows of every question of the
// exam of the type at once. "%1" stands for the questions (a list of ids);
// the first column is the question id, each question's rows come in the order
// they are written, one line per column after the id.
struct SavedQuery {
    QString sql;
    QStringList labels;  // the line's label, spaces and colon included, per column
    // A last column, written in no line, gives the row's rowid: the writer
    // follows the lines that go back by keys to the row they were written
    // from (every query of a type with such lines has it).
    bool rowIdLast = false;
};

// Where an "ansrand" or "anssel" line of the type goes back: one column of a
// table, the row found by its keys (question, answer id; question,
// sub-question, answer id for sub-questions), and only among the rows the
// table marks shown when it has such a flag.
struct SavedColumn {
    savedlabels::Label label;
    QString table;
    QString column;
    QStringList keys;
    QString shownOnly;  // the table's "shown" flag, or empty
};

// The rows the replay adds for a line of the type, beside the columns above.
enum class SavedRow {
    ShownOption,    // "ansid": the option shown next (AnsIds)
    ChosenOption,   // "selansid": a chosen option (AnsSelected)
    TypedCommand,   // "ansid": an expected command typed (Simulator_commands)
    TreePlacement,  // "linknodeid": the answer of the line before placed under the node
    Marker,         // "Path", the marker's last line: the marker (HsIconCoord)
};

struct TypeRules {
    // Every member starts empty, so that a type's rules name only what they
    // fill; typerules::missing names what a type must fill.
    QString code{};  // Questions.QType

    // The stored answers: reads the type's tables for the questions `ids` (a
    // db::idList) into `out`. Types that read the same tables share one
    // reader, and their questions are read together.
    answers::Reader readAnswers = nullptr;
    // Statements that put the type's answer state back to its start.
    QStringList resetStatements{};

    // Whether the stored answer counts as given (the question list's icon).
    bool (*answered)(const QuestionAnswers&) = nullptr;
    // Whether it is right, and its credit (`graded` is set by the caller).
    Judgement (*judge)(const QuestionAnswers&) = nullptr;

    // The grader's verdict in the database, e standing for the question's
    // QuestIds row: by itself 1 (right) or 0 (wrong); or, where
    // `answersFromVerdict` is given, the values that function turns back into
    // the stored answers judge() decides on (with `verdictSecondSql`).
    QString verdictSql{};
    QString verdictSecondSql{};
    void (*answersFromVerdict)(QuestionAnswers& out, const QVariant& first, const QVariant& second) = nullptr;

    // The saved-answer file: the type's lines, and where they go back.
    QVector<SavedQuery> savedQueries{};
    QVector<SavedColumn> savedColumns{};
    QVector<QPair<savedlabels::Label, SavedRow>> savedRows{};
    // The most bytes the type's lines (beside each question's two header
    // lines) can take in a saved-answer file that holds every question of
    // the bank of the type: a SELECT of one number, "?" standing for the type
    // code (typerules::savedSizeOfRows writes the usual form). A file larger
    // than every type's size together was not saved from this bank.
    QString savedSizeSql{};
    bool typedSelections = false;  // "anssel" holds typed text, not a number
    // The label naming the sub-question of the lines after it, if any.
    std::optional<savedlabels::Label> subQuestionLabel{};
    // Scores the sub-questions of the replayed questions again.
    void (*rescore)(const QVector<int>& qids) = nullptr;
};

namespace typerules {

// Every type, in the table's order.
const QVector<const TypeRules*>& all();

// The rules of a type code; null for a code the table does not hold.
const TypeRules* find(const QString& code);

// The rules a type lacks, by name; empty when it has them all.
QStringList missing(const TypeRules& rules);

// The most bytes a saved line of a label and a number takes: the longest
// label, a 32-bit integer or a single-precision number in its shortest form,
// and the line end.
inline constexpr int kNumberLineBytes = 40;
// The most characters a candidate can type into one blank (a text box's
// limit), each one byte in the file's code page: what a reopening reads of a
// typed answer (the typed types' savedSizeSql), and so the most the writer
// writes of one.
inline constexpr int kTypedAnswerBytes = 32767;

// A type's savedSizeSql over the rows of `table` (question column QID) whose
// question is of the type, `rowBytes` (an SQL expression over the row, t)
// the most bytes one row's lines take.
QString savedSizeOfRows(const QString& table, const QString& rowBytes);

}  // namespace typerules
