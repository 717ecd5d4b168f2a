#include "grading/SavedAnswerFile.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <numeric>

#include "grading/MarkingRules.h"
#include "grading/SavedAnswerKeys.h"
#include "grading/SavedAnswerLabels.h"
#include "grading/StoredAnswers.h"
#include "grading/TypeRules.h"
#include "platform/Cp1252.h"
#include "platform/Db.h"

// The replay of a saved-answer file into the working tables.

using namespace savedlabels;

namespace {

// One line as read: small, since a long exam's file has millions of them.
struct Line {
    Label label;
    qint32 text = -1;   // where the label holds text: the value's place in Parsed::texts
    double number = 0;  // where the label holds a number: the value
};
}  // namespace
Q_DECLARE_TYPEINFO(Line, Q_RELOCATABLE_TYPE);
namespace {

// A whole file as read.
struct Parsed {
    QVector<Line> lines;
    QStringList texts;  // the values of the lines that hold text
    const QString& textOf(const Line& line) const { return texts[line.text]; }
};

// Splits and checks the whole content; fills `error` and returns false at the
// first fault. Lines end in CR LF as written; LF alone, and a last line
// without its end, are read too, and blank lines are skipped. The writer
// writes nothing but known labels, so any other line is damage (a label
// mistyped would otherwise drop its answer or give it to the line before),
// and so is a question that comes twice.
bool parse(const QByteArray& content, Parsed* parsed, QString* error) {
    QVector<Line>* lines = &parsed->lines;
    lines->reserve(content.count('\n') + 1);
    bool typedSelections = false;  // of the question's type
    QSet<qint64> questions;
    // Line by line, each decoded on its own: no byte but the line feed
    // decodes to one, and the whole file is never held twice.
    qsizetype start = 0;
    for (int n = 0; start <= content.size(); ++n) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0) end = content.size();
        const QString decoded = cp1252::decode(QByteArray::fromRawData(content.constData() + start, end - start));
        QStringView s = decoded;
        start = end + 1;
        if (s.endsWith(QLatin1Char('\r'))) s.chop(1);
        const auto fail = [&](const QString& why) {
            *error = QStringLiteral("line %1: %2").arg(n + 1).arg(why);
            return false;
        };
        const QStringView trimmed = s.trimmed();
        if (trimmed.isEmpty()) continue;
        const qsizetype colon = s.indexOf(QLatin1Char(':'));
        const QStringView labelPart = colon < 0 ? s : s.left(colon);
        const LabelInfo* info = colon < 0 ? nullptr : labelNamed(labelPart.trimmed());
        if (!info) {
            const QString shown =
                trimmed.size() > 40 ? trimmed.left(40).toString() + QStringLiteral("...") : trimmed.toString();
            return fail(QStringLiteral("\"%1\" is no line of a saved answer").arg(shown));
        }

        QStringView value = s.mid(colon + 1);
        // A label written as " : " is followed by one blank before the value.
        if (labelPart.endsWith(QLatin1Char(' ')) && value.startsWith(QLatin1Char(' '))) value = value.mid(1);
        Line line{info->label, {}};

        const bool previousWasQid = !lines->isEmpty() && lines->last().label == Label::Qid;
        if (lines->isEmpty() && line.label != Label::Qid) return fail(QStringLiteral("a question must come first"));
        if (previousWasQid != (line.label == Label::QType)) return fail(QStringLiteral("each question needs its type"));

