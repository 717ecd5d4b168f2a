#include "grading/SavedAnswerKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "grading/TypeRules.h"
#include "platform/Cp1252.h"
#include "platform/Db.h"

using namespace savedlabels;

namespace {

const LabelInfo& infoOf(Label label) {
    return *std::find_if(std::begin(kLabels), std::end(kLabels), [&](const LabelInfo& l) { return l.label == label; });
}

bool hasTypedCommands(const TypeRules& rules) {
    return std::any_of(rules.savedRows.begin(), rules.savedRows.end(),
                       [](const auto& row) { return row.second == SavedRow::TypedCommand; });
}

bool typedCommandLine(const TypeRules& rules, Label label) {
    return std::any_of(rules.savedRows.begin(), rules.savedRows.end(),
                       [&](const auto& row) { return row.first == label && row.second == SavedRow::TypedCommand; });
}

// A key column's value the engine finds by a number: a whole number.
bool isWhole(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return !v.isNull();
    default:
        return false;
    }
}

// Whether what a row holds is what the replay leaves in it. Typed text
// comes back as the file's code page reads it back, letter for letter (a
// letter the code page lacks comes back as "?", which is not alike), Null
// as empty text; a number
// only as the same number (Null is no number: it comes back as 0).
bool alike(const QVariant& stored, const QVariant& back, bool text) {
    if (text) {
        const QString a = plainText(stored), b = back.toString();
        return a == cp1252::decode(cp1252::encode(b));
    }
    if (stored.isNull()) return back.isNull();
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return !back.isNull() && stored.toLongLong() == back.toLongLong();
    case QMetaType::Double:
        return !back.isNull() && stored.toDouble() == double(back.toLongLong());
    default:
        return false;
    }
}

QString shown(const QString& text) { return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text; }

}  // namespace

