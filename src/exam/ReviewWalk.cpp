/*
 * Walks the exam's QuestIds list with four fixed statement sets, one per filter. In each set, next
 * and previous pick the nearest Index strictly beyond a position, first picks the lowest Index,
 * and count counts the admitted rows. activeWalkFilter picks the filter from the module's review
 * flags, and the other functions run that filter's statement against the bank. Rows are ordered by
 * Index, not by QId.
 */
#include "exam/ReviewWalk.h"

#include "platform/Db.h"
#include "startup/ModuleState.h"

namespace {

// Next and previous take the current Index as their only parameter; first and count take none.
struct WalkStatements {
    const char* next;
    const char* previous;
    const char* first;
    const char* count;
};

// The function-local statics are built on the first call, so the returned reference stays valid.
const WalkStatements& statementsFor(WalkFilter filter) {
    static const WalkStatements all{
        "SELECT QId, [Index] FROM QuestIds WHERE [Index] > ? ORDER BY [Index] LIMIT 1",
        "SELECT QId, [Index] FROM QuestIds WHERE [Index] < ? ORDER BY [Index] DESC LIMIT 1",
        "SELECT QId, [Index] FROM QuestIds ORDER BY [Index] LIMIT 1",
        "SELECT count(*) FROM QuestIds",
    };
    static const WalkStatements bookmarked{
        "SELECT QId, [Index] FROM QuestIds WHERE Bookmarked = 1 AND [Index] > ? ORDER BY [Index] LIMIT 1",
        "SELECT QId, [Index] FROM QuestIds WHERE Bookmarked = 1 AND [Index] < ? ORDER BY [Index] DESC LIMIT 1",
        "SELECT QId, [Index] FROM QuestIds WHERE Bookmarked = 1 ORDER BY [Index] LIMIT 1",
        "SELECT count(*) FROM QuestIds WHERE Bookmarked = 1",
    };
    static const WalkStatements unanswered{
        "SELECT QId, [Index] FROM QuestIds WHERE Attempted = 0 AND [Index] > ? ORDER BY [Index] LIMIT 1",
        "SELECT QId, [Index] FROM QuestIds WHERE Attempted = 0 AND [Index] < ? ORDER BY [Index] DESC LIMIT 1",
        "SELECT QId, [Index] FROM QuestIds WHERE Attempted = 0 ORDER BY [Index] LIMIT 1",
        "SELECT count(*) FROM QuestIds WHERE Attempted = 0",
    };
    static const WalkStatements incorrect{
        "SELECT QId, [Index] FROM QuestIds WHERE Incorrect = 1 AND [Index] > ? ORDER BY [Index] LIMIT 1",
        "SELECT QId, [Index] FROM QuestIds WHERE Incorrect = 1 AND [Index] < ? ORDER BY [Index] DESC LIMIT 1",
        "SELECT QId, [Index] FROM QuestIds WHERE Incorrect = 1 ORDER BY [Index] LIMIT 1",
        "SELECT count(*) FROM QuestIds WHERE Incorrect = 1",
    };
    switch (filter) {
    case WalkFilter::Bookmarked: return bookmarked;
    case WalkFilter::Unanswered: return unanswered;
    case WalkFilter::Incorrect: return incorrect;
    case WalkFilter::All: break;
    }
    // All falls through to the unfiltered set.
    return all;
}

std::optional<ExamPosition> readPosition(const QString& sql, const db::Params& params) {
    const auto rs = gconDb().OpenRecordset(sql, params);
    // Eof means the filter admits no row there. With admitted rows 3 and 8, forward from 5 gives
    // 8, and backward from 3 gives nothing.
    if (rs.Eof()) return std::nullopt;
    return ExamPosition{rs.Int(QStringLiteral("Index")), rs.Int(QStringLiteral("QId"))};
}

}  // namespace

WalkFilter activeWalkFilter(bool forward) {
    // Bookmarked wins in both directions, and the incorrect and unanswered tests swap order with
    // direction. Grade review applies only when no flag is set.
    if (gblnRevBookmark) return WalkFilter::Bookmarked;
    if (forward) {
        if (gblnRevIncorrect) return WalkFilter::Incorrect;
        if (gblnRevUnans) return WalkFilter::Unanswered;
    } else {
        if (gblnRevUnans) return WalkFilter::Unanswered;
        if (gblnRevIncorrect) return WalkFilter::Incorrect;
    }
    if (gblnGradeReview) return WalkFilter::Incorrect;
    return WalkFilter::All;
}

std::optional<ExamPosition> neighbourPosition(WalkFilter filter, int fromIndex, bool forward) {
    const WalkStatements& s = statementsFor(filter);
    return readPosition(QString::fromLatin1(forward ? s.next : s.previous), {fromIndex});
}

std::optional<ExamPosition> firstPosition(WalkFilter filter) {
    return readPosition(QString::fromLatin1(statementsFor(filter).first), {});
}

int walkSize(WalkFilter filter) {
    return gconDb().Scalar(QString::fromLatin1(statementsFor(filter).count)).toInt();
}
