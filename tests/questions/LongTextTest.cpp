// Bank texts far longer than a window shows (a damaged or hostile bank): each
// type, the explanation and the question list show the start of the texts,
// cut with "…", and what Show Ans puts on screen is still stored as the whole
// answer it stands for, on the exam window and in the picture window.

#include <QPlainTextEdit>
#include <QTableWidget>

#include "TypeWindowFixture.h"
#include "exam/frmFlashCard.h"
#include "grading/frmReview.h"
#include "platform/Text.h"
#include "questions/frmsimudragdrop.h"
#include "ui/Forms.h"

namespace {

// The run of asterisks marks a blank in a fill-in ("DT") question text; the label shows the text
// before it and, separately, the text after it.
const QString kBlank = QStringLiteral("***************");
// The single "…" character that every shortened text must end with once trimmed.
const QChar kEllipsis(0x2026);

// `start` followed by words up to `n` characters, on one line.
QString longText(const QString& start, qsizetype n = 200000) {
    // Appends " subnet" until the text reaches n characters, then cuts to exactly n, so a word may
    // end part way; for example, "Port 22" with n 20 grows 7, 14, 21 and is cut to "Port 22 subnet
    // subne".
    QString out = start;
    while (out.size() < n) out += QStringLiteral(" subnet");
    out.truncate(n);
    return out;
}

// The text is the start of `whole` cut where a window stops showing.
void expectStartOf(const QString& shown, const QString& whole, const char* where) {
    EXPECT_LE(shown.size(), kShownTextChars + 2) << where;  // two blanks of padding at most
    // Trimmed, the text must end in the ellipsis, and without it must be a prefix of the whole
    // text, so the shown text is a start and not a rewording.
    EXPECT_TRUE(shown.trimmed().endsWith(kEllipsis)) << where;
    EXPECT_TRUE(whole.startsWith(shown.trimmed().chopped(1))) << where;
}

class LongTextTest : public TypeWindowFixture {
protected:
    void SetUp() override {
        TypeWindowFixture::SetUp();
        // Rows left in these tables would add answers to the questions the tests add, so both are
        // emptied after the fixture's own SetUp.
        con().Execute("DELETE FROM dragdroptype");
        con().Execute("DELETE FROM DragNDrop");
    }
    // The values a query reads, joined by commas.
    QString stored(const char* sql) {
        QStringList out;
        // The first column of each row is taken in the query's order, so callers order the rows;
        // for example, two rows 1 and 0 give "1,0".
        for (const auto& row : con().OpenRecordset(QString::fromLatin1(sql)).rows()) out << row[0].toString();
        return out.join(',');
    }
};

TEST_F(LongTextTest, EachTypeShowsTheStartOfItsTexts) {
    const QString question = longText("Which port does SSH use?");
    const QString option = longText("Port 22");
    const QString explanation = longText("SSH listens on port 22.");
    // Question 1 has a long text, a long correct option and a long explanation; the short "23"
    // option checks that short text is left whole.
    addQuestion(1, "S", question, {{option, true}, {"23"}}, "NA", explanation);
    addTree(2, longText("Place each protocol."), {{1, 0, longText("Interior")}}, {{10, longText("OSPF"), 1}});
    addQuestion(3, "DT", "OSPF sends " + kBlank + " " + longText("packets"));
    // One visible drag option for the blank of question 3, marked as the correct one for slot 1.
    con().Execute("INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (3, 1, ?, 1, 1)",
                  {longText("Hello")});
    // Questions 1, 2 and 3 in turn, so each cmdnext below moves to the next type.
    setExam({1, 2, 3});
    openExam();

    // The cut keeps the first words in their order, not only a short length.
    EXPECT_TRUE(questionText().startsWith("Which port does SSH use? subnet subnet"));
    expectStartOf(questionText(), question, "question");
    expectStartOf(exam->lblAnswers[1]->text(), option, "option");
    EXPECT_EQ(exam->lblAnswers[2]->text(), "23") << "a short option is shown whole";

    clickButton(exam, "cmdFlash");
    auto* flash = forms::ifLoaded<frmFlashCard>();
    ASSERT_NE(flash, nullptr);
    expectStartOf(child<QPlainTextEdit>(flash, "txtFlash")->toPlainText(), explanation, "explanation");
    flash->cmdClose_Click();
    // Events are processed after each close so the next click acts on the exam window.
    processEvents();

    clickButton(exam, "cmdReview");
    auto* list = forms::ifLoaded<frmReview>();
    ASSERT_NE(list, nullptr);
    // Column 2 of the question list holds the question text.
    expectStartOf(list->msgReview->item(0, 2)->text(), question, "question list");
    list->cmdClose_Click();
    processEvents();

    clickButton(exam, "cmdnext");
    expectStartOf(label("lbltreequs(0)")->text(), longText("Place each protocol."), "tree question");
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    expectStartOf(tree()->topLevelItem(0)->text(0), longText("Interior"), "tree node");
    expectStartOf(answerList()->item(0)->text(), longText("OSPF"), "tree answer");

    clickButton(exam, "cmdnext");
    // The eleven characters before the blank are shown whole; only what follows the blank is cut.
    EXPECT_EQ(label("lblqusDrag(0)")->text().left(11), "OSPF sends ");
    expectStartOf(label("lblqusDrag(0)")->text().mid(11).trimmed(), longText("packets"), "text after a blank");
    expectStartOf(label("lblselectans(0)")->text(), longText("Hello"), "drag option");
    // The answer slot stays visible even though its option text is long.
    EXPECT_TRUE(label("lblsetanswer(0)")->isVisible());
}

TEST_F(LongTextTest, ShowAnsLeftOnStoresTheWholeAnswersItShows) {
    // Only the first of the two long answers is marked for the slot, so Show Ans fills the slot
    // with "Hello" and the save must map the cut text back to serial 1, leaving serial 2 at 0.
    addQuestion(1, "DT", "OSPF sends " + kBlank + " packets.");
    con().Execute("INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (1, 1, ?, 1, 1), "
                  "(1, 2, ?, 1, 0)",
                  {longText("Hello"), longText("Update")});
    addQuestion(2, "DT2", "Match each item with its target.");
    // Two long matching rows, both marked; Show Ans pairs each with its own target, so each row
    // stores its own serial, "1,2".
    for (int serial : {1, 2})
        con().Execute("INSERT INTO DragNDrop (QId, [Index], AnsSrNo, Question, Answer, Quesctlvisible, Ansctlvisible, "
                      "AnsCor) VALUES (2, ?, ?, ?, ?, 1, 1, 1)",
                      {serial, serial, longText(QStringLiteral("Item %1").arg(serial)),
                       longText(QStringLiteral("Target %1").arg(serial))});
    // Question 3 is there so cmdnext from question 2 saves it.
    addQuestion(3, "S", "Which port does SSH use?", {{"22", true}, {"23"}});
    setExam({1, 2, 3});
    openExam();

    clickButton(exam, "cmdShowAns");
    expectStartOf(label("lblsetanswer(0)")->text(), longText("Hello"), "slot");
    clickButton(exam, "cmdnext");
    EXPECT_EQ(stored("SELECT AnsSel FROM dragdroptype WHERE QID = 1 ORDER BY AnsSrNo"), "1,0");

    ASSERT_EQ(exam->strQuestType, "DT2");
    clickButton(exam, "cmdShowAns");
    clickButton(exam, "cmdnext");
    EXPECT_EQ(stored("SELECT AnsSel FROM DragNDrop WHERE QId = 2 ORDER BY AnsSrNo"), "1,2");
}

}  // namespace