        const Kind kind = kindOf(*info, typedSelections);
        if (line.label == Label::QType) {
            const TypeRules* rules = typerules::find(value.trimmed().toString());
            typedSelections = rules && rules->typedSelections;
        } else if (line.label == Label::Qid && value.trimmed().isEmpty()) {
            return fail(QStringLiteral("no question id"));
        }
        if (kind == Kind::Text) {
            line.text = qint32(parsed->texts.size());
            parsed->texts.append(value.toString());
        }
        else if (!readNumber(value, kind == Kind::Integer, &line.number))
            return fail(QStringLiteral("\"%1\" is not a number").arg(value));
        if (line.label == Label::Qid) {
            if (questions.contains(qint64(line.number)))
                return fail(QStringLiteral("question %1 comes twice").arg(qint64(line.number)));
            questions.insert(qint64(line.number));
        }
        lines->append(std::move(line));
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

// The columns the file's "ansrand" and "anssel" lines go back to, every
// type's in table order: one statement per column for the whole file, over a
// list of rows (the value, then the row's keys).
struct ChoiceColumns {
    QVector<const SavedColumn*> columns;
    QHash<const TypeRules*, qsizetype> first;  // each type's first column in `columns`

    ChoiceColumns() {
        for (const TypeRules* rules : typerules::all()) {
            first.insert(rules, columns.size());
            for (const SavedColumn& c : rules->savedColumns) columns << &c;
        }
    }
};

const ChoiceColumns& choiceColumns() {
    static const ChoiceColumns c;
    return c;
}

// Values in a row of the column's list: the value and its keys.
int rowWidth(const SavedColumn& c) { return int(c.keys.size()) + 1; }

// The column's update over a block of rows ("%1" stands for the rows): the
// rows it takes are those the writer checks its lines by.
QString updateSql(const SavedColumn& c) {
    return QStringLiteral("UPDATE %1 SET %2 = v.column1 FROM (VALUES %3) AS v WHERE %4")
        .arg(c.table, c.column, QStringLiteral("%1"), savedanswers::rowsFoundBy(c));
}

// What the replay keeps from line to line.
struct ReplayState {
    int qid = 0;
    const TypeRules* rules = nullptr;  // of the question's type; null for a code without rules
    qsizetype firstColumn = 0;         // the type's first column in choiceColumns()
    qint64 answerId = 0;
    QHash<Label, qint64> subQuestion;  // the sub-question named last by each label that names one
    QString markerName, markerType;
    double markerTop = 0, markerLeft = 0, markerWidth = 0, markerHeight = 0;
};

// Everything the file writes, gathered before the first statement runs.
struct Writes {
    QVector<qint64> questIds;       // QId, in list order ([Index] 1, 2, 3 ...)
    QVector<QVariant> ansIds;       // [Index], AnsId, Qid; [Index] counting the options in the order shown
    QVector<QVariant> ansSelected;  // QId, Answer
    savedanswers::PlacedValues typed;  // 1 for each command typed
    QVector<QVariant> treeNodes;    // Qid, LinkNodeid, AnsId
    QVector<QVariant> markers;      // a HsIconCoord row
    QVector<savedanswers::PlacedValues> choices = QVector<savedanswers::PlacedValues>(choiceColumns().columns.size());
    QHash<const TypeRules*, QVector<int>> rescored;  // questions whose sub-questions are scored again, by type
};

void gatherChoice(const Line& line, const QString& text, const ReplayState& st, Writes& w) {
    const QVector<SavedColumn>& columns = st.rules->savedColumns;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const SavedColumn& column = columns[c];
        if (column.label != line.label) continue;
        const QVariant value = st.rules->typedSelections ? QVariant(text) : QVariant(qint64(line.number));
        const bool keyedBySub = column.keys.size() == 3;
        const qint64 sub =
            keyedBySub && st.rules->subQuestionLabel ? st.subQuestion.value(*st.rules->subQuestionLabel) : 0;
        w.choices[st.firstColumn + c].put({st.qid, sub, st.answerId}, value, keyedBySub);
        return;
    }
}

// The row a line of the question's type adds, if any.
std::optional<SavedRow> savedRow(const ReplayState& st, Label label) {
    if (st.rules)
        for (const auto& [l, row] : st.rules->savedRows)
            if (l == label) return row;
    return std::nullopt;
}

