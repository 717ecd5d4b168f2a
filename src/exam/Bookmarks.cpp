/*
 * Runs each bookmark operation on the shared connection gconDb(), choosing BookMark for Learn and
 * BookMarkExam for Exam. The question's id is always passed as a bound value. ensureBookmark
 * counts first, so calling it twice for a question leaves one row. clearExamBookmarks runs its two
 * deletes in one transaction.
 */
#include "exam/Bookmarks.h"

#include "platform/Db.h"

int bookmarkCount(BookmarkTable table, int qid) {
    return gconDb()
        .Scalar(table == BookmarkTable::Learn ? QStringLiteral("SELECT count(*) FROM BookMark WHERE QId = ?")
                                              : QStringLiteral("SELECT count(*) FROM BookMarkExam WHERE QId = ?"),
                {qid})
        .toInt();
}

void ensureBookmark(BookmarkTable table, int qid) {
    // A question already holding a row gets no second one.
    if (bookmarkCount(table, qid) > 0) return;
    gconDb().Execute(table == BookmarkTable::Learn ? QStringLiteral("INSERT INTO BookMark (QId) VALUES (?)")
                                                   : QStringLiteral("INSERT INTO BookMarkExam (QId) VALUES (?)"),
                     {qid});
}

void removeBookmark(BookmarkTable table, int qid) {
    gconDb().Execute(table == BookmarkTable::Learn ? QStringLiteral("DELETE FROM BookMark WHERE QId = ?")
                                                   : QStringLiteral("DELETE FROM BookMarkExam WHERE QId = ?"),
                     {qid});
}

void flagBookmarkedFrom(BookmarkTable table, int qid) {
    // Only sets the flag; a question with no row keeps whatever Bookmarked it had.
    if (bookmarkCount(table, qid) != 0)
        gconDb().Execute(QStringLiteral("UPDATE QuestIds SET Bookmarked = 1 WHERE QId = ?"), {qid});
}

void clearExamBookmarks() {
    // Both deletes are committed together by the commit below.
    db::Transaction t(gconDb());
    gconDb().Execute(QStringLiteral("DELETE FROM BookMark WHERE Deleted = 1"));
    gconDb().Execute(QStringLiteral("DELETE FROM BookMarkExam"));
    t.commit();
}
