/*
 * Reads and writes the dragdroptype rows of a drag-and-drop text question and derives from them
 * the slot choices, the restored slots, the correct answers and the option positions. Each of
 * save, restore and correctAnswers reads the rows afresh through rows(). That way save compares
 * the new choices with AnsSel as stored, and restore looks chosen AnsSrNo values up among all
 * rows. optionPlaces is plain geometry on label widths, and typeRules builds the type's shared
 * rules once.
 */
#include "questions/DragTextRules.h"

#include "platform/Db.h"
#include "questions/AnswerFormRules.h"
#include "questions/OptionOrder.h"

namespace dragtext {

QVector<Row> rows(int qid) {
    QVector<Row> out;
    // Only rows with AnsCtlVisible = 1, in AnsSrNo order with rowid breaking ties; this order
    // pairs row i with slot i.
    gconDb().ForEachRow(QStringLiteral("SELECT rowid, AnsSrNo, Answer, dispcoranssrno, AnsSel FROM dragdroptype "
                                       "WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY AnsSrNo, rowid"),
                        {qid}, [&](const db::Row& r) {
                            out.append({r.Fields(0).toLongLong(), r.Fields(1).toInt(), r.Fields(2).toString(),
                                        r.Fields(3).toInt(), r.Fields(4).toInt()});
                        });
    return out;
}

int choiceOf(const Slot& slot, const Row& row) {
    if (!slot.filled) return 0;
    // A slot showing the row's own answer stores the row's AnsSrNo, even when another option with
    // the same text was dropped there.
    if (slot.text == row.answer) return row.serial;
    return slot.tag;
}

bool save(int qid, const QVector<Slot>& slotStates) {
    const QVector<Row> stored = rows(qid);
    bool attempted = false;
    // Clearing the option order and every update commit together.
    db::Transaction tx(gconDb());
    optionorder::clearAll(QStringLiteral("dragdroptype"));
    const int pairs = int(qMin(slotStates.size(), stored.size()));
    for (int i = 0; i < pairs; ++i) {
        if (!slotStates[i].shown) continue;
        const int value = choiceOf(slotStates[i], stored[i]);
        attempted = attempted || slotStates[i].filled;
        // Rows whose AnsSel already holds the value are not rewritten.
        if (value != stored[i].chosen)
            gconDb().Execute(QStringLiteral("UPDATE dragdroptype SET AnsSel = ? WHERE rowid = ?"),
                             {value, stored[i].rowid});
    }
    tx.commit();
    return attempted;
}

QVector<Restored> restore(int qid, int slotCount) {
    const QVector<Row> stored = rows(qid);
    QVector<Restored> out;
    for (int i = 0; i < stored.size() && i < slotCount; ++i) {
        // A stored 0 leaves the slot empty; otherwise the first row whose AnsSrNo equals the
        // choice gives the text, and a choice matching no row is dropped.
        if (stored[i].chosen == 0) continue;
        for (const Row& option : stored) {
            if (option.serial != stored[i].chosen) continue;
            out.append({i, option.answer, stored[i].chosen});
            break;
        }
    }
    return out;
}

QStringList correctAnswers(int qid) {
    QStringList out;
    for (const Row& r : rows(qid))
        if (r.correct != 0) out << r.answer;
    return out;
}

QVector<QPoint> optionPlaces(const QVector<int>& widths) {
    static constexpr int kLefts[] = {1440, 5160, 8280};
    constexpr int kTop = 240;
    constexpr int kRowStep = 360;
    constexpr int kGap = 120;
    constexpr int kRight = 11295 - 60;  // the frame's inner right edge
    QVector<QPoint> out;
    int row = 0;
    int column = 0;
    int rightEdge = 0;  // of the last label on the row
    // Example with widths 4000, 900, 900: the first goes to 1440 and ends at 5440. The second
    // cannot start at 5160, within 120 of that edge, so it takes 8280 on row 0, which ends the
    // row. The third goes to 1440 at top 600.
    for (int width : widths) {
        // The first column of this row that starts clear of the last label
        // and leaves the label inside the frame.
        while (column > 0 && column < 3 &&
               (kLefts[column] < rightEdge + kGap || kLefts[column] + width > kRight))
            ++column;
        // Column 0 is never tested, so a label that starts a row is placed there whatever its
        // width.
        if (column >= 3) {
            ++row;
            column = 0;
        }
        out.append({kLefts[column], kTop + row * kRowStep});
        rightEdge = kLefts[column] + width;
        if (++column >= 3) {
            ++row;
            column = 0;
        }
    }
    return out;
}

namespace {

void readSlots(answers::Answers& out, const QVariant& ids) {
    answers::readPlaces(out, ids, "dragdroptype", "Dispcoranssrno", answers::PlaceRows::Expecting);
}

}  // namespace

const TypeRules& typeRules() {
    static const TypeRules rules = answerforms::droppedSlots("DT", "dragdroptype", " : ", readSlots);
    return rules;
}

}  // namespace dragtext
