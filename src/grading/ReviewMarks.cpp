/*
 * Builds the exam's question list and renews its flags. Bookmark counts come from both bookmark
 * tables, the exam's questions are joined with the bank and their stored answers, and each row is
 * judged by its type's rule. The Bookmarked and Incorrect flags are then written back in one
 * transaction.
 */
#include "grading/ReviewMarks.h"

#include <QHash>

#include "grading/MarkingRules.h"
#include "platform/Db.h"

namespace {

// How many rows each question has in a bookmark table.
QHash<int, int> bookmarkCounts(const QString& sql) {
    QHash<int, int> counts;
    auto rs = gconDb().OpenRecordset(sql);
    // A question absent from the table gets no key, so value() later gives 0.
    for (; !rs.Eof(); rs.MoveNext()) counts.insert(rs.Fields(0).toInt(), rs.Fields(1).toInt());
    return counts;
}

}  // namespace

namespace marking {

QVector<ReviewListRow> markReviewList(bool certMode) {
    db::Connection& con = gconDb();
    const QHash<int, int> examMarks =
        bookmarkCounts(QStringLiteral("SELECT QId, count(*) FROM BookMarkExam GROUP BY QId"));
    const QHash<int, int> learnMarks =
        bookmarkCounts(QStringLiteral("SELECT QId, count(*) FROM BookMark GROUP BY QId"));

    // Both joins drop a question with no bank row or no category, so it is neither listed nor
    // re-marked.
    auto rs = con.OpenRecordset(QStringLiteral(
        "SELECT QuestIds.[Index], QuestIds.QId, Questions.QName, Questions.QType, QuestIds.Incorrect FROM QuestIds"
        " CROSS JOIN Questions ON Questions.QId = QuestIds.QId"
        " INNER JOIN Categories ON Categories.[Index] = Questions.CatInd"
        " ORDER BY QuestIds.[Index]"));
    QVector<QPair<int, QString>> questions;
    questions.reserve(rs.RecordCount());
    for (const auto& r : rs.rows()) questions.append({r[1].toInt(), r[3].toString()});
    // Stored answers for all listed questions are fetched in one call before the rows are built.
    const QHash<int, QuestionAnswers> stored = answers::ofQuestions(questions);

    QVector<ReviewListRow> rows;
    rows.reserve(rs.RecordCount());
    QVector<int> bookmarkedNow;
    IncorrectFlags flags;
    for (; !rs.Eof(); rs.MoveNext()) {
        ReviewListRow row;
        row.index = rs.Fields(0).toInt();
        row.qid = rs.Fields(1).toInt();
        row.text = rs.Fields(2).toString();
        row.type = rs.Fields(3).toString();

        // A question held once by the exam bookmarks, or in learn mode once by
        // the lasting ones, is coloured; it is flagged when the bookmark table
        // of the current mode holds it.
        const bool inExamMarks = examMarks.value(row.qid) == 1;
        const bool inLearnMarks = !certMode && learnMarks.value(row.qid) == 1;
        row.bookmarked = inExamMarks || inLearnMarks;
        const int modeCount = certMode ? examMarks.value(row.qid) : learnMarks.value(row.qid);
        if (row.bookmarked && modeCount != 0) bookmarkedNow.append(row.qid);

        const QuestionAnswers& given = answers::of(stored, row.qid);
        row.answered = isAnswered(row.type, given);
        const Judgement j = judge(row.type, given);
        // An ungraded judgement leaves Incorrect untouched; the stored value is passed along.
        if (j.graded) flags.set(row.qid, !j.correct, rs.Fields(4));
        rows.append(row);
    }
    // Both writes commit together or not at all.
    db::Transaction t(con);
    if (!bookmarkedNow.isEmpty())
        con.Execute(QStringLiteral("UPDATE QuestIds SET Bookmarked = 1 WHERE QId IN (SELECT value FROM json_each(?))"),
                    {db::idList(bookmarkedNow)});
    flags.write();
    t.commit();
    return rows;
}

}  // namespace marking
