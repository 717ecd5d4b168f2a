// Letters the saved result cannot hold, typed or pasted into the boxes of the
// fill-in text and fill-in picture questions: the box joins what is typed to
// its composed form, leaves out what still has no place and keeps the rest,
// and drops a line break that starts or ends a paste; a note just by the box
// names every letter left out until the candidate leaves the box, reading
// left to right; the live grade is that of the text shown, and the saved
// result reopens with exactly that text.

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include "TypeWindowFixture.h"
#include "grading/MarkingRules.h"
#include "platform/CodePageGuard.h"
#include "grading/SavedAnswerFile.h"
#include "startup/ModuleState.h"

namespace {

const QString M = QStringLiteral("***************");
const QString CRLF = QStringLiteral("\r\n");

struct Case {
    const char* name;
    bool pasted;
    QString input;        // typed: one key a character
    QString shown;        // what the box holds after it
    QString note;         // as asNoted writes it; empty: none shown
    QString before = {};  // the box's text beforehand, the cursor after its first letter
};

// The frame's area that a note may take: what it shows, left of its scroll bar.
QRect shownArea(const QWidget* frame) {
    QRect area = frame->rect();
    for (const QScrollBar* bar : frame->findChildren<const QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (bar->isVisibleTo(frame)) area.setRight(std::min(area.right(), bar->x() - 1));
    return area;
}

}  // namespace

class LettersLeftOutTest : public TypeWindowFixture {
protected:
    void SetUp() override {
        TypeWindowFixture::SetUp();
        con().Execute("DELETE FROM FillNBlankType1");
        addQuestion(1, "F1", "Give the command: " + M + " now.");
        con().Execute("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (1, 1, 'x', 1)");
        addFill(701, 1, {"x"});
        addQuestion(2, "S", "Which port does SSH use?", {{"22", true}, {"23"}});
    }

    QLineEdit* boxOf(const QString& type, int i = 0) {
        return child<QLineEdit>(exam, (type == u"F1" ? QStringLiteral("txtfillans(%1)") : QStringLiteral("txtfilltype2(%1)")).arg(i));
    }
    QLabel* noteOf(const QString& type) {
        return child<QLabel>(exam, type == u"F1" ? QStringLiteral("lblfilltype1leftout")
                                                  : QStringLiteral("lblfilltype2leftout"));
    }
    // The exam window shown and active, as the candidate has it: the focus
    // moves between its controls.
    void openActive() {
        openExam();
        exam->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(exam));
    }

    bool graded(int qid, const QString& type) { return marking::judge(type, answers::ofQuestion(qid, type)).correct; }

    // The note shown, naming `text`, reading left to right, just under its
    // box or just over it, in what the box's frame shows.
    static void expectNoteByBox(const QLabel* note, const QWidget* box, const QString& text) {
        ASSERT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), asNoted(text, note));
        EXPECT_FALSE(note->text().isRightToLeft());
        EXPECT_EQ(note->layoutDirection(), Qt::LeftToRight);
        const QWidget* frame = note->parentWidget();
        ASSERT_TRUE(box->isVisible());
        const QRect at(box->mapTo(frame, QPoint(0, 0)), box->size());
        const QRect place = note->geometry();
        EXPECT_TRUE(shownArea(frame).contains(place)) << "in what the frame shows";
        EXPECT_TRUE(place.top() == at.bottom() + 1 || place.bottom() == at.top() - 1) << "just under or over the box";
        EXPECT_TRUE(place.left() <= at.right() && place.right() >= at.left()) << "in the box's column";
        const QSize need = note->wordWrap() ? QSize(place.width(), note->heightForWidth(place.width())) : note->sizeHint();
        EXPECT_GE(place.width(), need.width());
        EXPECT_GE(place.height(), need.height());
    }
};

