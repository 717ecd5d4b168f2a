// The grade window: figures, verdict, bar and marker of learn and exam mode,
// the category table and header, Save, the incorrect walk, the stored-result
// view and closing.

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextEdit>

#include "GradeWindowFixture.h"
#include "accounts/frmLogin.h"
#include "exam/frmExam.h"
#include "grading/ResultsIndex.h"
#include "grading/ScaleRuler.h"
#include "grading/ScoreBar.h"
#include "grading/frmResBrief.h"
#include "platform/WholeFile.h"

namespace {

const QColor kGreen = vbColor(0x00C000);
const QColor kRed = vbColor(0x0000FF);

// The ruler of the score box, in twips inside its frame.
constexpr int kRulerLeft = 300;
constexpr int kRulerWidth = 5955;

// A part of the bar shown as the arithmetic places it (in whole pixels).
void expectPlaced(const QWidget* w, const scorebar::Piece& piece) {
    EXPECT_EQ(w->isVisible(), piece.visible) << w->objectName().toStdString();
    if (!piece.visible) return;
    EXPECT_EQ(w->x(), twips::toPx(piece.left)) << w->objectName().toStdString();
    EXPECT_EQ(w->width(), twips::toPx(piece.width)) << w->objectName().toStdString();
}

}  // namespace

class GradeWindow : public GradeWindowFixture {};

TEST(GradeWindowBar, BarAndMarkerArithmetic) {
    using scorebar::Piece;
    const Piece hidden{false, 0, 0};
    const struct {
        int perObt;
        Piece achieved;
        Piece rest;
    } bars[] = {
        {0, hidden, {true, 300, 5895}},
        {1, {true, 300, 59}, {true, 359, 5896}},
        {78, {true, 300, 4602}, {true, 4902, 1353}},
        {99, {true, 300, 5841}, {true, 6141, 114}},
        {100, {true, 300, 5875}, hidden},
        {-3, hidden, {true, 300, 5895}},    // a damaged stored figure: drawn as 0
        {130, {true, 300, 5875}, hidden},   // and as 100
    };
    for (const auto& c : bars) {
        SCOPED_TRACE(c.perObt);
        const scorebar::Bar bar = scorebar::barLayout(c.perObt, kRulerLeft, kRulerWidth);
        EXPECT_EQ(bar.achieved, c.achieved);
        EXPECT_EQ(bar.rest, c.rest);
    }

    // The marker's middle stands where the bar draws the pass percentage.
    const QPair<int, int> markers[] = {{0, 285}, {49, 3176}, {50, 3235}, {70, 4415}, {82, 5123}, {100, 6185},
                                       {130, 6185}};
    for (const auto& [pass, left] : markers) EXPECT_EQ(scorebar::passMarkerLeft(pass, kRulerLeft, 30), left) << pass;
    for (int pass = 1; pass < 100; ++pass) {
        const scorebar::Bar atThePassMark = scorebar::barLayout(pass, kRulerLeft, kRulerWidth);
        EXPECT_EQ(scorebar::passMarkerLeft(pass, kRulerLeft, 30) + 15,
                  atThePassMark.achieved.left + atThePassMark.achieved.width)
            << pass;
    }

    EXPECT_EQ(scorebar::rulerTicks().size(), 101);
    EXPECT_TRUE(scorebar::rulerTicks().startsWith("|,,,,,,,,,|,,,,,,,,,|"));
    EXPECT_TRUE(scorebar::rulerTicks().endsWith(",|"));
    EXPECT_EQ(scorebar::rulerCaption(), QString(24, ' ') + "Percentage --->");
}

