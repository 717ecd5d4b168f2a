#include "grading/MarkingRules.h"

#include <QHash>

#include "grading/ChoiceMatch.h"
#include "platform/Db.h"

namespace {

// Every row holds its expected value; a row with a Null side fails nothing.
bool everyChoiceMatches(const QVector<KeyedChoice>& rows) {
    for (const KeyedChoice& r : rows) {
        if (!r.expected.isNull() && !r.chosen.isNull() && r.expected.toLongLong() != r.chosen.toLongLong())
            return false;
    }
    return true;
}

// Every blank holds its answer, compared exactly but for letter case; a blank
// never filled reads as empty text.
bool everyBlankMatches(const QVector<FilledBlank>& blanks) {
    for (const FilledBlank& b : blanks) {
        if (b.expected.toUpper() != b.typed.toString().toUpper()) return false;
    }
    return true;
}

bool firstBlankFilled(const QVector<FilledBlank>& blanks) {
    return !blanks.isEmpty() && !blanks.first().typed.toString().isEmpty();
}

// A yes/no column: true is stored as 1 (or -1), also read as the word "True".
bool isTrue(const QVariant& v) {
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(u"true", Qt::CaseInsensitive) == 0) return true;
        return s.toDouble() != 0;
    }
    return v.toDouble() != 0;
}

bool allTreeAnswersPlaced(const QuestionAnswers& a) {
    for (const auto& answer : a.treeAnswers) {
        if (!a.treePlaced.contains(answer)) return false;
    }
    return true;
}

}  // namespace

namespace marking {

Judgement judge(const QString& type, const QuestionAnswers& a) {
    Judgement j;
    if (!gradedTypeCodes().contains(type)) return j;
    j.graded = true;
    if (type == u"TL" || type == u"SML") {
        const SubQuestionState& sub = type == u"TL" ? a.testlet : a.simlet;
        const int size = sub.size.value_or(0);
        j.correct = sub.scoreSum == size;
        // A testlet without a size row earns the point only when nothing scored.
        j.credit = size > 0 ? Credit::share(sub.scoreSum, size) : Credit::whole(j.correct ? 1 : 0);
        return j;
    }
    if (type == u"S" || type == u"M") j.correct = isChoiceCorrect(a.chosenOptions, a.correctOptions);
    else if (type == u"SIM") j.correct = a.commandsTyped == a.commandsExpected;
    else if (type == u"D") j.correct = everyChoiceMatches(a.matchByIndex);
    else if (type == u"DT2") j.correct = everyChoiceMatches(a.matchMarked);
    else if (type == u"DT") j.correct = everyChoiceMatches(a.textSlots);
    else if (type == u"DT1") j.correct = everyChoiceMatches(a.pictureSlots);
    else if (type == u"F1") j.correct = everyBlankMatches(a.textBlanks);
    else if (type == u"F2") j.correct = everyBlankMatches(a.pictureBlanks);
    else if (type == u"HS") j.correct = a.markerOnTarget && isTrue(*a.markerOnTarget);
    else if (type == u"TW") j.correct = allTreeAnswersPlaced(a);
    j.credit = Credit::whole(j.correct ? 1 : 0);
    return j;
}

std::optional<bool> isAnswered(const QString& type, const QuestionAnswers& a) {
    if (type == u"S" || type == u"M") return !a.chosenOptions.isEmpty();
    if (type == u"D" || type == u"DT2") return a.matchPlaced;
    if (type == u"DT") return a.textPlaced;
    if (type == u"DT1") return a.picturePlaced;
    if (type == u"F1") return firstBlankFilled(a.textBlanks);
    if (type == u"F2") return firstBlankFilled(a.pictureBlanks);
    if (type == u"HS") return a.markerOnTarget.has_value();
    if (type == u"TW") return !a.treePlaced.isEmpty();
    if (type == u"TL") return a.testlet.anyChosen;
    if (type == u"SML") return a.simlet.anyChosen;
    if (type == u"SIM") return a.anyCommandTyped;
    return std::nullopt;
}

void writeIncorrect(int qid, bool incorrect) {
    gconDb().Execute(QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?"), {incorrect ? 1 : 0, qid});
}

void IncorrectFlags::set(int id, bool incorrect, const QVariant& stored) {
    if (m_key == Key::QId && !stored.isNull() && (stored.toLongLong() != 0) == incorrect) return;
    (incorrect ? m_incorrect : m_correct).append(id);
}

void IncorrectFlags::write() const {
    if (m_key == Key::QId) {
        const QString sql = QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId IN (SELECT value FROM json_each(?))");
        if (!m_incorrect.isEmpty()) gconDb().Execute(sql, {1, db::idList(m_incorrect)});
        if (!m_correct.isEmpty()) gconDb().Execute(sql, {0, db::idList(m_correct)});
        return;
    }
    // Each row found by its rowid, in rowid order; one whose flag already
    // holds the value (Null holds none) is left as it is.
    const QString sql = QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE rowid IN (SELECT value FROM json_each(?))"
                                       " AND (Incorrect IS NULL OR (Incorrect <> 0) <> ?)");
    if (!m_incorrect.isEmpty()) gconDb().Execute(sql, {1, db::idList(m_incorrect), 1});
    if (!m_correct.isEmpty()) gconDb().Execute(sql, {0, db::idList(m_correct), 0});
}

Judgement remark(int qid, const QString& type) {
    const Judgement j = judge(type, answers::ofQuestion(qid, type));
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
    const float x = float(left), y = float(top);
    return t.left <= x && x <= t.right && t.top <= y && y <= t.bottom;
}

}  // namespace

bool isMarkerOnTarget(int qid, double left, double top) {
    return areMarkersOnTarget({{qid, left, top}}).first();
}

QVector<bool> areMarkersOnTarget(const QVector<PlacedMarker>& markers) {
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
        onTarget << (it != targets.constEnd() && lies(*it, m.left, m.top));
    }
    return onTarget;
}

}  // namespace marking
