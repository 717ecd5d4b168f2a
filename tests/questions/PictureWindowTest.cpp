// The picture drag-and-drop window on the sample bank: what it shows, drops
// made with the mouse, Save and Close, Reset, Show Answer, Cancel, the answer
// restored at the next opening and the read-only modes.

#include <QFile>

#include "common/FakeSimCtl.h"
#include "questions/PictureWindowFixture.h"

namespace {

using picturedrop::emptySlot;

class PictureWindowTest : public PictureWindowFixture {};

// Question ids of the sample bank. The expected texts, counts, places and stored values below come
// from these questions' rows, so a change to the bank changes them.
constexpr int kLayers = 290;  // 4 slots, 6 options (Message and Cell belong nowhere)
constexpr int kCampus = 291;  // 5 slots, a picture taller than the window, two texts used twice
constexpr int kAddressing = 73;  // with a router configuration file

// kCampus fills five of the slot labels and shows one option label per distinct text. Its picture
// is taller than the question frame.
TEST_F(PictureWindowTest, OpensWithTheTextThePictureItsSlotsAndTheOptionsOnce) {
    open(kCampus);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Simulator"));
    EXPECT_EQ(w->lblsimuqid->text(), QStringLiteral("291"));
    EXPECT_TRUE(w->lbldragtype1qus->text().startsWith(QStringLiteral("Drag the layer of the hierarchical design")));
    // The picture sits 100 twips under the question text. kOnePixel allows for twips placed in
    // whole pixels.
    EXPECT_NEAR(twips::top(w->PicDragType1),
                twips::top(w->lbldragtype1qus) + twips::height(w->lbldragtype1qus) + 100, kOnePixel);
    // 520 * 15 is a 520-pixel-wide picture at the 15 twips per pixel that kOnePixel also uses.
    EXPECT_EQ(twips::width(w->PicDragType1), 520 * 15) << "the picture box takes its picture's size";
    EXPECT_EQ(slotCaptions(), QStringList(5, emptySlot()));
    EXPECT_EQ(twips::left(w->lblsetans[1]), 1125);
    EXPECT_EQ(twips::top(w->lblsetans[3]), 7125);
    EXPECT_EQ(w->lblsetans[0]->parentWidget(), w->PicDragType1);
    // kCampus has slots 0 to 4, so label 5 stays hidden.
    EXPECT_TRUE(w->lblsetans[5]->isHidden());
    // Two rows share each of two texts: three options, each once.
    QStringList shown = shownOptions();
    // The option order is drawn (the fixture seeds it with 7), so the list is sorted before
    // comparing.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Access", "Core", "Distribution"}));
    EXPECT_EQ(twips::left(w->lblansoption[1]), 3480);
    EXPECT_EQ(twips::top(w->lblansoption[0]), 240);
    // The picture passes the frame's bottom: the bar reaches to its bottom.
    EXPECT_TRUE(w->VscDragType1->isVisible());
    // The bar's maximum equals the picture's bottom in twips, so at the end of its range the
    // picture's lowest part is in the frame.
    EXPECT_EQ(w->VscDragType1->maximum(), twips::top(w->PicDragType1) + twips::height(w->PicDragType1));
    EXPECT_FALSE(w->HScroldragtype1->isVisible());
    EXPECT_FALSE(w->vscrollans->isVisible());
    // No configuration file: no console, no Exhibit.
    EXPECT_FALSE(w->framsimulator->isVisible());
    EXPECT_FALSE(w->cmdexhibit->isVisible());
    EXPECT_FALSE(w->lblnotice->isVisible());
}

// The ampersand in the stored text must reach the label once, neither doubled nor dropped.
TEST_F(PictureWindowTest, TheAmpersandOfTheTextShowsOnceAndTheConsoleOnlyWithAConfigurationFile) {
    open(kLayers);
    EXPECT_TRUE(w->lbldragtype1qus->text().contains(QStringLiteral("its layer & leave")));
    EXPECT_FALSE(w->framsimulator->isVisible());

    // fakes records the calls made to each simulator control created while it lives. last() is the
    // one made by the kAddressing window.
    FakeSimCtls fakes;
    open(kAddressing);
    EXPECT_TRUE(w->framsimulator->isVisible());
    EXPECT_TRUE(w->cmdexhibit->isVisible());
    ASSERT_NE(fakes.last(), nullptr);
    // The calls come in this order: the folder, then the start, then the question's configuration
    // file, named relative to the folder with a backslash.
    EXPECT_EQ(fakes.last()->ops(), (QStringList{"AppPath", "InitSim", "LoadConfigFile"}));
    EXPECT_EQ(fakes.last()->lastArg("AppPath"), folder());
    EXPECT_EQ(fakes.last()->lastArg("LoadConfigFile"), QStringLiteral("labs\\dt1_addressing.con"));
    // Exhibit passes straight through to the control as a ShowExhibit call.
    w->cmdexhibit->click();
    EXPECT_EQ(fakes.last()->ops().last(), QStringLiteral("ShowExhibit"));
}

TEST_F(PictureWindowTest, SaveAndCloseWritesEveryPlacedSlotByItsRule) {
    // For each slot's row, stored holds the row number of the option the slot shows. For example,
    // Segment (row 1) dropped on slot 2 gives row 3 the value 1. Message on slot 0 gives row 1 the
    // value 5. Rows 5 and 6 have no slot and stay 0.
    const struct Case {
        const char* name;
        QList<QPair<QString, int>> drops;  // option text onto slot
        QList<int> stored;                 // AnsSel of rows 1..6
        int attempted;
    } cases[] = {
        {"nothing dropped: extra options write nothing", {}, {0, 0, 0, 0, 0, 0}, 0},
        {"its own option", {{"Packet", 1}}, {0, 2, 0, 0, 0, 0}, 1},
        {"another option, and one that belongs nowhere", {{"Segment", 2}, {"Message", 0}}, {5, 0, 1, 0, 0, 0}, 1},
        {"one option on two slots, the last drop wins",
         {{"Bits", 3}, {"Bits", 0}, {"Frame", 0}},
         {3, 0, 0, 4, 0, 0},
         1},
        {"every slot right", {{"Segment", 0}, {"Packet", 1}, {"Frame", 2}, {"Bits", 3}}, {1, 2, 3, 4, 0, 0}, 1},
    };
    // Each case starts with no saved answer and no attempt, so one case's save cannot carry into
    // the next.
    for (const Case& c : cases) {
        con().Execute("UPDATE DragDropType1 SET AnsSel = 0");
        con().Execute("UPDATE QuestIds SET Attempted = 0");
        open(kLayers);
        // drop() scrolls before dragging, so a slot outside the frame can still be reached.
        for (const auto& [text, slot] : c.drops) drop(text, w->lblsetans[slot]);
        saveAndClose();
        EXPECT_FALSE(forms::isLoaded<frmsimudragdrop>()) << c.name;
        EXPECT_EQ(chosen(kLayers), c.stored) << c.name;
        // Attempted becomes 1 only when some slot was filled; an empty save leaves it 0.
        EXPECT_EQ(attempted(kLayers), c.attempted) << c.name;
    }
}

// In kCampus two rows share the text Distribution. Dropped on slots 1 and 2, each slot stores its
// own row (2 and 3), not the first row carrying that text.
TEST_F(PictureWindowTest, ATextUsedForTwoSlotsCountsForEachOfThem) {
    open(kCampus);
    drop("Distribution", w->lblsetans[1]);
    // The same option is dragged again: a drop does not use it up, so it can fill a second slot.
    drop("Distribution", w->lblsetans[2]);
    EXPECT_EQ(w->lblsetans[2]->text(), QStringLiteral("Distribution"));
    saveAndClose();
    EXPECT_EQ(chosen(kCampus), (QList<int>{0, 2, 3, 0, 0})) << "each slot stores its own row when it shows its text";
}

TEST_F(PictureWindowTest, ADropLandsOnTheSlotSeenUnderThePointerAfterThePictureHasScrolled) {
    open(kCampus);
    QLabel* lowSlot = w->lblsetans[3];  // at 7125 twips, below the frame at load
    const QPoint lowAtLoad = lowSlot->mapToGlobal(lowSlot->rect().center());
    // drag() does not scroll. The slot lies below the frame, so this drop is refused.
    drag("Access", lowSlot);
    EXPECT_EQ(lowSlot->text(), emptySlot()) << "a slot the frame cuts off takes no drop";

    // At 4800 the question text's top is 120 - 4800: everything in the frame moves up by the bar's
    // value in twips.
    w->VscDragType1->setValue(4800);
    EXPECT_EQ(twips::top(w->lbldragtype1qus), 120 - 4800);
    // After this scroll the gap under the text is 50 twips, not the 100 seen at load.
    EXPECT_NEAR(twips::top(w->PicDragType1), twips::top(w->lbldragtype1qus) + twips::height(w->lbldragtype1qus) + 50,
                kOnePixel);
    drag("Access", lowSlot);
    EXPECT_EQ(lowSlot->text(), QStringLiteral("Access"));
    // colourOf packs red into the low byte, so kIdleColour is compared in that same packing.
    EXPECT_EQ(colourOf(lowSlot), picturedrop::kIdleColour);
    // Where the slot stood before the scroll there is now another part of the picture.
    dragTo(optionShowing("Core"), lowAtLoad);
    EXPECT_EQ(lowSlot->text(), QStringLiteral("Access"));

    // Sideways: the picture's left is minus the value, 0 at value 0.
    w->HScroldragtype1->setRange(0, 3000);
    w->HScroldragtype1->setValue(600);
    EXPECT_EQ(twips::left(w->PicDragType1), -600);
    w->HScroldragtype1->setValue(0);
    EXPECT_EQ(twips::left(w->PicDragType1), 0);
}

TEST_F(PictureWindowTest, CancelAndResetWriteNothingAndTheSavedAnswerComesBack) {
    open(kLayers);
    drag("Frame", w->lblsetans[2]);
    drag("Cell", w->lblsetans[0]);
    saveAndClose();
    EXPECT_EQ(storedOrders(), 0) << "a save clears every stored order";

    open(kLayers);
    EXPECT_EQ(slotCaptions(), (QStringList{"Cell", emptySlot(), "Frame", emptySlot()}));
    // tagOf gives the option row a slot holds: 6 for Cell after reopening, 0 after Reset.
    EXPECT_EQ(frmsimudragdrop::tagOf(w->lblsetans[0]), QStringLiteral("6"));
    EXPECT_EQ(colourOf(w->lblsetans[0]), picturedrop::kIdleColour);
    // The drawn option order is kept to check that reopening after Cancel shows the same order.
    const QStringList drawn = shownOptions();
    // Reset empties the slots on screen only. The saved rows stay until a save.
    w->cmdreset->click();
    EXPECT_EQ(slotCaptions(), QStringList(4, emptySlot()));
    EXPECT_EQ(frmsimudragdrop::tagOf(w->lblsetans[0]), QStringLiteral("0"));
    drag("Bits", w->lblsetans[1]);
    // The close box discards the Bits drop, so the rows still hold the earlier save: {6, 0, 3, 0,
    // 0, 0}.
    w->close();  // the close box, as Cancel
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmsimudragdrop>());
    EXPECT_EQ(chosen(kLayers), (QList<int>{6, 0, 3, 0, 0, 0}));

