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

struct QuestionAnswers {
    // "S", "M": Answers.Index of the correct options; AnsSelected.Answer.
    QSet<int> correctOptions;
    QSet<int> chosenOptions;
    // "D": every DragNDrop row, its Index against its AnsSel.
    QVector<KeyedChoice> matchByIndex;
    // "DT2": the DragNDrop rows with AnsCor = 1, AnsSrNo against AnsSel.
    QVector<KeyedChoice> matchMarked;
    bool matchPlaced = false;  // some DragNDrop row has AnsSel other than 0
    // "DT", "DT1": slot rows (correct-option number not 0) against AnsSel.
    QVector<KeyedChoice> textSlots;
    bool textPlaced = false;
    QVector<KeyedChoice> pictureSlots;
    bool picturePlaced = false;
    // "F1", "F2": the visible blanks in AnsSrNo order.
    QVector<FilledBlank> textBlanks;
    QVector<FilledBlank> pictureBlanks;
    // "HS": the first marker row's AnsCor; none without a marker.
    std::optional<QVariant> markerOnTarget;
    // "TW": the answers as (node, answer) and the candidate's placements.
    QVector<QPair<int, int>> treeAnswers;
    QSet<QPair<int, int>> treePlaced;
    // "TL", "SML".
    SubQuestionState testlet;
    SubQuestionState simlet;
    // "SIM": expected commands (not "NA") and how many of them were typed;
    // whether any row is marked typed.
    int commandsExpected = 0;
    int commandsTyped = 0;
    bool anyCommandTyped = false;
};

namespace answers {

// The answers of one question of the given type code (only that type's
// tables are read).
QuestionAnswers ofQuestion(int qid, const QString& type);

// The answers of many questions at once (the exam's list, read by the caller
// with each question's type code as (QId, QType)), by QId; a question without
// stored rows is absent (read it as a default QuestionAnswers). Each table is
// read once, for the questions whose type uses it: the cost follows the
// questions, not the size of the bank's tables.
QHash<int, QuestionAnswers> ofQuestions(const QVector<QPair<int, QString>>& questions);

// The answers of `qid` in a read of the whole exam (no answers when absent).
const QuestionAnswers& of(const QHash<int, QuestionAnswers>& exam, int qid);

// Puts every answer-state column back to its start value, as a new exam
// starts: chosen options, markers and tree placements emptied, fill-in texts
// Null, every other state column 0.
void resetAnswerState();

}  // namespace answers
