#include "grading/SavedAnswerFile.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <limits>

#include <QLocale>

#include "grading/MarkingRules.h"
#include "grading/StoredAnswers.h"
#include "grading/SubQuestionRule.h"
#include "platform/Cp1252.h"
#include "platform/Db.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// ---------------------------------------------------------------- writing

// The lines a type writes for each row of one query (the question's id bound).
struct TypeLines {
    QStringList types;
    const char* sql;
    QStringList labels;  // one per column, in column order
};

const QVector<TypeLines>& typeLines() {
    static const QVector<TypeLines> table{
        {{"S", "M"}, "SELECT AnsId FROM AnsIds WHERE Qid = ? ORDER BY [Index]", {"ansid : "}},
        {{"S", "M"}, "SELECT Answer FROM AnsSelected WHERE QId = ? ORDER BY rowid", {"selansid : "}},
        {{"D"}, "SELECT [Index], AnsRand, AnsSel FROM DragNDrop WHERE QId = ? ORDER BY rowid",
         {"ansid : ", "ansrand : ", "anssel : "}},
        {{"DT"}, "SELECT AnsSrNo, AnsRnd, AnsSel FROM dragdroptype WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid",
         {"ansid : ", "ansrand : ", "anssel : "}},
        {{"DT1"}, "SELECT AnsSrNo, AnsRnd, AnsSel FROM DragDropType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid",
         {"ansid:", "ansrand:", "anssel:"}},
        {{"DT2"}, "SELECT AnsSrNo, AnsSel FROM DragNDrop WHERE QId = ? AND Ansctlvisible = 1 ORDER BY AnsSrNo, rowid",
         {"ansid:", "anssel:"}},
        {{"F1"}, "SELECT AnsSrNo, Answer, AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid",
         {"ansid:", "answer:", "anssel:"}},
        {{"F2"}, "SELECT AnsSrNo, Answer, AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1 ORDER BY rowid",
         {"ansid:", "answer:", "anssel:"}},
        {{"HS"},
         "SELECT CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord WHERE QID = ?"
         " ORDER BY rowid",
         {"Name:", "Type:", "Top:", "Left:", "Width:", "Height:", "Path:"}},
        {{"TW"}, "SELECT AnsId, LinkNodeid FROM TvwAnsSelected WHERE Qid = ? ORDER BY rowid", {"ansid:", "linknodeid:"}},
        {{"TL"}, "SELECT AnsId, SubQid, AnsSel FROM Testlet_ScAns WHERE Qid = ? ORDER BY rowid",
         {"ansid:", "scsubqid:", "anssel:"}},
        {{"SML"}, "SELECT AnsId, SubQid, AnsSel FROM Simlet_Ans WHERE Qid = ? ORDER BY rowid",
         {"ansid:", "simsubqid:", "anssel:"}},
        {{"SIM"}, "SELECT [Index] FROM Simulator_commands WHERE QId = ? AND CmdTyped = 1 ORDER BY [Index]", {"ansid : "}},
    };
    return table;
}

// A column's value in its plain text form: integers in decimal, texts as
// stored, nothing for Null.
QString plainText(const QVariant& v) {
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);  // reads back as the same number
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return QString::number(v.toLongLong());
    default:
        return v.toString();
    }
}

// ---------------------------------------------------------------- reading

enum class Label { Qid, QType, AnsId, SelAnsId, AnsRand, SimSubQid, ScSubQid, AnsSel, Answer, LinkNodeId,
                   Name, Type, Top, Left, Width, Height, Path };
enum class Kind { Integer, Real, Text, Selection };  // a selection is text in "F1"/"F2", else an integer

struct LabelInfo {
    const char* name;
    Label label;
    Kind kind;
};

