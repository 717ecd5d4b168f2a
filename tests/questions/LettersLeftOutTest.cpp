// Letters the saved result cannot hold, typed or pasted into the boxes of the
// fill-in text and fill-in picture questions: the box leaves them out and
// keeps the rest, a note under the question names them until the next edit
// or question, the live grade is that of the text shown, and the saved result
// reopens with exactly that text.

#include <QClipboard>
#include <QGuiApplication>

#include "TypeWindowFixture.h"
#include "grading/MarkingRules.h"
#include "platform/CodePageGuard.h"
#include "grading/SavedAnswerFile.h"
#include "startup/ModuleState.h"

namespace {

const QString M = QStringLiteral("***************");

struct Case {
    const char* name;
    bool pasted;
    QString input;
    QString shown;  // what the box holds after it
    QString note;   // empty: none shown
    QString before = {};  // the box's text beforehand, the cursor after its first letter
};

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

    QLineEdit* boxOf(const QString& type) {
        return child<QLineEdit>(exam, type == u"F1" ? QStringLiteral("txtfillans(0)") : QStringLiteral("txtfilltype2(0)"));
    }
    QLabel* noteOf(const QString& type) {
        return child<QLabel>(exam, type == u"F1" ? QStringLiteral("lblfilltype1leftout")
                                                  : QStringLiteral("lblfilltype2leftout"));
    }
    QWidget* frameOf(const QString& type) {
        return child<QWidget>(exam, type == u"F1" ? QStringLiteral("FrafillType1") : QStringLiteral("FraFillType2"));
    }

    // One key event a character, as a keyboard of any language sends it.
    static void typeKeys(QLineEdit* box, const QString& text) {
        for (qsizetype at = 0; at < text.size(); ++at) {
            const qsizetype n = text[at].isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(at, n), Qt::NoModifier);
            at += n - 1;
        }
    }
    static void paste(QLineEdit* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    bool graded(int qid, const QString& type) { return marking::judge(type, answers::ofQuestion(qid, type)).correct; }
};

TEST_F(LettersLeftOutTest, TheBoxLeavesOutWhatTheSavedResultCannotHoldAndReopensAsShown) {
    const Case cases[] = {
        // Each key an edit of its own: the note names the last letter left out.
        {"typed Łódź", false, QString::fromUtf8("Łódź"), QString::fromUtf8("ód"),
         QString::fromUtf8("ź cannot be kept in a saved result and was left out")},
        {"typed Ω", false, QString::fromUtf8("Ω"), "", QString::fromUtf8("Ω cannot be kept in a saved result and was left out")},
        {"typed ip route 漢", false, QString::fromUtf8("ip route 漢"), "ip route ",
         QString::fromUtf8("漢 cannot be kept in a saved result and was left out")},
        {"pasted, kept and left out", true, QString::fromUtf8("ip route Ω10.0.0.0 Сisco 漢 😀 Łódź cafe\u0301"),
         QString::fromUtf8("ip route 10.0.0.0 isco   ód cafe"),
         QString::fromUtf8("Ω, С, 漢, 😀, Ł, ź and 1 more cannot be kept in a saved result and were left out")},
        {"pasted between letters", true, QString::fromUtf8("Ωx漢y"), "axyb",
         QString::fromUtf8("Ω and 漢 cannot be kept in a saved result and were left out"), "ab"},
        // A one-line box shows a line break as a blank, and keeps that.
        {"pasted over two lines", true, QStringLiteral("ip route\r\n10.0.0.0\n0.0.0.0"),
         QStringLiteral("ip route  10.0.0.0 0.0.0.0"), {}},
        {"typed café €5", false, QString::fromUtf8("café €5"), QString::fromUtf8("café €5"), {}},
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
            openExam();
            ASSERT_EQ(shownQId(), t.qid);
            QLineEdit* box = boxOf(t.type);
            QLabel* note = noteOf(t.type);
            box->setFocus();
            if (!c.before.isEmpty()) {
                typeKeys(box, c.before);
                box->setCursorPosition(1);
            }
            if (c.pasted)
                paste(box, c.input);
            else
                typeKeys(box, c.input);
            EXPECT_EQ(box->text(), c.shown);
            if (!c.before.isEmpty()) {
                EXPECT_EQ(box->cursorPosition(), c.shown.size() - c.before.size() + 1);
            }
            EXPECT_EQ(note->isVisible(), !c.note.isEmpty());
            if (!c.note.isEmpty()) {
                EXPECT_EQ(note->text(), asNoted(c.note, note));
                // Under the question's frame, in the window, clear of the buttons below.
                const QRect place = note->geometry();
                EXPECT_GT(place.top(), frameOf(t.type)->geometry().bottom());
                EXPECT_TRUE(note->parentWidget()->rect().contains(place));
                EXPECT_FALSE(place.intersects(exam->Frame1->geometry()));
                EXPECT_GE(place.width(), note->sizeHint().width());
                // The next edit that keeps every letter takes the note away.
                typeKeys(box, "x");
                EXPECT_FALSE(note->isVisible());
                QTest::keyClick(box, Qt::Key_Backspace);
                EXPECT_EQ(box->text(), c.shown);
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

// The note names each letter left out as it shows; one that shows nothing on
// its own by its number, and one the note's font lacks by itself and its
// number, so that the note reads right on a machine without such a font.
TEST(LeftOutNote, NamesEachLetterSoThatItReadsRight) {
    const auto lacksHan = [](char32_t c) { return c != 0x6F22; };
    const struct {
        QString lacked;
        std::function<bool(char32_t)> inFont;
        QString note;
    } cases[] = {
        {QString::fromUtf8("Ω"), {}, QString::fromUtf8("Ω cannot be kept in a saved result and was left out")},
        {QString::fromUtf8("漢"), lacksHan, QString::fromUtf8("漢 (U+6F22) cannot be kept in a saved result and was left out")},
        {QString::fromUtf8("Ω漢"), lacksHan,
         QString::fromUtf8("Ω and 漢 (U+6F22) cannot be kept in a saved result and were left out")},
        {QStringLiteral("\u0301"), lacksHan, QStringLiteral("U+0301 cannot be kept in a saved result and was left out")},
        {QString::fromUtf8("ŁΩСЖ漢😀ź"), {},
         QString::fromUtf8("Ł, Ω, С, Ж, 漢, 😀 and 1 more cannot be kept in a saved result and were left out")},
    };
    for (const auto& c : cases) EXPECT_EQ(codepage::leftOutNote(c.lacked, c.inFont), c.note) << c.lacked.toStdString();
}
