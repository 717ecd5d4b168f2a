#pragma once
// The shuffled order in which the drag-and-drop question types show their
// options. A question's order is drawn while none is stored, written into the
// order column of its option rows, and replayed until that column is cleared.
//
// The three option tables:
//   "dragdroptype"   words into the slots of a text   (Answer,   AnsCtlVisible,  AnsRnd)
//   "DragDropType1"  labels onto a picture            (Answer,   AnsCtlVisible,  AnsRnd)
//   "DragNDrop"      items matched to targets         (its 2nd column, Quesctlvisible, AnsRand)
// Only the rows whose visibility column is 1 are options. The row at position
// j (rows taken by ascending AnsSrNo) holds in its order column the AnsSrNo of
// the option shown j-th. The serial numbers need not start at 1 nor run
// without gaps: the draw takes the rows that exist.

#include <QString>
#include <QVector>

#include <cstdint>
#include <random>

namespace optionorder {

// One option row.
struct Option {
    int serial = 0;  // AnsSrNo
    QString text;    // the option text as stored
};

// The options of question `qid` of option table `table` in the order to
// show them: the stored order when the rows hold a complete one (every option
// once), else a new order drawn now and stored. An option listed twice in the
// stored order, or a stored number that names no option, is not a complete
// order: a new one is drawn. Throws std::invalid_argument for a table that is
// not one of the three above.
QVector<Option> load(const QString& table, int qid);

// The stored order of question `qid`, as the order column holds it, row by
// row in AnsSrNo order (0 for Null).
QVector<int> stored(const QString& table, int qid);

// Clears the stored order of every question of the table: only the rows that
// hold one are written.
void clearAll(const QString& table);

// The options to show: the first of each text (leading and trailing blanks
// aside, letter case counting); a later option with the same text is left
// out, though it keeps its place in the stored order.
QVector<Option> distinctTexts(const QVector<Option>& options);

// The one generator of the draws, seeded once from the system's entropy when
// first used. Tests seed it to draw a known order.
std::mt19937& generator();
void seed(std::uint32_t value);

// A uniformly shuffled copy of `serials`, drawn with generator().
QVector<int> draw(const QVector<int>& serials);

}  // namespace optionorder
