#include "questions/MatchingRules.h"

#include "platform/Db.h"

namespace matching {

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

const Row* rowOf(const QVector<Row>& rows, int serial) {
    for (const Row& r : rows)
        if (r.serial == serial) return &r;
    return nullptr;
}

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
    gconDb().Execute(QStringLiteral("UPDATE DragNDrop SET AnsSel = 0 WHERE QId = ?"), {qid});
}

}  // namespace matching