TEST_F(LettersLeftOutTest, TheBoxLeavesOutWhatTheSavedResultCannotHoldAndReopensAsShown) {
    const Case cases[] = {
        // The note names every letter left out since it appeared, however
        // many keys came after.
        {"typed Łodz", false, QString::fromUtf8("Łodz"), "odz", "[Ł] cannot be kept in a saved result and was left out"},
        {"typed Łódź", false, QString::fromUtf8("Łódź"), QString::fromUtf8("ód"),
         "[Ł] and [ź] cannot be kept in a saved result and were left out"},
        {"typed Ω", false, QString::fromUtf8("Ω"), "", "[Ω] cannot be kept in a saved result and was left out"},
        {"typed ip route 漢", false, QString::fromUtf8("ip route 漢"), "ip route ",
         "[漢] cannot be kept in a saved result and was left out"},
        // Six letters are all named; a seventh is counted.
        {"pasted six left out", true, QString::fromUtf8("ip route Ω10.0.0.0 Сisco 漢 😀 Łódź cafe\u0301"),
         QString::fromUtf8("ip route 10.0.0.0 isco   ód café"),
         "[Ω], [С], [漢], [😀], [Ł] and [ź] cannot be kept in a saved result and were left out"},
        {"pasted seven left out", true, QString::fromUtf8("ŁΩСЖ漢😀ź kept"), " kept",
         "[Ł], [Ω], [С], [Ж], [漢], [😀] and 1 more cannot be kept in a saved result and were left out"},
        {"pasted between letters", true, QString::fromUtf8("Ωx漢y"), "axyb",
         "[Ω] and [漢] cannot be kept in a saved result and were left out", "ab"},
        // Right-to-left letters turn neither the note nor its list around.
        {"typed Arabic", false, QString::fromUtf8("عبج 1"), " 1",
         "[ع], [ب] and [ج] cannot be kept in a saved result and were left out"},
        // A letter and its combining accent are the letter the file holds;
        // a mark with no such letter is left out.
        {"typed e and a combining acute", false, QStringLiteral("cafe\u0301"), QString::fromUtf8("café"), {}},
        {"pasted decomposed Łódź", true, QStringLiteral("Lo\u0301dz\u0301"), QString::fromUtf8("Lód"),
         "[ź] cannot be kept in a saved result and was left out"},
        {"typed x and a combining acute", false, QStringLiteral("x\u0301"), "x",
         "U+0301 cannot be kept in a saved result and was left out"},
        // A line break that starts or ends a paste adds nothing; one between
        // words shows as a blank, and is kept.
        {"pasted with its line end", true, QStringLiteral("53\n"), "53", {}},
        {"pasted between line breaks", true, QStringLiteral("\r\n\r\n53\r\n"), "53", {}},
        {"pasted with line breaks into a text", true, QStringLiteral("\n5\n3\n"), "a5 3b", {}, "ab"},
        {"pasted over two lines", true, QStringLiteral("ip route\r\n10.0.0.0\n0.0.0.0"),
         QStringLiteral("ip route  10.0.0.0 0.0.0.0"), {}},
        {"typed café €5", false, QString::fromUtf8("café €5"), QString::fromUtf8("café €5"), {}},
        // Composed, not made compatible: the micro sign, superscript two and
        // one half the code page has stay as typed (not Greek mu, left out,
        // nor 2 and 1/2).
        {"typed µ²½", false, QString::fromUtf8("µ²½"), QString::fromUtf8("µ²½"), {}},
        {"pasted café €5 “quoted”", true, QString::fromUtf8("café €5 “quoted”"), QString::fromUtf8("café €5 “quoted”"),
         {}},
    };
    const struct {
        QString type;
        int qid;
        const char* table;
    } types[] = {{"F1", 1, "FillNBlankType1"}, {"F2", 701, "FillNBlankType2"}};
    for (const auto& t : types) {
        for (const Case& c : cases) {
            SCOPED_TRACE((t.type + ", " + c.name).toStdString());
            startOver();
            // The bank's answer is the text the box keeps: the live grade is right.
            con().Execute(QStringLiteral("UPDATE %1 SET Answer = ? WHERE QID = ?").arg(QLatin1String(t.table)),
                          {c.shown, t.qid});
            setExam({t.qid, 2});
            openActive();
            ASSERT_EQ(shownQId(), t.qid);
            QLineEdit* box = boxOf(t.type);
            QLabel* note = noteOf(t.type);
            box->setFocus();
            if (!c.before.isEmpty()) {
                typeKeys(box, c.before);
                box->setCursorPosition(1);
            }
            if (c.pasted)
                pasteKeys(box, c.input);
            else
                typeKeys(box, c.input);
            EXPECT_EQ(box->text(), c.shown);
            if (!c.before.isEmpty()) {
                EXPECT_EQ(box->cursorPosition(), c.shown.size() - c.before.size() + 1);
            }
            EXPECT_EQ(note->isVisible(), !c.note.isEmpty());
            if (!c.note.isEmpty()) {
                expectNoteByBox(note, box, c.note);
                // Keys that keep every letter leave the note as it is, until
                // they leave the box empty.
                typeKeys(box, "x");
                expectNoteByBox(note, box, c.note);
                QTest::keyClick(box, Qt::Key_Backspace);
                EXPECT_EQ(box->text(), c.shown);
                if (c.shown.isEmpty())
                    EXPECT_FALSE(note->isVisible()) << "the box emptied";
                else
                    expectNoteByBox(note, box, c.note);
            }
            const QString shown = box->text();
            clickButton(exam, "cmdnext");
            EXPECT_FALSE(note->isVisible()) << "another question";
            EXPECT_TRUE(graded(t.qid, t.type));

            QString refused;
            const QByteArray file = savedanswers::compose(&refused);
            ASSERT_FALSE(file.isNull()) << refused.toStdString();
            con().Execute(QStringLiteral("UPDATE %1 SET AnsSel = 'other'").arg(QLatin1String(t.table)));
            QString error;
            ASSERT_TRUE(savedanswers::replay(file, &error)) << error.toStdString();
            EXPECT_TRUE(graded(t.qid, t.type));
            startOver();
            gblnViewSaved = true;
            openExam();
            ASSERT_EQ(shownQId(), t.qid);
            EXPECT_EQ(boxOf(t.type)->text(), shown);
            gblnViewSaved = false;
        }
    }
}

