// The saved-results window: the user's list, reopening a result in the grade
// window, deleting results and closing back to the mode window.

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <vector>

#include "GradeWindowFixture.h"
#include "exam/frmExam.h"
#include "grading/GridFormat.h"
#include "grading/ResultsIndex.h"
#include "grading/ScoreBar.h"
#include "grading/frmResBrief.h"
#include "setup/frmMode.h"

namespace {

const QColor kGreen = vbColor(0x00C000);
const QColor kRed = vbColor(0x0000FF);

}  // namespace

class SavedResults : public GradeWindowFixture {
protected:
    // Saves the exam in the working tables as a result of `user`, taken at
    // `when`, with the given figures.
    SavedResult saveExam(const QString& user, const QDateTime& when, int score = 780, int percentage = 78,
                         const QString& result = QStringLiteral("Pass"), int maxScore = 1000, int passScore = 700) {
        SavedResult r;
        r.candidateName = QStringLiteral("Siobhan O'Brien");
        r.userName = user;
        r.examName = QStringLiteral("Torvel 371-905 Practice Tests");
        r.examDate = when.date();
        r.examTime = when.time();
        r.score = score;
        r.passScore = passScore;
        r.maxScore = maxScore;
        r.percentage = percentage;
        r.result = result;
        const results::SaveOutcome out = results::saveResult(r);
        EXPECT_EQ(out.status, results::SaveOutcome::Status::Saved) << out.error.toStdString();
        return out.saved;
    }

    static frmResBrief* openList() {
        frmResBrief* list = forms::get<frmResBrief>();
        forms::showModeless(list);
        return list;
    }

    static QPoint cellCentre(frmResBrief* list, int line) {
        QTableWidget* grid = list->msgResults;
        return grid->visualRect(grid->model()->index(line - 1, 0)).center();
    }
    static void clickLine(frmResBrief* list, int line) {
        QTest::mouseClick(list->msgResults->viewport(), Qt::LeftButton, {}, cellCentre(list, line));
    }
    // A press, then the double-click, as the mouse delivers them.
    static void doubleClickLine(frmResBrief* list, int line) {
        QTest::mousePress(list->msgResults->viewport(), Qt::LeftButton, {}, cellCentre(list, line));
        QTest::mouseDClick(list->msgResults->viewport(), Qt::LeftButton, {}, cellCentre(list, line));
        QTest::mouseRelease(list->msgResults->viewport(), Qt::LeftButton, {}, cellCentre(list, line));
    }

    // Two categories: Routing all right, Switching half right.
    void smallExam() {
        category(1, "Routing");
        category(2, "Switching");
        singleAnswers(1, 1, 1, 1);
        singleAnswers(2, 1, 2, 2);
    }
};

TEST_F(SavedResults, ListsTheUsersResultsInOrder) {
    for (int results : {0, 1, 9, 10}) {
        SCOPED_TRACE(results);
        clearTables();
        category(1, "Routing");
        singleAnswers(1, 1);
        saveExam("someone else", QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)));
        for (int i = 0; i < results; ++i)
            saveExam("user7", QDateTime(QDate(2024, 3, 5), QTime(9, 5 + i, 7)), 780 + i, 78, i % 2 ? "Fail" : "Pass");

        frmResBrief* list = openList();
        EXPECT_TRUE(gblnViewSaved);
        QTableWidget* grid = list->msgResults;
        ASSERT_EQ(grid->columnCount(), 7);
        QStringList headers;
        for (int c = 0; c < 7; ++c) headers << grid->horizontalHeaderItem(c)->text();
        EXPECT_EQ(headers, (QStringList{"Candidate Name", "Exam Name", "Date", "Time", "Score", "Percentage", "Result"}));
        EXPECT_EQ(grid->rowCount(), qMax(9, results + 1));  // an empty line always follows
        EXPECT_EQ(grid->currentRow(), results);

        const QStringList rows = gridRows(grid);
        for (int i = 0; i < results; ++i)
            EXPECT_EQ(rows[i], QString("Siobhan O'Brien|Torvel 371-905 Practice Tests|5 Mar 2024|9:%1:7|%2|78|%3")
                                   .arg(5 + i)
                                   .arg(780 + i)
                                   .arg(i % 2 ? "Fail" : "Pass"));
        for (int i = results; i < rows.size(); ++i) EXPECT_EQ(rows[i], "||||||");

        forms::unloadAll();
        processEvents();
    }
}

