// The picture drag-and-drop window on damaged bank data: no text and picture
// row, a picture that cannot be read, more than twelve slots or options,
// correct-answer numbers with a gap, option numbers that do not start at 1.
// Each gives a clear notice or works over what exists; nothing is written
// that the candidate did not answer, and the window closes normally.

#include <QFile>

#include "questions/PictureDropRules.h"
#include "questions/PictureWindowFixture.h"

namespace {

using picturedrop::emptySlot;

// Shows the picture window over damaged bank data and checks the notice shown, what stays
// disabled, and what ends up in the tables.
class PictureBankFaultTest : public PictureWindowFixture {
protected:
    static constexpr int kQid = 318;

    // A question with `slotCount` placed slots and option rows numbered `serials`,
    // each row correct for the slot of its position unless `correct` says.
    void addQuestion(int slotCount, const QList<int>& serials, const QList<int>& correct = {}) {
        // Adds the question row, its QuestIds entry as not attempted, and its text-and-picture
        // row.
        con().Execute("INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) "
                      "VALUES (?, 'Label the picture.', 'DT1', 'B', 1, 'NA', 'NA')",
                      {kQid});
        con().Execute("INSERT INTO QuestIds ([Index], QId, Attempted) VALUES (?, ?, 0)", {kQid, kQid});
        con().Execute("INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) "
                      "VALUES (?, 'exhibits\\dt1_campus_tall.png', 'Label the picture.', 'NA')",
                      {kQid});
        // Slots go three to a row, 400 twips apart down and 1500 across. Slot 4 is at top 150 +
        // 400 = 550 and left 150 + 1500 = 1650.
        for (int k = 0; k < slotCount; ++k)
            con().Execute("INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) "
                          "VALUES (?, 'Label', 1, ?, ?, 330, 1200)",
                          {kQid, 150 + 400 * (k / 3), 150 + 1500 * (k % 3)});
        // By default a row's correct slot number is its own serial while a slot exists for it,
        // else 0. With four rows and two slots the values are 1, 2, 0, 0.
        for (int i = 0; i < serials.size(); ++i)
            con().Execute("INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) "
                          "VALUES (?, ?, ?, 1, ?)",
                          {kQid, serials[i], QStringLiteral("Option %1").arg(serials[i]),
                           correct.isEmpty() ? (i < slotCount ? serials[i] : 0) : correct[i]});
    }
    // A broken question must show the notice, disable save, reset and show-answer, and show no
    // slots or options. After cancel the window is unloaded, and neither an option order nor any
    // AnsSel was written.
    void expectNothingAnswerable() {
        EXPECT_TRUE(w->lblnotice->isVisible());
        EXPECT_FALSE(w->cmdsaveandclose->isEnabled());
        EXPECT_FALSE(w->cmdreset->isEnabled());
        EXPECT_FALSE(w->cmdShowAns->isEnabled());
        EXPECT_TRUE(slotCaptions().isEmpty());
        EXPECT_TRUE(shownOptions().isEmpty());
        cancel();
        EXPECT_FALSE(forms::isLoaded<frmsimudragdrop>());
        EXPECT_EQ(storedOrders(), 0) << "not even an option order is written";
        EXPECT_EQ(count("SELECT count(*) FROM DragDropType1 WHERE AnsSel <> 0"), 0);
    }
};

TEST_F(PictureBankFaultTest, AQuestionWithoutItsTextAndPictureRowSaysSoAndWritesNothing) {
    // Question 290 is taken from the fixture's bank; only its text-and-picture row is removed.
    con().Execute("DELETE FROM Type1ImagePath WHERE Qid = 290");
    open(290);
    EXPECT_TRUE(w->lblnotice->text().contains(QStringLiteral("Question 290 cannot be shown here")));
    expectNothingAnswerable();
}

TEST_F(PictureBankFaultTest, APictureThatCannotBeReadSaysWhichAndWritesNothing) {
    const struct {
        const char* name;
        const char* content;  // none: the file is removed
        const char* says;
    } cases[] = {
        {"missing", nullptr, "'exhibits\\dt1_pdu_layers.png' of this question was not found"},
        {"damaged", "PNG? no.", "could not be read"},
    };
    // Each case either removes question 290's picture file or overwrites it with bytes that are
    // not a picture, then opens the question.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile picture(file("exhibits/dt1_pdu_layers.png"));
        if (c.content) {
            ASSERT_TRUE(picture.open(QIODevice::WriteOnly | QIODevice::Truncate));
            picture.write(c.content);
            picture.close();
        } else {
            picture.remove();
        }
        open(290);
        EXPECT_TRUE(w->lblnotice->text().contains(QString::fromUtf8(c.says))) << w->lblnotice->text().toStdString();
        EXPECT_FALSE(w->PicDragType1->isVisible());
        expectNothingAnswerable();
    }
}