    open(kLayers);
    EXPECT_EQ(slotCaptions(), (QStringList{"Cell", emptySlot(), "Frame", emptySlot()}));
    EXPECT_EQ(shownOptions(), drawn) << "Cancel keeps the order drawn";
}

TEST_F(PictureWindowTest, ShowAnswerFillsTheSlotsAndTurnsThemBackToEmpty) {
    open(kLayers);
    drag("Message", w->lblsetans[0]);
    w->cmdShowAns->click();
    EXPECT_TRUE(w->showAnswerOn());
    // With red in the low byte, 0xFFFFFF is white: the button is painted white while Show Answer
    // is on.
    EXPECT_EQ(colourOf(w->cmdShowAns), 0xFFFFFFu);
    EXPECT_EQ(slotCaptions(), (QStringList{"Segment", "Packet", "Frame", "Bits"}));
    EXPECT_EQ(colourOf(w->lblsetans[3]), picturedrop::kRightColour);
    w->cmdreset->click();
    EXPECT_TRUE(w->showAnswerOn()) << "Reset keeps Show Answer's state";
    // Off and on again, Show Answer fills the slots once more. Saving then stores each slot's own
    // row, as if the candidate had placed them.
    w->cmdShowAns->click();
    w->cmdShowAns->click();
    saveAndClose();
    EXPECT_EQ(chosen(kLayers), (QList<int>{1, 2, 3, 4, 0, 0})) << "the texts shown are the slots' own";
    EXPECT_EQ(attempted(kLayers), 1);

    open(kLayers);
    drag("Cell", w->lblsetans[1]);
    // Turned off, Show Answer empties every slot, Cell included. The save that follows writes all
    // zeros.
    w->cmdShowAns->click();
    w->cmdShowAns->click();
    EXPECT_FALSE(w->showAnswerOn());
    EXPECT_EQ(slotCaptions(), QStringList(4, emptySlot()));
    saveAndClose();
    EXPECT_EQ(chosen(kLayers), (QList<int>{0, 0, 0, 0, 0, 0}));
}

