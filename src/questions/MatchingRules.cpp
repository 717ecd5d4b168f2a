/*
 * Reads and writes the DragNDrop rows behind matching questions and describes how two question
 * types stored in that table are marked. readRows loads one question's rows in AnsSrNo order, the
 * visibility flags filter them into item and target rows, and rowOf finds a row by serial.
 * placements turns what the screen shows into one (AnsSrNo, AnsSel) pair per row, which
 * writePlacements stores in a single transaction. The two TypeRules tables differ in what a right
 * answer is: "D" needs AnsSel to equal [Index] on every row, "DT2" needs every marked row to hold
 * its own AnsSrNo.
 */
#include "questions/MatchingRules.h"

#include "platform/Db.h"
#include "grading/MarkingRules.h"
#include "grading/TypeRules.h"

namespace matching {

// Rows come ordered by AnsSrNo and then rowid, so for a repeated AnsSrNo rowOf returns the
// earliest row; an AnsSel of 0 means nothing placed.
QVector<Row> readRows(int qid) {
    QVector<Row> rows;
    auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT * FROM DragNDrop WHERE QId = ? ORDER BY AnsSrNo, rowid"), {qid});
    rows.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        Row r;
        r.serial = rs.Int(QStringLiteral("AnsSrNo"));
        r.item = rs.Fields(kItemColumn).toString();
        r.target = rs.Fields(kTargetColumn).toString();
        r.itemShown = rs.Int(QStringLiteral("Quesctlvisible")) == 1;
        r.targetShown = rs.Int(QStringLiteral("Ansctlvisible")) == 1;
        r.marked = rs.Int(QStringLiteral("AnsCor")) == 1;
        r.placed = rs.Int(QStringLiteral("AnsSel"));
        rows << r;
    }
    return rows;
}

QVector<Row> targetRows(const QVector<Row>& rows) {
    QVector<Row> out;
    for (const Row& r : rows)
        if (r.targetShown) out << r;
    return out;
}

QVector<Row> itemRows(const QVector<Row>& rows) {
    QVector<Row> out;
    for (const Row& r : rows)
        if (r.itemShown) out << r;
    return out;
}

// Linear search for the first row with the serial, or null; the pointer stays valid only while
// rows is unchanged.
const Row* rowOf(const QVector<Row>& rows, int serial) {
    for (const Row& r : rows)
        if (r.serial == serial) return &r;
    return nullptr;
}

// One pair per row, not per target: a row with no shown target state gets 0. When a target shows
// its own row's item text (trimmed), the row's own serial is stored even if the placement came
// from another row with equal text; otherwise the recorded placement is. For example row 4 showing
// its own item gets 4, and showing row 7's different item gets 7.
QVector<QPair<int, int>> placements(const QVector<Row>& rows, const QVector<TargetState>& targets) {
    QVector<QPair<int, int>> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        int value = 0;
        for (const TargetState& t : targets) {
            if (t.serial != r.serial || !t.shown) continue;
            value = t.caption.trimmed() == r.item.trimmed() ? r.serial : t.placed;
            break;
        }
        out.append({r.serial, value});
    }
    return out;
}

// Every row is updated, zeros included, inside one transaction committed at the end; the return
// tells the caller whether anything non-zero was stored.
bool writePlacements(int qid, const QVector<QPair<int, int>>& values) {
    db::Connection& con = gconDb();
    db::Transaction t(con);
    bool any = false;
    for (const auto& [serial, value] : values) {
        con.Execute(QStringLiteral("UPDATE DragNDrop SET AnsSel = ? WHERE QId = ? AND AnsSrNo = ?"),
                    {value, qid, serial});
        any = any || value != 0;
    }
    t.commit();
    return any;
}

void clearPlacements(int qid) {
    // Clears AnsSel on all rows of the question and leaves AnsRand as it is.
    gconDb().Execute(QStringLiteral("UPDATE DragNDrop SET AnsSel = 0 WHERE QId = ?"), {qid});
}

