#include "questions/OptionOrder.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

#include "platform/Db.h"
#include "questions/MatchingRules.h"

namespace {

// The columns of one option table. Names come only from this list, never
// from a caller's text.
struct Columns {
    const char* table;
    const char* text;  // a column name, or "*" for a text read by position
    int textAt;        // with "*": the text's position in the row
    const char* visible;
    const char* order;
};

const Columns& columnsOf(const QString& table) {
    static const Columns known[] = {
        {"dragdroptype", "Answer", 0, "AnsCtlVisible", "AnsRnd"},
        {"DragDropType1", "Answer", 0, "AnsCtlVisible", "AnsRnd"},
        {"DragNDrop", "*", matching::kItemColumn, "Quesctlvisible", "AnsRand"},
    };
    for (const Columns& c : known)
        if (table.compare(QLatin1String(c.table), Qt::CaseInsensitive) == 0) return c;
    throw std::invalid_argument("no option table " + table.toStdString());
}

struct Row {
    qint64 rowid = 0;
    int serial = 0;
    QString text;
    int order = 0;
};

QVector<Row> readRows(const Columns& c, int qid) {
    const QString sql = QStringLiteral("SELECT rowid, AnsSrNo, %1, %2 FROM %3 WHERE QID = ? AND %4 = 1 "
                                       "ORDER BY AnsSrNo, rowid")
                            .arg(QLatin1String(c.order), QLatin1String(c.text), QLatin1String(c.table),
                                 QLatin1String(c.visible));
    QVector<Row> rows;
    gconDb().ForEachRow(sql, {qid}, [&](const db::Row& r) {
        rows.append(
            {r.Fields(0).toLongLong(), r.Fields(1).toInt(), r.Fields(3 + c.textAt).toString(), r.Fields(2).toInt()});
    });
    return rows;
}

// The stored order as rows of the table, or empty when the order column does
// not hold every option exactly once.
QVector<const Row*> storedOrder(const QVector<Row>& rows) {
    QHash<int, const Row*> bySerial;
    for (const Row& r : rows) bySerial.insert(r.serial, &r);
    QVector<const Row*> out;
    QSet<int> seen, positions;
    for (const Row& r : rows) {
        if (positions.contains(r.serial)) continue;  // a serial number used twice is one option
        positions.insert(r.serial);
        const Row* shown = bySerial.value(r.order);
        if (!shown || r.order == 0 || seen.contains(r.order)) return {};
        seen.insert(r.order);
        out.append(shown);
    }
    return out;
}

}  // namespace

namespace optionorder {

std::mt19937& generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}

void seed(std::uint32_t value) { generator().seed(value); }

QVector<int> draw(const QVector<int>& serials) {
    QVector<int> out = serials;
    std::shuffle(out.begin(), out.end(), generator());
    return out;
}

QVector<Option> load(const QString& table, int qid) {
    const Columns& c = columnsOf(table);
    const QVector<Row> rows = readRows(c, qid);
    QVector<Option> out;
    const QVector<const Row*> replay = storedOrder(rows);
    if (!rows.isEmpty() && !replay.isEmpty()) {
        for (const Row* r : replay) out.append({r->serial, r->text});
        return out;
    }

    QVector<int> serials;
    QHash<int, const Row*> bySerial;
    for (const Row& r : rows) {
        if (bySerial.contains(r.serial)) continue;  // a serial number used twice is one option
        bySerial.insert(r.serial, &r);
        serials.append(r.serial);
    }
    const QVector<int> drawn = draw(serials);

    // Position j of the order is the j-th row; a row whose serial number
    // repeats an earlier one gets no place of its own.
    QVector<QVariant> values;
    int j = 0;
    QSet<int> placed;
    for (const Row& r : rows) {
        const bool first = !placed.contains(r.serial);
        placed.insert(r.serial);
        const int value = first ? drawn[j++] : 0;
        values << value << r.rowid;
    }
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                               .arg(QLatin1String(c.table), QLatin1String(c.order));
    db::Transaction tx(gconDb());
    for (int i = 0; i + 1 < values.size(); i += 2) gconDb().Execute(update, {values[i], values[i + 1]});
    tx.commit();

    for (int serial : drawn) out.append({serial, bySerial.value(serial)->text});
    return out;
}

QVector<int> stored(const QString& table, int qid) {
    QVector<int> out;
    for (const Row& r : readRows(columnsOf(table), qid)) out.append(r.order);
    return out;
}

void clearAll(const QString& table) {
    const Columns& c = columnsOf(table);
    gconDb().Execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 <> 0").arg(QLatin1String(c.table),
                                                                           QLatin1String(c.order)));
}

QVector<Option> distinctTexts(const QVector<Option>& options) {
    QVector<Option> out;
    QSet<QString> seen;
    for (const Option& o : options) {
        const QString key = o.text.trimmed();
        if (seen.contains(key)) continue;
        seen.insert(key);
        out.append(o);
    }
    return out;
}

}  // namespace optionorder
