/*
 * Builds random saved-answer states for grading tests from a copy of the question bank and the
 * type rules. Bank reads the bank's schema once: it keeps tables with a QId column, their column
 * kinds and held texts, each type's model questions, and each type's tables, found by name in its
 * SQL. It then snapshots every row as model rows. makeQuestion writes rows for a new question id,
 * either a model changed or rows made from nothing. answerLines classifies each saved query's
 * labels into roles, picks rows and a value plan per line, and writes one line per label per row.
 * savedFile joins blocks into CRLF text encoded in cp1252.
 */
#include "VerdictStates.h"

#include <QRegularExpression>
#include <QSet>

#include <optional>

#include "GradingFixture.h"
#include "grading/SavedAnswerLabels.h"
#include "grading/TypeRules.h"
#include "platform/Cp1252.h"
#include "platform/Db.h"

using savedlabels::Label;

namespace verdictstates {

namespace {

// Texts beside the bank's own, beside every type code and "NA".
const QStringList& words() {
    // Holds network terms, letters with and without accents in both cases, a colon-bearing name
    // and the empty string; Random::text draws from this pool together with every type code.
    static const QStringList pool{"Router",
                                  "OSPF",
                                  "10.0.0.1",
                                  "show ip route",
                                  "ip route 0.0.0.0 0.0.0.0 S0",
                                  "Straße",
                                  "STRASSE",
                                  "Ärger",
                                  "ärger",
                                  "Øresund",
                                  "æble",
                                  "Æble",
                                  "Œuvre",
                                  "cœur",
                                  "Šibenik",
                                  "šalter",
                                  "Café",
                                  "naïve",
                                  "µs",
                                  "ÿ",
                                  "R1:Gi0/1",
                                  ""};
    return pool;
}

// Compares names with square brackets dropped and case ignored, so "[QId]" and "qid" are the same
// name.
bool sameName(const QString& a, const QString& b) {
    return QString(a).remove('[').remove(']').compare(QString(b).remove('[').remove(']'), Qt::CaseInsensitive) == 0;
}

// Joins every statement and saved-column table name of a type into one text; the Bank constructor
// searches it for each table's name as a whole word to find the type's tables.
QString sqlSaid(const TypeRules& rules) {
    QStringList said{rules.verdictSql, rules.verdictSecondSql};
    said += rules.resetStatements;
    for (const SavedQuery& q : rules.savedQueries) said << q.sql;
    for (const SavedColumn& c : rules.savedColumns) said << c.table;
    return said.join(' ');
}

// The keys the type's saved columns find rows of `table` by.
QStringList keysOf(const TypeRules& rules, const Table& table) {
    // Keys are gathered in saved-column order, so repeats are possible; madeRows treats the final
    // one differently from the rest.
    QStringList keys;
    for (const SavedColumn& c : rules.savedColumns)
        if (sameName(c.table, table.name)) keys += c.keys;
    return keys;
}

// True when any saved row of the type has the Marker kind, and only then does makeQuestion place a
// target for the question.
bool answeredByMarker(const TypeRules& rules) {
    return std::any_of(rules.savedRows.begin(), rules.savedRows.end(),
                       [](const auto& row) { return row.second == SavedRow::Marker; });
}

// A nullable column gets null 5% of the time; otherwise it gets one of the bank's own texts for
// the column half the time, when it has any, else Random::text.
QVariant textFor(Random& r, const Column& col) {
    if (!col.notNull && r.percent(5)) return {};
    return !col.texts.isEmpty() && r.percent(50) ? col.texts[r.below(int(col.texts.size()))] : r.text();
}

// Integers are null only for nullable columns, and then through Random::integer's 6%; reals are
// uniform in -10..5000 and never null.
QVariant anyValue(Random& r, const Column& col) {
    switch (col.kind) {
    case Column::Integer:
        return r.integer(!col.notNull);
    case Column::Real:
        return r.between(-10, 5000);
    case Column::Text:
        break;
    }
    return textFor(r, col);
}

// Rows made column by column.
Rows madeRows(Random& r, const Table& t, const QStringList& keys) {
    // Twelve equally likely entries give the row count: 0 with 1/12, 1 with 2/12, 2 and 3 with
    // 3/12 each, 4 with 2/12, 5 with 1/12.
    static const int counts[] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5};
    const int n = counts[r.below(int(std::size(counts)))];
    Rows rows(n, QVector<QVariant>(t.columns.size()));
    for (int c = 0; c < t.columns.size(); ++c) {
        const Column& col = t.columns[c];
        // The last key names a row among those of its group (an option of a
        // sub-question), the keys between the question and it name groups.
        const auto at = std::find_if(keys.begin(), keys.end(), [&](const QString& k) { return sameName(k, col.name); });
        // `last` holds only for the final key of the list; `key` holds for any column named among
        // the keys.
        const bool key = at != keys.end(), last = key && at + 1 == keys.end();
        const int mode = r.below(100);
        QVector<QVariant> v;
        // The final integer key is numbered 1..n in 85% of cases, which keeps its values apart
        // within the question; a non-key integer column is numbered in 40% of cases.
        if (col.kind == Column::Integer && (last ? mode < 85 : !key && mode < 40)) {
            for (int i = 1; i <= n; ++i) v << i;  // numbered, in any order
            r.shuffle(v);
        } else if (col.kind == Column::Integer && key && !last && mode < 85) {
            for (int i = 0; i < n; ++i) v << 1 + r.below(3);
        } else if (!key && col.kind != Column::Real && mode < 70) {  // one value for every row
            v.fill(anyValue(r, col), n);
        } else {
            for (int i = 0; i < n; ++i) v << anyValue(r, col);
        }
        for (int i = 0; i < n; ++i) rows[i][c] = v[i];
    }
    return rows;
}

QVector<QVariant> madeUpRow(Random& r, const Table* t) {
    QVector<QVariant> row;
    if (t)
        for (const Column& c : t->columns) row << anyValue(r, c);
    return row;
}

// The rows of a question of the bank, changed: rows left out, doubled or
// made up, values put in others' places.
Rows changedRows(Random& r, const Table& t, const Rows& model) {
    Rows rows;
    // The row is taken by value, so changing it leaves the model rows untouched.
    for (QVector<QVariant> row : model) {
        if (r.percent(8)) continue;
        for (int c = 0; c < row.size(); ++c)
            if (r.percent(t.columns[c].kind == Column::Text ? 20 : 8)) row[c] = anyValue(r, t.columns[c]);
        rows << row;
        if (r.percent(5)) rows << row;
    }
    // The made-up row can land at any position, the end included, because below gets size + 1.
    if (r.percent(10)) rows.insert(r.below(int(rows.size()) + 1), madeUpRow(r, &t));
    return rows;
}

// A row the table's own rules refuse (keys it holds once, say) is no state
// of the bank, and is left out.
void insertRows(const Table& t, int qid, Rows rows) {
    QStringList names, marks;
    for (const Column& col : t.columns) {
        names << QStringLiteral("[%1]").arg(col.name);
        marks << QStringLiteral("?");
    }
    // OR IGNORE drops a row that breaks a constraint of the table and does not end the loop.
    const QString sql =
        QStringLiteral("INSERT OR IGNORE INTO [%1] (%2) VALUES (%3)").arg(t.name, names.join(", "), marks.join(", "));
    for (QVector<QVariant>& row : rows) {
        // The question column is overwritten, so rows taken from a model question become the new
        // question's.
        row[t.question] = qid;
        gconDb().Execute(sql, row);
    }
}

// A null gives an empty string; other values go through toLongLong.
QString number(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

bool encodable(const QString& s) {
    // A value must keep to one line and come back unchanged from a cp1252 round trip, since
    // savedFile writes each value on its own CRLF line in that encoding.
    return !s.contains('\r') && !s.contains('\n') && cp1252::decode(cp1252::encode(s)) == s;
}

// How typed text differs from the bank's answer.
enum class Typing { Exact, Case, Spaces, Accents, Mixed, Empty, Other, Count };

// The first pass strips every listed accent. If that changed the text, the stripped form is used
// 70% of the time. Otherwise, starting at a random pair, the first plain form found is replaced
// with its accented letter. For example, "Router" with a start at ("ø", "o") gives "Røuter". When
// no plain form occurs, the accented letter of the starting pair is appended.
QString accented(Random& r, const QString& s) {
    static const QVector<QPair<QString, QString>> letters{
        {"é", "e"},  {"É", "E"},  {"ß", "ss"}, {"ä", "a"}, {"Ä", "A"}, {"ø", "o"}, {"Ø", "O"}, {"æ", "ae"},
        {"Æ", "AE"}, {"œ", "oe"}, {"Œ", "OE"}, {"š", "s"}, {"Š", "S"}, {"ï", "i"}, {"ÿ", "y"}, {"µ", "u"}};
    QString out = s;
    // Accents taken off where there are any, else put on.
    for (const auto& [with, without] : letters) out.replace(with, without);
    if (out != s && r.percent(70)) return out;
    out = s;
    const int start = r.below(int(letters.size()));
    for (int i = 0; i < letters.size(); ++i) {
        const auto& [with, without] = letters[(start + i) % letters.size()];
        const qsizetype at = out.indexOf(without);
        // The whole plain form is replaced, so "ss" becomes a single "ß".
        if (at >= 0) return out.replace(at, without.size(), with);
    }
    return out + letters[start].first;
}

QString typedFrom(Random& r, const QString& answer, Typing how) {
    switch (how) {
    case Typing::Case:
        switch (r.below(3)) {
        case 0:
            return answer.toUpper();
        case 1:
            return answer.toLower();
        default: {
            QString out;
            // Each letter's case is chosen on its own.
            for (const QChar c : answer) out += r.percent(50) ? c.toUpper() : c.toLower();
            return out;
        }
        }
    case Typing::Spaces: {
        QString out = answer;
        switch (r.below(5)) {
        case 0:
            return QStringLiteral(" ") + out;
        case 1:
            return out + QStringLiteral(" ");
        case 2:
            return QStringLiteral("  ") + out + QStringLiteral(" ");
        case 3:
            return out.insert(r.below(int(out.size()) + 1), ' ');
        default:
            // Drops the first blank when the text has one.
            return out.contains(' ') ? out.remove(out.indexOf(' '), 1) : out.replace(' ', QStringLiteral("  "));
        }
    }
    case Typing::Accents:
        return accented(r, answer);
    case Typing::Mixed:
        // Applies two changes drawn from Case, Spaces and Accents in turn; the same kind can be
        // drawn twice.
        return typedFrom(r, typedFrom(r, answer, Typing(1 + r.below(3))), Typing(1 + r.below(3)));
    case Typing::Empty:
        return {};
    case Typing::Other:
        return r.text();
    case Typing::Exact:
    case Typing::Count:
        break;
    }
    return answer;
}

// What a saved line of the type stands for.
enum class Role {
    Key,       // "ansid" naming the row of the saved columns
    SubKey,    // the label naming the sub-question
    Value,     // a saved column's value ("ansrand", "anssel")
    Id,        // a number the replay adds a row with (shown or chosen option, command, node)
    Expected,  // the bank's answer, written beside the typed one and read by no one
    Marker,    // a part of a marker
};

// A label of a saved query together with what slotsOf found for it; column is set only for the
// Value role.
struct Slot {
    QString label;  // as the type writes it, colon and blanks included
    const savedlabels::LabelInfo* info = nullptr;
    Role role = Role::Id;
    const SavedColumn* column = nullptr;
};

bool isMarkerPart(Label l) {
    return l == Label::Name || l == Label::Type || l == Label::Top || l == Label::Left || l == Label::Width ||
        l == Label::Height;
}

// The first saved row of the type with this label wins.
std::optional<SavedRow> savedRowOf(const TypeRules& rules, Label label) {
    for (const auto& [l, row] : rules.savedRows)
        if (l == label) return row;
    return std::nullopt;
}

// Classifies each label by the text before its first colon, trimmed. The checks run in a fixed
// order: a saved column first, then a saved row, the sub-question label, AnsId, Answer, and marker
// parts. The first match decides, so a label that is also a saved column's is always a Value. On
// an unknown label, or one with no rule, it sets *cannot and returns an empty list.
QVector<Slot> slotsOf(const TypeRules& rules, const SavedQuery& query, QString* cannot) {
    QVector<Slot> out;
    for (const QString& label : query.labels) {
        const qsizetype colon = label.indexOf(':');
        Slot s{label, colon < 0 ? nullptr : savedlabels::labelNamed(QStringView(label).left(colon).trimmed())};
        const auto column = std::find_if(rules.savedColumns.begin(), rules.savedColumns.end(),
                                         [&](const SavedColumn& c) { return s.info && c.label == s.info->label; });
        const std::optional<SavedRow> row = s.info ? savedRowOf(rules, s.info->label) : std::nullopt;
        if (!s.info) {
            *cannot = QStringLiteral("type %1: its line \"%2\" has no known label").arg(rules.code, label);
            return {};
        } else if (column != rules.savedColumns.end()) {
            s.role = Role::Value;
            s.column = &*column;
        } else if (row) {
            s.role = *row == SavedRow::Marker ? Role::Marker : Role::Id;
        } else if (rules.subQuestionLabel == s.info->label) {
            s.role = Role::SubKey;
        } else if (s.info->label == Label::AnsId) {
            // AnsId names a saved-column row only when the type has saved columns; otherwise it is
            // a plain id.
            s.role = rules.savedColumns.isEmpty() ? Role::Id : Role::Key;
        } else if (s.info->label == Label::Answer) {
            s.role = Role::Expected;
        } else if (isMarkerPart(s.info->label)) {
            s.role = Role::Marker;
        } else {
            *cannot = QStringLiteral("type %1: no states are made for its line \"%2\"").arg(rules.code, label);
            return {};
        }
        out << s;
    }
    return out;
}

// The table's columns of a kind that an answer may be copied from: neither
// the question column nor one the type's saved lines write.
QVector<int> columnsOf(const Table* t, Column::Kind kind, const TypeRules& rules) {
    QVector<int> out;
    if (!t) return out;
    for (int c = 0; c < t->columns.size(); ++c) {
        const bool written = std::any_of(
            rules.savedColumns.begin(), rules.savedColumns.end(),
            [&](const SavedColumn& s) { return sameName(s.table, t->name) && sameName(s.column, t->columns[c].name); });
        if (c != t->question && t->columns[c].kind == kind && !written) out << c;
    }
    return out;
}

// The rows a group of lines is written for: all, some, those flagged 1 in
// some column, those whose text in some column is not that of one of them
// (the rows a rule leaves out, as a command "NA"), or none; then one
// doubled, one left out, one made up.
Rows planned(Random& r, const Rows& rows, const Table* t, const TypeRules& rules) {
    Rows out;
    const int mode = r.below(100);
    const QVector<int> flags = columnsOf(t, Column::Integer, rules), words = columnsOf(t, Column::Text, rules);
    if (mode < 40) {
        out = rows;
        if (r.percent(50)) r.shuffle(out);
    } else if (mode < 60) {
        for (const auto& row : rows)
            if (r.percent(50)) out << row;
    } else if (mode < 75 && !flags.isEmpty()) {
        const int flag = flags[r.below(int(flags.size()))];
        for (const auto& row : rows)
            if (!row[flag].isNull() && row[flag].toLongLong() == 1) out << row;
    } else if (mode < 87 && !words.isEmpty() && !rows.isEmpty()) {
        const int word = words[r.below(int(words.size()))];
        const QVariant left = rows[r.below(int(rows.size()))][word];
        for (const auto& row : rows)
            if (row[word] != left) out << row;
    }
    // Picks the position first, then copies a random existing row into it.
    if (!out.isEmpty() && r.percent(15)) out.insert(r.below(int(out.size()) + 1), out[r.below(int(out.size()))]);
    if (!out.isEmpty() && r.percent(10)) out.removeAt(r.below(int(out.size())));
    if (r.percent(10)) out.insert(r.below(int(out.size()) + 1), madeUpRow(r, t));
    return out;
}

QVariant cell(const QVector<QVariant>& row, int column) {
    // Out-of-range and -1 indexes read as null; this covers made-up rows that are empty and plans
    // that copy no column.
    return column >= 0 && column < row.size() ? row[column] : QVariant();
}

// How the values of one line are made for a question: copied from a column
// of the row (for a saved column's value, only where a flag column holds 1
// when there is one, 0 elsewhere: a choice stored as the option's id), all
// 0, or any number; typed text from a text column, changed.
struct ValuePlan {
    // Column index to copy from, -1 for none.
    int copied = -1;
    // Column index whose value must be 1 for the copied value to be written, -1 for none.
    int flag = -1;
    bool zero = false;
    bool typed = false;
    Typing typing = Typing::Exact;
};

bool flagged(const QVector<QVariant>& row, int flag) {
    // Same rule as planned's flagged rows: only a non-null 1 counts.
    const QVariant v = cell(row, flag);
    return !v.isNull() && v.toLongLong() == 1;
}

// Typed text starts from the copied text, or random text when that is null, and is changed 75% of
// the time. A change that cp1252 cannot hold, or that breaks the line, falls back to the unchanged
// text. Numbers are random 10% of the time. Otherwise they are "0" when zero is set or the flag is
// not 1, else the copied number. For example, copied=2 and flag=3 over row {…, …, 7, 0} gives "0";
// with 1 in column 3 it gives "7".
QString valueOf(Random& r, const ValuePlan& plan, const QVector<QVariant>& row) {
    if (plan.typed) {
        const QVariant source = cell(row, plan.copied);
        const QString answer = source.isNull() ? r.text() : source.toString();
        const QString out = r.percent(75) ? typedFrom(r, answer, plan.typing) : answer;
        return encodable(out) ? out : answer;
    }
    if (r.percent(10)) return number(r.integer(false));
    if (plan.zero || (plan.flag >= 0 && !flagged(row, plan.flag))) return QStringLiteral("0");
    return number(plan.copied >= 0 ? cell(row, plan.copied) : r.integer(false));
}

// The plan of each line of a group over rows of `source`.
QVector<ValuePlan> plansOf(Random& r, const TypeRules& rules, const QVector<Slot>& parts, const Table* source) {
    const QVector<int> numbers = columnsOf(source, Column::Integer, rules);
    const QVector<int> words = columnsOf(source, Column::Text, rules);
    const auto any = [&](const QVector<int>& columns) {
        return columns.isEmpty() ? -1 : columns[r.below(int(columns.size()))];
    };
    // Ids take distinct integer columns while any remain, then repeat columns at random.
    QVector<int> free = numbers;  // the ids of a group come from different columns while there are some
    r.shuffle(free);
    // A single text column is picked per group, so every typed value and the expected answer of a
    // group copy the same column.
    const int expected = any(words);
    QVector<ValuePlan> plans(parts.size());
    for (int i = 0; i < parts.size(); ++i) {
        const Slot& s = parts[i];
        ValuePlan& p = plans[i];
        switch (s.role) {
        case Role::Key:
        case Role::SubKey: {
            // The key the line names: the last of the saved column's keys, or
            // the one between the question and it.
            const auto keyed = std::find_if(parts.begin(), parts.end(), [](const Slot& k) { return k.column; });
            const QStringList& keys = keyed != parts.end() ? keyed->column->keys : QStringList();
            const qsizetype key = s.role == Role::Key ? keys.size() - 1 : keys.size() == 3 ? 1 : -1;
            p.copied = source && key > 0 ? source->indexOf(keys[key]) : -1;
            break;
        }
        case Role::Id:
            p.copied = free.isEmpty() ? any(numbers) : free.takeFirst();
            break;
        case Role::Value: {
            // Whether a saved value is typed text depends on its label's kind under the type's
            // typedSelections setting.
            p.typed = savedlabels::kindOf(*s.info, rules.typedSelections) == savedlabels::Kind::Text;
            const int mode = r.below(100);
            if (p.typed) {
                p.copied = expected;
                // Any of the seven kinds, Exact included, is equally likely.
                p.typing = Typing(r.below(int(Typing::Count)));
            } else {
                // mode < 35 copies a column; 35..59 copies one and also needs a flag, possibly the
                // same column; 60..71 writes zeros; 72..99 leaves copied at -1, so values are
                // random.
                if (mode < 60) p.copied = any(numbers);
                if (mode >= 35 && mode < 60) p.flag = any(numbers);
                p.zero = mode >= 60 && mode < 72;
            }
            break;
        }
        case Role::Expected:  // the answer as the bank holds it
            p.typed = true;
            p.copied = expected;
            break;
        case Role::Marker:
            // Marker groups never reach plansOf, because answerLines sends them to markerLines.
            break;
        }
    }
    return plans;
}

// Lines of markers: none, one or more (the first counts), on the question's
// target, on its edges, just beside them or anywhere.
QStringList markerLines(Random& r, const QVector<Slot>& parts, int qid) {
    const auto target = gconDb().OpenRecordset(
        QStringLiteral("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight FROM ImgCoord WHERE Qid = ? AND CtlType = ?"
                       " ORDER BY rowid LIMIT 1"),
        {qid, QStringLiteral("Image")});
    const bool hasTarget = !target.Eof();
    const auto near = [&](int lo, int hi) -> double {
        if (!hasTarget) return r.between(0, 6000);
        switch (r.below(9)) {
        case 0:
            return lo;
        case 1:
            return hi;
        case 2:
            return (lo + hi) / 2.0;
        case 3:
            return lo - 0.5;
        case 4:
            return hi + 0.5;
        case 5:
            return lo - 1;
        case 6:
            return hi + 1;
        case 7:
            return r.between(lo, hi);
        default:
            return r.between(lo - 400, hi + 400);
        }
    };
    // Marker counts: 0 with 2/10, 1 with 5/10, 2 with 2/10, 3 with 1/10.
    static const int counts[] = {0, 0, 1, 1, 1, 1, 1, 2, 2, 3};
    QStringList lines;
    for (int m = counts[r.below(int(std::size(counts)))]; m > 0; --m) {
        const double left = near(hasTarget ? target.Fields(0).toInt() : 0, hasTarget ? target.Fields(2).toInt() : 0);
        const double top = near(hasTarget ? target.Fields(1).toInt() : 0, hasTarget ? target.Fields(3).toInt() : 0);
        for (const Slot& s : parts) {
            QString value;
            switch (savedlabels::kindOf(*s.info, false)) {
            case savedlabels::Kind::Text:
                value = r.percent(80) ? QStringLiteral("Pichsicon") : r.text();
                break;
            case savedlabels::Kind::Real:
                // Only Top and Left take the computed spots; every other real label gets 360.
                // Format 'g' with 12 digits writes 12.5 as "12.5".
                value = QString::number(s.info->label == Label::Top        ? top
                                            : s.info->label == Label::Left ? left
                                                                           : 360.0,
                                        'g', 12);
                break;
            default:
                value = number(r.integer(false));
                break;
            }
            lines << s.label + value;
        }
    }
    return lines;
}

}  // namespace

// n of 0 or 1 gives 0, so callers may pass an empty list's size.
int Random::below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

double Random::between(double lo, double hi) {
    // An empty or reversed range yields lo.
    return lo >= hi ? lo : std::uniform_real_distribution<double>(lo, hi)(m_rng);
}

QVariant Random::integer(bool nullable) {
    if (nullable && percent(6)) return {};
    static const int values[] = {0, 1, 2, 3, 4, 5, -1, 7};
    // The weights add to 100, so the loop always returns. For example, p = 70 goes 70 − 25 = 45,
    // 45 − 40 = 5, and 5 < 12 gives 2.
    static const int weights[] = {25, 40, 12, 8, 5, 4, 3, 3};
    int p = below(100);
    for (int i = 0;; ++i) {
        if (p < weights[i]) return values[i];
        p -= weights[i];
    }
}

QString Random::text() {
    // The bank's word for none, in any letter case, now and then.
    static const QStringList none{"NA", "na", "Na", "nA"};
    // Otherwise one entry is drawn uniformly from the word pool and all type codes together.
    if (percent(12)) return none[below(int(none.size()))];
    const QVector<const TypeRules*>& types = typerules::all();
    const int n = below(int(words().size() + types.size()));
    return n < words().size() ? words()[n] : types[n - words().size()]->code;
}

// Matches names the way sameName does; gives -1 when no column matches.
int Table::indexOf(const QString& column) const {
    for (int c = 0; c < columns.size(); ++c)
        if (sameName(columns[c].name, column)) return c;
    return -1;
}

// Drops sqlite's own tables and any table without a QId column. The declared type, uppercased,
// sets the kind: INT gives Integer; REAL, FLOA or DOUB gives Real; anything else, the empty type
// included, gives Text. Questions whose type has no rules are skipped. m_named keeps pointers into
// m_tables, which the shown code no longer changes after this constructor.
Bank::Bank() {
    auto tables = gconDb().OpenRecordset(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    for (; !tables.Eof(); tables.MoveNext()) {
        Table t;
        t.name = tables.Fields(0).toString();
        // The bank's list of questions and the exam's are no type's own.
        if (sameName(t.name, "Questions") || sameName(t.name, "QuestIds")) continue;
        auto info = gconDb().OpenRecordset(
            QStringLiteral("SELECT name, upper(type), [notnull] FROM pragma_table_info(?)"), {t.name});
        for (; !info.Eof(); info.MoveNext()) {
            const QString declared = info.Fields(1).toString();
            const Column::Kind kind = declared.contains("INT")                                        ? Column::Integer
                : declared.contains("REAL") || declared.contains("FLOA") || declared.contains("DOUB") ? Column::Real
                                                                                                      : Column::Text;
            if (sameName(info.Fields(0).toString(), "QId")) t.question = int(t.columns.size());
            t.columns.append({info.Fields(0).toString(), kind, info.Fields(2).toInt() != 0, {}});
        }
        if (t.question < 0) continue;
        // The texts the bank holds in each column: the kinds of sub-questions,
        // commands, answers as the sample bank writes them.
        for (Column& c : t.columns) {
            if (c.kind != Column::Text) continue;
            auto held = gconDb().OpenRecordset(
                QStringLiteral("SELECT DISTINCT [%1] FROM [%2] WHERE [%1] IS NOT NULL LIMIT 40").arg(c.name, t.name));
            for (; !held.Eof(); held.MoveNext()) c.texts << held.Fields(0).toString();
        }
        m_tables.append(t);
    }
    for (auto q = gconDb().OpenRecordset(QStringLiteral("SELECT QId, QType FROM Questions ORDER BY QId")); !q.Eof();
         q.MoveNext())
        if (const TypeRules* rules = typerules::find(q.Fields(1).toString())) m_models[rules] << q.Fields(0).toInt();
    for (const TypeRules* rules : typerules::all()) {
        const QString said = sqlSaid(*rules);
        QVector<const Table*>& named = m_named[rules];
        for (const Table& t : m_tables) {
            const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(t.name)),
                                          QRegularExpression::CaseInsensitiveOption);
            if (word.match(said).hasMatch()) named << &t;
        }
    }
    readRows();
    // The model snapshot is taken before any question is made; later readRows calls refresh m_rows
    // but leave the models as the bank held them.
    m_modelRows = m_rows;
}

