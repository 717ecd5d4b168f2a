// Drag-and-drop text questions on the real exam window: the text with its
// slots, the options, dragging with mouse events, what leaving the question
// writes, the choices put back, Reset, Show Ans, scrolling, the read-only
// modes and the clock running out during a drag.

#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include "common/ExamWindowFixture.h"
#include "questions/DragTextQuestion.h"
#include "questions/OptionOrder.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

const QString M = QStringLiteral("***************");
const QString CRLF = QStringLiteral("\r\n");

class DragTextTest : public ExamWindowFixture {
protected:
    void SetUp() override {
        ExamWindowFixture::SetUp();
        con().Execute("DELETE FROM dragdroptype");
        // Question 1: two blanks on two lines; one option-only row.
        addQuestion(1, "DT", "Complete the sentences." + CRLF + "OSPF sends " + M + " packets." + CRLF +
                                 "Every router holds the same " + M + ".");
        addRows(1, {{"Hello", 1}, {"database", 2}, {"Update", 0}});
        addQuestion(2, "S", "Which port does SSH use?", {{"22", true}, {"23"}});
        // Question 3: a text without a blank marker.
        addQuestion(3, "DT", "No blank in this text." + CRLF + "None here either.");
        addRows(3, {{"alone", 1}, {"other", 0}});
        // Question 4: two blanks for one word.
        addQuestion(4, "DT", "A default route: ip route " + M + " " + M + " 192.0.2.1" + CRLF + "end");
        addRows(4, {{"0.0.0.0", 1}, {"0.0.0.0", 2}, {"255.255.255.255", 0}});
        setExam({1, 2});
    }

    void addRows(int qid, const QList<QPair<QString, int>>& rows) {
        int serial = 0;
        for (const auto& r : rows)
            con().Execute("INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) "
                          "VALUES (?, ?, ?, 1, ?)",
                          {qid, ++serial, r.first, r.second});
    }
    QVector<int> choices(int qid) {
        QVector<int> out;
        for (const auto& row :
             con().OpenRecordset("SELECT AnsSel FROM dragdroptype WHERE QID = ? ORDER BY AnsSrNo", {qid}).rows())
            out << row[0].toInt();
        return out;
    }
    DragTextQuestion* dt() { return static_cast<DragTextQuestion*>(exam->typeHandler("DT")); }
    QLabel* slot(int i) { return child<QLabel>(exam, QStringLiteral("lblsetanswer(%1)").arg(i)); }
    QLabel* optionNamed(const QString& text) {
        for (int i = 0; i < 12; ++i) {
            QLabel* o = child<QLabel>(exam, QStringLiteral("lblselectans(%1)").arg(i));
            if (o->isVisible() && o->text().trimmed() == text) return o;
        }
        ADD_FAILURE() << "no option " << text.toStdString();
        return nullptr;
    }
    static QPoint at(QWidget* from, QWidget* w, QPoint p) { return from->mapFromGlobal(w->mapToGlobal(p)); }
    // Drags an option by mouse events onto a widget (its centre, or `p`).
    void dragTo(QLabel* option, QWidget* onto, QPoint p = {}) {
        if (p.isNull()) p = onto->rect().center();
        QTest::mousePress(option, Qt::LeftButton, {}, option->rect().center());
        QTest::mouseMove(option, at(option, onto, QPoint(2, 2)));
        QTest::mouseMove(option, at(option, onto, p));
        QTest::mouseRelease(option, Qt::LeftButton, {}, at(option, onto, p));
    }
    QColor colour(QWidget* w) { return w->palette().color(QPalette::Window); }
};