TEST_F(PictureBankFaultTest, OnlyTwelveSlotsAndTwelveOptionsAreShownAndNothingPastThemIsWritten) {
    QList<int> serials;
    for (int i = 1; i <= 13; ++i) serials << i;
    // Thirteen slots and thirteen options, of which the window shows twelve of each.
    addQuestion(13, serials);
    open(kQid);
    EXPECT_EQ(slotCaptions().size(), 12);
    EXPECT_EQ(shownOptions().size(), 12);
    drop("Option 13", w->lblsetans[11]);
    // The drawn order may leave Option 13 out of the twelve shown. In that case the first shown
    // option is dropped on slot 12 instead, so that slot always ends up holding something.
    if (!optionShowing("Option 13")) drop(shownOptions().first(), w->lblsetans[11]);
    saveAndClose();
    const QList<int> stored = chosen(kQid);
    EXPECT_NE(stored[11], 0);
    // Slot 12's row keeps its answer, and the thirteenth row, which has no slot, stays 0.
    EXPECT_EQ(stored[12], 0) << "the thirteenth row has no slot";
    EXPECT_EQ(attempted(kQid), 1);
}

TEST_F(PictureBankFaultTest, ShowAnswerWithAGapInTheCorrectNumbersFillsTheSlotsThatHaveOne) {
    // Row 1 is correct for slot 1, row 2 for slot 3, and row 3 for none. Show answer therefore
    // fills slots 1 and 3 and leaves slot 2 empty in the idle colour. A second click empties every
    // slot again.
    addQuestion(3, {1, 2, 3}, {1, 3, 0});
    open(kQid);
    w->cmdShowAns->click();
    EXPECT_EQ(slotCaptions(), (QStringList{"Option 1", emptySlot(), "Option 2"}));
    EXPECT_EQ(colourOf(w->lblsetans[1]), picturedrop::kIdleColour);
    EXPECT_EQ(colourOf(w->lblsetans[2]), picturedrop::kRightColour);
    w->cmdShowAns->click();
    EXPECT_EQ(slotCaptions(), QStringList(3, emptySlot()));
}

TEST_F(PictureBankFaultTest, OptionsNumberedFromAnotherStartAreDrawnAndSavedByTheirOwnNumbers) {
    addQuestion(3, {4, 5, 6});
    open(kQid);
    QStringList shown = shownOptions();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Option 4", "Option 5", "Option 6"}));
    drop("Option 5", w->lblsetans[1]);
    drop("Option 4", w->lblsetans[2]);
    saveAndClose();
    // Answers are stored by the options' own serials 5 and 4 rather than by their positions, and a
    // reopen shows them in the same slots.
    EXPECT_EQ(chosen(kQid), (QList<int>{0, 5, 4}));
    EXPECT_FALSE(picturedrop::isCorrect(kQid));
    open(kQid);
    EXPECT_EQ(slotCaptions(), (QStringList{emptySlot(), "Option 5", "Option 4"}));
}

