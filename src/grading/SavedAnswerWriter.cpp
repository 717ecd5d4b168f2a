#include "grading/SavedAnswerFile.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

#include "grading/SavedAnswerKeys.h"
#include "grading/SavedAnswerLabels.h"
#include "grading/TypeRules.h"
#include "platform/Cp1252.h"
#include "platform/Db.h"

// The writer of the saved-answer file.

using namespace savedlabels;

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// A question id as the engine gives it: a 64-bit integer, read as one (a
// conversion to int goes the long way round).
int idOf(const QVariant& value) { return int(value.toLongLong()); }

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

// The exam in the working tables: each question of its list, in list order,
// with its type. The types are looked up in the order of the ids, the order
// the bank keeps its rows in, rather than in the list's shuffled order; a
// question the bank lacks is left out.
QVector<QPair<int, QString>> examOf(db::Connection& con) {
    QVector<int> list;
    con.ForEachRow(QStringLiteral("SELECT QId FROM QuestIds ORDER BY [Index]"), {},
                   [&](const db::Row& row) { list.append(idOf(row.Fields(0))); });
    QHash<int, QString> typeOf;
    typeOf.reserve(list.size());
    con.ForEachRow(QStringLiteral("SELECT QId, QType FROM Questions WHERE QId IN (SELECT QId FROM QuestIds)"), {},
                   [&](const db::Row& row) { typeOf.insert(idOf(row.Fields(0)), row.Fields(1).toString()); });
    QVector<QPair<int, QString>> exam;
    exam.reserve(list.size());
    for (int qid : list) {
        const auto found = typeOf.constFind(qid);
        if (found != typeOf.cend()) exam.append({qid, *found});
    }
    return exam;
}

// Writes one line; returns why its value would not come back as it is
// (nothing where it would).
QString writeLine(QString& out, const savedanswers::SavedLine& line, const QVariant& value) {
    LineValue written = line.valueOf(value);
    out += line.label;
    out += written.text;
    out += kLineEnd;
    return std::move(written.why);
}

// Each question's lines after its header, and the first value of a question
// that would not come back as it is.
struct Body {
    QHash<int, QString> lines;
    QHash<int, QString> faults;

    void fault(int qid, const QString& why) {
        if (!why.isEmpty() && !faults.contains(qid))
            faults.insert(qid, QStringLiteral("question %1: %2").arg(qid).arg(why));
    }
};

// One read of each type's table for all the exam's questions of that type.
Body bodyOf(db::Connection& con, const QVector<QPair<int, QString>>& exam) {
    QHash<int, const TypeRules*> rulesOf;
    rulesOf.reserve(exam.size());
    for (const auto& [qid, type] : exam) rulesOf.insert(qid, typerules::find(type));
    Body body;
    body.lines.reserve(exam.size());
    for (const ExamQuery& examQuery : examQueries(exam)) {
        const SavedQuery& query = *examQuery.query;
        // A question's rows come together: its type, and how its lines are
        // written, are looked up once for them all.
        const TypeRules* rules = nullptr;
        QVector<savedanswers::SavedLine> lines;
        int current = 0;
        QString* out = nullptr;
        con.ForEachRow(query.sql.arg(QStringLiteral("(SELECT value FROM json_each(?))")), {db::idList(examQuery.ids)},
                       [&](const db::Row& row) {
                           const int qid = idOf(row.Fields(0));
                           if (!out || qid != current) {
                               current = qid;
                               if (const TypeRules* r = rulesOf.value(qid); r != rules) {
                                   rules = r;
                                   lines = savedanswers::savedLines(query, *rules);
                               }
                               out = &body.lines[qid];
                           }
                           for (qsizetype c = 0; c < lines.size(); ++c)
                               body.fault(qid, writeLine(*out, lines[c], row.Fields(int(c) + 1)));
                       });
    }
    return body;
}

}  // namespace

namespace savedanswers {

QByteArray compose(QString* refused) {
    db::Connection& con = gconDb();
    // One reading of the tables for the whole file: the exam, its lines, and
    // the rows the lines go back to. A question's first value that would not
    // come back as it is names it; else the first of its rows that would not.
    db::Transaction snapshot(con);
    const QVector<QPair<int, QString>> exam = examOf(con);
    Body body = bodyOf(con, exam);
    const QHash<int, QString> rows = rowFaults(con, exam);
    snapshot.commit();

    // Each question's header: its id, a 32-bit integer written as itself,
    // and its type, whose line is the same for every question of the type.
    const QString qidLabel = QStringLiteral("qid : "), typeLabel = QStringLiteral("qtype : ");
    const savedanswers::SavedLine typeLine{typeLabel, labelOfLine(typeLabel), Kind::Text, false};
    QHash<QString, LineValue> typeLines;
    qsizetype size = exam.size() * (qidLabel.size() + typeLabel.size() + 24);  // with an id, a code, two line ends
    for (const QString& lines : std::as_const(body.lines)) size += lines.size();
    QString out;
    out.reserve(size);  // one string, never copied as it grows
    QString why;  // the first question of the list with a value that would not come back as it is
    QSet<int> written;
    written.reserve(exam.size());
    for (const auto& [qid, type] : exam) {
        QString fault;
        const auto take = [&fault, id = qid](const QString& lineWhy) {
            if (fault.isEmpty() && !lineWhy.isEmpty()) fault = QStringLiteral("question %1: %2").arg(id).arg(lineWhy);
        };
        // The replay takes a question once: a list that holds one twice
        // would be refused.
        if (written.contains(qid)) fault = QStringLiteral("question %1 comes twice in the exam").arg(qid);
        written.insert(qid);
        auto typeValue = typeLines.constFind(type);
        if (typeValue == typeLines.cend()) typeValue = typeLines.insert(type, typeLine.valueOf(type));
        out += qidLabel;
        out += QString::number(qid);
        out += kLineEnd;
        out += typeLabel;
        out += typeValue->text;
        out += kLineEnd;
        take(typeValue->why);
        if (const auto lines = body.lines.constFind(qid); lines != body.lines.cend()) out += *lines;
        if (fault.isEmpty()) fault = body.faults.value(qid);
        take(rows.value(qid));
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
