// The two bookmark boxes: "chkBookMark" (learn mode, table BookMark) and
// "BookMark" (exam mode, table BookMarkExam). Both are set and read in every
// mode, whether shown or not; setting one from code runs its click handling
// as the candidate's click does.

#include <QCheckBox>

#include "exam/Bookmarks.h"
#include "exam/frmExam.h"
#include "startup/ModuleState.h"

namespace {

void writeBox(const QCheckBox* box, BookmarkTable table, int qid) {
    if (box->isChecked())
        ensureBookmark(table, qid);
    else
        removeBookmark(table, qid);
}

}  // namespace

void frmExam::chkBookMark_Click() {
    if (m_shownQId != 0) writeBox(chkBookMark, BookmarkTable::Learn, gintCurQId);
}

void frmExam::BookMark_Click() {
    if (m_shownQId != 0) writeBox(BookMark, BookmarkTable::Exam, gintCurQId);
}

void frmExam::SaveBookmarkState() {
    if (m_shownQId == 0) return;
    // The box is cleared first (its handling removes the row), then the row is made sure of.
    if (chkBookMark->isChecked()) {
        chkBookMark->setChecked(false);
        ensureBookmark(BookmarkTable::Learn, gintCurQId);
    }
    if (BookMark->isChecked()) {
        BookMark->setChecked(false);
        ensureBookmark(BookmarkTable::Exam, gintCurQId);
    }
}

void frmExam::FlagBookmarked() {
    if (m_shownQId != 0) flagBookmarkedFrom(gblnCertMode ? BookmarkTable::Exam : BookmarkTable::Learn, gintCurQId);
}

void frmExam::ShowBookmarkState() {
    if (m_shownQId == 0) return;
    BookMark->setChecked(bookmarkCount(BookmarkTable::Exam, gintCurQId) != 0);
    chkBookMark->setChecked(bookmarkCount(BookmarkTable::Learn, gintCurQId) != 0);
}
