// Fill-in text questions on the real exam window: the text with its boxes,
// typed text stored exactly and put back, Reset, Show Ans, rows and blanks
// that do not match, scrolling and the read-only modes.

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "common/ExamWindowFixture.h"
#include "questions/BlankText.h"
#include "questions/FillTextQuestion.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

// Each run of these asterisks in a question's text is one blank that gets a box. Boxes pair in
// order with the answer rows.
const QString M = QStringLiteral("***************");
// The question text is split into label lines at CRLF; lblqusfill(0) is the first line.
const QString CRLF = QStringLiteral("\r\n");

class FillTextTest : public ExamWindowFixture {
protected:
    void SetUp() override {
        ExamWindowFixture::SetUp();
        con().Execute("DELETE FROM FillNBlankType1");
        addQuestion(1, "F1", "Type the commands." + CRLF + "R1(config)# " + M + " " + M + " " + M + " #x#" + CRLF +
                                 "A & B " + M + ".");
        addRows(1, {"banner", "motd", "#Staff only: don't#", "Cisco"});
        addQuestion(2, "S", "Which port does SSH use?", {{"22", true}, {"23"}});
        setExam({1, 2});
    }
    // Rows are numbered from 1 and are visible.
    void addRows(int qid, const QStringList& answers) {
        int serial = 0;
        for (const QString& a : answers)
            con().Execute("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (?, ?, ?, 1)",
                          {qid, ++serial, a});
    }
    // AnsSel is returned as raw QVariants so that Null and empty text compare differently.
    QVariantList typed(int qid) {
        QVariantList out;
        for (const auto& row :
             con().OpenRecordset("SELECT AnsSel FROM FillNBlankType1 WHERE QID = ? ORDER BY AnsSrNo", {qid}).rows())
            out << row[0];
        return out;
    }
    QLineEdit* box(int i) { return child<QLineEdit>(exam, QStringLiteral("txtfillans(%1)").arg(i)); }
    void type(int i, const QString& text) {
        box(i)->clear();
        box(i)->insert(text);  // as typed (key clicks reach ASCII only)
    }
    QColor colour(QWidget* w) { return w->palette().color(QPalette::Base); }
};

TEST_F(FillTextTest, BoxesStandInTheirLinesAfterTheTextBeforeThem) {
    openExam();
    QFrame* frame = child<QFrame>(exam, "FrafillType1");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_NEAR(twips::top(frame), examlayout::bandTop(2160), kPixel);
    EXPECT_LE(examlayout::bottom(frame), twips::top(exam->Frame1));
    QLabel* line1 = child<QLabel>(exam, "lblqusfill(1)");
    QLabel* line2 = child<QLabel>(exam, "lblqusfill(2)");
    // The blank becomes blanktext::kRoom. The "&" is shown as it is written, and the full stop
    // stands after a space.
    EXPECT_TRUE(line2->text().startsWith("A & B " + blanktext::kRoom));
    EXPECT_TRUE(line2->text().endsWith(" ."));
    const blanktext::Metrics m = blanktext::metricsOf(line1->font());
    // Box 0 starts at the line's left edge plus the width of the text before the blank, measured
    // in the label's font.
    EXPECT_NEAR(twips::left(box(0)), twips::left(line1) + m.width("R1(config)# "), kPixel);
    // The blank between two markers is not shown: the next box follows the room at once, and
    // the room is as wide as a box, so that no two boxes overlap.
    EXPECT_GE(twips::left(box(1)), twips::left(box(0)) + twips::width(box(0)));
    EXPECT_LT(twips::left(box(1)), twips::left(box(0)) + twips::width(box(0)) + 200);
    EXPECT_EQ(box(3)->y(), line2->y());
    EXPECT_NEAR(twips::width(box(0)), 1695, kPixel);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(box(i)->isVisible());
        EXPECT_EQ(colour(box(i)), vbColor(0xFFFFC0));
        EXPECT_EQ(box(i)->text(), "");  // Null shows an empty box
    }
    clickButton(exam, "cmdnext");
    EXPECT_FALSE(frame->isVisible());
    // Leaving the question removes its boxes altogether.
    EXPECT_EQ(exam->findChild<QLineEdit*>("txtfillans(1)"), nullptr);
    // Leaving stores empty text, never Null, and marks nothing.
    EXPECT_EQ(typed(1), (QVariantList{"", "", "", ""}));
    EXPECT_EQ(questFlag(1, "Attempted"), 0);
}