// Every case loads a real window over an exam of single-answer questions;
// the verdict always agrees with the two scores shown.
TEST_F(GradeWindow, FiguresBarMarkerAndVerdict) {
    const struct {
        const char* name;
        bool certMode;
        int nofQues;
        int maxScore;  // configured
        int passPercentage;
        int questions;
        int correct;
        int scoreObt, passScore, maxShown, perObt, certCorrect;
        bool pass;
    } cases[] = {
        {"learn 7 of 9", false, 0, 1000, 70, 9, 7, 780, 700, 1000, 78, 0, true},
        {"learn 1 of 8 rounds 12.5 to 12", false, 0, 1000, 70, 8, 1, 120, 700, 1000, 12, 0, false},
        {"learn none right", false, 0, 1000, 50, 3, 0, 0, 500, 1000, 0, 0, false},
        {"learn exactly the pass mark", false, 0, 1000, 75, 4, 3, 750, 750, 1000, 75, 0, true},
        // 49 of 60 is 82 per cent, but 817 is below the pass score of 820.
        {"exam score below pass score", true, 60, 1000, 82, 60, 49, 817, 820, 1000, 82, 49, false},
        {"exam more right than its size", true, 5, 1000, 49, 7, 7, 1000, 490, 1000, 100, 5, true},
        {"exam exactly the pass score", true, 4, 900, 75, 4, 3, 675, 675, 900, 75, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearTables();
        category(1, "Routing");
        singleAnswers(c.questions, c.correct);
        setConfig("MaxScore", c.maxScore);
        setConfig("PassPercentage", c.passPercentage);
        gblnCertMode = c.certMode;
        gintNofQues = c.nofQues;
        gintCertCorrect = -1;

        frmGrade* g = openGrade();
        EXPECT_EQ(labelText(g, "lblScoreObt"), QString("Score Obtained : %1").arg(c.scoreObt));
        EXPECT_EQ(labelText(g, "lblPassScore"), QString("Pass Score : %1").arg(c.passScore));
        EXPECT_EQ(labelText(g, "lblMaxScore"), QString("Maximum Score : %1").arg(c.maxShown));
        EXPECT_EQ(frmGrade::mintScoreObt, c.scoreObt);
        EXPECT_EQ(frmGrade::mintPassScore, c.passScore);
        EXPECT_EQ(frmGrade::mintMaxScore, c.maxShown);
        EXPECT_EQ(frmGrade::mintPerObt, c.perObt);
        if (c.certMode) {
            EXPECT_EQ(gintCertCorrect, c.certCorrect);
        }
        // The verdict shown agrees with the two scores shown beside it.
        const int shownScore = labelText(g, "lblScoreObt").section(' ', -1).toInt();
        const int shownPassScore = labelText(g, "lblPassScore").section(' ', -1).toInt();
        EXPECT_EQ(labelText(g, "lblResultDsip") == "PASS", shownScore >= shownPassScore);

        auto* result = child<QLabel>(g, "lblResultDsip");
        auto* achieved = child<QWidget>(g, "rtfPass");
        auto* rest = child<QWidget>(g, "rtfFail");
        EXPECT_EQ(result->text(), c.pass ? "PASS" : "FAIL");
        EXPECT_EQ(textColour(result), c.pass ? kGreen : kRed);
        EXPECT_EQ(backColour(achieved), c.pass ? kGreen : kRed);

        const scorebar::Bar bar = scorebar::barLayout(c.perObt, kRulerLeft, kRulerWidth);
        expectPlaced(achieved, bar.achieved);
        expectPlaced(rest, bar.rest);
        // The marker stands over the ruler's tick of the pass percentage.
        auto* marker = child<QWidget>(g, "RichTextBox1");
        auto* ruler = child<ScaleRuler>(g, "rtfScale");
        EXPECT_NEAR(marker->geometry().center().x(), ruler->x() + ruler->tickX(c.passPercentage), 1);
        if (c.perObt > 0 && c.perObt < 100) {
            EXPECT_NEAR(achieved->geometry().right() + 1, ruler->x() + ruler->tickX(c.perObt), 1);
        }

        forms::unload(g);
        processEvents();
    }
}

TEST_F(GradeWindow, HeaderRulerAndCategoriesInCategoryOrder) {
    category(3, "Security");
    category(1, "Routing");
    category(2, "Switching & VLANs");
    singleAnswers(1, 1, 3, 1);   // Security: 100
    singleAnswers(2, 1, 1, 10);  // Routing: 50
    singleAnswers(8, 1, 2, 20);  // Switching: 12.5 gives 12
    gvarExamDate = QDate(2024, 3, 5);
    gvarExamTime = QTime(9, 5, 7);

    frmGrade* g = openGrade();
    auto* grid = child<QTableWidget>(g, "msgReview");
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "S.No");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Category");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Score obtained");
    EXPECT_EQ(gridRows(grid), (QStringList{"1|Routing|50", "2|Switching & VLANs|12", "3|Security|100"}));

    EXPECT_EQ(labelText(g, "lblCandName1"), "Siobhan O'Brien");
    EXPECT_EQ(labelText(g, "lblExamName1"), "Torvel 371-905 Practice Tests");
    EXPECT_EQ(labelText(g, "lblDate1"), "5 Mar 2024");
    EXPECT_EQ(labelText(g, "lblTime1"), "09:05:07");
    EXPECT_EQ(child<QLabel>(g, "lblCandName1")->textFormat(), Qt::PlainText);

    auto* rulerBox = child<ScaleRuler>(g, "rtfScale");
    const QStringList ruler = rulerBox->text().split('\n');
    ASSERT_EQ(ruler.size(), 3);
    EXPECT_EQ(ruler[0], scorebar::rulerTicks());
    EXPECT_EQ(ruler[1], "0      10       20     30      40     50     60      70     80    90    100");
    EXPECT_EQ(ruler[2], scorebar::rulerCaption());
    // Ticks and figures on the bar's scale: a percent is 59 twips from where
    // the bar starts, and each figure stands under its tick, inside the box.
    for (int percent = 0; percent <= 100; percent += 10) {
        SCOPED_TRACE(percent);
        EXPECT_NEAR(rulerBox->tickX(percent), twips::toPx(59 * percent), 1);
        const QRect figure = rulerBox->figureRect(percent);
        EXPECT_TRUE(QRect(QPoint(0, 0), rulerBox->size()).contains(figure));
        if (percent > 0 && percent < 100) {
            EXPECT_NEAR(figure.center().x(), rulerBox->tickX(percent), 1);
        }
    }

    // The grid shows rows at the text's height: several categories at once.
    const int rowHeight = grid->rowHeight(0);
    EXPECT_LT(rowHeight, grid->fontMetrics().height() + 8);
    EXPECT_GE(rowHeight, grid->fontMetrics().height());
    EXPECT_GE((grid->viewport()->height()) / rowHeight, 3);

    // The walk flagged the wrong answers for the incorrect review.
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Incorrect = 1"), 8);
}

