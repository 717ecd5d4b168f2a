#pragma once
// The two bookmark tables: BookMark holds the learn-mode bookmarks and lasts
// across exams; BookMarkExam holds the bookmarks of the running exam and is
// emptied when it ends.

enum class BookmarkTable { Learn, Exam };

// Rows of the table for the question (normally 0 or 1).
int bookmarkCount(BookmarkTable table, int qid);
// Adds the question's row unless it has one.
void ensureBookmark(BookmarkTable table, int qid);
// Removes every row of the question.
void removeBookmark(BookmarkTable table, int qid);
// Sets QuestIds.Bookmarked of the question when the table holds a row for it.
void flagBookmarkedFrom(BookmarkTable table, int qid);
// The clean-up at the end of an exam: the exam bookmarks go, and learn
// bookmarks marked deleted with them.
void clearExamBookmarks();
