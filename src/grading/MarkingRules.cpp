/*
 * Implements the per-type marking rules and the writes of the QuestIds flags they feed. judge,
 * isAnswered and remark look up a type's TypeRules and call its functions, which are built from
 * the small rule functions here. IncorrectFlags collects ids while an exam is judged and writes
 * them with at most two statements; the hotspot check reads every marker's target in one query
 * before comparing coordinates.
 */
#include "grading/MarkingRules.h"

#include <QHash>

#include "grading/ChoiceMatch.h"
#include "platform/Db.h"

namespace {

// A yes/no column: true is stored as 1 (or -1), also read as the word "True".
bool isTrue(const QVariant& v) {
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(u"true", Qt::CaseInsensitive) == 0) return true;
        // Any other text is read as a number, so "1" and "-1" are true, and text that is not a
        // number reads as 0, false.
        return s.toDouble() != 0;
    }
    return v.toDouble() != 0;
}

}  // namespace

namespace marking {

Judgement judge(const QString& type, const QuestionAnswers& a) {
    const TypeRules* rules = typerules::find(type);
    // Only a type with rules reaches the line that sets graded.
    if (!rules) return {};
    Judgement j = rules->judge(a);
    j.graded = true;
    return j;
}

std::optional<bool> isAnswered(const QString& type, const QuestionAnswers& a) {
    const TypeRules* rules = typerules::find(type);
    if (!rules) return std::nullopt;
    return rules->answered(a);
}

bool chosenExactly(const QuestionAnswers& a) { return isChoiceCorrect(a.chosenOptions, a.correctOptions); }

bool everyPlaceHolds(const QuestionAnswers& a) {
    for (const KeyedChoice& r : a.places) {
        // Values compare as integers, so a stored 3 and the text "3" hold.
        if (!r.expected.isNull() && !r.chosen.isNull() && r.expected.toLongLong() != r.chosen.toLongLong())
            return false;
    }
    return true;
}

// A blank never filled reads as empty text.
bool everyBlankHolds(const QuestionAnswers& a) {
    for (const FilledBlank& b : a.blanks) {
        // Both sides are upper-cased but not trimmed: "paris" matches "PARIS" while "paris " does
        // not.
        if (b.expected.toUpper() != b.typed.toString().toUpper()) return false;
    }
    return true;
}

bool markerOnTarget(const QuestionAnswers& a) { return a.markerOnTarget && isTrue(*a.markerOnTarget); }

bool treeComplete(const QuestionAnswers& a) {
    // One answer with a Null fails the whole tree; otherwise placed items beyond the answers do
    // not fail it.
    if (a.treeAnswerWithNull) return false;
    for (const auto& answer : a.treeAnswers) {
        if (!a.treePlaced.contains(answer)) return false;
    }
    return true;
}

bool everyCommandTyped(const QuestionAnswers& a) { return a.commandsTyped == a.commandsExpected; }

Judgement subQuestionShare(const QuestionAnswers& a) {
    const SubQuestionState& sub = a.subQuestions;
    const int size = sub.size.value_or(0);
    Judgement j;
    // For example 2 of 3 sub-questions scoring is not correct yet earns 2/3 of a point.
    j.correct = sub.scoreSum == size;
    // Without a size row the point is earned only when nothing scored.
    j.credit = size > 0 ? Credit::share(sub.scoreSum, size) : Credit::whole(j.correct ? 1 : 0);
    return j;
}

bool anyChosen(const QuestionAnswers& a) { return !a.chosenOptions.isEmpty(); }
bool anyPlaced(const QuestionAnswers& a) { return a.anyPlaced; }
bool firstBlankFilled(const QuestionAnswers& a) {
    // No blanks at all count as unanswered.
    return !a.blanks.isEmpty() && !a.blanks.first().typed.toString().isEmpty();
}
bool markerPlaced(const QuestionAnswers& a) { return a.markerOnTarget.has_value(); }
bool anyTreePlaced(const QuestionAnswers& a) { return a.anyTreePlaced; }
bool anySubQuestionChosen(const QuestionAnswers& a) { return a.subQuestions.anyChosen; }
bool anyCommandTyped(const QuestionAnswers& a) { return a.anyCommandTyped; }

void writeIncorrect(int qid, bool incorrect) {
    gconDb().Execute(QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?"), {incorrect ? 1 : 0, qid});
}

void markAttempted(int qid) {
    gconDb().Execute(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid});
}

void IncorrectFlags::set(int id, bool incorrect, const QVariant& stored) {
    // By QId, a question whose read flag already matches is dropped; a Null read or a by-row set
    // always queues it.
    if (m_key == Key::QId && !stored.isNull() && (stored.toLongLong() != 0) == incorrect) return;
    (incorrect ? m_incorrect : m_correct).append(id);
}

void IncorrectFlags::write() const {
    if (m_key == Key::QId) {
        const QString sql =
            QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId IN (SELECT value FROM json_each(?))");
        // Empty lists send no statement, so an exam with every answer right writes once.
        if (!m_incorrect.isEmpty()) gconDb().Execute(sql, {1, db::idList(m_incorrect)});
        if (!m_correct.isEmpty()) gconDb().Execute(sql, {0, db::idList(m_correct)});
        return;
    }
    // Each row found by its rowid, in rowid order; one whose flag already
    // holds the value (Null holds none) is left as it is.
    const QString sql = QStringLiteral(
        "UPDATE QuestIds SET Incorrect = ? WHERE rowid IN (SELECT value FROM json_each(?))"
        " AND (Incorrect IS NULL OR (Incorrect <> 0) <> ?)");
    // The last parameter repeats the flag: a stored 5 reads as (5 <> 0) = 1, which equals 1, so
    // the row is skipped when flagging incorrect.
    if (!m_incorrect.isEmpty()) gconDb().Execute(sql, {1, db::idList(m_incorrect), 1});
    if (!m_correct.isEmpty()) gconDb().Execute(sql, {0, db::idList(m_correct), 0});
}

Judgement remark(int qid, const QString& type) {
    const Judgement j = judge(type, answers::ofQuestion(qid, type));
    // An ungraded type leaves the stored flag as it is.
    if (j.graded) writeIncorrect(qid, !j.correct);
    return j;
}

namespace {

// A target's edges; ImgCoord keeps its right and bottom edges in CtlWidth and
// CtlHeight.
struct Target {
    float left, top, right, bottom;
};

bool lies(const Target& t, double left, double top) {
    // Both sides compare as float, the targets' own precision, and points on an edge count as on
    // target.
    const float x = float(left), y = float(top);
    return t.left <= x && x <= t.right && t.top <= y && y <= t.bottom;
}

}  // namespace

bool isMarkerOnTarget(int qid, double left, double top) {
    // One marker in gives one answer out, so first() has an element.
    return areMarkersOnTarget({{qid, left, top}}).first();
}

QVector<bool> areMarkersOnTarget(const QVector<PlacedMarker>& markers) {
    // No markers, no query.
    if (markers.isEmpty()) return {};
    QVector<int> qids;
    qids.reserve(markers.size());
    for (const PlacedMarker& m : markers) qids << m.qid;
    // Each question's first target row.
    QHash<int, Target> targets;
    gconDb().ForEachRow(
        QStringLiteral("SELECT Qid, CtlLeft, CtlTop, CtlWidth, CtlHeight FROM ImgCoord"
                       " WHERE Qid IN (SELECT value FROM json_each(?)) AND CtlType = ? ORDER BY rowid"),
        {db::idList(qids), QStringLiteral("Image")}, [&](const db::Row& row) {
            const int qid = row.Fields(0).toInt();
            if (!targets.contains(qid))
                targets.insert(qid, {row.Fields(1).toFloat(), row.Fields(2).toFloat(), row.Fields(3).toFloat(),
                                     row.Fields(4).toFloat()});
        });
    QVector<bool> onTarget;
    onTarget.reserve(markers.size());
    for (const PlacedMarker& m : markers) {
        const auto it = targets.constFind(m.qid);
        // A question without an Image target row gets false.
        onTarget << (it != targets.constEnd() && lies(*it, m.left, m.top));
    }
    return onTarget;
}

}  // namespace marking
