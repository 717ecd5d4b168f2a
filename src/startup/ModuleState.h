#pragma once
// Program-wide state that the windows hand each other: who the candidate is,
// how the exam is set up, the question on screen and the review modes. Plain
// variables, read and written directly by the windows; they live for the
// program's life and are never saved.

#include <QDate>
#include <QString>
#include <QTime>

// Identity.
inline QString gstrUserName;   // login name (User.Uname)
inline QString gstrCandName;   // candidate's full name (User.Name)
inline QString gstrExamName;   // AdminConfig.ExamName + " Practice Tests"
inline QDate gvarExamDate;     // when the exam was set up (null until then)
inline QTime gvarExamTime;

// Exam set-up.
inline bool gblnCertMode = false;   // exam mode on; learn mode off
inline int gintMaxTime = 0;         // exam duration in minutes
inline int gintTotQues = 0;         // questions in the exam (the "m" of "n of m")
inline int gintNofQues = 0;         // question count of an exam-mode exam, 0 in learn mode
inline int gintCertCorrect = 0;     // correct answers counted by the grader in exam mode
inline bool gblnFinalExam = false;  // the Final Exam was chosen

// Question on screen and review modes.
inline int gintCurQId = 0;
inline bool gblnRevUnans = false;
inline bool gblnRevBookmark = false;
inline bool gblnRevIncorrect = false;
inline bool gblnGradeReview = false;
inline bool gblnViewSaved = false;
inline QString gstrWinState;  // "0" normal, "1" minimised, "2" maximised

// Puts every variable back to its start value (the program starts so; tests
// call it between cases).
void resetModuleState();

// The exam date and time as the grade window and the results show them.
inline QString examDateText(const QDate& d) { return d.toString(QStringLiteral("d MMM yyyy")); }
inline QString examTimeText(const QTime& t) { return t.toString(QStringLiteral("hh:mm:ss")); }
