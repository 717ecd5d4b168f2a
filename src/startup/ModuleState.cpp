/*
 * Puts the program-wide variables back to the start values they are declared with.
 */
#include "startup/ModuleState.h"

void resetModuleState() {
    gstrUserName.clear();
    gstrCandName.clear();
    gstrExamName.clear();
    // A default-constructed QDate and QTime are null, as they are before any exam is set up.
    gvarExamDate = QDate();
    gvarExamTime = QTime();
    gblnCertMode = false;
    gintMaxTime = 0;
    gintTotQues = 0;
    gintNofQues = 0;
    gintCertCorrect = 0;
    gblnFinalExam = false;
    gintCurQId = 0;
    gblnRevUnans = false;
    gblnRevBookmark = false;
    gblnRevIncorrect = false;
    gblnGradeReview = false;
    gblnViewSaved = false;
    gstrWinState.clear();
}