namespace savedanswers {

QString rowsFoundBy(const SavedColumn& c) {
    QString sql;
    for (int k = 0; k < c.keys.size(); ++k) {
        if (k > 0) sql += QStringLiteral(" AND ");
        sql += QStringLiteral("%1.%2 = v.column%3").arg(c.table, c.keys[k]).arg(k + 2);
    }
    if (!c.shownOnly.isEmpty()) sql += QStringLiteral(" AND %1.%2 = 1").arg(c.table, c.shownOnly);
    return sql;
}

const SavedColumn& typedCommands() {
    static const SavedColumn c{Label::AnsId,
                               QStringLiteral("Simulator_commands"),
                               QStringLiteral("CmdTyped"),
                               {QStringLiteral("QId"), QStringLiteral("[Index]")},
                               {}};
    return c;
}

qint64 keyOf(double number) {
    // Integers were range-checked when read; a real number out of range is never taken as one.
    return std::fabs(number) <= double(std::numeric_limits<qint32>::max()) ? qint64(number) : 0;
}

qsizetype PlacedValues::put(const Place& place, const QVariant& value, bool bySub) {
    const auto found = at.constFind(place);
    if (found != at.cend()) {
        values[*found * (bySub ? 4 : 3)] = value;
        return *found;
    }
    const qsizetype n = at.size();
    at.insert(place, n);
    values << value << place.qid;
    if (bySub) values << place.sub;
    values << place.answer;
    return n;
}

QVector<SavedLine> savedLines(const SavedQuery& query, const TypeRules& rules) {
    QVector<SavedLine> lines;
    for (const QString& label : query.labels) {
        const LabelInfo* info = labelOfLine(label);
        lines.append({label, info, info ? kindOf(*info, rules.typedSelections) : Kind::Text,
                      info && KeyedLines::isKey(rules, info->label)});
    }
    return lines;
}

bool KeyedLines::needed(const TypeRules& rules) {
    return !rules.savedColumns.isEmpty() || hasTypedCommands(rules);
}

bool KeyedLines::isKey(const TypeRules& rules, Label label) {
    if (rules.subQuestionLabel && *rules.subQuestionLabel == label) return true;
    if (label != Label::AnsId && label != Label::SelAnsId) return false;
    return !rules.savedColumns.isEmpty() || typedCommandLine(rules, label);
}

KeyedLines::Target& KeyedLines::target(const SavedColumn& column, bool text) {
    for (Target& t : m_targets)
        if (t.rules == m_rules && t.column == &column) return t;
    m_targets.append(Target{m_rules, &column, text, {}, {}, {}, {}});
    return m_targets.last();
}

void KeyedLines::compare(int qid, const TypeRules& rules) {
    m_rules = &rules;
    for (const SavedColumn& c : rules.savedColumns)
        target(c, kindOf(infoOf(c.label), rules.typedSelections) == Kind::Text).qids.append(qid);
    for (const auto& [label, row] : rules.savedRows)
        if (row == SavedRow::TypedCommand) target(typedCommands(), false).qids.append(qid);
    m_rules = nullptr;
}

void KeyedLines::question(int qid, const TypeRules& rules) {
    m_qid = qid;
    m_rules = needed(rules) ? &rules : nullptr;
    m_rowKnown = false;
    m_answer = m_sub = Key{};
}

void KeyedLines::row(const QVariant& rowid) {
    m_rowKnown = !rowid.isNull();
    m_rowid = rowid.toLongLong();
}

void KeyedLines::place(Target& t, const QVariant& value, qsizetype line) {
    const bool bySub = t.column->keys.size() == 3;
    const Place at{m_qid, bySub ? m_sub.value : 0, m_answer.value};
    const qsizetype n = t.placed.put(at, value, bySub);
    if (n == t.lastLine.size()) t.lastLine.append(line);
    else t.lastLine[n] = line;
    // The key to blame for a row not found: the first that is no whole number, else the answer id.
    const Key& blame = !m_answer.whole || !bySub || m_sub.whole ? m_answer : m_sub;
    if (m_rowKnown) t.written.append(Written{m_rowid, line, n, blame.line});
}

void KeyedLines::line(const LabelInfo& info, const QString& label, Kind kind, const QVariant& value,
                      const QString& written) {
    if (!m_rules) return;
    const qsizetype at = m_lines.size();
    m_lines.append(Line{label, written});
    // As the replay reads the value; one it cannot read is refused by the writer anyway.
    double number = 0;
    const bool isNumber = kind != Kind::Text && readNumber(written, kind == Kind::Integer, &number);
    if (isKey(*m_rules, info.label)) {
        const Key key{isNumber ? keyOf(number) : 0, at, isWhole(value)};
        if (m_rules->subQuestionLabel && *m_rules->subQuestionLabel == info.label) {
            m_sub = key;
            return;
        }
        m_answer = key;
        if (typedCommandLine(*m_rules, info.label)) place(target(typedCommands(), false), qint64(1), at);
        return;
    }
    for (const SavedColumn& c : m_rules->savedColumns) {
        if (c.label != info.label) continue;
        // Text as written: it is compared as the file's code page holds it.
        const QVariant back = kind == Kind::Text ? QVariant(written) : QVariant(qint64(isNumber ? number : 0));
        place(target(c, kind == Kind::Text), back, at);
        return;
    }
}

QVector<QPair<qint64, qsizetype>> KeyedLines::reached(db::Connection& con, const Target& t) {
    const SavedColumn& c = *t.column;
    const bool bySub = c.keys.size() == 3;
    // The places as a list of values v, each its keys in column2 on, as the
    // replay's update has them (column1 the place's number), in blocks of
    // one statement each; the last block is filled up with Null keys, which
    // find no row.
    QVector<QPair<qint64, qsizetype>> reached;
    const qsizetype places = t.placed.at.size();
    if (places > 0) {
        constexpr int kBlock = 128;
        const int width = int(c.keys.size()) + 1;
        QString row = QStringLiteral("(?");
        for (int k = 1; k < width; ++k) row += QStringLiteral(", ?");
        row += QLatin1Char(')');
        const QString sql = QStringLiteral("SELECT %1.rowid, v.column1 FROM (VALUES %2) AS v JOIN %1 ON %3")
                                .arg(c.table, QStringList(kBlock, row).join(QStringLiteral(", ")), rowsFoundBy(c));
        const int stored = bySub ? 4 : 3;  // a place's values in `placed`: its value first
        db::Params params;
        params.reserve(kBlock * width);
        for (qsizetype first = 0; first < places; first += kBlock) {
            params.clear();
            for (qsizetype p = first; p < first + kBlock; ++p) {
                params << (p < places ? QVariant(p) : QVariant());
                for (int k = 1; k < stored; ++k)
                    params << (p < places ? t.placed.values[p * stored + k] : QVariant());
            }
            con.ForEachRow(sql, params,
                           [&](const db::Row& r) { reached.append({r.Fields(0).toLongLong(), r.Fields(1).toLongLong()}); });
        }
        std::sort(reached.begin(), reached.end());
    }
    return reached;
}

void KeyedLines::faultsOf(db::Connection& con, const Target& t, const QVector<QPair<qint64, qsizetype>>& reached,
                          qsizetype order, QHash<int, QPair<qint64, QString>>& out) const {
    const SavedColumn& c = *t.column;
    const bool bySub = c.keys.size() == 3;
    const bool typed = &c == &typedCommands();
    QVector<Written> written = t.written;
    std::stable_sort(written.begin(), written.end(),
                     [](const Written& a, const Written& b) { return a.rowid < b.rowid; });

    // Every row of the questions, in rowid order: what it holds against what
    // the replay leaves in it.
    const QVariant start = t.text ? QVariant() : QVariant(qint64(0));
    const auto fault = [&](int qid, qint64 at, const QString& why) {
        const auto found = out.constFind(qid);
        if (found == out.cend() || at < found->first) out.insert(qid, {at, why});
    };
    const qint64 notWritten = std::numeric_limits<qint64>::max() / 2 + order;  // after every line, by column
    auto hit = reached.cbegin();
    auto w = written.cbegin();
    con.ForEachRow(
        QStringLiteral("SELECT rowid, %1, %2 FROM %3 WHERE %1 IN (SELECT value FROM json_each(?)) ORDER BY rowid")
            .arg(c.keys.first(), c.column, c.table),
        {db::idList(t.qids)}, [&](const db::Row& r) {
            const qint64 rowid = r.Fields(0).toLongLong();
            const int qid = r.Fields(1).toInt();
            const QVariant stored = r.Fields(2);
            while (hit != reached.cend() && hit->first < rowid) ++hit;
            while (w != written.cend() && w->rowid < rowid) ++w;
            const Written* own = w != written.cend() && w->rowid == rowid ? &*w : nullptr;
            if (hit == reached.cend() || hit->first != rowid) {
                if (alike(stored, start, t.text)) return;
                if (!own)
                    fault(qid, notWritten,
                          QStringLiteral("the %1 \"%2\" of a row of %3 that the file does not hold cannot be kept")
                              .arg(c.column, shown(plainText(stored)), c.table));
                else if (typed)
                    fault(qid, own->line,
                          QStringLiteral("the typed command \"%1\" cannot be kept: the replay finds no row by it")
                              .arg(m_lines[own->line].text()));
                else
                    fault(qid, own->line,
                          QStringLiteral("\"%1\" cannot be kept: the replay finds no row by \"%2\"")
                              .arg(m_lines[own->line].text(), m_lines[own->key].text()));
                return;
            }
            for (auto h = hit; h != reached.cend() && h->first == rowid; ++h) {
                const qsizetype place = h->second;
                if (alike(stored, t.placed.valueOf(place, bySub), t.text)) continue;
                const qsizetype by = t.lastLine[place];
                if (!own && typed)
                    fault(qid, by,
                          QStringLiteral("the typed command \"%1\" cannot be kept: the replay marks a command that"
                                         " was not typed by it too")
                              .arg(m_lines[by].text()));
                else if (!own)
                    fault(qid, by,
                          QStringLiteral("\"%1\" cannot be kept: the replay puts it into a row of %2 that the file"
                                         " does not hold too")
                              .arg(m_lines[by].text(), c.table));
                else if (by == own->line)
                    fault(qid, own->line, QStringLiteral("\"%1\" cannot be kept").arg(m_lines[own->line].text()));
                else if (place == own->place)
                    fault(qid, own->line,
                          QStringLiteral("\"%1\" cannot be kept: the later \"%2\" goes to the same row")
                              .arg(m_lines[own->line].text(), m_lines[by].text()));
                else
                    fault(qid, own->line,
                          QStringLiteral("\"%1\" cannot be kept: the replay puts \"%2\" into its row")
                              .arg(m_lines[own->line].text(), m_lines[by].text()));
                return;
            }
        });
}

bool KeyedLines::samePlaces(const Target& a, const Target& b) {
    if (a.rules != b.rules || a.column->table != b.column->table || rowsFoundBy(*a.column) != rowsFoundBy(*b.column) ||
        a.placed.values.size() != b.placed.values.size())
        return false;
    // The keys of every place, the values aside.
    const int width = a.column->keys.size() == 3 ? 4 : 3;
    for (qsizetype i = 0; i < a.placed.values.size(); ++i)
        if (i % width != 0 && a.placed.values[i] != b.placed.values[i]) return false;
    return true;
}

QHash<int, QString> KeyedLines::faults(db::Connection& con) const {
    QHash<int, QPair<qint64, QString>> first;
    // Columns of one table that the lines of a type find alike (a slot's
    // order and choice) reach the same rows: they are found once.
    QVector<QVector<QPair<qint64, qsizetype>>> reachedBy(m_targets.size());
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        const Target& t = m_targets[i];
        qsizetype same = 0;
        while (same < i && !samePlaces(m_targets[same], t)) ++same;
        if (same == i) reachedBy[i] = reached(con, t);
        faultsOf(con, t, reachedBy[same], i, first);
    }
    QHash<int, QString> out;
    for (auto it = first.cbegin(); it != first.cend(); ++it) out.insert(it.key(), it->second);
    return out;
}