TEST_F(SavedResults, EveryColumnShowsAndOnlyResultsCanBeHighlighted) {
    category(1, "Routing");
    singleAnswers(1, 1);
    saveExam("user7", QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)));
    saveExam("user7", QDateTime(QDate(2024, 3, 6), QTime(10, 0, 0)), 420, 42, "Fail");
    frmResBrief* list = openList();
    processEvents();
    QTableWidget* grid = list->msgResults;

    // The seven columns share the grid's width, each header whole.
    int right = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        SCOPED_TRACE(c);
        const QString header = grid->horizontalHeaderItem(c)->text();
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->fontMetrics().horizontalAdvance(header));
        right = grid->columnViewportPosition(c) + grid->columnWidth(c);
    }
    EXPECT_LE(right, grid->viewport()->width());
    EXPECT_GE(right, grid->viewport()->width() - 2);  // and leave no part of it empty
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());

    // Nothing is highlighted when the list opens; an empty line never is.
    EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty());
    clickLine(list, 5);
    EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty());
    clickLine(list, 2);
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    EXPECT_EQ(selected.size(), 7);
    for (const QModelIndex& i : selected) EXPECT_EQ(i.row(), 1);
}

TEST_F(SavedResults, EmptyLinesAnswerWithTheirNotices) {
    category(1, "Routing");
    singleAnswers(1, 1);
    saveExam("user7", QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)));
    frmResBrief* list = openList();

    doubleClickLine(list, 2);
    ASSERT_EQ(msgs.shown().size(), 1);
    expectLastMessage("No Results Found", "Results", MsgIcon::Information);
    EXPECT_FALSE(forms::isLoaded<frmGrade>());

    clickButton(list, "cmdDelRes");
    ASSERT_EQ(msgs.shown().size(), 2);
    EXPECT_EQ(msgs.last().text, "Please Select a Row to Delete");
    EXPECT_EQ(msgs.last().title, "Results");
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 1);
    EXPECT_EQ(msgs.unexpected(), 0);
}

// The stored answers come back into the working tables, and the grade window
// shows the stored figures over the categories they grade to.
TEST_F(SavedResults, ReopenShowsTheStoredResult) {
    const struct {
        const char* result;
        int score;
        QColor colour;  // of the result label
    } cases[] = {
        {"Pass", 780, kGreen},
        {"Fail", 650, kRed},
        {"Absent", 650, kRed},  // neither word: the colour the load gave it (650 is below 700)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        clearTables();
        smallExam();
        const QStringList examState = workingState();
        saveExam("user7", QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)), c.score, 65, c.result);
        // A later exam has replaced the working tables since.
        exec("DELETE FROM AnsSelected");
        exec("DELETE FROM AnsIds");
        exec("DELETE FROM QuestIds");
        gstrCandName = "Another Candidate";
        gvarExamDate = QDate(2025, 1, 1);

        frmResBrief* list = openList();
        for (int twice = 0; twice < 2; ++twice) {
            doubleClickLine(list, 1);
            EXPECT_EQ(workingState(), examState);
            frmGrade* g = forms::ifLoaded<frmGrade>();
            ASSERT_NE(g, nullptr);
            EXPECT_TRUE(g->isVisible());
            EXPECT_FALSE(list->isVisible());
            EXPECT_TRUE(gblnViewSaved);
            EXPECT_EQ(gstrCandName, "Siobhan O'Brien");
            EXPECT_EQ(gvarExamDate, QDate(2024, 3, 5));
            EXPECT_EQ(gvarExamTime, QTime(9, 5, 7));
            EXPECT_EQ(labelText(g, "lblScoreObt"), QString("Score Obtained : %1").arg(c.score));
            EXPECT_EQ(labelText(g, "lblPassScore"), "Pass Score : 700");
            EXPECT_EQ(labelText(g, "lblMaxScore"), "Maximum Score : 1000");
            EXPECT_EQ(labelText(g, "lblCandName1"), "Siobhan O'Brien");
            EXPECT_EQ(labelText(g, "lblDate1"), "5 Mar 2024");
            EXPECT_EQ(gridRows(child<QTableWidget>(g, "msgReview")), (QStringList{"1|Routing|100", "2|Switching|50"}));
            EXPECT_EQ(labelText(g, "lblResultDsip"), c.result);
            EXPECT_EQ(textColour(g->lblResultDsip), c.colour);
            EXPECT_EQ(child<QPushButton>(g, "cmdSave")->text(), "&Review Questions");

            // Closing the report shows the list again.
            clickButton(g, "cmdClose");
            processEvents();
            EXPECT_TRUE(list->isVisible());
            EXPECT_FALSE(forms::isLoaded<frmGrade>());
        }
        EXPECT_EQ(msgs.unexpected(), 0);
        forms::unloadAll();
        processEvents();
    }
}

