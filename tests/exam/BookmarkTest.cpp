// The two bookmark boxes: learn mode writes the lasting table BookMark, exam
// mode the table BookMarkExam, which the end of the exam empties.

#include "common/ExamWindowFixture.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

class BookmarkTest : public ExamWindowFixture {
protected:
    void SetUp() override {
        ExamWindowFixture::SetUp();
        for (int qid = 1; qid <= 3; ++qid)
            addQuestion(qid, "S", QStringLiteral("Question number %1").arg(qid), {{"right", true}, {"wrong"}});
        setExam({1, 2, 3});
    }
    int rows(const char* table, int qid) {
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE QId = ?").arg(QLatin1String(table)), {qid});
    }
};

TEST_F(BookmarkTest, EachModeWritesItsOwnTableAtOnce) {
    const struct {
        bool certMode;
        const char* own;
        const char* other;
    } modes[] = {{false, "BookMark", "BookMarkExam"}, {true, "BookMarkExam", "BookMark"}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.own);
        gblnCertMode = m.certMode;
        openExam();
        QCheckBox* box = m.certMode ? exam->BookMark : exam->chkBookMark;
        EXPECT_TRUE(box->isVisibleTo(exam));
        box->click();
        EXPECT_EQ(rows(m.own, 1), 1);
        EXPECT_EQ(rows(m.other, 1), 0);
        box->setChecked(false);
        box->setChecked(true);  // a second tick adds no second row
        EXPECT_EQ(rows(m.own, 1), 1);
        box->click();
        EXPECT_EQ(rows(m.own, 1), 0);  // unticking removes it before the question is left
        EXPECT_EQ(questFlag(1, "Bookmarked"), 0);

        box->click();
        clickButton(exam, "cmdnext");  // leaving it bookmarked: kept, and flagged
        EXPECT_EQ(rows(m.own, 1), 1);
        EXPECT_EQ(questFlag(1, "Bookmarked"), 1);
        EXPECT_FALSE(box->isChecked());  // the next question is not bookmarked
        clickButton(exam, "cmdPrev");
        EXPECT_TRUE(box->isChecked());
        box->click();  // unbookmarked later: the row goes, the flag stays
        clickButton(exam, "cmdnext");
        EXPECT_EQ(rows(m.own, 1), 0);
        EXPECT_EQ(questFlag(1, "Bookmarked"), 1);
        closeExam();
        setExam({1, 2, 3});
    }
}

TEST_F(BookmarkTest, ExamBookmarksEndWithTheExamWhileLearnBookmarksLast) {
    con().Execute("INSERT INTO BookMark (QId) VALUES (2)");
    gblnCertMode = true;
    openExam();
    exam->BookMark->click();
    clickButton(exam, "cmdnext");
    // The hidden learn box shows the learn bookmark; the flag follows the exam table only.
    EXPECT_TRUE(exam->chkBookMark->isChecked());
    EXPECT_FALSE(exam->BookMark->isChecked());
    exam->BookMark->click();
    clickButton(exam, "cmdnext");
    EXPECT_EQ(rows("BookMark", 2), 1);
    EXPECT_EQ(questFlag(2, "Bookmarked"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 2);

    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdEndExam");
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM BookMark"), 1);

    // The next learn exam shows the lasting bookmark, the exam ones are gone.
    processEvents();
    gblnCertMode = false;
    setExam({2, 1});
    openExam();
    EXPECT_TRUE(exam->chkBookMark->isChecked());
    EXPECT_FALSE(exam->BookMark->isChecked());
}

TEST_F(BookmarkTest, TickingTheLearnBoxAsTheSettingsWindowDoesChangesNoTable) {
    con().Execute("INSERT INTO BookMark (QId) VALUES (1), (2)");
    openExam();
    auto* box = exam->findChild<QCheckBox*>("chkBookMark");
    ASSERT_NE(box, nullptr);
    box->setChecked(true);
    EXPECT_EQ(count("SELECT count(*) FROM BookMark"), 2);
    EXPECT_EQ(rows("BookMark", 1), 1);
}

TEST_F(BookmarkTest, TheBookmarkedWalkFollowsTheFlagsOfQuestionsLeftBookmarked) {
    openExam();
    clickButton(exam, "cmdnext");
    exam->chkBookMark->click();
    clickButton(exam, "cmdnext");
    clickButton(exam, "cmdPrev");
    clickButton(exam, "cmdPrev");
    gblnRevBookmark = true;
    exam->rev_bookmarkques();
    EXPECT_EQ(shownQId(), 2);
    EXPECT_EQ(counter(), "1 of 1");
    EXPECT_TRUE(exam->chkBookMark->isChecked());
    EXPECT_EQ(count("SELECT count(*) FROM BookMark"), 1);  // starting the walk changes no bookmark
}