TEST_F(DragTextTest, TextLinesSlotsOptionsAndNotesAreShownInTheQuestionBand) {
    openExam();
    ASSERT_EQ(exam->strQuestType, "DT");
    QFrame* text = child<QFrame>(exam, "FramDragTyp");
    QFrame* options = child<QFrame>(exam, "Fraselectans");
    EXPECT_TRUE(text->isVisible());
    EXPECT_TRUE(options->isVisible());
    EXPECT_NEAR(twips::top(text), examlayout::bandTop(2160), kPixel);
    EXPECT_NEAR(twips::top(options), examlayout::bandTop(4440), kPixel);
    EXPECT_LE(examlayout::bottom(options), twips::top(exam->Frame1));

    EXPECT_EQ(child<QLabel>(exam, "lblqusDrag(0)")->text(), "Complete the sentences.");
    EXPECT_EQ(child<QLabel>(exam, "lblqusDrag(1)")->text(), "OSPF sends " + blanktext::kRoom + " packets.");
    QLabel* line2 = child<QLabel>(exam, "lblqusDrag(2)");
    EXPECT_EQ(slot(0)->text(), "PlaceHolder");
    EXPECT_TRUE(slot(0)->isVisible() && slot(1)->isVisible());
    EXPECT_EQ(slot(1)->y(), line2->y());
    EXPECT_NEAR(twips::left(slot(1)), twips::left(line2) + blanktext::metricsOf(line2->font()).width(
                                                              "Every router holds the same "),
                kPixel);
    EXPECT_EQ(colour(slot(0)), vbColor(0xFFC0C0));

    QStringList shown;
    for (int i = 0; i < 12; ++i)
        if (QLabel* o = child<QLabel>(exam, QStringLiteral("lblselectans(%1)").arg(i)); o->isVisible())
            shown << o->text();
    EXPECT_EQ(shown.size(), 3);
    for (const QString& s : shown) EXPECT_TRUE(s.startsWith("  ") && s.endsWith("  "));
    EXPECT_EQ(exam->lblnote1->text(), "Note1: Please Drag and Drop the above items to appropriate places ");
    EXPECT_TRUE(exam->lblnote1->isVisible() && exam->lblnote2->isVisible());

    // The order is stored while the question is on screen.
    EXPECT_EQ(count("SELECT count(*) FROM dragdroptype WHERE QID = 1 AND AnsRnd <> 0"), 3);

    clickButton(exam, "cmdnext");
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(exam->lblnote1->isVisible());
    EXPECT_EQ(exam->findChild<QLabel*>("lblqusDrag(1)"), nullptr);
    EXPECT_EQ(count("SELECT count(*) FROM dragdroptype WHERE AnsRnd <> 0"), 0);  // the save cleared the order
}

TEST_F(DragTextTest, AResizeKeepsTheNotesUnderTheOptionsAndTheSlotsAtTheirBlanks) {
    setExam({2, 1});  // the window records its controls' places before the question is shown
    openExam();
    clickButton(exam, "cmdnext");
    ASSERT_EQ(shownQId(), 1);
    QFrame* options = child<QFrame>(exam, "Fraselectans");
    const QRect slotPlace = slot(0)->geometry();
    const QRect linePlace = child<QLabel>(exam, "lblqusDrag(0)")->geometry();
    exam->resize(exam->width() + 60, exam->height() + 40);
    processEvents();
    exam->resize(exam->width() - 60, exam->height() - 40);
    processEvents();
    EXPECT_NEAR(twips::top(exam->lblnote1), twips::top(options) + 2040, kPixel);
    EXPECT_NEAR(twips::left(exam->lblnote2), twips::left(options) + 1080, kPixel);
    EXPECT_EQ(slot(0)->geometry(), slotPlace);
    EXPECT_EQ(child<QLabel>(exam, "lblqusDrag(0)")->geometry(), linePlace);
}

TEST_F(DragTextTest, ShownAgainWithoutAClearTheQuestionIsLaidOutOnce) {
    openExam();
    for (int i = 0; i < 3; ++i) exam->DispQuestNOpts(1);
    processEvents();
    EXPECT_NE(exam->findChild<QLabel*>("lblqusDrag(2)"), nullptr);
    EXPECT_EQ(exam->findChild<QLabel*>("lblqusDrag(3)"), nullptr);
    EXPECT_EQ(exam->findChild<QLabel*>("lblsetanswer(2)"), nullptr);
    dragTo(optionNamed("Hello"), slot(1));
    clickButton(exam, "cmdnext");
    EXPECT_EQ(choices(1), (QVector<int>{0, 1, 0}));
}

