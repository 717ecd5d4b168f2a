/*
 * Lists the logged-in user's saved results in a grid, one per line, and lets the user reopen or
 * delete one. Loading fills the grid from results::resultsOfUser. Each double-click or delete
 * reads that list again in resultAt and takes the entry at the same position as the grid line.
 * Reopening replays the stored answers, copies the result's figures into frmGrade's class-level
 * fields and the globals, and loads a fresh grade window before hiding this one. Unloading clears
 * gblnViewSaved and shows the mode window again.
 */
#include "grading/frmResBrief.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "grading/GridFormat.h"
#include "grading/frmGrade.h"
#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "setup/frmMode.h"
#include "startup/ModuleState.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/WindowStyle.h"

namespace {

// Seven columns, in the same order as the seven cells LoadResults writes for each result.
const QString kResultsFormat = QStringLiteral(
    "<Candidate Name                      |<Exam Name      |<Date                 |<Time         |<Score      "
    "|<Percentage  |<Result    ");

// The list shows nine lines at least, and one empty line after the last result.
constexpr int kMinLines = 9;

QFont listFont() { return namedFont(QStringLiteral("Book Antiqua"), 11.25); }

QString dbMessage(const db::DbError& e) { return QString::fromUtf8(e.what()); }

// The time as the list shows it: hours, minutes and seconds without leading
// zeros (09:05:07 as 9:5:7).
QString listTime(const QTime& t) { return t.isValid() ? t.toString(QStringLiteral("h:m:s")) : QString(); }

// Both buttons share the same top, width and height; only the left position differs.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left) {
    return newControl<QPushButton>(listFont(), parent, name, left, 5280, 1455, 375, caption);
}

}  // namespace

frmResBrief::frmResBrief() {
    setWindowTitle(QStringLiteral("Saved Results"));
    setFont(namedFont(QStringLiteral("Book Antiqua"), 9.75));
    QWidget* c = client();

    Label1 = newSizedLabel(c, QStringLiteral("Label1"), QStringLiteral("SAVED RESULTS"), 3720, 240,
                           namedFont(QStringLiteral("Book Antiqua"), 14.25));

    auto* frame1 = newControl<QGroupBox>(c, QStringLiteral("Frame1"), 240, 720, 9615, 3855);
    setBackColor(frame1, 0x8000000A);
    msgResults = newControl<QTableWidget>(frame1, QStringLiteral("msgResults"), 240, 360, 9255, 3240);
    msgResults->setFont(listFont());
    msgResults->setToolTip(QStringLiteral("Double Click to view the Grade screen"));
    msgResults->setAccessibleName(QStringLiteral("Saved results"));
    msgResults->verticalHeader()->hide();
    // Read-only, with one whole row selected at a time, so currentRow always names the line that
    // double-click and Delete act on.
    msgResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgResults->setSelectionMode(QAbstractItemView::SingleSelection);
    msgResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Before any load the grid already shows the minimum number of empty lines.
    msgResults->setRowCount(kMinLines);
    connect(msgResults, &QTableWidget::cellDoubleClicked, this, [this] { msgResults_DblClick(); });

    lblNote = newSizedLabel(c, QStringLiteral("lblNote"),
                            QStringLiteral("Note: Please double click on any saved results to view more details."), 240,
                            4680, listFont());

    cmdDelRes = button(c, QStringLiteral("cmdDelRes"), QStringLiteral("&Delete"), 3720);
    cmdBack = button(c, QStringLiteral("cmdBack"), QStringLiteral("&Close"), 5520);
    connect(cmdDelRes, &QPushButton::clicked, this, &frmResBrief::cmdDelRes_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmResBrief::cmdBack_Click);

    setClientSize(10185, 5910);
    setFixedSingleBorder(this);
    centreOnScreen();
}

void frmResBrief::Form_Load() {
    // Set before any result can be opened from the list, and cleared again only in Form_Unload.
    gblnViewSaved = true;
    LoadResults();
}

void frmResBrief::LoadResults() {
    // Rows past the minimum are dropped first, so any rows added below when the grid grows again
    // are new, empty ones.
    if (msgResults->rowCount() > kMinLines) msgResults->setRowCount(kMinLines);
    setFormatString(msgResults, kResultsFormat);
    QVector<SavedResult> rows;
    try {
        rows = results::resultsOfUser(gstrUserName);
    } catch (const db::DbError& e) {
        // On a read failure the grid keeps its format and earlier contents, and Delete keeps
        // whatever enabled state it had.
        MsgBox(dbMessage(e));
        return;
    }
    cmdDelRes->setEnabled(true);
    // For example, 3 results give 9 lines and 12 results give 13, which always leaves at least one
    // empty line after the last result.
    msgResults->setRowCount(qMax(kMinLines, int(rows.size()) + 1));
    for (int line = 0; line < rows.size(); ++line) {
        const SavedResult& r = rows[line];
        const QStringList cells{r.candidateName,
                                r.examName,
                                r.examDate.isValid() ? examDateText(r.examDate) : QString(),
                                listTime(r.examTime),
                                QString::number(r.score),
                                QString::number(r.percentage),
                                r.result};
        for (int column = 0; column < cells.size(); ++column) setGridText(msgResults, line, column, cells[column]);
    }
    setEmptyLines(msgResults, int(rows.size()));
    shareGridWidth(msgResults);
    msgResults->setCurrentCell(int(rows.size()), 0);  // the first empty line, not highlighted
}

