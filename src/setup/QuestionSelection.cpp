#include "setup/QuestionSelection.h"

#include <QSet>
#include <QVector>

#include <algorithm>

#include "platform/Db.h"
#include "startup/ModuleState.h"

namespace selection {

namespace {

// Room made for the options of each listed question before they are read:
// choice questions have four or five, the other kinds none.
constexpr int kOptionsPerQuestion = 4;

struct Candidate {
    int qid = 0;
    QString diffLevel;  // the question's difficulty code; a null text when the bank has none
};

// The candidate rows of a source in ascending QId order: `limit` rows (all of
// them for -1) from the 0-based `offset` on, each with its question's
// difficulty code.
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
// `expected` is how many rows the read is likely to give: room for them is
// made at once.
QVector<Candidate> readCandidates(Source source, int start, int limit, int expected) {
    QVector<Candidate> out;
    out.reserve(expected);
    QSet<int> seen;
    seen.reserve(expected);
    gconDb().ForEachRow(candidateSql(source), {limit, start - 1}, [&](const db::Row& row) {
        const int qid = row.Fields(0).toInt();
        if (seen.contains(qid)) return;
        seen.insert(qid);
        out.push_back({qid, row.Fields(1).toString()});
    });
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

// Each option of the questions `list`, by question: every question's options
// in stored order, the questions in ascending QId order. The options are read
// in one pass over the option index in QId order, whatever the order of the
// list: a shuffled list read question by question would jump about the whole
// table.
struct Option {
    int qid = 0;
    int answer = 0;
};

QVector<Option> optionsByQuestion(const QVector<int>& list) {
    QVector<int> ids = list;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QVector<Option> options;
    options.reserve(ids.size() * kOptionsPerQuestion);
    gconDb().ForEachRow(QStringLiteral("SELECT Answers.QId, Answers.[Index] FROM json_each(?) AS q "
                                       "INNER JOIN Answers ON Answers.QId = q.value "
                                       "ORDER BY Answers.QId, Answers.[Index]"),
                        {db::idList(ids)},
                        [&](const db::Row& r) { options.push_back({r.Fields(0).toInt(), r.Fields(1).toInt()}); });
    return options;
}

// Rewrites AnsIds for the questions `list` in that order: each question's
// options in stored order, or shuffled when `randomAnswers`.
int writeOptions(bool randomAnswers, const QVector<int>& list) {
    const QVector<Option> options = optionsByQuestion(list);
    const auto firstOf = [&](int qid) {
        return std::lower_bound(options.cbegin(), options.cend(), qid,
                                [](const Option& o, int id) { return o.qid < id; });
    };
    QVector<int> drawn;  // one question's options, in the order they are shown
    QVector<QVariant> values;
    values.reserve(options.size() * 3);
    int index = 0;
    for (const int qid : list) {
        drawn.clear();
        for (auto o = firstOf(qid); o != options.cend() && o->qid == qid; ++o) drawn.push_back(o->answer);
        if (randomAnswers) std::shuffle(drawn.begin(), drawn.end(), generator());
        for (const int answer : drawn) values << ++index << answer << qid;
    }
    db::Connection& con = gconDb();
    db::Transaction t(con);
    con.Execute(QStringLiteral("DELETE FROM AnsIds"));
    insertRows(QStringLiteral("AnsIds"), QStringLiteral("[Index], AnsId, Qid"), 3, values);
    t.commit();
    return index;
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
        if (withDiffLevel) values << c.diffLevel;
    }
    if (withDiffLevel)
        insertRows(QStringLiteral("QuestIds"), QStringLiteral("[Index], QId, DiffLvl"), 3, values);
    else
        insertRows(QStringLiteral("QuestIds"), QStringLiteral("[Index], QId"), 2, values);
    Result r;
    r.questions = index;
    QVector<int> qids;
    qids.reserve(list.size());
    for (const Candidate& c : list) qids.push_back(c.qid);
    r.options = writeOptions(randomAnswers, qids);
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
    QVector<Candidate> list = readCandidates(source, start, toTheEnd ? -1 : count, count);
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
    QVector<int> list;
    gconDb().ForEachRow(QStringLiteral("SELECT QId FROM QuestIds WHERE QId IS NOT NULL ORDER BY [Index]"), {},
                        [&](const db::Row& r) { list.push_back(r.Fields(0).toInt()); });
    return writeOptions(randomAnswers, list);
}

std::mt19937& generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

void seedGenerator(std::uint32_t seed) { generator().seed(seed); }

}  // namespace selection
