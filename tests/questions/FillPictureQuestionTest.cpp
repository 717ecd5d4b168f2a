// Fill-in picture questions on the real exam window: boxes placed from the
// bank, typed text stored and restored exactly, Show Ans, Reset, thirteen
// rows and unequal counts, a missing picture, the saved-result view.

#include "TypeWindowFixture.h"
#include "grading/MarkingRules.h"
#include "questions/PictureArea.h"
#include "startup/ModuleState.h"

class FillPictureQuestionTest : public TypeWindowFixture {
protected:
    void SetUp() override {
        TypeWindowFixture::SetUp();
        // The answers hold an apostrophe, embedded double quotes and a non-ASCII letter, and the
        // tests type texts of the same kinds, so every comparison of stored or shown text checks
        // these characters too.
        addFill(701, 3, {"255.255.255.192", "it's \"HQ\"", "Zürich"});
        addQuestion(702, "S", "Which layer?", {{"Two", true}, {"Three"}});
        // Question 702 follows 701, so openExam shows the fill-in picture question first and
        // cmdnext has a question to move to, which is when the typed texts are saved.
        setExam({701, 702});
    }
    PictureArea* picture() { return child<PictureArea>(exam, "Picfilltype2"); }
    // Counts the boxes among the first twelve that would be visible inside the exam window; twelve
    // is the most boxes the third test expects to see.
    int shownBoxes() {
        int n = 0;
        for (int i = 0; i < 12; ++i) n += box(i)->isVisibleTo(exam) ? 1 : 0;
        return n;
    }
    // Types `text` over the box's text, one key event a character.
    void type(int i, const QString& text) {
        box(i)->setFocus();
        box(i)->selectAll();
        QTest::keyClick(box(i), Qt::Key_Delete);
        for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, box(i), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // The Base colour tells the typing state apart from the Show Ans state; the tests compare it
    // with vbColor values.
    QColor colour(int i) { return box(i)->palette().color(QPalette::Base); }
};

TEST_F(FillPictureQuestionTest, BoxesStandWhereTheBankPutsThemAndKeepTextExactlyAsTyped) {
    openExam();
    ASSERT_EQ(exam->strQuestType, "F2");
    EXPECT_TRUE(child<QWidget>(exam, "FraFillType2")->isVisibleTo(exam));
    EXPECT_EQ(label("lblfilltype2qus(0)")->text(), "Type the masks.");
    // The picture starts exactly at the bottom of the question label, so it sits right under the
    // question text.
    EXPECT_EQ(twips::top(picture()), examlayout::bottom(label("lblfilltype2qus(0)")));
    EXPECT_EQ(shownBoxes(), 3);
    // The boxes are children of the picture area, so their positions are relative to the picture
    // and move with it.
    EXPECT_EQ(box(1)->parentWidget(), picture());
    EXPECT_NEAR(twips::left(box(1)), 3030, kPixel);
    EXPECT_NEAR(twips::top(box(1)), 255, kPixel);
    EXPECT_EQ(colour(0), vbColor(0xC0E0FF));

    // None of these texts matches its answer, so the first judgement below is wrong; the second
    // box differs only in being typed.
    const QStringList typed = {"Router: R1", "it's \"HQ\"", "Kraków Zürich"};
    for (int i = 0; i < 3; ++i) type(i, typed[i]);
    clickButton(exam, "cmdnext");
    EXPECT_EQ(storedTexts(701), typed);
    EXPECT_EQ(questFlag(701, "Attempted"), 0) << "a fill-in save marks nothing";
    EXPECT_FALSE(marking::judge("F2", answers::ofQuestion(701, "F2")).correct);

    // Going back shows the stored texts again, character for character.
    clickButton(exam, "cmdPrev");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(box(i)->text(), typed[i]);
    type(0, "255.255.255.192");
    // These differ from the answers only in letter case, including the non-ASCII ü, and the
    // judgement below counts them as correct.
    type(1, "IT'S \"hq\"");
    type(2, "zürich");
    clickButton(exam, "cmdnext");
    EXPECT_TRUE(marking::judge("F2", answers::ofQuestion(701, "F2")).correct) << "letter case aside";
}

TEST_F(FillPictureQuestionTest, ShowAnsResetAndWhatTheSaveStores) {
    // Each case runs after "a" has been typed into box 0; Next then saves, and `stored` is the
    // expected AnsSel of rows 1 to 3.
    struct Case {
        const char* name;
        std::function<void()> act;
        QStringList stored;
    };
    const QStringList correct = {"255.255.255.192", "it's \"HQ\"", "Zürich"};
    const Case cases[] = {
        {"Show Ans on, then Next stores the correct answers", [&] {
             clickButton(exam, "cmdShowAns");
             EXPECT_EQ(box(1)->text(), correct[1]);
             EXPECT_EQ(colour(1), vbColor(0xC0FFC0));
         }, correct},
        {"Show Ans on and off empties the boxes", [this] {
             clickButton(exam, "cmdShowAns");
             clickButton(exam, "cmdShowAns");
             EXPECT_EQ(colour(0), vbColor(0xC0E0FF));
         }, {"", "", ""}},
        {"Reset answered Yes empties them", [this] {
             // Reset asks for confirmation; msgs.answer sets the reply before the click.
             msgs.answer(MsgResult::Yes);
             clickButton(exam, "cmdreset");
         }, {"", "", ""}},
        {"Reset answered No keeps them", [this] {
             msgs.answer(MsgResult::No);
             clickButton(exam, "cmdreset");
         }, {"a", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh exam, so no case sees the texts or the Show Ans state of
        // the one before.
        startOver();
        openExam();
        type(0, "a");
        c.act();
        clickButton(exam, "cmdnext");
        EXPECT_EQ(storedTexts(701), c.stored);
        clickButton(exam, "cmdPrev");
        EXPECT_EQ(colour(0), vbColor(0xC0E0FF)) << "Next turned Show Ans off: the boxes are for typing again";
    }
}

TEST_F(FillPictureQuestionTest, ThirteenRowsOrUnequalCountsShowTwelveBoxesAtMostAndLoseNoText) {
    struct Case {
        const char* name;
        int places, rows;
        int shown;
    };
    // Shown boxes are the least of places, rows and twelve: 13/13 gives 12, 2 places with 4 rows
    // gives 2, and 5 places with 3 rows gives 3.
    const Case cases[] = {
        {"thirteen places and rows", 13, 13, 12},
        {"more rows than places", 2, 4, 2},
        {"more places than rows", 5, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        // Question 703 is removed from all three tables before addFill builds it again with this
        // case's counts.
        con().Execute("DELETE FROM Questions WHERE QId = 703");
        con().Execute("DELETE FROM Coordinates1 WHERE Qid = 703");
        con().Execute("DELETE FROM FillNBlankType2 WHERE QID = 703");
        QStringList answers;
        for (int i = 1; i <= c.rows; ++i) answers << QStringLiteral("a%1").arg(i);
        addFill(703, c.places, answers);
        setExam({703, 702});
        openExam();
        EXPECT_EQ(shownBoxes(), c.shown);
        EXPECT_TRUE(label("lblfilltype2note")->isVisibleTo(exam)) << "the candidate is told";
        // Rows past the twelfth get 'kept' only after the exam has opened; only the first case has
        // such a row, and the save must leave it alone.
        con().Execute("UPDATE FillNBlankType2 SET AnsSel = 'kept' WHERE QID = 703 AND AnsSrNo > 12");
        for (int i = 0; i < c.shown; ++i) type(i, QStringLiteral("t%1").arg(i + 1));
        // Show Ans on then off empties the boxes, so the texts are typed a second time before
        // saving.
        clickButton(exam, "cmdShowAns");
        clickButton(exam, "cmdShowAns");
        for (int i = 0; i < c.shown; ++i) type(i, QStringLiteral("t%1").arg(i + 1));
        clickButton(exam, "cmdnext");
        const QStringList stored = storedTexts(703);
        ASSERT_EQ(stored.size(), c.rows);
        for (int i = 0; i < c.rows; ++i) {
            // With 2 places and 4 rows the expected list is {"t1", "t2", "", ""}; with 13 rows,
            // rows 1 to 12 hold t1 to t12 and row 13 holds "kept".
            const QString expected = i < c.shown ? QStringLiteral("t%1").arg(i + 1) : i < 12 ? QString("") : "kept";
            EXPECT_EQ(stored[i], expected) << "row " << i + 1;
        }
        // The mismatch is reported only through the note label, never through a message box.
        EXPECT_TRUE(msgs.shown().isEmpty());
    }
}

TEST_F(FillPictureQuestionTest, AMissingPictureShowsANoteAndNoBoxesAndKeepsTheStoredTexts) {
    QFile::remove(file("f2.png"));
    openExam();
    QLabel* note = label("lblfilltype2note");
    EXPECT_TRUE(note->isVisibleTo(exam));
    // The note names the missing file.
    EXPECT_TRUE(note->text().contains("f2.png"));
    EXPECT_EQ(shownBoxes(), 0);
    clickButton(exam, "cmdnext");
    EXPECT_EQ(storedTexts(701), QStringList({"", "", ""})) << "a Null is saved back as empty text";
    // Row 2 gets a text after the first save. The second save runs with no boxes, even with Show
    // Ans clicked, and leaves that text as it is.
    con().Execute("UPDATE FillNBlankType2 SET AnsSel = 'earlier' WHERE QID = 701 AND AnsSrNo = 2");
    clickButton(exam, "cmdPrev");
    clickButton(exam, "cmdShowAns");  // nothing shown: no box stands on the picture
    clickButton(exam, "cmdnext");
    EXPECT_EQ(storedTexts(701), QStringList({"", "earlier", ""}));
}

TEST_F(FillPictureQuestionTest, TheSavedResultViewShowsTheTextsLocked) {
    con().Execute("UPDATE FillNBlankType2 SET AnsSel = 'stored' WHERE QID = 701");
    // The saved-result flag is global and is read when the exam opens, so it is set before
    // openExam and cleared at the end.
    gblnViewSaved = true;
    openExam();
    EXPECT_EQ(box(0)->text(), "stored");
    EXPECT_TRUE(box(0)->isReadOnly());
    EXPECT_FALSE(box(0)->isEnabled());
    EXPECT_FALSE(label("lblfilltype2qus(0)")->isEnabled());
    // Typing into the locked box changes nothing.
    type(0, "x");
    EXPECT_EQ(box(0)->text(), "stored");
    gblnViewSaved = false;
}

TEST_F(FillPictureQuestionTest, AResizedWindowKeepsTheBoxesOnTheirPlacesOfThePicture) {
    openExam();
    type(1, "kept");
    // After the window grows by half, the box keeps the same twips place and width on the picture,
    // so boxes are not scaled with the window, and the typed text survives.
    exam->resize(exam->width() * 3 / 2, exam->height() * 3 / 2);
    processEvents();
    EXPECT_NEAR(twips::left(box(1)), 3030, kPixel);
    EXPECT_NEAR(twips::top(box(1)), 255, kPixel);
    EXPECT_NEAR(twips::width(box(1)), 1500, kPixel);
    EXPECT_EQ(box(1)->text(), "kept");
    EXPECT_EQ(twips::top(picture()), examlayout::bottom(label("lblfilltype2qus(0)")));
}