// A stored result opens with a note when its file has changed since it was
// saved (whatever its answers grade to), or when its answers grade to other
// figures than its row: then the question bank has changed, or, for a result
// saved without a digest, the file may have. The note names the saved
// figures and, where the answers shown grade otherwise, what they grade to,
// and whether that would turn the saved verdict (the headline keeps the saved
// one). Figures either mode gives these answers are no difference.
TEST_F(SavedResults, ReopenSaysWhenTheFileChangedOrTheAnswersGradeOtherwise) {
    // smallExam grades to 2 of 3: 67% in learn mode (score 670 of 1000), and
    // in exam mode 667 of 1000, 600 of 900 or 21845 of 32767.
    const QByteArray lastBlock = "qid : 3\r\nqtype : S\r\nansid : 1\r\nansid : 2\r\nselansid : 2\r\n";
    const QByteArray lastAnswer = "selansid : 2\r\n", otherAnswer = "selansid : 1\r\n";
    const QString changed = "This result's answer file has changed since it was saved with a score of %1 (%2%): "
                            "the answers shown may not be the ones saved.";
    const QString changedTo =
        "This result's answer file has changed since it was saved with a score of %1 (%2%): "
        "its answers now grade to %3 (%4%)%5, and the category table is graded from them.";
    const QString regraded = "The saved answers grade to a score of %1 (%2%)%3, not to the saved score of %4 (%5%): %6";
    const QString bankChanged = "the questions have changed since it was saved.";
    const QString fileDiffers = "the answer file does not match this result.";
    const QString wouldPass = ", which would pass", wouldFail = ", which would fail";
    const struct {
        const char* name;
        int score, percentage, maxScore, passScore;
        QByteArray from, to;  // a change to the file as written
        bool digest;          // false: saved before digests were kept
        QString note;         // empty: none shown
    } cases[] = {
        {"learn-mode figures", 670, 67, 1000, 700, "", "", true, ""},
        {"exam-mode figures", 667, 67, 1000, 700, "", "", true, ""},
        {"exam-mode figures of another maximum", 600, 67, 900, 700, "", "", true, ""},
        {"no digest, figures alike", 670, 67, 1000, 700, "", "", false, ""},
        {"another score saved", 780, 78, 1000, 700, "", "", true,
         regraded.arg(670).arg(67).arg(wouldFail).arg(780).arg(78).arg(bankChanged)},
        {"only the percentage differs", 670, 66, 1000, 700, "", "", true,
         regraded.arg(670).arg(67).arg("").arg(670).arg(66).arg(bankChanged)},
        {"no digest, another score saved", 780, 78, 1000, 700, "", "", false,
         regraded.arg(670).arg(67).arg(wouldFail).arg(780).arg(78).arg(fileDiffers)},
        {"cut at a question boundary", 670, 67, 1000, 700, lastBlock, "", true,
         changedTo.arg(670).arg(67).arg(1000).arg(100).arg(wouldPass)},
        {"cut, the verdict unturned", 780, 78, 1000, 700, lastBlock, "", true,
         changedTo.arg(780).arg(78).arg(1000).arg(100).arg("")},
        {"an answer changed by hand", 600, 67, 900, 700, lastAnswer, otherAnswer, true,
         changedTo.arg(600).arg(67).arg(900).arg(100).arg(wouldPass)},
        {"figures as wide as they come", 21845, 67, 32767, 30000, lastAnswer, otherAnswer, true,
         changedTo.arg(21845).arg(67).arg(32767).arg(100).arg(wouldPass)},
        // The answers grade to the saved figures, and still are not the ones saved.
        {"two options swapped", 670, 67, 1000, 700, "ansid : 1\r\nansid : 2\r\n", "ansid : 2\r\nansid : 1\r\n", true,
         changed.arg(670).arg(67)},
        {"no digest, cut at a question boundary", 670, 67, 1000, 700, lastBlock, "", false,
         regraded.arg(1000).arg(100).arg(wouldPass).arg(670).arg(67).arg(fileDiffers)},
        {"no digest, an answer changed by hand", 600, 67, 900, 700, lastAnswer, otherAnswer, false,
         regraded.arg(900).arg(100).arg(wouldPass).arg(600).arg(67).arg(fileDiffers)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearTables();
        smallExam();
        const SavedResult saved = saveExam("user7", QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)), c.score, c.percentage,
                                           "Pass", c.maxScore, c.passScore);
        if (!c.from.isEmpty()) {
            QFile f(results::resultFilePath(saved.fileName));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray content = f.readAll();
            ASSERT_TRUE(content.contains(c.from));
            content.replace(content.lastIndexOf(c.from), c.from.size(), c.to);
            ASSERT_TRUE(f.resize(0));
            f.write(content);
        }
        if (!c.digest) exec("UPDATE ResultsBrief SET Sha256 = NULL");
        msgs.clear();

        frmResBrief* list = openList();
        doubleClickLine(list, 1);
        frmGrade* g = forms::ifLoaded<frmGrade>();
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->isVisible());
        EXPECT_TRUE(msgs.shown().isEmpty());
        // The report keeps the saved figures; the note tells what the answers
        // shown grade to.
        EXPECT_EQ(labelText(g, "lblScoreObt"), QString("Score Obtained : %1").arg(c.score));
        auto* note = child<QLabel>(g, "lblGradeNote");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->isVisibleTo(g), !c.note.isEmpty());
        if (!c.note.isEmpty()) {
            EXPECT_EQ(note->text().toStdString(), c.note.toStdString());
            // The whole note is readable at the window's fonts, under the
            // category grid, which keeps a row in sight.
            EXPECT_LE(note->heightForWidth(note->width()), note->height());
            auto* grid = child<QTableWidget>(g, "msgReview");
            EXPECT_LE(grid->geometry().bottom(), note->geometry().top());
            EXPECT_GE(grid->viewport()->height(), grid->rowHeight(0));
        }
        forms::unloadAll();
        processEvents();
    }
}