void gatherRow(SavedRow row, qint64 n, const QString& text, const ReplayState& st, Writes& w) {
    switch (row) {
    case SavedRow::ShownOption: {
        const qint64 shown = w.ansIds.size() / 3 + 1;  // the option's place in the whole list
        w.ansIds << shown << n << st.qid;
        break;
    }
    case SavedRow::ChosenOption:
        w.ansSelected << st.qid << n;
        break;
    case SavedRow::TypedCommand:
        w.typed.put({st.qid, 0, n}, qint64(1), false);
        break;
    case SavedRow::TreePlacement:
        w.treeNodes << st.qid << n << st.answerId;
        break;
    case SavedRow::Marker:  // AnsCor is judged for every marker at once before the write
        w.markers << st.markerName << st.markerType << st.markerTop << st.markerLeft << st.markerWidth
                  << st.markerHeight << st.qid << text << 0;
        break;
    }
}

void gatherLine(const Line& line, const Parsed& parsed, ReplayState& st, Writes& w) {
    static const QString none;
    const QString& text = line.text >= 0 ? parsed.textOf(line) : none;
    const qint64 n = savedanswers::keyOf(line.number);
    switch (line.label) {
    case Label::Qid:
        st.qid = int(n);
        w.questIds << st.qid;
        break;
    case Label::QType:
        st.rules = typerules::find(text.trimmed());
        st.firstColumn = st.rules ? choiceColumns().first.value(st.rules) : 0;
        if (st.rules && st.rules->rescore) w.rescored[st.rules].append(st.qid);
        break;
    case Label::AnsId:
    case Label::SelAnsId:
        st.answerId = n;
        break;
    case Label::AnsRand:
    case Label::AnsSel:
        if (st.rules) gatherChoice(line, text, st, w);
        break;
    case Label::SimSubQid:
    case Label::ScSubQid:
        st.subQuestion.insert(line.label, n);
        break;
    case Label::Answer:  // the expected text, kept in the bank already
        break;
    case Label::Name: st.markerName = text; break;
    case Label::Type: st.markerType = text; break;
    case Label::Top: st.markerTop = line.number; break;
    case Label::Left: st.markerLeft = line.number; break;
    case Label::Width: st.markerWidth = line.number; break;
    case Label::Height: st.markerHeight = line.number; break;
    case Label::LinkNodeId:
    case Label::Path:
        break;
    }
    if (const std::optional<SavedRow> row = savedRow(st, line.label)) gatherRow(*row, n, text, st, w);
}

// Integers as one JSON array, rows of `width` values each as arrays of
// their own when `width` is above 1: one bound value for a whole table.
QString jsonRows(const QVector<qint64>& values, int width) {
    QByteArray out;
    out.reserve(values.size() * 8 + 2);
    out += '[';
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        if (width > 1 && i % width == 0) out += '[';
        out += QByteArray::number(values[i]);
        if (width > 1 && i % width == width - 1) out += ']';
    }
    out += ']';
    return QString::fromLatin1(out);
}

// Puts rows of `width` values in the order of their question (the value at
// `question` in each row), rows of one question kept in the order given. A
// shuffled exam written in list order would reach all over each table and
// its indexes; in question order each statement walks them once. The rows
// are moved in place: no second copy of a long list.
void sortByQuestion(QVector<QVariant>& values, int width, int question) {
    const qsizetype count = values.size() / width;
    QVector<qint64> questionOf(count);  // each row's question, read once
    for (qsizetype r = 0; r < count; ++r) questionOf[r] = values[r * width + question].toLongLong();
    QVector<qsizetype> from(count);  // the row that goes to each place
    std::iota(from.begin(), from.end(), qsizetype(0));
    std::stable_sort(from.begin(), from.end(),
                     [&](qsizetype a, qsizetype b) { return questionOf[a] < questionOf[b]; });
    const auto swapRows = [&](qsizetype a, qsizetype b) {
        for (int c = 0; c < width; ++c) values[a * width + c].swap(values[b * width + c]);
    };
    QVector<bool> placed(count, false);
    // Each cycle of the permutation in turn: the first row of the cycle is
    // carried along until the place it belongs to comes up.
    for (qsizetype first = 0; first < count; ++first) {
        if (placed[first]) continue;
        qsizetype at = first;
        while (from[at] != first) {
            swapRows(at, from[at]);
            placed[at] = true;
            at = from[at];
        }
        placed[at] = true;
    }
}