// The note stays while the candidate is in the box, whatever else they
// type or look at; it goes when they leave the box for another control, when
// the box is emptied, and with the text it spoke of (Show Ans, Reset).
TEST_F(LettersLeftOutTest, TheNoteStaysUntilTheCandidateLeavesTheBox) {
    addQuestion(3, "F1", "First: " + M + CRLF + "Second: " + M);
    con().Execute("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (3, 1, 'a', 1), (3, 2, 'b', 1)");
    // Three boxes in a column on the picture, the second just under the
    // first and the third just over it: the note covers one of them, and
    // lets a click through to it.
    addFill(702, 0, {"a", "b", "c"});
    for (const int top : {1200, 1455, 945})
        con().Execute("INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth)"
                      " VALUES (702, 'TextBox', 1, ?, 30, 225, 1500)",
                      {top});
    const QString lostL = QStringLiteral("[Ł] cannot be kept in a saved result and was left out");
    const auto clickThrough = [this](const QLabel* note, QWidget* target) {
        // Where the note lies over the other box, the click goes through it.
        const QRect inWindow(target->mapTo(exam, QPoint(0, 0)), target->size());
        const QRect noteInWindow(note->mapTo(exam, QPoint(0, 0)), note->size());
        const QRect both = inWindow.intersected(noteInWindow);
        QTest::mouseClick(exam->windowHandle(), Qt::LeftButton, {}, (both.isEmpty() ? inWindow : both).center());
    };
    const struct {
        const char* name;
        std::function<void(QLineEdit* box, QLineEdit* other, QLabel* note)> act;
        QString note;  // after it; empty: none
        bool byOther = false;
    } ends[] = {
        {"a letter kept", [](QLineEdit* box, QLineEdit*, QLabel*) { QTest::keyClicks(box, "x"); }, lostL},
        {"another letter left out",
         [](QLineEdit* box, QLineEdit*, QLabel*) { typeKeys(box, QString::fromUtf8("Ω")); },
         "[Ł] and [Ω] cannot be kept in a saved result and were left out"},
        {"Backspace", [](QLineEdit* box, QLineEdit*, QLabel*) { QTest::keyClick(box, Qt::Key_Backspace); }, lostL},
        {"another window for a while",
         [this](QLineEdit* box, QLineEdit*, QLabel* note) {
             QWidget other;
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             EXPECT_TRUE(note->isVisibleTo(exam));
             other.hide();
             exam->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(exam));
             EXPECT_TRUE(box->hasFocus());
         },
         lostL},
        {"the box's own menu",
         [](QLineEdit* box, QLineEdit*, QLabel*) {
             QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
             QApplication::sendEvent(box, &menu);
             auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(popup, nullptr);
             popup->close();
             processEvents();
         },
         lostL},
        {"the window resized",
         [this](QLineEdit*, QLineEdit*, QLabel*) {
             exam->resize(exam->size() * 5 / 4);
             processEvents();
         },
         lostL},
        {"a click on the other box", [&](QLineEdit*, QLineEdit* other, QLabel* note) { clickThrough(note, other); }, {}},
        {"a letter left out in the other box",
         [&](QLineEdit*, QLineEdit* other, QLabel* note) {
             clickThrough(note, other);
             typeKeys(other, QString::fromUtf8("Ж"));
         },
         "[Ж] cannot be kept in a saved result and was left out", true},
        {"Tab to the next control", [](QLineEdit* box, QLineEdit*, QLabel*) { QTest::keyClick(box, Qt::Key_Tab); }, {}},
        {"the box emptied",
         [](QLineEdit* box, QLineEdit*, QLabel*) {
             QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(box, Qt::Key_Delete);
         },
         {}},
        {"Show Ans", [this](QLineEdit*, QLineEdit*, QLabel*) { clickButton(exam, "cmdShowAns"); }, {}},
        {"Reset",
         [this](QLineEdit*, QLineEdit*, QLabel*) {
             msgs.answer(MsgResult::Yes);
             clickButton(exam, "cmdreset");
         },
         {}},
    };
    const struct {
        QString type;
        int qid;
        bool over;  // the note over its box (else under it)
        bool coversOther;
    } types[] = {
        // The first box has the frame's top margin over it, the second box under it.
        {"F1", 3, true, false},
        // Either place covers a box: the note stands under.
        {"F2", 702, false, true},
    };
    for (const auto& [type, qid, over, coversOther] : types) {
        for (const auto& e : ends) {
            SCOPED_TRACE((type + ", " + e.name).toStdString());
            startOver();
            setExam({qid, 2});
            openActive();
            ASSERT_EQ(shownQId(), qid);
            QLineEdit* box = boxOf(type, 0);
            QLineEdit* other = boxOf(type, 1);
            QLabel* note = noteOf(type);
            box->setFocus();
            typeKeys(box, QString::fromUtf8("Łod"));
            expectNoteByBox(note, box, lostL);
            EXPECT_EQ(note->geometry().bottom() < box->mapTo(note->parentWidget(), QPoint(0, 0)).y(), over);
            EXPECT_EQ(note->geometry().intersects(QRect(other->mapTo(note->parentWidget(), QPoint(0, 0)), other->size())),
                      coversOther);
            e.act(box, other, note);
            EXPECT_EQ(note->isVisible(), !e.note.isEmpty());
            if (!e.note.isEmpty()) expectNoteByBox(note, e.byOther ? other : box, e.note);
        }
    }
}