// A question bank taken since the result was saved no longer has some of its
// questions, or has them with another type. The file saved with the result
// still opens: the headline keeps the saved figures, the note says how many
// questions the bank lacks and that the figures are the saved ones, and the
// category table and "&Review Questions" show the questions left, in the
// order saved. With none left there is nothing to review.
TEST_F(SavedResults, AResultWhoseQuestionsTheBankNoLongerHasOpensAsSaved) {
    // The ids are copied: a list's own array lasts no longer than the call.
    const auto gone = [](std::initializer_list<int> list) {
        return [qids = std::vector<int>(list)] {
            for (int qid : qids) removeFromBank(qid);
        };
    };
    // Question 3, a single-answer one, becomes a matching one: the bank has
    // DragNDrop rows for it, and its saved options would go into AnsIds.
    const auto retyped = [] {
        exec("UPDATE Questions SET QType = 'D' WHERE QId = 3");
        exec("DELETE FROM Answers WHERE QId = 3");
        matches(3, {{1, 1, 1, 0}, {2, 2, 1, 0}});
    };
    const QString partly =
        "Of this result's 3 questions, %1: %2 left out of the category table and of the questions "
        "to review. The figures shown are the saved ones.";
    const QString wholly =
        "Of this result's 3 questions, %1: none is left to grade or to review. The figures shown "
        "are the saved ones.";
    const struct {
        const char* name;
        std::function<void()> change;  // to the bank
        QString note;
        QStringList categories;
        QStringList shown;  // the questions "&Review Questions" walks; none: it is disabled
    } cases[] = {
        {"a question gone",
         gone({2}),
         partly.arg("1 is no longer in the question bank", "it is"),
         {"1|Routing|100", "2|Switching|0"},
         {"1", "3"}},
        {"a question of another type",
         retyped,
         partly.arg("1 is in the question bank with another type", "it is"),
         {"1|Routing|100", "2|Switching|100"},
         {"1", "2"}},
        {"one gone and one of another type",
         [&] {
             gone({1})();
             retyped();
         },
         partly.arg("1 is no longer in the question bank and 1 is there with another type", "they are"),
         {"1|Switching|100"},
         {"2"}},
        {"every question gone", gone({1, 2, 3}), wholly.arg("3 are no longer in the question bank"), {}, {}},
        {"every question gone or of another type",
         [&] {
             gone({1, 2})();
             retyped();
         },
         wholly.arg("2 are no longer in the question bank and 1 is there with another type"),
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearTables();
        smallExam();  // 1 Routing right; 2 Switching right, 3 Switching wrong
        // The new bank has questions of its own.
        question(9, "S");
        choice(9, 2, {1}, {});
        exec("DELETE FROM QuestIds WHERE QId = 9");
        saveExam("user7", QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)), 650, 65, "Fail");
        c.change();
        msgs.clear();

        frmResBrief* list = openList();
        doubleClickLine(list, 1);
        frmGrade* g = forms::ifLoaded<frmGrade>();
        ASSERT_NE(g, nullptr) << (msgs.shown().isEmpty() ? "" : msgs.last().text.toStdString());
        EXPECT_TRUE(g->isVisible());
        EXPECT_TRUE(msgs.shown().isEmpty());
        EXPECT_EQ(labelText(g, "lblScoreObt"), "Score Obtained : 650");
        EXPECT_EQ(labelText(g, "lblPassScore"), "Pass Score : 700");
        EXPECT_EQ(labelText(g, "lblMaxScore"), "Maximum Score : 1000");
        EXPECT_EQ(labelText(g, "lblResultDsip"), "Fail");
        EXPECT_EQ(child<QWidget>(g, "rtfPass")->width(),
                  twips::toPx(scorebar::barLayout(65, 300, 5955).achieved.width));
        auto* note = child<QLabel>(g, "lblGradeNote");
        EXPECT_TRUE(note->isVisibleTo(g));
        EXPECT_EQ(note->text(), c.note);
        EXPECT_LE(note->heightForWidth(note->width()), note->height());
        auto* grid = child<QTableWidget>(g, "msgReview");
        EXPECT_EQ(gridRows(grid), c.categories);
        EXPECT_LE(grid->geometry().bottom(), note->geometry().top());
        // Nothing of the questions left out reached the working tables.
        EXPECT_EQ(count("SELECT count(*) FROM AnsIds WHERE Qid NOT IN (SELECT QId FROM QuestIds)"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM AnsSelected WHERE QId NOT IN (SELECT QId FROM QuestIds)"), 0);

        auto* review = child<QPushButton>(g, "cmdSave");
        EXPECT_EQ(review->text(), "&Review Questions");
        EXPECT_EQ(review->isEnabled(), !c.shown.isEmpty());
        QTest::mouseClick(review, Qt::LeftButton);
        frmExam* exam = forms::ifLoaded<frmExam>();
        if (c.shown.isEmpty()) {
            EXPECT_EQ(exam, nullptr);
        } else {
            ASSERT_NE(exam, nullptr);
            EXPECT_EQ(exam->mode(), ExamWindowMode::SavedView);
            QStringList shown;
            for (int i = 1; i <= c.shown.size(); ++i) {
                EXPECT_EQ(exam->lblslno->text(), QString("%1 of %2").arg(i).arg(c.shown.size()));
                shown << exam->lblQId->text();
                if (i < c.shown.size()) exam->cmdnext_Click();
            }
            EXPECT_EQ(shown, c.shown);
            clickButton(exam, "cmdEndExam");
            processEvents();
        }
        EXPECT_FALSE(forms::isLoaded<frmExam>());
        clickButton(g, "cmdClose");
        processEvents();
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(msgs.unexpected(), 0);
        forms::unloadAll();
        processEvents();
    }
}

// A result whose file is gone or damaged is refused with a message, and
// nothing changes. So is one whose file names a question the bank does not
// have, or has with another type, where that file is not the one saved with
// the result (it has changed since, or the result kept no digest), as it
// always was. A file changed since it was saved is told so first, then why
// it cannot be opened: it is not called damaged for what the bank lacks.
TEST_F(SavedResults, AMissingOrDamagedFileChangesNothing) {
    const auto written = [](const QByteArray& content) {
        return [content](const QString& path) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        };
    };
    const auto changed = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\r\n");  // a line more: replayed all the same, were the bank as it was
    };
    const auto noDigest = [](const QString&) { exec("UPDATE ResultsBrief SET Sha256 = NULL"); };
    const auto asItIs = [] {};
    const auto gone = [] { removeFromBank(2); };
    const auto retyped = [] { exec("UPDATE Questions SET QType = 'M' WHERE QId = 2"); };
    const QString notInBank = "question 2 is not in the question bank";
    const QString otherType = "question 2 is saved as type \"S\" but is of type \"M\"";
    const QString hasChanged = "The saved result file %1 has changed since it was saved, and cannot be opened: %2.";
    const QString damaged = "The saved result file %1 is damaged (%2).";
    const struct {
        const char* name;
        std::function<void(const QString& path)> file;
        std::function<void()> bank;
        QString message;  // "%1" the file, "%2" why; empty: the message names the file
        QString why;
    } cases[] = {
        {"missing", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, asItIs, {}, {}},
        {"damaged", written("qid : 1\r\nqtype : S\r\nansid : one\r\n"), asItIs, hasChanged,
         "line 3: \"one\" is not a number"},
        {"damaged, no digest",
         [&](const QString& path) {
             written("qid : 1\r\nqtype : S\r\nansid : one\r\n")(path);
             noDigest(path);
         },
         asItIs, damaged, "line 3: \"one\" is not a number"},
        {"changed, a question gone", changed, gone, hasChanged, notInBank},
        {"no digest, a question gone", noDigest, gone, damaged, notInBank},
        {"changed, a question of another type", changed, retyped, hasChanged, otherType},
        {"no digest, a question of another type", noDigest, retyped, damaged, otherType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearTables();
        smallExam();
        const SavedResult saved = saveExam("user7", QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)));
        const QString path = results::resultFilePath(saved.fileName);
        c.file(path);
        c.bank();
        exec("DELETE FROM AnsSelected WHERE QId = 1");  // the tables hold another exam now
        const QStringList before = workingState();
        gstrCandName = "Another Candidate";
        msgs.clear();

        frmResBrief* list = openList();
        doubleClickLine(list, 1);
        ASSERT_EQ(msgs.shown().size(), 1);
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_EQ(msgs.last().title, "Results");
        EXPECT_TRUE(msgs.last().text.contains(saved.fileName + ".erf")) << msgs.last().text.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(msgs.last().text, c.message.arg(path, c.why));
        }
        EXPECT_EQ(workingState(), before);
        EXPECT_EQ(gstrCandName, "Another Candidate");
        EXPECT_FALSE(forms::isLoaded<frmGrade>());
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 1);

        forms::unloadAll();
        processEvents();
    }
}

