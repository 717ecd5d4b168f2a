#pragma once
// The marking rules of every question type: whether a stored answer counts as
// given, whether it is right and what credit it earns. One set of rules serves
// the question list and the saves of the exam window; the grader works out
// the same verdicts in the database (ExamVerdicts.h), which hands "HS", "TL"
// and "SML" back to judge() and holds the other rules in SQL beside these,
// the marking tests holding both to one verdict on every case. So the answered
// icons, the Incorrect flags and the score always agree.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

#include "grading/Credit.h"
#include "grading/StoredAnswers.h"

// The question-type codes the rules know, in the order the grader tries them.
inline const QStringList& gradedTypeCodes() {
    static const QStringList codes{"S", "M", "SIM", "D", "DT", "DT2", "DT1", "F1", "F2", "HS", "TL", "SML", "TW"};
    return codes;
}

struct Judgement {
    bool graded = false;   // the type code has a rule (codes compare exactly, "s" is not "S")
    bool correct = false;  // the answer is right
    Credit credit;         // 1 for a right answer, 0 for a wrong one; testlets and simlets their share
};

namespace marking {

// Judges a stored answer by the rule of its type code:
// - "S", "M": the chosen options are exactly the correct ones;
// - "SIM": every expected command was typed;
// - "D": every row holds its own Index; "DT", "DT1": every slot holds the
//   option that belongs in it; "DT2": every marked row holds its own item
//   (a row with a Null side fails nothing);
// - "F1", "F2": every visible blank holds its answer, letter case aside;
// - "HS": a marker was placed and it lies on the target;
// - "TW": every answer of the tree lies under its node;
// - "TL", "SML": right when the scores of the sub-questions add up to the
//   sub-question count (SubQuestionRules.h); credit the share that scored.
Judgement judge(const QString& type, const QuestionAnswers& answers);

// Whether the question counts as answered for the question list's icon;
// none for a type code without a rule. "F1" and "F2" count as answered when
// the first visible blank is filled.
std::optional<bool> isAnswered(const QString& type, const QuestionAnswers& answers);

// Writes the question's Incorrect flag in the exam's list.
void writeIncorrect(int qid, bool incorrect);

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