// Certification mode disables both help buttons but keeps saving.
TEST_F(PictureWindowTest, CertificationModeHasNoShowAnswerNorFlashCard) {
    open(kLayers, Mode::Cert);
    EXPECT_FALSE(w->cmdShowAns->isEnabled());
    EXPECT_FALSE(w->cmdflashcard->isEnabled());
    EXPECT_TRUE(w->cmdsaveandclose->isEnabled());
}

// Stored rows are written straight to the table, then the window opens read-only on them.
TEST_F(PictureWindowTest, ReviewModesShowTheAnswerMarkedAndTheCorrectAnswersWhereTheyAreDue) {
    const struct Case {
        const char* name;
        Mode mode;
        QList<int> stored;
        // 0xC0FFC0 is a pale green for a right slot and 0xC0C0FF a pale red for a wrong or empty
        // one, with red in the low byte as colourOf packs it.
        QList<std::uint32_t> colours;
        // The saved-result mode shows the correct-answer picture only when some slot is wrong or
        // empty. Grade review shows it even when all are right.
        bool correctPicture;
    } cases[] = {
        {"saved result, right", Mode::ViewSaved, {1, 2, 3, 4, 0, 0}, {0xC0FFC0, 0xC0FFC0, 0xC0FFC0, 0xC0FFC0}, false},
        {"saved result, wrong and empty", Mode::ViewSaved, {1, 5, 0, 4, 0, 0}, {0xC0FFC0, 0xC0C0FF, 0xC0C0FF, 0xC0FFC0}, true},
        {"grade review, right", Mode::GradeReview, {1, 2, 3, 4, 0, 0}, {0xC0FFC0, 0xC0FFC0, 0xC0FFC0, 0xC0FFC0}, true},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.stored.size(); ++i)
            con().Execute("UPDATE DragDropType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ?", {c.stored[i], kLayers, i + 1});
        open(kLayers, c.mode);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(colourOf(w->lblsetans[k]), c.colours[k]) << c.name << " slot " << k;
        EXPECT_FALSE(w->cmdsaveandclose->isEnabled()) << c.name;
        EXPECT_FALSE(w->cmdShowAns->isEnabled());
        EXPECT_FALSE(w->cmdreset->isEnabled());
        EXPECT_FALSE(w->FraDragType1Ans->isEnabled());
        // Slots and options keep their text colours, not a disabled control's pale ones.
        for (QLabel* l : {w->lblsetans[0], w->lblsetans[1], w->lblansoption[0], w->lblansoption[1]}) {
            EXPECT_FALSE(l->isEnabled());
            // The disabled palette copies the active text colour, so the disabled labels keep
            // their normal colours.
            EXPECT_EQ(l->palette().color(QPalette::Disabled, QPalette::WindowText),
                      l->palette().color(QPalette::Active, QPalette::WindowText))
                << c.name << " " << l->objectName().toStdString();
        }
        EXPECT_FALSE(w->lbltime->isVisible());
        EXPECT_EQ(w->cmdcancel->text(), QStringLiteral("&Close"));
        EXPECT_EQ(w->cmdflashcard->text(), QStringLiteral("Explanation"));
        EXPECT_EQ(w->piccorans->isVisible(), c.correctPicture) << c.name;
        EXPECT_EQ(w->lblcorrectanswer->isVisible(), c.correctPicture) << c.name;
        if (c.correctPicture) {
            // The correct-answer caption sits 10 twips under the question picture.
            EXPECT_NEAR(twips::top(w->lblcorrectanswer),
                        twips::top(w->PicDragType1) + twips::height(w->PicDragType1) + 10, kOnePixel);
            EXPECT_EQ(w->lblrevcorans[1]->text(), QStringLiteral("Packet"));
            // Each correct-answer label takes its slot's left, so it lines up with the slot in the
            // question picture.
            EXPECT_EQ(twips::left(w->lblrevcorans[1]), twips::left(w->lblsetans[1]));
            // kLayers has four slots, so the fifth correct-answer label stays hidden.
            EXPECT_TRUE(w->lblrevcorans[4]->isHidden());
        }
        // Nothing can be dropped, and closing writes nothing.
        drag("Cell", w->lblsetans[0]);
        // The slot labels are disabled, so the drag leaves the slot's text unchanged.
        EXPECT_NE(w->lblsetans[0]->text(), QStringLiteral("Cell"));
        cancel();
        EXPECT_EQ(chosen(kLayers), c.stored) << c.name;
    }
}