// Rows of `width` values, put in question order (see sortByQuestion).
// Sets the AnsCor of every HsIconCoord row (top, left, question at 2, 3, 6;
// AnsCor at 8): one read of the targets for the whole file.
void judgeMarkers(QVector<QVariant>& markers) {
    constexpr int kWidth = 9, kTop = 2, kLeft = 3, kQuestion = 6, kAnsCor = 8;
    QVector<marking::PlacedMarker> placed;
    placed.reserve(markers.size() / kWidth);
    for (qsizetype i = 0; i + kWidth <= markers.size(); i += kWidth)
        placed.append({markers[i + kQuestion].toInt(), markers[i + kLeft].toDouble(), markers[i + kTop].toDouble()});
    const QVector<bool> onTarget = marking::areMarkersOnTarget(placed);
    for (qsizetype m = 0; m < onTarget.size(); ++m) markers[m * kWidth + kAnsCor] = onTarget[m] ? 1 : 0;
}

QVector<QVariant> inQuestionOrder(QVector<QVariant> values, int width, int question) {
    sortByQuestion(values, width, question);
    return values;
}

// Writes what was gathered: a few statements per table, each over many rows
// taken in question order. The exam's question list, whose order is the
// list's own, goes as one statement over one JSON value.
void writeAll(db::Connection& con, Writes& w) {
    con.Execute(QStringLiteral("INSERT INTO QuestIds ([Index], QId) SELECT key + 1, value FROM json_each(?)"),
                {jsonRows(w.questIds, 1)});
    con.ExecuteList(QStringLiteral("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES %1"), QStringLiteral("(?, ?, ?)"),
                    3, inQuestionOrder(std::move(w.ansIds), 3, 2));
    con.ExecuteList(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES %1"), QStringLiteral("(?, ?)"), 2,
                    inQuestionOrder(std::move(w.ansSelected), 2, 0));
    con.ExecuteList(updateSql(savedanswers::typedCommands()), QStringLiteral("(?, ?, ?)"), 3,
                    inQuestionOrder(std::move(w.typed.values), 3, 1));
    const QVector<const SavedColumn*>& columns = choiceColumns().columns;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const int width = rowWidth(*columns[c]);
        QString row = QStringLiteral("(?");
        for (int k = 1; k < width; ++k) row += QStringLiteral(", ?");
        row += QLatin1Char(')');
        con.ExecuteList(updateSql(*columns[c]), row, width, inQuestionOrder(std::move(w.choices[c].values), width, 1));
    }
    con.ExecuteList(QStringLiteral("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES %1"),
                    QStringLiteral("(?, ?, ?)"), 3, inQuestionOrder(std::move(w.treeNodes), 3, 0));
    judgeMarkers(w.markers);
    con.ExecuteList(
        QStringLiteral("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID,"
                       " CtlPath, AnsCor) VALUES %1"),
        QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)"), 9, inQuestionOrder(std::move(w.markers), 9, 6));
    // In the table's order, the same in every run.
    for (const TypeRules* rules : typerules::all())
        if (const auto it = w.rescored.constFind(rules); it != w.rescored.cend()) rules->rescore(*it);
}

// A question block of the file: its question and the type written for it
// (empty where its type line holds none).
struct Block {
    int qid = 0;
    QString type;
};

QVector<Block> blocksOf(const Parsed& parsed) {
    QVector<Block> blocks;
    for (const Line& line : parsed.lines) {
        if (line.label == Label::Qid) blocks.append({int(line.number), QString()});
        if (line.label == Label::QType) blocks.last().type = parsed.textOf(line).trimmed();
    }
    return blocks;
}

// What the bank makes of a block.
enum class InBank : quint8 { Kept, Missing, Retyped };