TEST_F(GradeWindow, SaveWritesTheFileAndTheRowOnce) {
    category(1, "Routing");
    singleAnswers(9, 7);
    frmGrade* g = openGrade();

    clickButton(g, "cmdSave");
    ASSERT_EQ(msgs.shown().size(), 1);
    expectLastMessage("Result Saved", "Results", MsgIcon::Information);
    const QString path = file("results/user7_31224_1545.erf");
    const QByteArray written = fileBytes(path);
    EXPECT_FALSE(written.isEmpty());

    const QVector<SavedResult> rows = results::resultsOfUser("user7");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].candidateName, "Siobhan O'Brien");
    EXPECT_EQ(rows[0].examName, "Torvel 371-905 Practice Tests");
    EXPECT_EQ(rows[0].examDate, QDate(2024, 3, 12));
    EXPECT_EQ(rows[0].examTime, QTime(15, 45, 12));
    EXPECT_EQ(rows[0].score, 780);
    EXPECT_EQ(rows[0].passScore, 700);
    EXPECT_EQ(rows[0].maxScore, 1000);
    EXPECT_EQ(rows[0].percentage, 78);
    EXPECT_EQ(rows[0].result, "Pass");
    EXPECT_EQ(rows[0].fileName, "user7_31224_1545");

    // A second press for the same exam writes nothing, whatever changed since.
    exec("DELETE FROM AnsSelected");
    clickButton(g, "cmdSave");
    expectLastMessage("Result Already Saved", "Results", MsgIcon::Information);
    EXPECT_EQ(fileBytes(path), written);
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 1);
    EXPECT_EQ(msgs.unexpected(), 0);
}