TEST_F(PictureWindowTest, TheVerticalBarMovesTheCorrectAnswersUpAndDownOnly) {
    // The correct-answer display of both review modes (the saved result with a wrong answer).
    for (Mode mode : {Mode::GradeReview, Mode::ViewSaved}) {
        SCOPED_TRACE(mode == Mode::GradeReview ? "grade review" : "saved result");
        // Every slot is emptied, so both modes show the correct-answer picture.
        con().Execute("UPDATE DragDropType1 SET AnsSel = 0 WHERE QID = ?", {kCampus});
        open(kCampus, mode);
        ASSERT_TRUE(w->piccorans->isVisible());
        const int captionLeft = twips::left(w->lblcorrectanswer);
        const int pictureLeft = twips::left(w->piccorans);
        // The question picture moves 600 twips left. The caption and the correct-answer picture
        // are then checked against their earlier lefts.
        w->HScroldragtype1->setRange(0, 3000);
        w->HScroldragtype1->setValue(600);
        ASSERT_EQ(twips::left(w->PicDragType1), -600);
        // At 720 and back at 0 the caption and picture keep their lefts and their 10-twip gaps
        // under the question picture, so only the vertical bar moves them.
        for (int v : {720, 0}) {
            w->VscDragType1->setValue(v);
            EXPECT_EQ(twips::left(w->lblcorrectanswer), captionLeft) << v;
            EXPECT_EQ(twips::left(w->piccorans), pictureLeft) << v;
            EXPECT_NEAR(twips::top(w->lblcorrectanswer),
                        twips::top(w->PicDragType1) + twips::height(w->PicDragType1) + 10, kOnePixel)
                << v;
            EXPECT_NEAR(twips::top(w->piccorans),
                        twips::top(w->lblcorrectanswer) + twips::height(w->lblcorrectanswer) + 10, kOnePixel)
                << v;
        }
        cancel();
    }
}