std::optional<SavedResult> frmResBrief::resultAt(int line) {
    QVector<SavedResult> rows;
    try {
        rows = results::resultsOfUser(gstrUserName);
    } catch (const db::DbError& e) {
        MsgBox(dbMessage(e), MsgIcon::Critical, QStringLiteral("Results"));
        return std::nullopt;
    }
    if (line < 1 || line > rows.size()) {
        MsgBox(QStringLiteral("No Results Found"), MsgIcon::Information, QStringLiteral("Results"));
        return std::nullopt;
    }
    return rows[line - 1];
}

// The stored answers are replayed into the working tables first; a missing
// or damaged file is reported and leaves the tables, the figures and this
// list as they were.
void frmResBrief::msgResults_DblClick() {
    const std::optional<SavedResult> found = resultAt(msgResults->currentRow() + 1);
    if (!found) return;
    const SavedResult& r = *found;
    const results::ReopenOutcome replayed = results::reopenResult(r);
    if (!replayed.ok) {
        MsgBox(replayed.error, MsgIcon::Critical, QStringLiteral("Results"));
        return;
    }

    // The globals and the grade window's figures change only after a successful replay, and always
    // before the grade window is created below.
    gstrCandName = r.candidateName;
    gstrExamName = r.examName;
    gvarExamDate = r.examDate;
    gvarExamTime = r.examTime;
    frmGrade::mintMaxScore = r.maxScore;
    frmGrade::mintPassScore = r.passScore;
    frmGrade::mintScoreObt = r.score;
    frmGrade::mintPerObt = r.percentage;
    frmGrade::mSavedFile = replayed.file;
    frmGrade::mBankGaps = replayed.gaps;

    forms::unload<frmGrade>();  // a report still open would show other figures
    frmGrade* grade = forms::get<frmGrade>();  // grades the replayed tables, shows the stored figures
    setPlainText(grade->lblResultDsip, r.result);
    // Only the exact texts "Pass" and "Fail" change the colour; any other stored text keeps the
    // label's existing colour.
    if (r.result == QLatin1String("Pass")) setForeColor(grade->lblResultDsip, 0x00C000);
    if (r.result == QLatin1String("Fail")) setForeColor(grade->lblResultDsip, 0x0000FF);
    forms::showModeless(grade);
    // The window is hidden, not unloaded, so Form_Unload does not run and gblnViewSaved stays true
    // while the report is open.
    hide();
}

// The file of the result goes with its row; a file already gone does not
// keep the row.
void frmResBrief::cmdDelRes_Click() {
    const int row = msgResults->currentRow();
    if (row >= 0) msgResults->setCurrentCell(row, 0);
    // An empty first cell marks a padding line, which holds no result to delete.
    if (row < 0 || gridText(msgResults, row, 0).isEmpty()) {
        MsgBox(QStringLiteral("Please Select a Row to Delete"), MsgIcon::Information, QStringLiteral("Results"));
        return;
    }
    if (MsgBox(QStringLiteral("Do You Want to Delete the Selected Result"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Resuts")) != MsgResult::Yes)
        return;

    // The result is read afresh at the selected position, the same way a double-click finds it.
    const std::optional<SavedResult> found = resultAt(row + 1);
    if (!found) return;
    const results::Outcome deleted = results::deleteResult(*found);
    if (!deleted.ok) {
        MsgBox(deleted.error, MsgIcon::Critical, QStringLiteral("Results"));
        return;
    }
    // The grid line goes only after deleteResult reports success; on failure the line stays and
    // the error is shown.
    msgResults->removeRow(row);
}

// Unloading runs Form_Unload, which also returns the user to the mode window.
void frmResBrief::cmdBack_Click() { forms::unload(this); }

void frmResBrief::Form_Unload() {
    gblnViewSaved = false;
    frmMode* mode = forms::get<frmMode>();
    // The configuration option is made visible again before the mode window is shown.
    mode->optConfig->setVisible(true);
    forms::showModeless(mode);  // its activation enables its mode frame again
}