TEST_F(FillTextTest, AResizeKeepsTheBoxesInTheirLines) {
    setExam({2, 1});  // the window records its controls' places before the question is shown
    openExam();
    clickButton(exam, "cmdnext");
    ASSERT_EQ(shownQId(), 1);
    const QRect boxPlace = box(0)->geometry();
    const QRect linePlace = child<QLabel>(exam, "lblqusfill(0)")->geometry();
    exam->resize(exam->width() + 60, exam->height() + 40);
    processEvents();
    exam->resize(exam->width() - 60, exam->height() - 40);
    processEvents();
    // Growing and then shrinking back restores the exact geometry of the box and of its line.
    EXPECT_EQ(box(0)->geometry(), boxPlace);
    EXPECT_EQ(child<QLabel>(exam, "lblqusfill(0)")->geometry(), linePlace);
}

TEST_F(FillTextTest, TypedTextIsStoredAndPutBackExactly) {
    // The three sets are the answers themselves, punctuation with non-ASCII letters, and empty,
    // padded and SQL-like text.
    const QStringList texts[] = {
        {"banner", "motd", "#Staff only: don't#", "Cisco"},
        {"it's \"quoted\"", "a:b;c", "R&D & more", "Größe ÅÆØ café"},
        {"", "  padded  ", "'; DROP TABLE Questions; --", "MOTD"},
    };
    openExam();
    for (const QStringList& t : texts) {
        SCOPED_TRACE(t.join('|').toStdString());
        for (int i = 0; i < 4; ++i) type(i, t[i]);
        clickButton(exam, "cmdnext");
        EXPECT_EQ(typed(1), (QVariantList{t[0], t[1], t[2], t[3]}));
        clickButton(exam, "cmdPrev");
        for (int i = 0; i < 4; ++i) EXPECT_EQ(box(i)->text(), t[i]);
    }
    // Questions still has two rows, so the SQL-like text was stored as data.
    EXPECT_EQ(count("SELECT count(*) FROM Questions"), 2);
}

TEST_F(FillTextTest, ShowAnsAndResetChangeTheBoxesAndTheSaveStoresWhatTheyShow) {
    openExam();
    type(0, "typed");
    clickButton(exam, "cmdShowAns");
    EXPECT_EQ(box(2)->text(), "#Staff only: don't#");
    EXPECT_EQ(colour(box(2)), vbColor(examlayout::kCorrectColour));
    clickButton(exam, "cmdnext");  // left with Show Ans on: the answers are stored
    EXPECT_EQ(typed(1), (QVariantList{"banner", "motd", "#Staff only: don't#", "Cisco"}));
    clickButton(exam, "cmdPrev");
    // Coming back turns Show Ans off, so the boxes show the typing colour again.
    EXPECT_EQ(colour(box(0)), vbColor(0xFFFFC0));
    clickButton(exam, "cmdShowAns");
    clickButton(exam, "cmdShowAns");  // off: every box empty
    EXPECT_EQ(box(0)->text(), "");
    type(1, "kept");
    // With No, Reset keeps the typed text; with Yes, it empties the boxes.
    msgs.answer(MsgResult::No);
    clickButton(exam, "cmdreset");
    EXPECT_EQ(box(1)->text(), "kept");
    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdreset");
    EXPECT_EQ(box(1)->text(), "");
    clickButton(exam, "cmdnext");
    EXPECT_EQ(typed(1), (QVariantList{"", "", "", ""}));
}

