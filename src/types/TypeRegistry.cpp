// The rules of every type of the table (TypeTable.h), for the parts of the
// program that know no type code.

#include <QHash>

#include <algorithm>

#include "grading/TypeRules.h"
#include "types/TypeTable.h"

namespace {

// Takes the rules of each line of the table; the handler is not this side's.
struct RulesTable {
    QVector<const TypeRules*> rules;

    template <class Handler, class... HandlerArgs>
    void add(const TypeRules& r, HandlerArgs&&...) {
        rules << &r;
    }
};

struct Registry {
    QVector<const TypeRules*> all;
    QHash<QString, const TypeRules*> byCode;

    Registry() {
        RulesTable table;
        questiontypes::listTypes(table);
        all = table.rules;
        for (const TypeRules* r : all) {
            Q_ASSERT_X(typerules::missing(*r).isEmpty(), "TypeRegistry", qPrintable(r->code));
            byCode.insert(r->code, r);
        }
    }
};

const Registry& registry() {
    static const Registry r;
    return r;
}

QString nameOf(savedlabels::Label label) {
    for (const savedlabels::LabelInfo& l : savedlabels::kLabels)
        if (l.label == label) return l.name;
    return {};
}

// Whether a line naming the answer id comes before the line of `label` in
// one of the type's saved queries.
bool answerIdBefore(const TypeRules& r, savedlabels::Label label) {
    using savedlabels::Label;
    for (const SavedQuery& q : r.savedQueries) {
        bool answerId = false;
        for (const QString& written : q.labels) {
            const savedlabels::LabelInfo* info =
                savedlabels::labelNamed(written.section(QLatin1Char(':'), 0, 0).trimmed());
            if (!info) continue;
            if (info->label == label) return answerId;
            answerId = answerId || info->label == Label::AnsId || info->label == Label::SelAnsId;
        }
    }
    return true;  // a column no line names: the replay of its lines is missed above
}

}  // namespace

namespace typerules {

const QVector<const TypeRules*>& all() { return registry().all; }

const TypeRules* find(const QString& code) { return registry().byCode.value(code); }

QStringList missing(const TypeRules& r) {
    QStringList out;
    const auto need = [&](bool present, const char* name) {
        if (!present) out << QLatin1String(name);
    };
    need(!r.code.isEmpty(), "code");
    need(r.readAnswers, "readAnswers");
    need(!r.resetStatements.isEmpty(), "resetStatements");
    need(r.answered, "answered");
    need(r.judge, "judge");
    need(!r.verdictSql.isEmpty(), "verdictSql");
    need(r.verdictSecondSql.isEmpty() || r.answersFromVerdict, "answersFromVerdict");
    need(!r.savedQueries.isEmpty(), "savedQueries");
    // Every line the file holds of the type goes back somewhere.
    for (const SavedQuery& q : r.savedQueries) {
        for (const QString& written : q.labels) {
            const savedlabels::LabelInfo* info =
                savedlabels::labelNamed(written.section(QLatin1Char(':'), 0, 0).trimmed());
            if (!info) {
                out << QStringLiteral("a known label for \"%1\"").arg(written);
                continue;
            }
            using savedlabels::Label;
            const Label l = info->label;
            bool back = l == Label::AnsId || l == Label::Answer || (r.subQuestionLabel && *r.subQuestionLabel == l);
            for (const SavedColumn& c : r.savedColumns) back = back || c.label == l;
            for (const auto& row : r.savedRows) back = back || row.first == l;
            // A marker's lines are gathered for the row its last line adds.
            for (const auto& row : r.savedRows)
                back = back || (row.second == SavedRow::Marker && l >= Label::Name && l <= Label::Height);
            if (!back) out << QStringLiteral("the replay of \"%1\"").arg(written);
        }
    }
    // The replay finds a saved column's row by the question, the sub-question
    // the type's last sub-question line named (a column of three keys), and
    // the answer id of the "ansid" line before the value: two keys or three,
    // the last of them the answer id's column.
    for (const SavedColumn& c : r.savedColumns) {
        const QString line = nameOf(c.label);
        if (c.keys.size() != 2 && c.keys.size() != 3)
            out << QStringLiteral("two or three keys for \"%1\" (question, [sub-question,] answer id), not %2")
                       .arg(line)
                       .arg(c.keys.size());
        if (c.keys.size() == 3 && !r.subQuestionLabel) out << QStringLiteral("subQuestionLabel");
        if (!answerIdBefore(r, c.label)) out << QStringLiteral("an \"ansid\" line before \"%1\"").arg(line);
    }
    // The writer follows the lines that go back by keys to the rows they were
    // written from.
    const bool keyed = !r.savedColumns.isEmpty() ||
        std::any_of(r.savedRows.begin(), r.savedRows.end(),
                    [](const auto& row) { return row.second == SavedRow::TypedCommand; });
    for (const SavedQuery& q : r.savedQueries) need(!keyed || q.rowIdLast, "rowIdLast");
    need(!r.subQuestionLabel || r.rescore, "rescore");
    need(!r.savedSizeSql.isEmpty(), "savedSizeSql");
    return out;
}

QString savedSizeOfRows(const QString& table, const QString& rowBytes) {
    return QStringLiteral("SELECT coalesce(sum(%2), 0) FROM %1 t JOIN Questions q ON q.QId = t.QID WHERE q.QType = ?")
        .arg(table, rowBytes);
}

}  // namespace typerules
