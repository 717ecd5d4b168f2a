#include "grading/SavedAnswerFile.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <limits>

#include "grading/SavedAnswerKeys.h"
#include "grading/SavedAnswerLabels.h"
#include "grading/TypeRules.h"
#include "platform/Cp1252.h"
#include "platform/Db.h"

// The writer of the saved-answer file.

using namespace savedlabels;

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The queries of the types of an exam, each with the questions it reads:
// types that write the same query ("S" and "M") share it, so that each is
// run once.
struct ExamQuery {
    const SavedQuery* query;
    QVector<int> ids;
};

QVector<ExamQuery> examQueries(const QVector<QPair<int, QString>>& exam) {
    QVector<ExamQuery> out;
    QHash<QString, QVector<qsizetype>> queriesOf;  // each type's queries in `out`
    for (const auto& [qid, type] : exam) {
        auto found = queriesOf.find(type);
        if (found == queriesOf.end()) {
            QVector<qsizetype> places;
            if (const TypeRules* rules = typerules::find(type)) {
                for (const SavedQuery& query : rules->savedQueries) {
                    qsizetype at = 0;
                    while (at < out.size() && out[at].query->sql != query.sql) ++at;
                    if (at == out.size()) out.append(ExamQuery{&query, {}});
                    places << at;
                }
            }
            found = queriesOf.insert(type, places);
        }
        for (qsizetype at : *found) out[at].ids.append(qid);
    }
    return out;
}

}  // namespace

namespace savedanswers {

QByteArray compose(QString* refused) {
    db::Connection& con = gconDb();
    // Each value is checked as the replay will read it: a value that would
    // be refused or read back otherwise (a line break in a typed answer, a
    // number beyond what the replay takes) stops the file being written. The
    // first such value of a question is kept, so that the message names the
    // first question of the list that holds one.
    struct Written {
        const LabelInfo* info;
        QString label;
    };
    const auto labelOf = [](const QString& label) {
        return Written{labelNamed(label.section(QLatin1Char(':'), 0, 0).trimmed()), label};
    };
    // Writes one line and returns the value's text as written. A key's value
    // needs only to be read as a number: the rows it finds are compared
    // whole (SavedAnswerKeys.h).
    const auto write = [](QString& out, const Written& label, const QVariant& value, bool typedSelections, bool key,
                          int qid, QString* fault) {
        const LabelInfo* info = label.info;
        const Kind kind = info ? kindOf(*info, typedSelections) : Kind::Text;
        // Most values: an integer column read back as the same integer.
        if (kind == Kind::Integer && (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)) {
            const qint64 v = value.toLongLong();
            if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) {
                QString text = QString::number(v);
                out += label.label;
                out += text;
                out += kLineEnd;
                return text;
            }
        }
        QString text = plainText(value);
        const auto shown = [&] { return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text; };
        QString why;
        // The replay splits lines at the line feed alone and takes one carriage
        // return before it for the line's end: any other stays in the value.
        if (!info) {
            why = QStringLiteral("the label \"%1\" is not read back").arg(label.label.trimmed());
        } else if (text.contains(QLatin1Char('\n'))) {
            why = QStringLiteral("the answer \"%1\" holds a line break").arg(shown());
        } else if (kind != Kind::Text) {
            double n = 0;
            if (!readNumber(text, kind == Kind::Integer, &n) || (!key && !value.isNull() && n != value.toDouble()))
                why = QStringLiteral("the value \"%1\" of \"%2\" cannot be kept").arg(shown(), label.label.trimmed());
            else if (!key && value.isNull())  // written as nothing, read back as 0
                why = QStringLiteral("the empty value of \"%1\" would come back as 0").arg(label.label.trimmed());
            else if (!key)
                text = kind == Kind::Integer ? QString::number(qint64(n)) : plainText(n);  // the number's own form
        } else if (info->label == Label::QType && (text.trimmed() != text || !cp1252::holds(text))) {
            why = QStringLiteral("the type code \"%1\" cannot be kept").arg(shown());
        } else if (info->label != Label::Answer && !cp1252::holds(text)) {
            // A letter the code page lacks would come back as "?". (The
            // bank's answer is written for the reader only: the replay
            // never reads it back.)
            why = (info->label == Label::AnsSel
                       ? QStringLiteral("the answer \"%1\"").arg(shown())
                       : QStringLiteral("the value \"%1\" of \"%2\"").arg(shown(), label.label.trimmed())) +
                QStringLiteral(" cannot be kept: the file's code page lacks %1")
                    .arg(cp1252::quotedEach(cp1252::lacked(text)));
        }
        if (!why.isEmpty() && fault->isEmpty()) *fault = QStringLiteral("question %1: %2").arg(qid).arg(why);
        out += label.label;
        out += text;
        out += kLineEnd;
        return text;
    };

