#pragma once
// The saved-answer file: every answer of a graded exam, one item a line, so
// that the exam can be shown again later.
//
// Format (kept exactly, so that files move between installations): Windows
// code page 1252, every line ended by CR LF, no header or trailer. One block
// per question of the exam in list order, opened by "qid : " and "qtype : "
// lines and followed by the lines of the question's type, each a label and
// the column's value as plain text (nothing for Null, nothing escaped):
//
//   "S", "M"  ansid : (shown option order)  selansid : (chosen options)
//   "D"       ansid : / ansrand : / anssel :     per DragNDrop row
//   "DT"      ansid : / ansrand : / anssel :     per visible dragdroptype row
//   "DT1"     ansid:/ansrand:/anssel:            per visible DragDropType1 row
//   "DT2"     ansid:/anssel:                     per visible DragNDrop row
//   "F1","F2" ansid:/answer:/anssel:             per visible blank
//   "HS"      Name:/Type:/Top:/Left:/Width:/Height:/Path:   the marker
//   "TW"      ansid:/linknodeid:                 per placed answer
//   "TL"      ansid:/scsubqid:/anssel:           per testlet option
//   "SML"     ansid:/simsubqid:/anssel:          per simlet option
//   "SIM"     ansid :                            per typed command
//
// Each type's lines are its own: its rules (TypeRules.h) give the writer's
// queries and where the replay puts each line back.
//
// A value runs from the label's colon to the end of the line, so a typed
// answer may hold a colon, and a carriage return other than the one that
// ends the line. The replay also reads LF line ends and a last line
// without its end, and skips blank lines. Any other line without a known
// label, a question that comes twice and a question saved under another type
// than the bank gives it are damage: the writer never writes them.

#include <QByteArray>
#include <QString>

#include <limits>

namespace db {
class Connection;
}

namespace savedanswers {

// The file content for the exam in the working tables. Every value is
// checked against what replay() reads back, and every row that lines go
// back to by keys against what the replay would leave in it
// (SavedAnswerKeys.h); when one would not come back as it is (a typed answer
// holding a line feed or longer than a reopening reads, a number out of
// range, Null or a blank text where a number belongs, an answer the replay
// would not put back into its own row alone, one in a row the file does not
// hold), nothing is returned and `refused` says which question and value.
QByteArray compose(QString* refused = nullptr);

// The most bytes a saved-answer file of an exam of the bank's questions can
// hold: every question of the bank, each answered as fully as its type
// allows. A larger file was not saved from this bank.
//
// Finding it reads every table of the bank. Given the `size` of a file, the
// reading stops as soon as the bytes counted hold it, and that smaller figure
// comes back: a file is within it exactly when it is within the largest.
qint64 largestFile(qint64 size = std::numeric_limits<qint64>::max());

// What a question bank makes of the questions of a saved-answer file: the
// file's question blocks, how many of their questions the bank no longer has
// and how many it has with another type than the one written (a block
// without a type code takes the bank's). `damaged` says why the content is
// no saved-answer file, with nothing counted; it is empty when it is one.
struct BankGaps {
    int questions = 0;
    int missing = 0;
    int retyped = 0;
    QString damaged;

    int leftOut() const { return missing + retyped; }
    // Every question of the file is gone or of another type: none is left.
    bool noneLeft() const { return questions > 0 && leftOut() == questions; }
};

// What the bank of the database `schema` of `con` ("main", or the name a
// database is attached under) makes of the questions of `content`: one
// statement asks its Questions for the whole file. Reads nothing else and
// writes nothing, so that a bank update can ask it of every saved result
// before it replaces anything. Throws db::DbError when the statement fails
// (`con` has no database of that name, say).
BankGaps bankGaps(const QByteArray& content, db::Connection& con, const QString& schema);

// Replays file content into the working tables: the exam's question list,
// option order and every answer-state column are replaced by what the file
// holds; hotspot markers are judged again and testlet and simlet
// sub-questions scored again. The content is checked whole before anything
// is written, and the tables are rewritten in one transaction: on damaged
// content (returns false with `error` saying where) or a failing statement
// (throws db::DbError) the tables stay as they were.
//
// A question the bank no longer has, or has with another type, is damage;
// given `leftOut` (for a file known to be the one saved, under a bank that
// has changed since), it is not: its block is left out whole, so that none
// of its lines reaches any table, the other blocks are replayed and the
// exam's question list is numbered 1, 2, 3 ... in the file's order.
// `leftOut` then says what the bank made of the file's questions.
bool replay(const QByteArray& content, QString* error, BankGaps* leftOut = nullptr);

}  // namespace savedanswers