TEST_F(LongTextTest, ThePictureWindowShowsTheStartAndStoresTheWholeAnswerItsShowAnswerShows) {
    // Emptied first so only the rows added here belong to question 1.
    for (const char* table : {"DragDropType1", "Coordinates"}) con().Execute(QStringLiteral("DELETE FROM %1").arg(table));
    addQuestion(1, "DT1", "Place the labels.");
    writePicture("dt1.png", QSize(300, 200));
    // The picture question's label shows this long QName, cut.
    con().Execute("INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (1, 'dt1.png', ?, 'NA')",
                  {longText("Place the labels")});
    // One visible label slot on the picture.
    con().Execute("INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) "
                  "VALUES (1, 'Label', 1, 300, 300, 300, 1200)");
    // Two long answers, only the first marked for the slot.
    con().Execute("INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES (1, 1, ?, 1, 1), "
                  "(1, 2, ?, 1, 0)",
                  {longText("Router"), longText("Switch")});
    addQuestion(2, "S", "Which port does SSH use?", {{"22", true}, {"23"}});
    setExam({1, 2});
    openExam();
    exam->cmdSimulator_Click();
    processEvents();
    auto* window = forms::ifLoaded<frmsimudragdrop>();
    ASSERT_NE(window, nullptr);
    expectStartOf(window->lbldragtype1qus->text(), longText("Place the labels"), "picture question");

    window->cmdShowAns->click();
    expectStartOf(window->lblsetans[0]->text(), longText("Router"), "picture slot");
    window->cmdsaveandclose->click();
    processEvents();
    // ifnull turns a row never written into 0, so the unmarked answer reads as 0.
    EXPECT_EQ(stored("SELECT ifnull(AnsSel, 0) FROM DragDropType1 WHERE QID = 1 ORDER BY AnsSrNo"), "1,0");
}
