#include "setup/QuestionSelection.h"

#include <QSet>
#include <QVector>

#include <algorithm>

#include "platform/Db.h"
#include "startup/ModuleState.h"

namespace selection {

namespace {

struct Candidate {
    int qid = 0;
    QVariant diffLevel;  // the question's difficulty code; Null when the bank has none
};

// The candidate rows of a source in ascending QId order: `limit` rows (all of
// them for -1) from the 0-based `offset` on, each with its question's code.
// The table names are fixed here; nothing the caller passes becomes SQL text.
QString candidateSql(Source source) {
    switch (source) {
    case Source::Questions:
        return QStringLiteral(
            "SELECT QId, DiffLevel FROM Questions WHERE QId IS NOT NULL "
            "ORDER BY QId LIMIT ? OFFSET ?");
    case Source::BookMark:
        return QStringLiteral(
            "SELECT BookMark.QId, Questions.DiffLevel FROM BookMark "
            "LEFT JOIN Questions ON Questions.QId = BookMark.QId WHERE BookMark.QId IS NOT NULL "
            "ORDER BY BookMark.QId LIMIT ? OFFSET ?");
    case Source::CustQues:
        return QStringLiteral(
            "SELECT Cust_Ques.Qid, Questions.DiffLevel FROM Cust_Ques "
            "LEFT JOIN Questions ON Questions.QId = Cust_Ques.Qid WHERE Cust_Ques.Qid IS NOT NULL "
            "ORDER BY Cust_Ques.Qid LIMIT ? OFFSET ?");
    }
    return {};
}

// Reads the candidates; a question held twice by the source counts once.
QVector<Candidate> readCandidates(Source source, int start, int limit) {
    const db::Recordset rs = gconDb().OpenRecordset(candidateSql(source), {limit, start - 1});
    QVector<Candidate> out;
    out.reserve(rs.RecordCount());
    QSet<int> seen;
    for (const auto& row : rs.rows()) {
        const int qid = row[0].toInt();
        if (seen.contains(qid)) continue;
        seen.insert(qid);
        out.push_back({qid, row[1]});
    }
    return out;
}

// Appends rows to a working table, `values` holding each row's values one
// after the other, in blocks of rows that share one statement. The table and
// column names come from this file, never from a caller.
void insertRows(const QString& table, const QString& columns, int width, const QVector<QVariant>& values) {
    QStringList marks(width, QStringLiteral("?"));
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    gconDb().ExecuteList(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns) + QStringLiteral("%1"), row,
                         width, values);
}

Result refused(const QString& message) {
    Result r;
    r.message = message;
    return r;
}

// Empties both working tables and writes the question list and its options,
// all in one transaction.
Result writeExam(const QVector<Candidate>& list, bool withDiffLevel, bool randomAnswers) {
    db::Connection& con = gconDb();
    db::Transaction t(con);
    con.Execute(QStringLiteral("DELETE FROM QuestIds"));
    con.Execute(QStringLiteral("DELETE FROM AnsIds"));
    QVector<QVariant> values;
    values.reserve(list.size() * (withDiffLevel ? 3 : 2));
    int index = 0;
    for (const Candidate& c : list) {
        values << ++index << c.qid;
        if (withDiffLevel) values << c.diffLevel.toString();
    }
    if (withDiffLevel)
        insertRows(QStringLiteral("QuestIds"), QStringLiteral("[Index], QId, DiffLvl"), 3, values);
    else
        insertRows(QStringLiteral("QuestIds"), QStringLiteral("[Index], QId"), 2, values);
    Result r;
    r.questions = index;
    r.options = RandAns(randomAnswers);
    t.commit();
    r.ok = true;
    return r;
}

void report(const Progress& progress, int step) {
    if (progress) progress(step);
}

}  // namespace

std::optional<Source> sourceNamed(const QString& tableName) {
    const QString name = tableName.trimmed();
    if (name.compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0) return Source::Questions;
    if (name.compare(QLatin1String("BookMark"), Qt::CaseInsensitive) == 0) return Source::BookMark;
    if (name.compare(QLatin1String("cust_ques"), Qt::CaseInsensitive) == 0) return Source::CustQues;
    return std::nullopt;
}

Result FetchQuest(Source source, int count, bool randomQuestions, bool randomAnswers, int start,
                  const Progress& progress) {
    // A random selection for the final exam takes its range to the end of the
    // source; the flag holds for this one selection, whatever its outcome.
    const bool toTheEnd = randomQuestions && gblnFinalExam;
    if (randomQuestions) {
        gblnFinalExam = false;
        report(progress, 2);
    }
    if (count < 1) return refused(QStringLiteral("Questions are not available"));
    if (start < 1) return refused(QStringLiteral("Starting Question Number cannot be zero"));
    QVector<Candidate> list = readCandidates(source, start, toTheEnd ? -1 : count);
    if (list.isEmpty()) return refused(QStringLiteral("Questions are not available"));

    if (randomQuestions) {
        report(progress, 3);
        report(progress, 4);
        report(progress, 5);
        // In order, a source that ends early gives a shorter list; at random
        // every question asked for must be there.
        if (list.size() < count)
            return refused(QStringLiteral("Sufficient Questions not available: %1 questions are needed "
                                          "and only %2 are available.")
                               .arg(count)
                               .arg(list.size()));
        std::shuffle(list.begin(), list.end(), generator());
        list.resize(count);
    }
    // Exam mode keeps each question's difficulty code (exam-mode lists are
    // always drawn at random).
    Result r = writeExam(list, randomQuestions && gblnCertMode, randomAnswers);
    report(progress, 9);
    return r;
}

int RandAns(bool randomAnswers) {
    db::Connection& con = gconDb();
    // Every option of every listed question, the questions in list order and
    // each question's options in stored order.
    struct Option {
        QVariant qid;
        QVariant answer;
    };
    QVector<Option> rows;
    con.ForEachRow(QStringLiteral("SELECT QuestIds.QId, Answers.[Index] FROM QuestIds "
                                  "INNER JOIN Answers ON Answers.QId = QuestIds.QId "
                                  "ORDER BY QuestIds.[Index], Answers.[Index]"),
                   {}, [&](const db::Row& r) { rows.push_back({r.Fields(0), r.Fields(1)}); });
    if (randomAnswers) {
        auto group = rows.begin();
        while (group != rows.end()) {
            const QVariant qid = group->qid;
            auto end = std::find_if(group, rows.end(), [&](const Option& o) { return o.qid != qid; });
            std::shuffle(group, end, generator());
            group = end;
        }
    }
    QVector<QVariant> values;
    values.reserve(rows.size() * 3);
    int index = 0;
    for (const Option& o : rows) values << ++index << o.answer << o.qid;
    db::Transaction t(con);
    con.Execute(QStringLiteral("DELETE FROM AnsIds"));
    insertRows(QStringLiteral("AnsIds"), QStringLiteral("[Index], AnsId, Qid"), 3, values);
    t.commit();
    return index;
}

std::mt19937& generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

void seedGenerator(std::uint32_t seed) { generator().seed(seed); }

}  // namespace selection