namespace {

// The columns of a type whose lines go back to one table by the same keys.
using TableLines = QVector<const SavedColumn*>;

QVector<TableLines> tablesOf(const TypeRules& rules) {
    QVector<TableLines> out;
    const auto add = [&](const SavedColumn& c) {
        for (TableLines& t : out)
            if (t.first()->table == c.table && rowsFoundBy(*t.first()) == rowsFoundBy(c)) return t.append(&c);
        out.append({&c});
    };
    for (const SavedColumn& c : rules.savedColumns) add(c);
    if (hasTypedCommands(rules)) add(typedCommands());
    return out;
}

QString allOf(const QStringList& conditions) {
    return conditions.isEmpty() ? QStringLiteral("1")
                                : QStringLiteral("(%1)").arg(conditions.join(QStringLiteral(") AND (")));
}

// The questions of a list (one bound value) whose rows of the table do not
// plainly come back. The lines are written of the rows the replay's update
// takes (those marked shown, or all), and they come back into their own row
// alone where each such row holds whole-number keys that no other such row of
// the question holds, and a whole number where it holds a number (a typed
// text comes back as it is written). Every other row is to hold what the
// answers start with: 0, or no text. Typed commands are written of the rows
// that hold 1 and find a row by their keys among all: each row holds 1 or 0.
// (A value the writer refuses itself, a number beyond 32 bits or a letter the
// file's code page lacks, is not looked for here.) No condition is ever Null,
// which min() would pass over.
QString toFollowSql(const TableLines& t, bool typedSelections) {
    const SavedColumn& first = *t.first();
    const QString written =
        first.shownOnly.isEmpty() ? QStringLiteral("1") : QStringLiteral("%1 = 1").arg(first.shownOnly);
    const auto whole = [](const QString& column) { return QStringLiteral("typeof(%1) = 'integer'").arg(column); };
    QStringList held, start;
    for (const QString& key : first.keys.mid(1)) held << whole(key);
    for (const SavedColumn* c : t) {
        if (c == &typedCommands()) {
            held << QStringLiteral("%1 IS 0 OR %1 IS 1").arg(c->column);
        } else if (kindOf(infoOf(c->label), typedSelections) == Kind::Text) {
            start << QStringLiteral("coalesce(%1, '') = ''").arg(c->column);
        } else {
            held << whole(c->column);
            start << QStringLiteral("%1 IS 0").arg(c->column);
        }
    }
    // The rows of a question under the same keys come together.
    return QStringLiteral(
               "SELECT DISTINCT %1 FROM %2 WHERE %1 IN (SELECT value FROM json_each(?)) GROUP BY %3"
               " HAVING min(CASE WHEN %4 THEN %5 ELSE %6 END) = 0"
               " OR sum(CASE WHEN %4 THEN 1 ELSE 0 END) > 1")
        .arg(first.keys.first(), first.table, first.keys.join(QStringLiteral(", ")), written, allOf(held),
             allOf(start));
}

}  // namespace