TEST_F(FillTextTest, RowsAndBlanksThatDoNotMatchWorkOverThePairsThatExist) {
    // More rows than blanks: the extra row keeps what it holds.
    addQuestion(3, "F1", "Only " + M + " one");
    addRows(3, {"one", "two"});
    // Fewer rows than blanks: a box without a row is not shown.
    addQuestion(4, "F1", M + " and " + M);
    addRows(4, {"first"});
    setExam({3, 4, 2});
    openExam();  // a new exam empties every answer: set one afterwards
    con().Execute("UPDATE FillNBlankType1 SET AnsSel = 'old' WHERE QID = 3 AND AnsSrNo = 2");
    EXPECT_TRUE(box(0)->isVisible());
    type(0, "x");
    // Show Ans on then off empties the box, so "y" is typed before leaving.
    clickButton(exam, "cmdShowAns");
    clickButton(exam, "cmdShowAns");
    type(0, "y");
    clickButton(exam, "cmdnext");
    // Row 2 of question 3 has no box, so it keeps "old".
    EXPECT_EQ(typed(3), (QVariantList{"y", "old"}));
    EXPECT_TRUE(box(0)->isVisible());
    EXPECT_FALSE(box(1)->isVisible());
    clickButton(exam, "cmdShowAns");
    EXPECT_EQ(box(0)->text(), "first");
    clickButton(exam, "cmdnext");
    EXPECT_EQ(typed(4), QVariantList{"first"});
}

TEST_F(FillTextTest, ALongTextScrollsLinesAndBoxesTogether) {
    QStringList lines;
    for (int i = 0; i < 24; ++i) lines << QStringLiteral("Line %1 ").arg(i) + (i == 20 ? M : QString());
    addQuestion(5, "F1", lines.join(CRLF));
    addRows(5, {"w"});
    setExam({5, 2});
    openExam();
    // The handler for "F1" exposes the scroll bar and the recorded unscrolled box tops.
    auto* f1 = static_cast<FillTextQuestion*>(exam->typeHandler("F1"));
    QScrollBar* bar = f1->VScFillType1;
    ASSERT_TRUE(bar->isVisible());
    QLabel* last = child<QLabel>(exam, "lblqusfill(23)");
    EXPECT_NEAR(bar->maximum(), examlayout::bottom(last), kPixel);
    bar->setValue(bar->maximum());
    EXPECT_LE(examlayout::bottom(last), kPixel);  // the lowest line's bottom reaches the frame's top
    // A box's top is its unscrolled top minus the scroll value, so boxes move with their lines.
    EXPECT_NEAR(twips::top(box(0)), f1->mintTopsFill1Txt[0] - bar->maximum(), kPixel);
    clickButton(exam, "cmdnext");
    // Leaving the question scrolls back to the top.
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(FillTextTest, ReadOnlyModesShowTheStoredTextAndSaveNothing) {
    // The saved result shows a disabled, read-only box; grade review leaves it enabled and
    // editable, but saves nothing.
    for (bool savedView : {true, false}) {
        SCOPED_TRACE(savedView ? "saved result" : "grade review");
        startOver();
        // Every row holds 'stored' and every question is marked incorrect, so grade review stops
        // at question 1.
        con().Execute("UPDATE FillNBlankType1 SET AnsSel = 'stored'");
        con().Execute("UPDATE QuestIds SET Incorrect = 1");
        gblnViewSaved = savedView;
        gblnGradeReview = !savedView;
        // Opening a new exam empties every answer, so the window is fetched and shown directly.
        exam = forms::get<frmExam>();
        exam->show();
        processEvents();
        // Grade review reaches the incorrect questions only through rev_incorrectques.
        if (!savedView) exam->rev_incorrectques();
        ASSERT_EQ(shownQId(), 1);
        EXPECT_EQ(box(0)->text(), "stored");
        EXPECT_EQ(box(0)->isEnabled(), !savedView);
        EXPECT_EQ(box(0)->isReadOnly(), savedView);
        EXPECT_EQ(child<QLabel>(exam, "lblqusfill(1)")->isEnabled(), !savedView);
        if (!savedView) type(0, "changed");
        clickButton(exam, "cmdnext");
        EXPECT_EQ(typed(1).first(), "stored");
        // The global mode flags are cleared so that the next pass, and later tests, start outside
        // both modes.
        gblnViewSaved = false;
        gblnGradeReview = false;
    }
}

}  // namespace