namespace {

void readByIndex(answers::Answers& out, const QVariant& ids) {
    answers::readPlaces(out, ids, "DragNDrop", "[Index]", answers::PlaceRows::Every);
}
void readMarked(answers::Answers& out, const QVariant& ids) {
    answers::readPlaces(out, ids, "DragNDrop", "AnsSrNo", answers::PlaceRows::Marked);
}

// Shared by both types; it has no QId condition and resets AnsRand and AnsSel on every row of the
// table where either is not 0.
const QString kReset =
    QStringLiteral("UPDATE DragNDrop SET AnsRand = 0, AnsSel = 0 WHERE AnsRand IS NOT 0 OR AnsSel IS NOT 0");

}  // namespace

// The "D" type reads every row's placement keyed by [Index]; its saved data is AnsRand and AnsSel
// per row keyed by QId and [Index], sized at three number lines a row.
const TypeRules& byIndexTypeRules() {
    using savedlabels::Label;
    static const TypeRules rules{
        .code = QStringLiteral("D"),
        .readAnswers = readByIndex,
        .resetStatements = {kReset},
        .answered = marking::anyPlaced,
        .judge = marking::whole<marking::everyPlaceHolds>,
        // A row with a Null side fails nothing (a comparison with Null is never true).
        .verdictSql =
            QStringLiteral("NOT EXISTS (SELECT 1 FROM DragNDrop d WHERE d.QId = e.QId AND d.AnsSel <> d.[Index])"),
        .savedQueries =
            {{QStringLiteral(
                  "SELECT QId, [Index], AnsRand, AnsSel, rowid FROM DragNDrop WHERE QId IN %1 ORDER BY QId, rowid"),
              {QStringLiteral("ansid : "), QStringLiteral("ansrand : "), QStringLiteral("anssel : ")},
              true}},
        .savedColumns = {{Label::AnsRand,
                          QStringLiteral("DragNDrop"),
                          QStringLiteral("AnsRand"),
                          {QStringLiteral("QId"), QStringLiteral("[Index]")},
                          {}},
                         {Label::AnsSel,
                          QStringLiteral("DragNDrop"),
                          QStringLiteral("AnsSel"),
                          {QStringLiteral("QId"), QStringLiteral("[Index]")},
                          {}}},
        .savedSizeSql =
            typerules::savedSizeOfRows(QStringLiteral("DragNDrop"), QString::number(3 * typerules::kNumberLineBytes)),
    };
    return rules;
}

// "DT2" reads only marked rows keyed by AnsSrNo; its saved query and saved column cover only rows
// with Ansctlvisible = 1, and the size counts two number lines a row.
const TypeRules& typeRules() {
    using savedlabels::Label;
    static const TypeRules rules{
        .code = QStringLiteral("DT2"),
        .readAnswers = readMarked,
        .resetStatements = {kReset},
        .answered = marking::anyPlaced,
        .judge = marking::whole<marking::everyPlaceHolds>,
        // Every marked row holds its own item.
        .verdictSql = QStringLiteral(
            "NOT EXISTS (SELECT 1 FROM DragNDrop d WHERE d.QId = e.QId AND d.AnsCor = 1 AND d.AnsSel <> d.AnsSrNo)"),
        .savedQueries = {{QStringLiteral("SELECT QId, AnsSrNo, AnsSel, rowid FROM DragNDrop WHERE QId IN %1 AND "
                                         "Ansctlvisible = 1 ORDER BY QId, AnsSrNo, rowid"),
                          {QStringLiteral("ansid:"), QStringLiteral("anssel:")},
                          true}},
        .savedColumns = {{Label::AnsSel,
                          QStringLiteral("DragNDrop"),
                          QStringLiteral("AnsSel"),
                          {QStringLiteral("QId"), QStringLiteral("AnsSrNo")},
                          QStringLiteral("Ansctlvisible")}},
        .savedSizeSql =
            typerules::savedSizeOfRows(QStringLiteral("DragNDrop"), QString::number(2 * typerules::kNumberLineBytes)),
    };
    return rules;
}

}  // namespace matching