TEST_F(GradeWindow, SaveThatCannotWriteTheFileReportsItAndAddsNoRow) {
    category(1, "Routing");
    singleAnswers(2, 1);
    frmGrade* g = openGrade();
    // "results" is a file, not a folder: nothing can be written below it.
    ASSERT_TRUE(QDir(file("results")).removeRecursively());
    QFile blocker(file("results"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    clickButton(g, "cmdSave");
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.last().title, "Results");
    EXPECT_TRUE(msgs.last().text.contains("user7_31224_1545")) << msgs.last().text.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 0);

    // Once the folder is back, the same exam saves normally.
    ASSERT_TRUE(QFile::remove(file("results")));
    ASSERT_TRUE(QDir(folder()).mkdir("results"));
    clickButton(g, "cmdSave");
    EXPECT_EQ(msgs.last().text, "Result Saved");
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 1);
}

// A disk that cannot hold the whole file: the candidate is told so, with what
// to do, and neither the file nor the row is left; with room again, the same
// exam saves.
TEST_F(GradeWindow, SaveOnAFullDiskSaysSoAndKeepsNothing) {
    category(1, "Routing");
    singleAnswers(2, 1);
    frmGrade* g = openGrade();
    const wholefile::Writer real = wholefile::setWriter(
        [](const QString&, const QByteArray&) { return wholefile::fullDiskReason("No space left on device"); });
    clickButton(g, "cmdSave");
    wholefile::setWriter(real);
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.last().title, "Results");
    EXPECT_TRUE(msgs.last().text.contains("the disk is full")) << msgs.last().text.toStdString();
    EXPECT_TRUE(msgs.last().text.contains("free some space on it and try again")) << msgs.last().text.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 0);
    EXPECT_TRUE(QDir(file("results")).isEmpty());

    clickButton(g, "cmdSave");
    EXPECT_EQ(msgs.last().text, "Result Saved");
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 1);
}

TEST_F(GradeWindow, SaveTakesAFreeNameWhenAnotherExamHoldsIt) {
    category(1, "Routing");
    singleAnswers(2, 1);
    // An exam started later in the same minute was saved first.
    SavedResult other;
    other.userName = "user7";
    other.examDate = gvarExamDate;
    other.examTime = QTime(15, 45, 50);
    ASSERT_EQ(results::saveResult(other).saved.fileName, "user7_31224_1545");

    frmGrade* g = openGrade();
    clickButton(g, "cmdSave");
    EXPECT_EQ(msgs.last().text, "Result Saved");
    EXPECT_TRUE(QFile::exists(file("results/user7_31224_1545_2.erf")));
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief WHERE FileName = 'user7_31224_1545_2' AND Score = 500"), 1);

    clickButton(g, "cmdSave");
    EXPECT_EQ(msgs.last().text, "Result Already Saved");
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 2);
}

TEST_F(GradeWindow, ReviewIncorrectQuestions) {
    category(1, "Routing");
    singleAnswers(2, 2);
    frmGrade* g = openGrade();

    // Every answer right: a plain notice, nothing opens.
    clickButton(g, "cmdrevincor");
    ASSERT_EQ(msgs.shown().size(), 1);
    expectLastMessage("Incorrect questions are not available", "", MsgIcon::None);
    EXPECT_FALSE(gblnGradeReview);
    EXPECT_FALSE(forms::isLoaded<frmExam>());

    // With a question flagged wrong the exam window opens read-only for it,
    // the report staying open behind it.
    exec("UPDATE QuestIds SET Incorrect = 1 WHERE QId = 2");
    const QStringList answers = workingState();
    clickButton(g, "cmdrevincor");
    EXPECT_EQ(msgs.shown().size(), 1);
    EXPECT_TRUE(gblnGradeReview);
    frmExam* exam = forms::ifLoaded<frmExam>();
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(exam->mode(), ExamWindowMode::GradeReview);
    EXPECT_TRUE(exam->isVisible());
    EXPECT_FALSE(exam->isShownModal());
    EXPECT_EQ(exam->mintCurQuesInd, 2);
    EXPECT_EQ(exam->lblslno->text(), "1 of 1");
    EXPECT_TRUE(g->isVisible());

    // Closing the walk leaves the report open and the answers as they were.
    exam->close();
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmExam>());
    EXPECT_EQ(forms::ifLoaded<frmGrade>(), g);
    EXPECT_FALSE(gblnGradeReview);
    EXPECT_EQ(workingState(), answers);
    EXPECT_EQ(msgs.unexpected(), 0);
}

