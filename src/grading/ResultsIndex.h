#pragma once
// Saved results: the saved-answer file of each saved exam in the folder
// "results" and its row in the results index (ResultsBrief).

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

#include <optional>

#include "grading/Grader.h"
#include "grading/SavedAnswerFile.h"

struct SavedResult {
    int index = 0;  // the row's Index
    QString candidateName;
    QString userName;  // login name
    QString examName;
    QDate examDate;  // when the exam was set up
    QTime examTime;
    int score = 0;
    int passScore = 0;
    int maxScore = 0;
    int percentage = 0;
    QString result;    // "Pass" or "Fail"
    QString fileName;  // the saved-answer file's base name
};

namespace results {

// The base name the rule gives an exam: login name, "_", the date as m/d/yy
// without the slashes, "_", the time as hhmm (user7, 12 March 2024, 15:45:12
// give "user7_31224_1545"). A "/" or "\" in the login name becomes "_", so
// that the name stays one file in the results folder.
QString fileNameRule(const QString& userName, const QDate& date, const QTime& time);

// The saved-answer file of a base name.
QString resultFilePath(const QString& fileName);

// The name a result of this exam takes. Two exams can share the rule's name
// (11/2/24 and 1/12/24, or two exams in one minute): a name held by another
// exam's result gets "_2", "_3" ... until it is free. When this very exam (the
// same login, date and time to the second) is saved already, `alreadySaved`
// is set and `fileName` is that result's name.
struct NameChoice {
    QString fileName;
    bool alreadySaved = false;
};
NameChoice chooseFileName(const QString& userName, const QDate& date, const QTime& time);

// Whether a reopened result's file is the one saved with it.
enum class SavedFile {
    Unchecked,  // its row holds no digest (saved before digests were kept, by a program that keeps none, or
                // in a database without their column)
    AsSaved,    // byte for byte the file that was saved
    Changed,    // the file has changed since it was saved
};

// The digest a saved-answer file is known by: its SHA-256, in hexadecimal.
QString fileDigest(const QByteArray& content);
// Whether `content` is the file whose digest `digest` is (letter case aside).
bool isFileOf(const QByteArray& content, const QString& digest);

struct SaveOutcome {
    enum class Status { Saved, AlreadySaved, Failed };
    Status status = Status::Failed;
    SavedResult saved;  // the row as stored (Index and file name filled in) when saved
    QString error;      // why it failed
};

// Saves a graded exam: writes the saved-answer file of the working tables
// (whole, or not at all), then adds the results row with the next Index and
// the file's digest (SHA-256), by which a reopen knows the file as the one
// saved. `result`'s index and file name are chosen here. When the exam is
// saved already nothing is written; when the file cannot be written or the
// row not added, nothing is left behind and the error is returned.
SaveOutcome saveResult(const SavedResult& result);

// The user's saved results in Index order.
QVector<SavedResult> resultsOfUser(const QString& userName);

struct Outcome {
    bool ok = false;
    QString error;
};

struct ReopenOutcome : Outcome {
    SavedFile file = SavedFile::Unchecked;
    // What the question bank made of the file's questions: for a file as
    // saved, those it no longer has, or has with another type, were left out.
    savedanswers::BankGaps gaps;
};

// Replays a saved result's file into the working tables, and says whether
// it is the file saved with the result. A file that is missing, damaged, not
// a plain file or larger than any exam of the bank can save is refused at
// once, and the tables stay as they were. The file saved with the result is
// not damaged for naming questions the bank no longer has, or has with
// another type (the bank has changed since): those are left out and the
// others replayed. In any other file such a question is damage.
ReopenOutcome reopenResult(const SavedResult& result);

// Whether the answers replayed from a saved result grade to the score and
// percentage saved with it, by the rule of either mode (the row does not say
// which: learn mode out of 1000, exam mode out of the saved maximum over the
// exam's questions). None when they do; otherwise the figures they grade to,
// out of the saved maximum. A file cut short or changed by hand can replay
// cleanly and still not be the result that was saved.
std::optional<Scores> regradeDiffers(const GradeResult& graded, const Scores& saved);

// What the report of a saved result says when its file has changed since it
// was saved, or when its answers grade otherwise (`regraded`), naming the
// figures saved; empty when there is nothing to say. Where the bank no longer
// has some of the result's questions, or has them with another type (`gaps`),
// that is what it says, and that the figures shown are the saved ones: the
// answers left grade otherwise for that reason alone.
QString savedResultNote(SavedFile file, const std::optional<Scores>& regraded, const Scores& saved,
                        const savedanswers::BankGaps& gaps = {});

// Deletes a saved result: its file (already gone is fine) and its row, with
// the digest it holds. A delete that fails leaves the result whole, file and
// row, and says why.
Outcome deleteResult(const SavedResult& result);

}  // namespace results