// A question taller than its frame scrolls under the note's box: the note
// goes with the box.
TEST_F(LettersLeftOutTest, TheNoteGoesWithItsBoxAsTheQuestionScrolls) {
    QStringList lines;
    for (int k = 0; k < 30; ++k) lines << QStringLiteral("Line %1").arg(k);
    lines[6] += " " + M;
    addQuestion(3, "F1", lines.join(CRLF));
    con().Execute("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (3, 1, 'a', 1)");
    addFill(702, 1, {"a"});
    con().Execute("UPDATE Questions SET QName = ? WHERE QId = 702", {lines.mid(0, 12).join(CRLF)});
    const struct {
        QString type;
        int qid;
        const char* bar;
    } types[] = {{"F1", 3, "VScFillType1"}, {"F2", 702, "VScFillType2"}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type.toStdString());
        startOver();
        setExam({t.qid, 2});
        openActive();
        ASSERT_EQ(shownQId(), t.qid);
        QLineEdit* box = boxOf(t.type);
        QLabel* note = noteOf(t.type);
        auto* bar = child<QScrollBar>(exam, t.bar);
        ASSERT_TRUE(bar->isVisible());
        box->setFocus();
        typeKeys(box, QString::fromUtf8("Łod"));
        const QString lostL = QStringLiteral("[Ł] cannot be kept in a saved result and was left out");
        expectNoteByBox(note, box, lostL);
        const int boxTop = box->mapTo(exam, QPoint(0, 0)).y();
        bar->setValue(bar->singleStep());
        ASSERT_LT(box->mapTo(exam, QPoint(0, 0)).y(), boxTop) << "the box moved up";
        expectNoteByBox(note, box, lostL);
    }
}

