#pragma once
// The marking of every question type: whether a stored answer counts as
// given, whether it is right and what credit it earns, each type by the rules
// it registers (TypeRules.h), which are made of those below. One set of rules
// serves the question list and the saves of the exam window; the grader works
// out the same verdicts in the database (ExamVerdicts.h) from each type's SQL
// form of its rule, or from the values its rule decides on, the marking tests
// holding both to one verdict on every case. So the answered icons, the
// Incorrect flags and the score always agree.

#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

#include "grading/Credit.h"
#include "grading/StoredAnswers.h"
#include "grading/TypeRules.h"

namespace marking {

// Judges a stored answer by the rules of its type code (TypeRules.h); not
// graded for a code without rules. Every rule is one of those below.
Judgement judge(const QString& type, const QuestionAnswers& answers);

// Whether the question counts as answered for the question list's icon;
// none for a type code without rules.
std::optional<bool> isAnswered(const QString& type, const QuestionAnswers& answers);

// The rules the types are made of. Whether an answer is right:
bool chosenExactly(const QuestionAnswers& a);    // the chosen options are exactly the correct ones
bool everyPlaceHolds(const QuestionAnswers& a);  // every place holds its value (a Null side fails nothing)
bool everyBlankHolds(const QuestionAnswers& a);  // every blank holds its answer, letter case aside
bool markerOnTarget(const QuestionAnswers& a);   // a marker was placed and lies on the target
bool treeComplete(const QuestionAnswers& a);     // every answer of the tree lies under its node
bool everyCommandTyped(const QuestionAnswers& a);
// The whole point for a right answer by `right`, none for a wrong one.
template <bool (*right)(const QuestionAnswers&)>
Judgement whole(const QuestionAnswers& a) {
    Judgement j;
    j.correct = right(a);
    j.credit = Credit::whole(j.correct ? 1 : 0);
    return j;
}
// Sub-questions: right when their scores add up to their count
// (SubQuestionRules.h); credit the share that scored.
Judgement subQuestionShare(const QuestionAnswers& a);
// Whether an answer counts as given:
bool anyChosen(const QuestionAnswers& a);
bool anyPlaced(const QuestionAnswers& a);
bool firstBlankFilled(const QuestionAnswers& a);  // the first visible blank is filled
bool markerPlaced(const QuestionAnswers& a);
bool anyTreePlaced(const QuestionAnswers& a);
bool anySubQuestionChosen(const QuestionAnswers& a);
bool anyCommandTyped(const QuestionAnswers& a);

// Writes the question's Incorrect flag in the exam's list.
void writeIncorrect(int qid, bool incorrect);
// Sets the question's Attempted flag in the exam's list (every type's save
// does, the handlers through their host's MarkAttempted).
void markAttempted(int qid);

// The Incorrect flags of a whole exam, gathered while its questions are
// judged and written at once, two statements in all. A flag that already
// holds its value is not written again.
class IncorrectFlags {
public:
    // What set() names a question by: its QId, or its row of QuestIds (rowid).
    enum class Key { QId, Row };
    explicit IncorrectFlags(Key key = Key::QId) : m_key(key) {}
    // `stored` is the question's QuestIds.Incorrect as read with it. By row
    // it is not needed: the write itself passes over a flag that holds its
    // value.
    void set(int id, bool incorrect, const QVariant& stored = {});
    // Writes the flags gathered (in the caller's transaction, if any).
    void write() const;

private:
    Key m_key;
    QVector<int> m_incorrect;  // questions to flag 1
    QVector<int> m_correct;    // questions to flag 0
};

// Reads one question's stored answer, judges it and writes its Incorrect flag
// (nothing for a type code without a rule). Returns the judgement.
Judgement remark(int qid, const QString& type);

// Whether a hotspot marker whose top-left corner is at (left, top), in twips
// from the picture's corner, lies on the question's target (edges included).
bool isMarkerOnTarget(int qid, double left, double top);

// The same for many markers at once, one read of the targets for all: each
// marker is (question, left, top); the answers come in the markers' order.
struct PlacedMarker {
    int qid;
    double left, top;
};
QVector<bool> areMarkersOnTarget(const QVector<PlacedMarker>& markers);

}  // namespace marking