const QVector<const Table*>& Bank::tablesOf(const TypeRules& rules) const {
    static const QVector<const Table*> none;
    const auto it = m_named.constFind(&rules);
    return it == m_named.cend() ? none : *it;
}

const Table* Bank::table(const QString& name) const {
    for (const Table& t : m_tables)
        if (sameName(t.name, name)) return &t;
    return nullptr;
}

void Bank::makeQuestion(Random& r, const TypeRules& rules, int qid) const {
    // Mostly a question of the bank of the same type, changed; else rows
    // made up from nothing.
    const QVector<int> models = m_models.value(&rules);
    // A model is used 75% of the time, when the type has any. A table without rows for that model
    // yields an empty list, so the changed rows can still hold only a made-up row.
    const int model = !models.isEmpty() && r.percent(75) ? models[r.below(int(models.size()))] : -1;
    for (const Table* t : tablesOf(rules))
        insertRows(
            *t, qid,
            model >= 0 ? changedRows(r, *t, m_modelRows.value(t).value(model)) : madeRows(r, *t, keysOf(rules, *t)));
    // 92% of marker-answered questions get a target; 5% of those have left and right swapped, so
    // left exceeds right.
    if (answeredByMarker(rules) && r.percent(92)) {
        int left = r.below(4000), top = r.below(3000);
        int right = left + r.below(2500), bottom = top + r.below(2000);
        if (r.percent(5)) std::swap(left, right);  // a target that holds no point
        GradingFixture::target(qid, left, top, right, bottom);
    }
}