constexpr LabelInfo kLabels[] = {
    {"qid", Label::Qid, Kind::Integer},          {"qtype", Label::QType, Kind::Text},
    {"ansid", Label::AnsId, Kind::Integer},      {"selansid", Label::SelAnsId, Kind::Integer},
    {"ansrand", Label::AnsRand, Kind::Integer},  {"simsubqid", Label::SimSubQid, Kind::Integer},
    {"scsubqid", Label::ScSubQid, Kind::Integer}, {"anssel", Label::AnsSel, Kind::Selection},
    {"answer", Label::Answer, Kind::Text},       {"linknodeid", Label::LinkNodeId, Kind::Integer},
    {"Name", Label::Name, Kind::Text},           {"Type", Label::Type, Kind::Text},
    {"Top", Label::Top, Kind::Real},             {"Left", Label::Left, Kind::Real},
    {"Width", Label::Width, Kind::Real},         {"Height", Label::Height, Kind::Real},
    {"Path", Label::Path, Kind::Text},
};

struct Line {
    Label label;
    QString text;       // the value as written
    double number = 0;  // the value as a number, where the label holds one
};

bool isFillIn(const QString& type) { return type == u"F1" || type == u"F2"; }

// Reads a number; an empty value reads as 0. Integers written with a
// fraction are taken to the nearest integer, halves to the even one; an
// integer must fit the 32-bit columns it goes to.
bool readNumber(const QString& value, bool integer, double* out) {
    const QString v = value.trimmed();
    if (v.isEmpty()) {
        *out = 0;
        return true;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    if (!integer) {
        *out = d;
        return true;
    }
    const double n = std::nearbyint(d);  // the default rounding mode rounds halves to even
    if (n < double(std::numeric_limits<qint32>::min()) || n > double(std::numeric_limits<qint32>::max())) return false;
    *out = n;
    return true;
}

const LabelInfo* labelNamed(const QString& name) {
    for (const LabelInfo& l : kLabels)
        if (name == QLatin1String(l.name)) return &l;
    return nullptr;
}

// How a label's value is read in a block of the given type.
Kind kindOf(const LabelInfo& info, const QString& type) {
    if (info.kind == Kind::Selection) return isFillIn(type) ? Kind::Text : Kind::Integer;
    return info.kind;
}

// Splits and checks the whole content; fills `error` and returns false at the
// first fault. Lines end in CR LF as written; LF alone, and a last line
// without its end, are read too, and blank lines are skipped. The writer
// writes nothing but known labels, so any other line is damage (a label
// mistyped would otherwise drop its answer or give it to the line before),
// and so is a question that comes twice.
bool parse(const QByteArray& content, QVector<Line>* lines, QString* error) {
    const QString text = cp1252::decode(content);
    const QStringList raw = text.split(QLatin1Char('\n'));
    QString type;
    QSet<qint64> questions;
    for (int n = 0; n < raw.size(); ++n) {
        QString s = raw[n];
        if (s.endsWith(QLatin1Char('\r'))) s.chop(1);
        const auto fail = [&](const QString& why) {
            *error = QStringLiteral("line %1: %2").arg(n + 1).arg(why);
            return false;
        };
        if (s.trimmed().isEmpty()) continue;
        const qsizetype colon = s.indexOf(QLatin1Char(':'));
        const QString labelPart = colon < 0 ? s : s.left(colon);
        const LabelInfo* info = colon < 0 ? nullptr : labelNamed(labelPart.trimmed());
        if (!info) {
            const QString shown = s.trimmed().size() > 40 ? s.trimmed().left(40) + QStringLiteral("...") : s.trimmed();
            return fail(QStringLiteral("\"%1\" is no line of a saved answer").arg(shown));
        }

        Line line{info->label, s.mid(colon + 1)};
        // A label written as " : " is followed by one blank before the value.
        if (labelPart.endsWith(QLatin1Char(' ')) && line.text.startsWith(QLatin1Char(' '))) line.text.remove(0, 1);

        const bool previousWasQid = !lines->isEmpty() && lines->last().label == Label::Qid;
        if (lines->isEmpty() && line.label != Label::Qid) return fail(QStringLiteral("a question must come first"));
        if (previousWasQid != (line.label == Label::QType)) return fail(QStringLiteral("each question needs its type"));

        const Kind kind = kindOf(*info, type);
        if (line.label == Label::QType) {
            type = line.text.trimmed();
        } else if (line.label == Label::Qid && line.text.trimmed().isEmpty()) {
            return fail(QStringLiteral("no question id"));
        }
        if (kind != Kind::Text && !readNumber(line.text, kind == Kind::Integer, &line.number))
            return fail(QStringLiteral("\"%1\" is not a number").arg(line.text));
        if (line.label == Label::Qid) {
            if (questions.contains(qint64(line.number)))
                return fail(QStringLiteral("question %1 comes twice").arg(qint64(line.number)));
            questions.insert(qint64(line.number));
        }
        lines->append(line);
    }
    if (lines->isEmpty()) {
        *error = QStringLiteral("the file holds no question");
        return false;
    }
    if (lines->last().label == Label::Qid) {
        *error = QStringLiteral("the last question has no type");
        return false;
    }
    return true;
}

// What the replay keeps from line to line.
struct ReplayState {
    int qid = 0;
    QString type;
    int questions = 0;  // QuestIds rows written
    int options = 0;    // AnsIds rows written
    qint64 answerId = 0;
    qint64 testletSub = 0;
    qint64 simletSub = 0;
    QString markerName, markerType;
    double markerTop = 0, markerLeft = 0, markerWidth = 0, markerHeight = 0;
    QVector<int> testlets, simlets;  // questions whose sub-questions are scored again
};

// Where an "ansrand" or "anssel" line is stored, by the question's type:
// the statement takes the value, the question and the answer id, and for
// testlets and simlets the sub-question before the answer id.
struct ChoiceColumn {
    Label label;
    const char* type;
    const char* sql;
};

constexpr ChoiceColumn kChoiceColumns[] = {
    {Label::AnsRand, "D", "UPDATE DragNDrop SET AnsRand = ? WHERE QId = ? AND [Index] = ?"},
    {Label::AnsRand, "DT", "UPDATE dragdroptype SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ?"},
    {Label::AnsRand, "DT1", "UPDATE DragDropType1 SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1"},
    {Label::AnsSel, "D", "UPDATE DragNDrop SET AnsSel = ? WHERE QId = ? AND [Index] = ?"},
    {Label::AnsSel, "DT", "UPDATE dragdroptype SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ?"},
    {Label::AnsSel, "DT1", "UPDATE DragDropType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1"},
    {Label::AnsSel, "DT2", "UPDATE DragNDrop SET AnsSel = ? WHERE QId = ? AND AnsSrNo = ? AND Ansctlvisible = 1"},
    {Label::AnsSel, "F1", "UPDATE FillNBlankType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1"},
    {Label::AnsSel, "F2", "UPDATE FillNBlankType2 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND CtlVisible = 1"},
    {Label::AnsSel, "SML", "UPDATE Simlet_Ans SET AnsSel = ? WHERE Qid = ? AND SubQid = ? AND AnsId = ?"},
    {Label::AnsSel, "TL", "UPDATE Testlet_ScAns SET AnsSel = ? WHERE Qid = ? AND SubQid = ? AND AnsId = ?"},
};

void storeChoice(db::Connection& con, const Line& line, const ReplayState& st) {
    for (const ChoiceColumn& c : kChoiceColumns) {
        if (c.label != line.label || st.type != QLatin1String(c.type)) continue;
        const QVariant value = isFillIn(st.type) ? QVariant(line.text) : QVariant(qint64(line.number));
        db::Params params{value, st.qid};
        if (st.type == u"TL") params << st.testletSub;
        if (st.type == u"SML") params << st.simletSub;
        params << st.answerId;
        con.Execute(QString::fromLatin1(c.sql), params);
        return;
    }
}

void applyLine(db::Connection& con, const Line& line, ReplayState& st) {
    const QString& t = st.type;
    // Integers were range-checked when read; a marker's real number is never
    // taken as one.
    const qint64 n = std::fabs(line.number) <= double(std::numeric_limits<qint32>::max()) ? qint64(line.number) : 0;
    switch (line.label) {
    case Label::Qid:
        st.qid = int(n);
        con.Execute(QStringLiteral("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)"), {++st.questions, st.qid});
        break;
    case Label::QType:
        st.type = line.text.trimmed();
        if (st.type == u"TL") st.testlets.append(st.qid);
        if (st.type == u"SML") st.simlets.append(st.qid);
        break;
    case Label::AnsId:
        st.answerId = n;
        if (t == u"S" || t == u"M")
            con.Execute(QStringLiteral("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (?, ?, ?)"), {++st.options, n, st.qid});
        else if (t == u"SIM")
            con.Execute(QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId = ? AND [Index] = ?"), {st.qid, n});
        break;
    case Label::SelAnsId:
        st.answerId = n;
        if (t == u"S" || t == u"M")
            con.Execute(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)"), {st.qid, n});
        break;
    case Label::AnsRand:
    case Label::AnsSel:
        storeChoice(con, line, st);
        break;
    case Label::SimSubQid:
        st.simletSub = n;
        break;
    case Label::ScSubQid:
        st.testletSub = n;
        break;
    case Label::Answer:  // the expected text, kept in the bank already
        break;
    case Label::LinkNodeId:
        if (t == u"TW")
            con.Execute(QStringLiteral("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (?, ?, ?)"),
                        {st.qid, n, st.answerId});
        break;
    case Label::Name: st.markerName = line.text; break;
    case Label::Type: st.markerType = line.text; break;
    case Label::Top: st.markerTop = line.number; break;
    case Label::Left: st.markerLeft = line.number; break;
    case Label::Width: st.markerWidth = line.number; break;
    case Label::Height: st.markerHeight = line.number; break;
    case Label::Path:
        if (t == u"HS") {
            const bool onTarget = marking::isMarkerOnTarget(st.qid, st.markerLeft, st.markerTop);
            con.Execute(QStringLiteral("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID,"
                                       " CtlPath, AnsCor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {st.markerName, st.markerType, st.markerTop, st.markerLeft, st.markerWidth, st.markerHeight, st.qid,
                         line.text, onTarget ? 1 : 0});
        }
        break;
    }
}

// Every question of the file must be one of the bank, an exam of questions
// that are not there could not be shown, and of the type the bank gives it:
// answers of another type would go into that type's tables. A block without
// a type code is listed and keeps the bank's type, with no answer.
bool questionsInBank(const QVector<Line>& lines, QString* error) {
    QVector<QPair<int, QString>> blocks;  // question id and the type written for it
    for (const Line& line : lines) {
        if (line.label == Label::Qid) blocks.append({int(line.number), QString()});
        if (line.label == Label::QType) blocks.last().second = line.text.trimmed();
    }
    QVector<int> ids;
    ids.reserve(blocks.size());
    for (const auto& block : blocks) ids.append(block.first);
    QHash<int, QString> bankType;
    gconDb().ForEachRow(QStringLiteral("SELECT QId, QType FROM Questions WHERE QId IN (SELECT value FROM json_each(?))"),
                        {db::idList(ids)},
                        [&](const db::Row& row) { bankType.insert(row.Fields(0).toInt(), row.Fields(1).toString()); });
    for (const auto& [id, type] : blocks) {
        const auto found = bankType.constFind(id);
        if (found == bankType.cend()) {
            *error = QStringLiteral("question %1 is not in the question bank").arg(id);
            return false;
        }
        if (!type.isEmpty() && type != *found) {
            *error = QStringLiteral("question %1 is saved as type \"%2\" but is of type \"%3\"").arg(id).arg(type, *found);
            return false;
        }
    }
    return true;
}

}  // namespace

namespace savedanswers {

QByteArray compose(QString* refused) {
    db::Connection& con = gconDb();
    QString out;
    QString why;  // the first value that would not come back as it is
    // Each value is checked as the replay will read it: a value that would
    // be refused or read back otherwise (a line break in a typed answer, a
    // number beyond what the replay takes) stops the file being written.
    const auto write = [&](const QString& label, const QVariant& value, const QString& type, const QVariant& qid) {
        QString text = plainText(value);
        const LabelInfo* info = labelNamed(label.section(QLatin1Char(':'), 0, 0).trimmed());
        const Kind kind = info ? kindOf(*info, type) : Kind::Text;
        const QString shown = text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
        QString fault;
        if (!info) {
            fault = QStringLiteral("the label \"%1\" is not read back").arg(label.trimmed());
        } else if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
            fault = QStringLiteral("the answer \"%1\" holds a line break").arg(shown);
        } else if (kind != Kind::Text) {
            double n = 0;
            const double expected = value.isNull() ? 0 : value.toDouble();
            if (!readNumber(text, kind == Kind::Integer, &n) || n != expected)
                fault = QStringLiteral("the value \"%1\" of \"%2\" cannot be kept").arg(shown, label.trimmed());
            else if (!value.isNull())
                text = kind == Kind::Integer ? QString::number(qint64(n)) : plainText(n);  // the number's own form
        } else if (info->label == Label::QType && text.trimmed() != text) {
            fault = QStringLiteral("the type code \"%1\" cannot be kept").arg(shown);
        }
        if (!fault.isEmpty() && why.isEmpty()) why = QStringLiteral("question %1: %2").arg(plainText(qid), fault);
        out += label + text + kLineEnd;
    };
    auto questions = con.OpenRecordset(QStringLiteral(
        "SELECT QuestIds.QId, Questions.QType FROM QuestIds INNER JOIN Questions ON Questions.QId = QuestIds.QId"
        " ORDER BY QuestIds.[Index]"));
    for (; !questions.Eof(); questions.MoveNext()) {
        const QVariant qid = questions.Fields(0);
        const QString type = questions.Fields(1).toString();
        write(QStringLiteral("qid : "), qid, type, qid);
        write(QStringLiteral("qtype : "), type, type, qid);
        for (const TypeLines& lines : typeLines()) {
            if (!lines.types.contains(type)) continue;
            auto rows = con.OpenRecordset(QString::fromLatin1(lines.sql), {qid});
            for (; !rows.Eof(); rows.MoveNext()) {
                for (int c = 0; c < lines.labels.size(); ++c) write(lines.labels[c], rows.Fields(c), type, qid);
            }
        }
    }
    const QByteArray bytes = cp1252::encode(out);
    // And the whole file once more, as the replay reads it.
    QVector<Line> check;
    if (why.isEmpty() && out.isEmpty()) why = QStringLiteral("the exam holds no question of the question bank");
    if (why.isEmpty() && !parse(bytes, &check, &why)) why.prepend(QStringLiteral("the file would be refused: "));
    if (!why.isEmpty()) {
        if (refused) *refused = why;
        return {};
    }
    return bytes;
}

bool replay(const QByteArray& content, QString* error) {
    QVector<Line> lines;
    if (!parse(content, &lines, error)) return false;
    if (!questionsInBank(lines, error)) return false;

    db::Connection& con = gconDb();
    db::Transaction t(con);
    con.Execute(QStringLiteral("DELETE FROM QuestIds"));
    con.Execute(QStringLiteral("DELETE FROM AnsIds"));
    answers::resetAnswerState();
    ReplayState state;
    for (const Line& line : lines) applyLine(con, line, state);
    for (int qid : state.testlets) subquestions::rescoreAll(SubQuestionSet::Testlet, qid);
    for (int qid : state.simlets) subquestions::rescoreAll(SubQuestionSet::Simlet, qid);
    t.commit();
    return true;
}

}  // namespace savedanswers