// What the bank makes of each block of a file, in the file's order.
struct BankCheck {
    QVector<InBank> blocks;
    savedanswers::BankGaps gaps;
    QString firstGap;  // the first block the bank lacks or types otherwise, told as damage
};

// The Questions table of the database `schema` of `con`, under the name the
// connection lists the database by.
QString questionsTable(db::Connection& con, const QString& schema) {
    const QVariant name =
        con.Scalar(QStringLiteral("SELECT name FROM pragma_database_list WHERE name = ? COLLATE NOCASE"), {schema});
    if (name.isNull()) throw db::DbError(QStringLiteral("no database \"%1\" is open").arg(schema).toStdString());
    return QStringLiteral("\"%1\".Questions").arg(name.toString().replace(u'"', QStringLiteral("\"\"")));
}

// Every question of the file is to be one of the bank, an exam of questions
// that are not there could not be shown, and of the type the bank gives it:
// answers of another type would go into that type's tables. A block without
// a type code keeps the bank's type, with no answer. One statement asks the
// bank for the whole file.
BankCheck checkBank(const Parsed& parsed, db::Connection& con, const QString& schema) {
    const QVector<Block> blocks = blocksOf(parsed);
    QVector<int> ids;
    ids.reserve(blocks.size());
    for (const Block& block : blocks) ids.append(block.qid);
    QHash<int, QString> bankType;
    bankType.reserve(blocks.size());
    con.ForEachRow(QStringLiteral("SELECT QId, QType FROM %1 WHERE QId IN (SELECT value FROM json_each(?))")
                       .arg(questionsTable(con, schema)),
                   {db::idList(ids)},
                   [&](const db::Row& row) { bankType.insert(row.Fields(0).toInt(), row.Fields(1).toString()); });

    BankCheck check;
    check.blocks.reserve(blocks.size());
    check.gaps.questions = int(blocks.size());
    for (const auto& [id, type] : blocks) {
        const auto found = bankType.constFind(id);
        InBank inBank = InBank::Kept;
        QString gap;
        if (found == bankType.cend()) {
            inBank = InBank::Missing;
            ++check.gaps.missing;
            gap = QStringLiteral("question %1 is not in the question bank").arg(id);
        } else if (!type.isEmpty() && type != *found) {
            inBank = InBank::Retyped;
            ++check.gaps.retyped;
            gap = QStringLiteral("question %1 is saved as type \"%2\" but is of type \"%3\"").arg(id).arg(type, *found);
        }
        if (check.firstGap.isEmpty()) check.firstGap = gap;
        check.blocks.append(inBank);
    }
    return check;
}

}  // namespace

namespace savedanswers {

BankGaps bankGaps(const QByteArray& content, db::Connection& con, const QString& schema) {
    Parsed parsed;
    BankGaps gaps;
    if (!parse(content, &parsed, &gaps.damaged)) return gaps;
    return checkBank(parsed, con, schema).gaps;
}

bool replay(const QByteArray& content, QString* error, BankGaps* leftOut) {
    Parsed parsed;
    if (!parse(content, &parsed, error)) return false;
    db::Connection& con = gconDb();
    const BankCheck bank = checkBank(parsed, con, QStringLiteral("main"));
    if (!leftOut && bank.gaps.leftOut() > 0) {
        *error = bank.firstGap;
        return false;
    }

    // A block left out goes whole, from its "qid" line to the next: what is
    // replayed is what a file without it would give.
    Writes writes;
    ReplayState state;
    qsizetype block = -1;
    bool kept = true;
    for (const Line& line : parsed.lines) {
        if (line.label == Label::Qid) kept = bank.blocks[++block] == InBank::Kept;
        if (kept) gatherLine(line, parsed, state, writes);
    }

    db::Transaction t(con);
    con.Execute(QStringLiteral("DELETE FROM QuestIds"));
    con.Execute(QStringLiteral("DELETE FROM AnsIds"));
    answers::resetAnswerState();
    writeAll(con, writes);
    t.commit();
    if (leftOut) *leftOut = bank.gaps;
    return true;
}

}  // namespace savedanswers