TEST_F(PictureBankFaultTest, ExtraOptionRowsWithoutASlotNeverMarkAnUnansweredQuestionAttempted) {
    // Two slots over four rows. Reset makes every label read PlaceHolder, and saving must still
    // leave the question unattempted. A second save, with the labels as they load, must not mark
    // it attempted either.
    addQuestion(2, {1, 2, 3, 4});
    con().Execute("UPDATE DragDropType1 SET AnsSel = 0 WHERE QID = ?", {kQid});
    open(kQid);
    w->cmdreset->click();  // every label, placed or not, reads PlaceHolder
    saveAndClose();
    EXPECT_EQ(attempted(kQid), 0);
    EXPECT_EQ(chosen(kQid), (QList<int>{0, 0, 0, 0}));
    open(kQid);
    saveAndClose();  // unplaced labels as they stand at load
    EXPECT_EQ(attempted(kQid), 0);
}

TEST_F(PictureBankFaultTest, AStoredAnswerThatNamesNoRowComesBackAsAnEmptySlot) {
    // Row 1 of question 290 names serial 99, which is no row, and row 2 names its own option.
    con().Execute("UPDATE DragDropType1 SET AnsSel = CASE AnsSrNo WHEN 1 THEN 99 WHEN 2 THEN 2 ELSE 0 END "
                  "WHERE QID = 290");
    open(290, Mode::ViewSaved);
    EXPECT_EQ(slotCaptions(), (QStringList{emptySlot(), "Packet", emptySlot(), emptySlot()}));
    EXPECT_EQ(colourOf(w->lblsetans[0]), picturedrop::kWrongColour);
    EXPECT_EQ(colourOf(w->lblsetans[1]), picturedrop::kRightColour);
    EXPECT_TRUE(w->correctAnswersShown());
    EXPECT_GT(storedOrders(), 0) << "the option order is drawn and stored in the read-only modes too";
    cancel();
    // Cancel leaves the stored values as they were, the 99 included.
    EXPECT_EQ(chosen(290), (QList<int>{99, 2, 0, 0, 0, 0}));
}

// The save decision alone, over slot rows and placed slots.
TEST(PictureSaveDecision, PlacedSlotsOnlyEachByItsRule) {
    using namespace picturedrop;
    const QVector<Row> rows = {{1, "Core", true, 1, 0}, {2, "Access", true, 2, 0}, {3, "Access", true, 3, 0},
                               {4, "Edge", true, 0, 0}};
    // Each case gives the placed slots as a caption and tag, and expects one answer per slot row,
    // in order, plus the attempted flag. A caption equal to its own row's text stores that row's
    // serial, so the "Access" case stores 3. Otherwise the tag decides, whatever the case of the
    // letters. A foreign caption with no tag stores 0 yet counts as attempted. Slots past the four
    // rows are dropped.
    const struct {
        const char* name;
        QVector<Slot> placed;
        QVector<QPair<int, int>> answers;
        bool attempted;
    } cases[] = {
        {"all empty", {{emptySlot(), ""}, {emptySlot(), "0"}, {emptySlot(), "2"}}, {{1, 0}, {2, 0}, {3, 0}}, false},
        {"own text from another row's label", {{emptySlot(), ""}, {emptySlot(), ""}, {"Access", "2"}},
         {{1, 0}, {2, 0}, {3, 3}}, true},
        {"another option by its tag", {{"Edge", "4"}}, {{1, 4}}, true},
        {"letter case counts", {{"core", "1"}}, {{1, 1}}, true},
        {"a foreign caption with no tag", {{"Something", ""}, {emptySlot(), ""}}, {{1, 0}, {2, 0}}, true},
        {"more placed slots than rows", {{"Core", "1"}, {"Core", "1"}, {"Core", "1"}, {"Core", "1"}, {"Core", "1"}},
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, true},
    };
    for (const auto& c : cases) {
        const SaveDecision d = decideSave(rows, c.placed);
        EXPECT_EQ(d.answers, c.answers) << c.name;
        EXPECT_EQ(d.attempted, c.attempted) << c.name;
    }
}

}  // namespace