void Bank::readRows() {
    // Reads only the tables some type names, grouped by the question column's integer value.
    // rows() sees rows added by makeQuestion only after this runs again.
    m_rows.clear();
    QSet<const Table*> named;
    for (const auto& tables : m_named)
        for (const Table* t : tables) named.insert(t);
    for (const Table* t : named) {
        QStringList names;
        for (const Column& c : t->columns) names << QStringLiteral("[%1]").arg(c.name);
        QHash<int, Rows>& byQuestion = m_rows[t];
        gconDb().ForEachRow(QStringLiteral("SELECT %1 FROM [%2] ORDER BY rowid").arg(names.join(", "), t->name), {},
                            [&](const db::Row& row) {
                                QVector<QVariant> values;
                                for (int c = 0; c < row.FieldCount(); ++c) values << row.Fields(c);
                                byQuestion[values[t->question].toInt()].append(values);
                            });
    }
}

// An unknown table or question gives a shared empty list.
const Rows& Bank::rows(const Table& table, int qid) const {
    static const Rows none;
    const auto t = m_rows.constFind(&table);
    if (t == m_rows.cend()) return none;
    const auto q = t->constFind(qid);
    return q == t->cend() ? none : *q;
}

// Lists each of the type's tables that hold rows for the question, with its column names, then one
// line per row in rowid order with Null or quoted values.
QString Bank::describe(const TypeRules& rules, int qid) const {
    QString out;
    for (const Table* t : tablesOf(rules)) {
        QStringList names;
        for (const Column& c : t->columns) names << c.name;
        auto rs = gconDb().OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ? ORDER BY rowid")
                                             .arg(t->name, t->columns[t->question].name),
                                         {qid});
        if (rs.Eof()) continue;
        out += QStringLiteral("    %1 (%2)\n").arg(t->name, names.join(", "));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs.FieldCount(); ++c)
                cells << (rs.Fields(c).isNull() ? QStringLiteral("Null") : '"' + rs.Fields(c).toString() + '"');
            out += QStringLiteral("      %1\n").arg(cells.join(", "));
        }
    }
    return out;
}