TEST_F(SavedResults, DeleteAsksThenRemovesTheFileTheRowAndTheLine) {
    category(1, "Routing");
    singleAnswers(1, 1);
    const SavedResult first = saveExam("user7", QDateTime(QDate(2024, 3, 5), QTime(9, 1, 0)), 701);
    const SavedResult second = saveExam("user7", QDateTime(QDate(2024, 3, 5), QTime(9, 2, 0)), 702);
    const SavedResult third = saveExam("user7", QDateTime(QDate(2024, 3, 5), QTime(9, 3, 0)), 703);
    const SavedResult others = saveExam("user8", QDateTime(QDate(2024, 3, 5), QTime(9, 2, 0)), 702);
    frmResBrief* list = openList();
    const auto scoreOfLine = [list](int line) { return gridText(list->msgResults, line - 1, 4); };

    // No keeps everything.
    clickLine(list, 2);
    msgs.answer(MsgResult::No);
    clickButton(list, "cmdDelRes");
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.last().text, "Do You Want to Delete the Selected Result");
    EXPECT_EQ(msgs.last().title, "Resuts");
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(msgs.last().icon, MsgIcon::None);
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 4);
    EXPECT_TRUE(QFile::exists(results::resultFilePath(second.fileName)));
    EXPECT_EQ(scoreOfLine(2), "702");

    // Yes removes the file, the row and the line; the lines below move up.
    msgs.answer(MsgResult::Yes);
    clickButton(list, "cmdDelRes");
    EXPECT_FALSE(QFile::exists(results::resultFilePath(second.fileName)));
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief WHERE FileName = ? AND UserName = 'user7'", {second.fileName}), 0);
    EXPECT_EQ(scoreOfLine(1), "701");
    EXPECT_EQ(scoreOfLine(2), "703");
    EXPECT_EQ(scoreOfLine(3), "");

    // A result whose file is already gone still loses its row and line.
    ASSERT_TRUE(QFile::remove(results::resultFilePath(first.fileName)));
    clickLine(list, 1);
    msgs.answer(MsgResult::Yes);
    clickButton(list, "cmdDelRes");
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief WHERE UserName = 'user7'"), 1);
    EXPECT_EQ(scoreOfLine(1), "703");
    EXPECT_TRUE(QFile::exists(results::resultFilePath(third.fileName)));

    // The other user's result is untouched.
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief WHERE UserName = 'user8'"), 1);
    EXPECT_TRUE(QFile::exists(results::resultFilePath(others.fileName)));
    EXPECT_EQ(msgs.shown().size(), 3);
    EXPECT_EQ(msgs.unexpected(), 0);
}

