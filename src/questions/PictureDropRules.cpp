/*
 * Reads a DT1 question from Type1ImagePath, Coordinates and DragDropType1, and turns its rows into
 * what the window shows and saves. Slot k is paired with the k-th row from slotRows and the k-th
 * place from readSlotPlaces, and decideSave and restore both rely on that positional pairing. save
 * writes a decision in one transaction. isCorrect and typeRules pass judging and the reading of
 * saved answers to the shared grading code.
 */
#include "questions/PictureDropRules.h"

#include <QHash>

#include "grading/MarkingRules.h"
#include "grading/StoredAnswers.h"
#include "platform/BankMeasure.h"
#include "platform/Db.h"
#include "questions/AnswerFormRules.h"
#include "questions/OptionOrder.h"

namespace picturedrop {

std::optional<Question> readQuestion(int qid) {
    const db::Recordset rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT ImgPathType1, QName, conf_filepath FROM Type1ImagePath WHERE Qid = ? ORDER BY rowid"),
        {qid});
    // Only the first Type1ImagePath row by rowid is used. No row at all means there is no
    // question.
    if (rs.Eof()) return std::nullopt;
    // A Null conf_filepath becomes "NA". hasConfigFile treats that and an empty text alike, as no
    // file.
    return Question{rs.Text(QStringLiteral("ImgPathType1")), rs.Text(QStringLiteral("QName")),
                    rs.Fields(QStringLiteral("conf_filepath")).isNull() ? QStringLiteral("NA")
                                                                       : rs.Text(QStringLiteral("conf_filepath"))};
}

QVector<QRect> readSlotPlaces(int qid) {
    QVector<QRect> out;
    // The slot limit is bound as the LIMIT, so at most twelve places are read, in rowid order.
    gconDb().ForEachRow(QStringLiteral("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight FROM Coordinates "
                                       "WHERE Qid = ? AND Ctltype = 'Label' AND CtlVisible = 1 ORDER BY rowid LIMIT ?"),
                        {qid, kMaxSlots}, [&](const db::Row& r) {
                            out.append(QRect(twips::fromStored(r.Fields(0)), twips::fromStored(r.Fields(1)),
                                             twips::fromStored(r.Fields(2)), twips::fromStored(r.Fields(3))));
                        });
    return out;
}

QVector<Row> readRows(int qid) {
    QVector<Row> out;
    gconDb().ForEachRow(QStringLiteral("SELECT AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsSel "
                                       "FROM DragDropType1 WHERE QID = ? ORDER BY AnsSrNo, rowid"),
                        {qid}, [&](const db::Row& r) {
                            out.append({r.Fields(0).toInt(), r.Fields(1).toString(), r.Fields(2).toInt() == 1,
                                        r.Fields(3).toInt(), r.Fields(4).toInt()});
                        });
    return out;
}

QVector<Row> slotRows(const QVector<Row>& rows) {
    QVector<Row> out;
    // Rows that are not options are skipped without taking a slot, so slot k is the k-th option
    // row, not the k-th row.
    for (const Row& r : rows)
        if (r.option && out.size() < kMaxSlots) out.append(r);
    return out;
}

SaveDecision decideSave(const QVector<Row>& slotRows, const QVector<Slot>& placed) {
    SaveDecision d;
    // Only as many slots as both lists have are written. With 5 option rows and 3 placed slots,
    // rows 4 and 5 keep their stored AnsSel.
    const int n = int(std::min(slotRows.size(), placed.size()));
    for (int k = 0; k < n; ++k) {
        const Row& row = slotRows[k];
        const Slot& slot = placed[k];
        int value = 0;
        // An empty slot stores 0 and does not make the question attempted.
        if (slot.caption != emptySlot()) {
            // An exact caption match to the row's own text wins over the tag. Otherwise the
            // trimmed tag is parsed: " 7 " gives 7, and a non-number gives 0.
            value = slot.caption == row.answer ? row.serial : slot.tag.trimmed().toInt();
            d.attempted = true;
        }
        d.answers.append({row.serial, value});
    }
    return d;
}

void save(int qid, const SaveDecision& decision) {
    db::Transaction tx(gconDb());
    // This clears the order column of every DragDropType1 row, not just this question's, inside
    // the same transaction as the answers.
    optionorder::clearAll(QStringLiteral("DragDropType1"));
    for (const auto& [serial, value] : decision.answers)
        gconDb().Execute(QStringLiteral("UPDATE DragDropType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ?"),
                         {value, qid, serial});
    // Attempted is only ever set here, never reset to 0.
    if (decision.attempted)
        gconDb().Execute(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE Qid = ?"), {qid});
    tx.commit();
}

QVector<Restored> restore(const QVector<Row>& rows, int slotCount) {
    QHash<int, QString> textOf;
    // When a serial repeats, the first row's text names it.
    for (const Row& r : rows)
        if (!textOf.contains(r.serial)) textOf.insert(r.serial, r.answer);
    QVector<Restored> out;
    const QVector<Row> paired = slotRows(rows);
    for (int k = 0; k < std::min(int(paired.size()), slotCount); ++k) {
        const Row& r = paired[k];
        // Slots whose row has no correct option are left out, so the result can be shorter than
        // slotCount while keeping each slot index k.
        if (r.correct == 0) continue;
        const auto found = textOf.constFind(r.chosen);
        // For example, with chosen 4 and correct 4, and a row 4 that exists, the slot gets row 4's
        // text, tag 4 and right true. With chosen 0 or an unknown number, it gets PlaceHolder, no
        // tag, and right false.
        const bool named = r.chosen != 0 && found != textOf.constEnd();
        out.append({k, named ? *found : emptySlot(), named ? std::optional<int>(r.chosen) : std::nullopt,
                    named && r.chosen == r.correct});
    }
    return out;
}

bool isCorrect(int qid) {
    return marking::judge(QStringLiteral("DT1"), answers::ofQuestion(qid, QStringLiteral("DT1"))).correct;
}

QVector<QPair<int, QString>> shownAnswers(const QVector<Row>& rows, int slotCount) {
    QVector<QPair<int, QString>> out;
    QVector<bool> filled(slotCount, false);
    for (const Row& r : rows) {
        // A correct number n goes into slot n-1: correct 3 fills slot 2, and 0 gives -1, which is
        // skipped. The first row claiming a slot keeps it.
        const int slot = r.correct - 1;
        if (slot < 0 || slot >= slotCount || filled[slot]) continue;
        filled[slot] = true;
        out.append({slot, r.answer});
    }
    // Rows arrive in AnsSrNo order, not slot order, so the pairs are sorted by slot.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

QStringList correctPictureTexts(const QVector<Row>& rows) {
    QStringList out;
    for (const Row& r : rows)
        if (r.correct != 0 && out.size() < kMaxSlots) out << r.answer;
    return out;
}

namespace {

void readSlots(answers::Answers& out, const QVariant& ids) {
    answers::readPlaces(out, ids, "DragDropType1", "Dispcoranssrno", answers::PlaceRows::Expecting);
}

}  // namespace

const TypeRules& typeRules() {
    // Built once, on the first call, and shared afterwards.
    static const TypeRules rules = answerforms::droppedSlots("DT1", "DragDropType1", ":", readSlots);
    return rules;
}

}  // namespace picturedrop
