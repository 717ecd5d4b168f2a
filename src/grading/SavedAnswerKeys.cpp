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
// comes back as the file's code page has it, Null as empty text; a number
// only as the same number (Null is no number: it comes back as 0).
bool alike(const QVariant& stored, const QVariant& back, bool text) {
    if (text) {
        const QString a = plainText(stored), b = back.toString();
        return a == b || cp1252::encode(a) == cp1252::encode(b);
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

bool KeyedLines::needed(const TypeRules& rules) {
    return !rules.savedColumns.isEmpty() ||
        std::any_of(rules.savedRows.begin(), rules.savedRows.end(),
                    [](const auto& row) { return row.second == SavedRow::TypedCommand; });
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
    if (m_rowKnown) t.written.insert(m_rowid, Written{line, n, m_answer, bySub ? m_sub : Key{}});
}

void KeyedLines::line(const LabelInfo& info, const QString& label, Kind kind, const QVariant& value,
                      const QString& written) {
    if (!m_rules) return;
    const qsizetype at = m_lines.size();
    m_lines.append(label + written);
    // As the replay reads the value; one it cannot read is refused by the writer anyway.
    double number = 0;
    const bool isNumber = kind != Kind::Text && readNumber(written, kind == Kind::Integer, &number);
    if (isKey(*m_rules, info.label)) {
        const Key key{isNumber ? keyOf(number) : 0, at, value};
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
        const QVariant back = kind == Kind::Text ? QVariant(cp1252::decode(cp1252::encode(written)))
                                                 : QVariant(qint64(isNumber ? number : 0));
        place(target(c, kind == Kind::Text), back, at);
        return;
    }
}

void KeyedLines::faultsOf(db::Connection& con, const Target& t, qsizetype order,
                          QHash<int, QPair<qint64, QString>>& out) const {
    const SavedColumn& c = *t.column;
    const bool bySub = c.keys.size() == 3;
    const bool typed = &c == &typedCommands();
    // The rows each place's line reaches, found as the replay's update finds
    // them: the places as a list of values v, each its keys in column2 on.
    QHash<qint64, QVector<qsizetype>> reached;  // rowid -> places
    if (!t.placed.at.isEmpty()) {
        QString places = QStringLiteral("[");
        const int width = bySub ? 4 : 3;
        for (qsizetype i = 0; i < t.placed.values.size(); i += width) {
            if (i > 0) places += QLatin1Char(',');
            places += QLatin1Char('[');
            for (int k = 1; k < width; ++k) {
                if (k > 1) places += QLatin1Char(',');
                places += QString::number(t.placed.values[i + k].toLongLong());
            }
            places += QLatin1Char(']');
        }
        places += QLatin1Char(']');
        QString columns;
        for (int k = 0; k < c.keys.size(); ++k)
            columns += QStringLiteral(", json_extract(value, '$[%1]') AS column%2").arg(k).arg(k + 2);
        con.ForEachRow(QStringLiteral("SELECT %1.rowid, v.place FROM (SELECT key AS place%2 FROM json_each(?)) AS v"
                                      " JOIN %1 ON %3")
                           .arg(c.table, columns, rowsFoundBy(c)),
                       {places}, [&](const db::Row& r) { reached[r.Fields(0).toLongLong()] << r.Fields(1).toLongLong(); });
    }

    // Every row of the questions: what it holds against what the replay leaves in it.
    const QVariant start = t.text ? QVariant() : QVariant(qint64(0));
    const auto fault = [&](int qid, qint64 at, const QString& why) {
        const auto found = out.constFind(qid);
        if (found == out.cend() || at < found->first) out.insert(qid, {at, why});
    };
    const qint64 notWritten = std::numeric_limits<qint64>::max() / 2 + order;  // after every line, by column
    con.ForEachRow(
        QStringLiteral("SELECT rowid, %1, %2 FROM %3 WHERE %1 IN (SELECT value FROM json_each(?)) ORDER BY rowid")
            .arg(c.keys.first(), c.column, c.table),
        {db::idList(t.qids)}, [&](const db::Row& r) {
            const qint64 rowid = r.Fields(0).toLongLong();
            const int qid = r.Fields(1).toInt();
            const QVariant stored = r.Fields(2);
            const auto w = t.written.constFind(rowid);
            const QVector<qsizetype> places = reached.value(rowid);
            if (places.isEmpty()) {
                if (alike(stored, start, t.text)) return;
                if (w == t.written.cend()) {
                    fault(qid, notWritten,
                          QStringLiteral("the %1 \"%2\" of a row of %3 that the file does not hold cannot be kept")
                              .arg(c.column, shown(plainText(stored)), c.table));
                    return;
                }
                // The key to blame: the first that is no whole number, else the answer id.
                const Key& key = !isWhole(w->answer.stored) || !bySub || isWhole(w->sub.stored) ? w->answer : w->sub;
                if (typed)
                    fault(qid, w->line,
                          QStringLiteral("the typed command \"%1\" cannot be kept: the replay finds no row by it")
                              .arg(m_lines[w->line]));
                else
                    fault(qid, w->line,
                          QStringLiteral("\"%1\" cannot be kept: the replay finds no row by \"%2\"")
                              .arg(m_lines[w->line], m_lines[key.line]));
                return;
            }
            for (qsizetype place : places) {
                if (alike(stored, t.placed.valueOf(place, bySub), t.text)) continue;
                const QString& by = m_lines[t.lastLine[place]];
                if (w == t.written.cend()) {
                    if (typed)
                        fault(qid, t.lastLine[place],
                              QStringLiteral("the typed command \"%1\" cannot be kept: the replay marks a command that"
                                             " was not typed by it too")
                                  .arg(by));
                    else
                        fault(qid, t.lastLine[place],
                              QStringLiteral("\"%1\" cannot be kept: the replay puts it into a row of %2 that the file"
                                             " does not hold too")
                                  .arg(by, c.table));
                } else if (t.lastLine[place] == w->line) {
                    fault(qid, w->line, QStringLiteral("\"%1\" cannot be kept").arg(m_lines[w->line]));
                } else if (place == w->place) {
                    fault(qid, w->line,
                          QStringLiteral("\"%1\" cannot be kept: the later \"%2\" goes to the same row")
                              .arg(m_lines[w->line], by));
                } else {
                    fault(qid, w->line,
                          QStringLiteral("\"%1\" cannot be kept: the replay puts \"%2\" into its row")
                              .arg(m_lines[w->line], by));
                }
                return;
            }
        });
}

QHash<int, QString> KeyedLines::faults(db::Connection& con) const {
    QHash<int, QPair<qint64, QString>> first;
    for (qsizetype i = 0; i < m_targets.size(); ++i) faultsOf(con, m_targets[i], i, first);
    QHash<int, QString> out;
    for (auto it = first.cbegin(); it != first.cend(); ++it) out.insert(it.key(), it->second);
    return out;
}

}  // namespace savedanswers