// Opened from the mode window, whose mode frame stays disabled meanwhile;
// closing shows the mode window again with its frame enabled.
TEST_F(SavedResults, OpensFromAndClosesBackToTheModeWindow) {
    for (bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "Close");
        frmMode* mode = forms::get<frmMode>();
        forms::showModeless(mode);
        mode->optResults->setChecked(true);
        clickButton(mode, "cmdNext");
        frmResBrief* list = forms::ifLoaded<frmResBrief>();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(gblnViewSaved);
        EXPECT_FALSE(mode->fraMode->isEnabled());
        mode->Form_Activate();
        EXPECT_FALSE(mode->fraMode->isEnabled());

        mode->optConfig->setVisible(false);
        if (byCloseBox)
            list->close();
        else
            clickButton(list, "cmdBack");
        processEvents();
        EXPECT_FALSE(forms::isLoaded<frmResBrief>());
        EXPECT_FALSE(gblnViewSaved);
        ASSERT_EQ(forms::ifLoaded<frmMode>(), mode);
        EXPECT_TRUE(mode->isVisible());
        EXPECT_TRUE(mode->fraMode->isEnabled());
        EXPECT_TRUE(mode->optConfig->isVisibleTo(mode));
        forms::unloadAll();
        processEvents();
    }
}
