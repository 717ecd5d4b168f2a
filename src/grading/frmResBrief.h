#pragma once
// The saved-results window: the results the logged-in user has saved, one a
// line. A double-click reopens a result in the grade window (its answers
// replayed into the exam's working tables), Delete removes one, Close
// returns to the mode window. While the window is loaded the grade and exam
// windows show stored results (gblnViewSaved).

#include <optional>

#include "grading/ResultsIndex.h"
#include "ui/Form.h"

class QLabel;
class QPushButton;
class QTableWidget;

class frmResBrief : public Form {
    Q_OBJECT
public:
    frmResBrief();

    void Form_Load() override;
    // However the window goes: stored results are no longer shown, and the
    // mode window is shown again.
    void Form_Unload() override;

    // Fills the list with the user's results, in the order they were saved.
    void LoadResults();

    // Reopens the result of the current line.
    void msgResults_DblClick();
    // Deletes the result of the current line, after asking.
    void cmdDelRes_Click();
    void cmdBack_Click();

    QTableWidget* msgResults = nullptr;
    QPushButton* cmdDelRes = nullptr;
    QPushButton* cmdBack = nullptr;

private:
    // The user's result at a line of the list (1 the first), read afresh;
    // none, after a notice, when the line holds no result.
    std::optional<SavedResult> resultAt(int line);

    QLabel* Label1 = nullptr;
    QLabel* lblNote = nullptr;
};