TEST_F(DragTextTest, LeavingWritesEachSlotAgainstItsRowAndMarksAttemptedOnlyWhenOneIsFilled) {
    const struct {
        const char* name;
        QList<QPair<QString, int>> drops;  // option text, slot
        bool showAnsLeftOn;
        QVector<int> stored;  // AnsSel of rows 1..3
        int attempted;
        int incorrectForGrade;
    } cases[] = {
        {"every slot empty", {}, false, {0, 0, 0}, 0, 1},
        {"its own option", {{"Hello", 0}}, false, {1, 0, 0}, 1, 1},
        {"another option", {{"Update", 0}, {"Hello", 1}}, false, {3, 1, 0}, 1, 1},
        {"both right", {{"Hello", 0}, {"database", 1}}, false, {1, 2, 0}, 1, 0},
        {"Show Ans left on", {{"Update", 1}}, true, {1, 2, 0}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        con().Execute("UPDATE dragdroptype SET AnsSel = 0");
        con().Execute("UPDATE QuestIds SET Attempted = 0");
        openExam();
        for (const auto& d : c.drops) dragTo(optionNamed(d.first), slot(d.second));
        if (c.showAnsLeftOn) clickButton(exam, "cmdShowAns");
        clickButton(exam, "cmdnext");
        EXPECT_EQ(choices(1), c.stored);
        EXPECT_EQ(questFlag(1, "Attempted"), c.attempted);
    }
}

TEST_F(DragTextTest, ChoicesComeBackAndResetAndShowAnsChangeOnlyTheScreen) {
    openExam();
    dragTo(optionNamed("Update"), slot(0));
    EXPECT_EQ(slot(0)->text(), "Update");
    EXPECT_GE(twips::width(slot(0)), 900);
    dragTo(optionNamed("Hello"), slot(0));  // a drop on a filled slot replaces it
    EXPECT_EQ(slot(0)->text(), "Hello");
    dragTo(optionNamed("Hello"), slot(1));  // one option fills two slots
    EXPECT_EQ(slot(1)->text(), "Hello");
    clickButton(exam, "cmdnext");
    EXPECT_EQ(choices(1), (QVector<int>{1, 1, 0}));
    clickButton(exam, "cmdPrev");
    EXPECT_EQ(slot(0)->text(), "Hello");
    EXPECT_EQ(slot(1)->text(), "Hello");

    msgs.answer(MsgResult::Yes);
    clickButton(exam, "cmdreset");
    EXPECT_EQ(slot(0)->text(), "PlaceHolder");
    EXPECT_EQ(choices(1), (QVector<int>{1, 1, 0}));  // nothing written yet
    clickButton(exam, "cmdShowAns");
    EXPECT_EQ(slot(0)->text(), "Hello");
    EXPECT_EQ(slot(1)->text(), "database");
    EXPECT_EQ(colour(slot(1)), vbColor(examlayout::kCorrectColour));
    clickButton(exam, "cmdShowAns");  // off: every slot empty
    EXPECT_EQ(slot(1)->text(), "PlaceHolder");
    EXPECT_EQ(colour(slot(1)), vbColor(0xFFC0C0));
    clickButton(exam, "cmdnext");
    EXPECT_EQ(choices(1), (QVector<int>{0, 0, 0}));
    EXPECT_EQ(questFlag(1, "Attempted"), 1);  // never set back
}

TEST_F(DragTextTest, DropsOutsideHoverColoursAndTwoBlanksForOneWord) {
    setExam({4, 2});
    openExam();
    QLabel* word = optionNamed("0.0.0.0");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->property("Tag").toInt() == 1 || word->property("Tag").toInt() == 2, true);
    // Hover: the slot takes the option's colour while the option is over it.
    QTest::mousePress(word, Qt::LeftButton, {}, word->rect().center());
    QTest::mouseMove(word, at(word, slot(1), {3, 3}));
    EXPECT_EQ(colour(slot(1)), colour(word));
    QTest::mouseMove(word, at(word, exam->lblnote1, {3, 3}));
    EXPECT_EQ(colour(slot(1)), vbColor(0xFFC0C0));
    QTest::mouseRelease(word, Qt::LeftButton, {}, at(word, exam->lblnote1, {3, 3}));  // outside: nothing
    EXPECT_EQ(slot(1)->text(), "PlaceHolder");
    EXPECT_EQ(slot(0)->text(), "PlaceHolder");

    dragTo(word, slot(0));
    dragTo(word, slot(1));
    clickButton(exam, "cmdnext");
    // Each slot shows its own row's word, whichever row the label came from.
    EXPECT_EQ(choices(4), (QVector<int>{1, 2, 0}));
}

TEST_F(DragTextTest, ATextWithoutBlankWritesNothingEvenAfterAFilledSlot) {
    setExam({1, 3, 2});
    openExam();
    dragTo(optionNamed("Hello"), slot(0));
    clickButton(exam, "cmdnext");
    ASSERT_EQ(shownQId(), 3);
    EXPECT_FALSE(slot(0)->isVisible());
    con().Execute("UPDATE dragdroptype SET AnsSel = 2 WHERE QID = 3 AND AnsSrNo = 1");  // left from elsewhere
    clickButton(exam, "cmdnext");
    EXPECT_EQ(choices(3), (QVector<int>{2, 0}));
    EXPECT_EQ(questFlag(3, "Attempted"), 0);
}

TEST_F(DragTextTest, MoreBlanksThanRowsShowsOnlyTheSlotsWithARow) {
    addQuestion(5, "DT", "one " + M + " two " + M + " three " + M);
    addRows(5, {{"first", 1}, {"second", 2}});
    setExam({5, 2});
    openExam();
    EXPECT_TRUE(slot(0)->isVisible() && slot(1)->isVisible());
    EXPECT_FALSE(slot(2)->isVisible());
    clickButton(exam, "cmdShowAns");
    dragTo(optionNamed("second"), slot(0));
    clickButton(exam, "cmdnext");
    EXPECT_EQ(choices(5), (QVector<int>{2, 2}));
    clickButton(exam, "cmdPrev");
    EXPECT_EQ(slot(0)->text(), "second");
    EXPECT_EQ(slot(2)->text(), "PlaceHolder");
}

