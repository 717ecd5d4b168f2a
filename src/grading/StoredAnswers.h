#pragma once
// The candidate's stored answers, read from the working tables in the form
// the marking rules need them: for one question, or for every question of the
// exam at once (a few queries in all, however long the exam).

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

// A stored choice against the value that makes it right (a drop slot and the
// option that belongs in it). Either side may be Null.
struct KeyedChoice {
    QVariant expected;
    QVariant chosen;
};

// A fill-in blank: the expected text and the typed one (Null when never saved).
struct FilledBlank {
    QString expected;
    QVariant typed;
};

// Sub-questions of a testlet or simlet.
struct SubQuestionState {
    std::optional<int> size;  // sub-question count of the main row, at most 4; none without one
    int scoreSum = 0;         // sum of the scores of sub-questions 1 to 4
    bool anyChosen = false;   // an option of some sub-question is chosen
};

// A stored answer in the form its type's rules judge it; a type fills the
// part its tables hold.
struct QuestionAnswers {
    // Options: the correct options' Answers.Index, and the chosen ones.
    QSet<int> correctOptions;
    QSet<int> chosenOptions;
    // Places that take a choice (matching rows, drop slots), each against the
    // value that belongs there; whether any place of the question holds one.
    QVector<KeyedChoice> places;
    bool anyPlaced = false;
    // Fill-in blanks, the visible ones in AnsSrNo order.
    QVector<FilledBlank> blanks;
    // A hotspot: the first marker row's AnsCor; none without a marker.
    std::optional<QVariant> markerOnTarget;
    // A tree: the answers as (node, answer) and the candidate's placements.
    // A Null never equals anything: an answer with a Null side is never
    // placed, and a placement with one places nothing, though it is there.
    QVector<QPair<int, int>> treeAnswers;
    bool treeAnswerWithNull = false;
    QSet<QPair<int, int>> treePlaced;
    bool anyTreePlaced = false;
    // Sub-questions of a testlet or simlet.
    SubQuestionState subQuestions;
    // Commands: the expected ones (not "NA") and how many of them were typed;
    // whether any row is marked typed.
    int commandsExpected = 0;
    int commandsTyped = 0;
    bool anyCommandTyped = false;
};

namespace answers {

// The stored answers of many questions, by QId.
using Answers = QHash<int, QuestionAnswers>;
// Reads one type's tables for the questions `ids` (a db::idList) into `out`.
using Reader = void (*)(Answers& out, const QVariant& ids);

// The answers of one question of the given type code (only that type's
// tables are read; none for a code without rules).
QuestionAnswers ofQuestion(int qid, const QString& type);

// The answers of many questions at once (the exam's list, read by the caller
// with each question's type code as (QId, QType)), by QId; a question without
// stored rows is absent (read it as a default QuestionAnswers). Each table is
// read once, for the questions whose type uses it: the cost follows the
// questions, not the size of the bank's tables. Types that share a reader
// are read together.
QHash<int, QuestionAnswers> ofQuestions(const QVector<QPair<int, QString>>& questions);

// The answers of `qid` in a read of the whole exam (no answers when absent).
const QuestionAnswers& of(const QHash<int, QuestionAnswers>& exam, int qid);

// Puts every answer-state column back to its start value, as a new exam
// starts: chosen options, markers and tree placements emptied, fill-in texts
// Null, every other state column 0.
void resetAnswerState();

// The readers the types' rules are made of, one per form of answer.
//
// Chosen options: Answers (CorrectAns = 1) and AnsSelected.
void readChoices(Answers& out, const QVariant& ids);
// Places taking a choice, read from `table` (question column QId, any
// spelling) in stored order: the value each expects (`expected`, a column)
// against AnsSel. Which rows are places: every row, the rows whose AnsCor is
// 1, or the rows expecting a value (not Null or 0). Any row's AnsSel other
// than 0 makes the question placed.
enum class PlaceRows { Every, Marked, Expecting };
void readPlaces(Answers& out, const QVariant& ids, const char* table, const char* expected, PlaceRows rows);
// Fill-in blanks of `table` whose column `shown` is 1: Answer against AnsSel.
void readBlanks(Answers& out, const QVariant& ids, const char* table, const char* shown);
// The first hotspot marker of HsIconCoord.
void readMarkers(Answers& out, const QVariant& ids);
// The tree's answers (NodeAns) and placements (TvwAnsSelected).
void readTree(Answers& out, const QVariant& ids);
// A testlet's or simlet's count, score sum and whether any option is chosen.
void readSubQuestions(Answers& out, const QVariant& ids, bool simlet);
// The expected commands of Simulator_commands and those typed.
void readCommands(Answers& out, const QVariant& ids);

}  // namespace answers