// The note names each letter left out as it shows; one that shows nothing on
// its own by its number, and one the note's font lacks by itself and its
// number, so that the note reads right on a machine without such a font.
// Each letter stands between isolate marks, so that one written right to
// left turns nothing around it.
TEST(LeftOutNote, NamesEachLetterSoThatItReadsRight) {
    const auto lacksHan = [](char32_t c) { return c != 0x6F22; };
    const auto isolated = [](QString note) {
        return note.replace(u'[', QChar(0x2068)).replace(u']', QChar(0x2069));
    };
    const struct {
        QString lacked;
        std::function<bool(char32_t)> inFont;
        QString note;  // a named letter in brackets
    } cases[] = {
        {QString::fromUtf8("Ω"), {}, QString::fromUtf8("[Ω] cannot be kept in a saved result and was left out")},
        {QString::fromUtf8("漢"), lacksHan,
         QString::fromUtf8("[漢] (U+6F22) cannot be kept in a saved result and was left out")},
        {QString::fromUtf8("Ω漢"), lacksHan,
         QString::fromUtf8("[Ω] and [漢] (U+6F22) cannot be kept in a saved result and were left out")},
        {QStringLiteral("\u0301"), lacksHan, QStringLiteral("U+0301 cannot be kept in a saved result and was left out")},
        {QString::fromUtf8("عب"), {}, QString::fromUtf8("[ع] and [ب] cannot be kept in a saved result and were left out")},
        {QString::fromUtf8("ŁΩСЖ漢ź"), {},
         QString::fromUtf8("[Ł], [Ω], [С], [Ж], [漢] and [ź] cannot be kept in a saved result and were left out")},
        {QString::fromUtf8("ŁΩСЖ漢😀ź"), {},
         QString::fromUtf8("[Ł], [Ω], [С], [Ж], [漢], [😀] and 1 more cannot be kept in a saved result and were left out")},
    };
    for (const auto& c : cases) {
        const QString note = codepage::leftOutNote(c.lacked, c.inFont);
        EXPECT_EQ(note, isolated(c.note)) << c.lacked.toStdString();
        EXPECT_FALSE(note.isRightToLeft()) << c.lacked.toStdString();
    }
}