QHash<int, QString> rowFaults(db::Connection& con, const QVector<QPair<int, QString>>& exam) {
    QHash<const TypeRules*, QVector<int>> byType;
    for (const auto& [qid, type] : exam)
        if (const TypeRules* rules = typerules::find(type); rules && KeyedLines::needed(*rules))
            byType[rules].append(qid);
    QSet<int> toFollow;
    for (auto it = byType.cbegin(); it != byType.cend(); ++it) toFollow += rowsToFollow(con, *it.key(), *it);
    QVector<QPair<int, const TypeRules*>> followed;
    for (const auto& [qid, type] : exam)
        if (toFollow.contains(qid)) followed.append({qid, typerules::find(type)});
    return followedRows(con, followed);
}

QSet<int> rowsToFollow(db::Connection& con, const TypeRules& rules, const QVector<int>& qids) {
    QSet<int> out;
    const QVariant list = db::idList(qids);
    for (const TableLines& t : tablesOf(rules))
        con.ForEachRow(toFollowSql(t, rules.typedSelections), {list},
                       [&](const db::Row& row) { out.insert(row.Fields(0).toInt()); });
    return out;
}

QHash<int, QString> followedRows(db::Connection& con, const QVector<QPair<int, const TypeRules*>>& questions) {
    KeyedLines keyed;
    QVector<const TypeRules*> types;  // in the order they first come
    QHash<const TypeRules*, QVector<int>> idsOf;
    for (const auto& [qid, rules] : questions) {
        keyed.compare(qid, *rules);
        if (!idsOf.contains(rules)) types.append(rules);
        idsOf[rules].append(qid);
    }
    for (const TypeRules* rules : types) {
        for (const SavedQuery& query : rules->savedQueries) {
            const QVector<SavedLine> lines = savedLines(query, *rules);
            bool first = true;
            int current = 0;
            con.ForEachRow(query.sql.arg(QStringLiteral("(SELECT value FROM json_each(?))")),
                           {db::idList(idsOf.value(rules))}, [&](const db::Row& row) {
                               const int qid = row.Fields(0).toInt();
                               if (first || qid != current) keyed.question(qid, *rules);
                               first = false;
                               current = qid;
                               if (query.rowIdLast) keyed.row(row.Fields(int(lines.size()) + 1));
                               for (qsizetype c = 0; c < lines.size(); ++c) {
                                   const SavedLine& line = lines[c];
                                   if (!line.info) continue;
                                   const QVariant value = row.Fields(int(c) + 1);
                                   keyed.line(*line.info, line.label, line.kind, value, line.valueOf(value).text);
                               }
                           });
        }
    }
    return keyed.faults(con);
}

}  // namespace savedanswers