    // One read of the tables for the whole file: the exam's list, its
    // questions' types, then each type's table once for all the exam's
    // questions of that type. The types are looked up in the order of the
    // ids, the order the bank keeps its rows in, rather than in the list's
    // shuffled order; a question the bank lacks is left out.
    db::Transaction snapshot(con);
    QVector<int> list;
    con.ForEachRow(QStringLiteral("SELECT QId FROM QuestIds ORDER BY [Index]"), {},
                   [&](const db::Row& row) { list.append(row.Fields(0).toInt()); });
    QHash<int, QString> typeOf;
    typeOf.reserve(list.size());
    con.ForEachRow(QStringLiteral("SELECT QId, QType FROM Questions WHERE QId IN (SELECT value FROM json_each(?))"),
                   {db::idList(list)},
                   [&](const db::Row& row) { typeOf.insert(row.Fields(0).toInt(), row.Fields(1).toString()); });
    QVector<QPair<int, QString>> exam;  // (QId, QType) in list order
    exam.reserve(list.size());
    for (int qid : list) {
        const auto found = typeOf.constFind(qid);
        if (found != typeOf.cend()) exam.append({qid, *found});
    }

    QHash<int, QString> body;    // each question's lines after its header
    QHash<int, QString> faults;  // each question's first value that cannot be kept
    body.reserve(exam.size());
    faults.reserve(exam.size());
    // Lines that go back into rows found by their keys are followed through
    // the exam; every row of its questions is then compared with what the
    // replay would leave in it.
    savedanswers::KeyedLines keyed;
    for (const auto& [qid, type] : exam)
        if (const TypeRules* rules = typerules::find(type); rules && savedanswers::KeyedLines::needed(*rules))
            keyed.compare(qid, *rules);
    for (const ExamQuery& examQuery : examQueries(exam)) {
        const SavedQuery& query = *examQuery.query;
        QVector<Written> labels;
        for (const QString& label : query.labels) labels.append(labelOf(label));
        // A question's rows come together: its type and its lines are looked
        // up once for them all.
        int current = 0;
        const TypeRules* rules = nullptr;
        QString* out = nullptr;
        QString* fault = nullptr;
        con.ForEachRow(query.sql.arg(QStringLiteral("(SELECT value FROM json_each(?))")), {db::idList(examQuery.ids)},
                       [&](const db::Row& row) {
                           const int qid = row.Fields(0).toInt();
                           if (!out || qid != current) {
                               current = qid;
                               rules = typerules::find(*typeOf.constFind(qid));
                               keyed.question(qid, *rules);
                               out = &body[qid];
                               fault = &faults[qid];
                           }
                           if (query.rowIdLast) keyed.row(row.Fields(int(labels.size()) + 1));
                           for (int c = 0; c < labels.size(); ++c) {
                               const QVariant value = row.Fields(c + 1);
                               const LabelInfo* info = labels[c].info;
                               const bool key = info && savedanswers::KeyedLines::isKey(*rules, info->label);
                               const QString written =
                                   write(*out, labels[c], value, rules->typedSelections, key, qid, fault);
                               if (info)
                                   keyed.line(*info, labels[c].label, kindOf(*info, rules->typedSelections), value,
                                              written);
                           }
                       });
    }
    for (const auto& [qid, why] : keyed.faults(con).asKeyValueRange()) {
        QString& fault = faults[qid];
        if (fault.isEmpty()) fault = QStringLiteral("question %1: %2").arg(qid).arg(why);
    }
    snapshot.commit();

    const Written qidLabel = labelOf(QStringLiteral("qid : "));
    const Written typeLabel = labelOf(QStringLiteral("qtype : "));
    QString out;
    QString why;  // the first value that would not come back as it is
    QSet<int> written;
    written.reserve(exam.size());
    for (const auto& [qid, type] : exam) {
        QString fault;
        // The replay takes a question once: a list that holds one twice
        // would be refused.
        if (written.contains(qid)) fault = QStringLiteral("question %1 comes twice in the exam").arg(qid);
        written.insert(qid);
        write(out, qidLabel, qid, false, false, qid, &fault);
        write(out, typeLabel, type, false, false, qid, &fault);
        out += body.value(qid);
        if (fault.isEmpty()) fault = faults.value(qid);
        if (why.isEmpty()) why = fault;
    }
    if (why.isEmpty() && out.isEmpty()) why = QStringLiteral("the exam holds no question of the question bank");
    if (!why.isEmpty()) {
        if (refused) *refused = why;
        return {};
    }
    return cp1252::encode(out);
}

qint64 largestFile(qint64 size) {
    db::Connection& con = gconDb();
    // Each question's "qid : " and "qtype : " lines, then each type's lines,
    // added up no further than a file of `size` bytes needs.
    qint64 bytes =
        con.Scalar(QStringLiteral("SELECT count(*) FROM Questions")).toLongLong() * 2 * typerules::kNumberLineBytes;
    if (size <= bytes) return bytes;
    bytes += con.Scalar(QStringLiteral("SELECT coalesce(sum(length(QType)), 0) FROM Questions")).toLongLong();
    for (const TypeRules* rules : typerules::all()) {
        if (size <= bytes) return bytes;
        bytes += con.Scalar(rules->savedSizeSql, {rules->code}).toLongLong();
    }
    return bytes;
}

}  // namespace savedanswers
