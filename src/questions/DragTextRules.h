#pragma once
// The rules of the drag-and-drop text question ("DT"): which row of
// dragdroptype a slot stands for, what a save writes, what is put back into
// the slotStates, the correct answers, and where the option labels stand.
//
// A question's option rows (AnsCtlVisible = 1) are taken in AnsSrNo order;
// slot i pairs with the i-th of them. A slot without a row is not shown; a
// row without a slot only supplies an option. AnsSel of a row holds 0 for an
// empty slot, the row's own AnsSrNo when its slot shows the row's own
// answer, else the AnsSrNo of the option dropped into it.

#include <QPoint>
#include <QString>
#include <QVector>

struct TypeRules;

namespace dragtext {

struct Row {
    qint64 rowid = 0;
    int serial = 0;    // AnsSrNo
    QString answer;    // Answer
    int correct = 0;   // Dispcoranssrno: the choice that is right for this slot, 0 for an option-only row
    int chosen = 0;    // AnsSel
};
QVector<Row> rows(int qid);

// What a slot shows when the question is left.
struct Slot {
    bool shown = false;
    bool filled = false;  // false: the slot is empty ("PlaceHolder")
    QString text;         // the text it shows
    int tag = 0;          // the AnsSrNo of the option last dropped or restored into it
};

// The value a filled or empty slot stores in its row.
int choiceOf(const Slot& slot, const Row& row);

// Writes the slotStates of question `qid` into their rows (shown slotStates only) and
// clears the stored option order of the table; true when a slot was filled
// (the question then counts as attempted).
bool save(int qid, const QVector<Slot>& slotStates);

// The saved choices to put back: slot, text and tag. A choice that names no
// option row of the question is left out, as is a row without a slot among
// `slotCount`.
struct Restored {
    int slot = 0;
    QString text;
    int tag = 0;
};
QVector<Restored> restore(int qid, int slotCount);

// The answers of the slotStates in turn (rows with a correct choice).
QStringList correctAnswers(int qid);

// Where the option labels stand in their frame (twips), given their widths in
// showing order: a grid of three columns (lefts 1440, 5160, 8280) and rows
// 360 apart from top 240; a label wider than its column takes the columns it
// covers, and one that no longer fits its row (or would pass the frame's
// right edge) starts the next; no two labels overlap.
QVector<QPoint> optionPlaces(const QVector<int>& widths);

// Everything the rest of the program needs of the type (TypeRules.h).
const TypeRules& typeRules();

}  // namespace dragtext