TEST_F(PictureWindowTest, AResizeScalesTheWindowButThePictureAndItsSlotsKeepTheirPlaces) {
    open(kCampus);
    const int picWidth = twips::width(w->PicDragType1);
    const int slotLeft = twips::left(w->lblsetans[2]);
    w->VscDragType1->setValue(720);
    w->resize(w->width() + 200, w->height() + 100);
    QTest::qWait(0);
    // The resize lays the window out afresh and puts the bar back at 0, while the picture and slot
    // keep their twip sizes and places.
    EXPECT_EQ(w->VscDragType1->value(), 0);
    EXPECT_EQ(twips::width(w->PicDragType1), picWidth);
    EXPECT_EQ(twips::left(w->lblsetans[2]), slotLeft);
    EXPECT_NEAR(twips::top(w->PicDragType1),
                twips::top(w->lbldragtype1qus) + twips::height(w->lbldragtype1qus) + 100, kOnePixel);
    EXPECT_GT(twips::width(w->FraDragType1qus), 12135);

    // Minimised, nothing moves; restored, it is laid out again with the bars at 0.
    w->VscDragType1->setValue(720);
    const QRect question = w->lbldragtype1qus->geometry();
    // Minimised, the window keeps its layout and the bar keeps 720. Only the restore lays it out
    // again.
    w->showMinimized();
    QTest::qWait(0);
    EXPECT_EQ(w->lbldragtype1qus->geometry(), question);
    EXPECT_EQ(w->VscDragType1->value(), 720);
    w->showNormal();
    QTest::qWait(0);
    EXPECT_EQ(w->VscDragType1->value(), 0);
}

}  // namespace