// *cannot must be empty on entry, because any text in it after a slotsOf call aborts with no
// lines. Marker groups get marker lines only. Other groups read rows from the saved columns'
// table, or from a random one of the type's tables holding the question. Each planned row then
// gets one line per label, in label order.
QStringList answerLines(Random& r, const TypeRules& rules, int qid, const Bank& bank, QString* cannot) {
    QStringList lines;
    for (const SavedQuery& query : rules.savedQueries) {
        const QVector<Slot> parts = slotsOf(rules, query, cannot);
        if (!cannot->isEmpty()) return {};
        if (std::any_of(parts.begin(), parts.end(), [](const Slot& s) { return s.role == Role::Marker; })) {
            lines += markerLines(r, parts, qid);
            continue;
        }
        // The rows the lines are about: those of the saved columns' table,
        // else of one of the tables the type names that holds the question.
        const auto keyed = std::find_if(parts.begin(), parts.end(), [](const Slot& s) { return s.column; });
        const Table* source = nullptr;
        if (keyed != parts.end()) {
            source = bank.table(keyed->column->table);
        } else {
            QVector<const Table*> holding;
            for (const Table* t : bank.tablesOf(rules))
                if (!bank.rows(*t, qid).isEmpty()) holding << t;
            if (!holding.isEmpty()) source = holding[r.below(int(holding.size()))];
        }
        const Rows rows = planned(r, source ? bank.rows(*source, qid) : Rows(), source, rules);
        const QVector<ValuePlan> plans = plansOf(r, rules, parts, source);
        for (const QVector<QVariant>& row : rows)
            for (int i = 0; i < parts.size(); ++i) lines << parts[i].label + valueOf(r, plans[i], row);
    }
    return lines;
}

// Each block starts with its qid and qtype lines, then its lines, each ended by CRLF; the whole
// text is encoded in cp1252.
QByteArray savedFile(const QVector<Block>& blocks) {
    QString text;
    for (const Block& b : blocks) {
        text += QStringLiteral("qid : %1\r\nqtype : %2\r\n").arg(b.qid).arg(b.rules->code);
        for (const QString& line : b.lines) text += line + QStringLiteral("\r\n");
    }
    return cp1252::encode(text);
}

}  // namespace verdictstates
