#pragma once
// The rows of a matching question ("DT2") and what its save writes: one
// placement per row in DragNDrop.AnsSel (0 for nothing, else the AnsSrNo of
// the item placed on the row's target), Attempted once anything is placed,
// and Incorrect by the one marking rule that the question list and the
// grader use (marking::judge, "DT2").
//
// Each target on screen belongs to one row: target i is the i-th row whose
// target is shown (Ansctlvisible = 1), in AnsSrNo order. Rows are addressed
// by their own AnsSrNo, so a question numbered from another number than 1,
// or with gaps, is saved onto the rows it has.

#include <QString>
#include <QVector>

struct TypeRules;

namespace matching {

// The item and target texts are the table's second and third columns,
// read by position whatever a bank calls them; the other columns by name.
constexpr int kItemColumn = 1, kTargetColumn = 2;

// One DragNDrop row.
struct Row {
    int serial = 0;        // AnsSrNo
    QString item;          // Question: the item text (left column)
    QString target;        // Answer: the target text (right column)
    bool itemShown = false;    // Quesctlvisible = 1
    bool targetShown = false;  // Ansctlvisible = 1
    bool marked = false;       // AnsCor = 1
    int placed = 0;            // AnsSel (Null reads 0)
};

// The rows of question `qid` in AnsSrNo order.
QVector<Row> readRows(int qid);

// The rows whose target is shown, in order: target label i shows row i of this list.
QVector<Row> targetRows(const QVector<Row>& rows);
// The item rows (Quesctlvisible = 1), in AnsSrNo order: the correct pairs.
QVector<Row> itemRows(const QVector<Row>& rows);
// The row with AnsSrNo `serial`, or null.
const Row* rowOf(const QVector<Row>& rows, int serial);

// A target on screen at save time.
struct TargetState {
    int serial = 0;      // the row it belongs to
    bool shown = false;
    QString caption;     // what it shows
    int placed = 0;      // the AnsSrNo of the item dropped on it, 0 for none
};

// What the save stores for each row, as (AnsSrNo, AnsSel), every row once:
// - a row without a shown target: 0;
// - a target whose caption, blanks trimmed, is the row's own item text: the
//   row's own AnsSrNo (so the correct pairs that Show Ans put on screen, and
//   a second row with the same item text, count as the row's own item);
// - otherwise the item placed on it (0 when none).
QVector<QPair<int, int>> placements(const QVector<Row>& rows, const QVector<TargetState>& targets);

// The stored answer of a question whose targets stand as `targets`: writes
// every row's placement at once. Returns whether anything is placed (the
// question is then attempted). Incorrect is written by marking::remark.
bool writePlacements(int qid, const QVector<QPair<int, int>>& values);

// Reset and Show Ans off: every placement of the question back to 0.
void clearPlacements(int qid);

// Everything the rest of the program needs of the type (TypeRules.h).
// "D" (every row holds its own Index; shown by no window) and "DT2".
const TypeRules& byIndexTypeRules();
const TypeRules& typeRules();

}  // namespace matching