TEST_F(DragTextTest, ALongTextScrollsItsLinesAndSlotsButNotTheOptions) {
    QStringList lines;
    for (int i = 0; i < 10; ++i) lines << QStringLiteral("Line %1 ").arg(i) + (i == 8 ? M : QString());
    addQuestion(6, "DT", lines.join(CRLF));
    addRows(6, {{"word", 1}});
    setExam({6, 2});
    openExam();
    QScrollBar* bar = dt()->VScdragdrop;
    ASSERT_TRUE(bar->isVisible());
    QLabel* last = child<QLabel>(exam, "lblqusDrag(9)");
    EXPECT_NEAR(bar->maximum(), examlayout::bottom(last), kPixel);
    const int slotTop = twips::top(slot(0));
    const int optionTop = twips::top(optionNamed("word"));
    bar->setValue(720);
    EXPECT_NEAR(twips::top(slot(0)), slotTop - 720, kPixel);
    EXPECT_NEAR(twips::top(last), dt()->mintTopsDtLine[9] - 720, kPixel);
    EXPECT_EQ(twips::top(optionNamed("word")), optionTop);
    // A drop still lands on the scrolled slot where it is seen.
    dragTo(optionNamed("word"), slot(0));
    EXPECT_EQ(slot(0)->text(), "word");
    clickButton(exam, "cmdnext");
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(choices(6), QVector<int>{1});
}

TEST_F(DragTextTest, ReadOnlyModesShowTheChoicesAndSaveNothing) {
    for (bool savedView : {true, false}) {
        SCOPED_TRACE(savedView ? "saved result" : "grade review");
        startOver();
        con().Execute("UPDATE dragdroptype SET AnsSel = 3 WHERE QID = 1 AND AnsSrNo = 1");
        con().Execute("UPDATE QuestIds SET Incorrect = 1");
        gblnViewSaved = savedView;
        gblnGradeReview = !savedView;
        exam = forms::get<frmExam>();
        exam->show();
        processEvents();
        if (!savedView) exam->rev_incorrectques();
        ASSERT_EQ(shownQId(), 1);
        EXPECT_EQ(slot(0)->text(), "Update");
        EXPECT_EQ(slot(0)->isEnabled(), !savedView);
        EXPECT_EQ(optionNamed("Hello")->isEnabled(), !savedView);
        EXPECT_EQ(exam->lblnote1->isEnabled(), !savedView);
        dragTo(optionNamed("Hello"), slot(0));
        EXPECT_EQ(slot(0)->text(), savedView ? "Update" : "Hello");
        clickButton(exam, "cmdnext");
        EXPECT_EQ(choices(1), (QVector<int>{3, 0, 0}));
        gblnViewSaved = false;
        gblnGradeReview = false;
    }
}

TEST_F(DragTextTest, AReviewKeepsTheOrderDrawnAtItsFirstDisplay) {
    con().Execute("UPDATE QuestIds SET Incorrect = 1");
    gblnGradeReview = true;
    openExam();
    exam->rev_incorrectques();
    ASSERT_EQ(shownQId(), 1);
    const auto shownOrder = [this] {
        QStringList out;
        for (int i = 0; i < 12; ++i)
            if (QLabel* o = child<QLabel>(exam, QStringLiteral("lblselectans(%1)").arg(i)); o->isVisible())
                out << o->text().trimmed();
        return out;
    };
    const QStringList first = shownOrder();
    const QVector<int> stored = optionorder::stored("dragdroptype", 1);
    EXPECT_EQ(first.size(), 3);
    for (int round = 0; round < 3; ++round) {
        clickButton(exam, "cmdnext");
        clickButton(exam, "cmdPrev");
        ASSERT_EQ(shownQId(), 1);
        EXPECT_EQ(shownOrder(), first);
    }
    EXPECT_EQ(optionorder::stored("dragdroptype", 1), stored);
    gblnGradeReview = false;
}

TEST_F(DragTextTest, TheClockEndsTheExamOnceDuringADrag) {
    gintMaxTime = 1;
    openExam();
    QLabel* word = optionNamed("Hello");
    QTest::mousePress(word, Qt::LeftButton, {}, word->rect().center());
    QTest::mouseMove(word, at(word, slot(0), {3, 3}));
    ASSERT_TRUE(dt()->dragger().dragging());
    runOut();
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0], ExamCloseReason::Clock);
    EXPECT_EQ(forms::ifLoaded<frmExam>(), nullptr);
    QPointer<QLabel> held = word;
    processEvents();
    if (held) QTest::mouseRelease(held, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(ends.size(), 1);
    EXPECT_EQ(questFlag(1, "Attempted"), 0);  // what was in flight is not dropped
}

}  // namespace