// A stored result shows the figures it was saved with; its button opens the
// exam window read-only and writes nothing.
TEST_F(GradeWindow, StoredResultShowsItsOwnFigures) {
    category(1, "Routing");
    singleAnswers(4, 4);  // would grade 100 per cent
    gblnViewSaved = true;
    frmGrade::mintMaxScore = 1000;
    frmGrade::mintPassScore = 700;
    frmGrade::mintScoreObt = 650;
    frmGrade::mintPerObt = 65;

    frmGrade* g = openGrade();
    EXPECT_EQ(labelText(g, "lblScoreObt"), "Score Obtained : 650");
    EXPECT_EQ(labelText(g, "lblPassScore"), "Pass Score : 700");
    EXPECT_EQ(labelText(g, "lblMaxScore"), "Maximum Score : 1000");
    EXPECT_EQ(frmGrade::mintPerObt, 65);
    const scorebar::Bar bar = scorebar::barLayout(65, kRulerLeft, kRulerWidth);
    EXPECT_EQ(child<QWidget>(g, "rtfPass")->width(), twips::toPx(bar.achieved.width));
    EXPECT_EQ(gridRows(child<QTableWidget>(g, "msgReview")), QStringList{"1|Routing|100"});

    EXPECT_EQ(child<QPushButton>(g, "cmdSave")->text(), "&Review Questions");
    EXPECT_FALSE(child<QPushButton>(g, "cmdrevincor")->isVisibleTo(g));

    const QStringList answers = workingState();
    clickButton(g, "cmdSave");
    frmExam* exam = forms::ifLoaded<frmExam>();
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(exam->mode(), ExamWindowMode::SavedView);
    EXPECT_TRUE(exam->isShownModal());
    EXPECT_EQ(exam->cmdEndExam->text(), "Close");
    EXPECT_FALSE(exam->cmdReview->isEnabled());
    EXPECT_EQ(exam->lblslno->text(), "1 of 4");
    exam->cmdnext_Click();
    EXPECT_EQ(exam->lblslno->text(), "2 of 4");
    clickButton(exam, "cmdEndExam");
    processEvents();
    EXPECT_FALSE(forms::isLoaded<frmExam>());
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(workingState(), answers);
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 0);
    EXPECT_TRUE(QDir(file("results")).isEmpty());
}

TEST_F(GradeWindow, ClosingLeadsToLoginOrBackToSavedResults) {
    const struct {
        const char* name;
        bool viewSaved;
        bool byCloseBox;
    } cases[] = {
        {"report, Close", false, false},
        {"report, close box", false, true},
        {"stored result, Close", true, false},
        {"stored result, close box", true, true},
    };
    category(1, "Routing");
    singleAnswers(1, 0);  // one wrong answer to walk
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gblnViewSaved = c.viewSaved;
        gblnCertMode = true;
        gintNofQues = 1;
        frmGrade* g = openGrade();
        clickButton(g, c.viewSaved ? "cmdSave" : "cmdrevincor");  // the exam window left open
        ASSERT_TRUE(forms::isLoaded<frmExam>());

        if (c.byCloseBox)
            g->close();
        else
            clickButton(g, "cmdClose");
        processEvents();

        EXPECT_FALSE(forms::isLoaded<frmGrade>());
        EXPECT_FALSE(forms::isLoaded<frmExam>());
        EXPECT_FALSE(gblnCertMode);
        if (c.viewSaved) {
            ASSERT_TRUE(forms::isLoaded<frmResBrief>());
            EXPECT_TRUE(forms::ifLoaded<frmResBrief>()->isVisible());
            EXPECT_FALSE(forms::isLoaded<frmLogin>());
        } else {
            ASSERT_TRUE(forms::isLoaded<frmLogin>());
            EXPECT_TRUE(forms::ifLoaded<frmLogin>()->isVisible());
            EXPECT_FALSE(forms::isLoaded<frmResBrief>());
        }
        EXPECT_EQ(msgs.unexpected(), 0);
        forms::unloadAll();
        processEvents();
    }
}
