// The two forms of the writer's row check, held together over random states:
// the statement per table that finds the questions whose rows plainly come
// back (savedanswers::rowsToFollow) and the check line by line
// (savedanswers::followedRows). A question the statement leaves out is one
// the check line by line finds nothing in, but where the writer refuses one
// of its values anyway; and the writer's check (savedanswers::rowFaults),
// which follows only the questions the statement gives, says of every
// question what the check line by line says.
//
// The states are those of the verdicts' test (VerdictStates.h): questions of
// every type with random bank rows, answered at random through the replay;
// then, in most questions, one answer, key or shown flag of the rows the
// lines go back to is set to a value of any kind the engine stores (Null,
// real numbers, texts, bytes, numbers beyond 32 bits) or to another row's.
//
// The seed is printed; QUOREND_ROWCHECK_SEED=<n> runs the same states again.

#include <QMap>

#include <iostream>

#include "GradingFixture.h"
#include "VerdictStates.h"
#include "grading/SavedAnswerFile.h"
#include "grading/SavedAnswerKeys.h"
#include "grading/TypeRules.h"

using namespace verdictstates;

namespace {

constexpr unsigned kSeed = 20250817;
constexpr int kStatesPerType = 1000;

// A value of any kind the engine stores: Null, small whole numbers (a key
// or an answer as the bank and the candidate give them), real numbers,
// numbers beyond 32 bits, texts, bytes.
QVariant anyValue(Random& r) {
    static const QVariant values[] = {QVariant(),
                                      QVariant(),
                                      0,
                                      0,
                                      1,
                                      1,
                                      2,
                                      -1,
                                      2.5,
                                      3.0,
                                      -0.5,
                                      1e300,
                                      qint64(2147483648LL),
                                      qint64(-2147483649LL),
                                      qint64(4294967297LL),
                                      QStringLiteral("7"),
                                      QStringLiteral(" 1 "),
                                      QStringLiteral(" "),
                                      QStringLiteral(""),
                                      QStringLiteral("x"),
                                      QByteArray("1")};
    return values[r.below(int(std::size(values)))];
}

// The columns of the rows the type's lines go back to, by table: the
// question's first, then the answers the lines set, the other keys and the
// shown flag.
QMap<QString, QStringList> columnsOf(const TypeRules& rules) {
    QMap<QString, QStringList> out;
    const auto add = [&](const SavedColumn& c) {
        QStringList& columns = out[c.table];
        for (const QString& name : QStringList{c.keys.first(), c.column} + c.keys.mid(1) + QStringList{c.shownOnly})
            if (!name.isEmpty() && !columns.contains(name)) columns << name;
    };
    for (const SavedColumn& c : rules.savedColumns) add(c);
    for (const auto& [label, row] : rules.savedRows)
        if (row == SavedRow::TypedCommand) add(savedanswers::typedCommands());
    return out;
}

// One change to the rows of most questions, so that each rule meets
// questions that one value alone turns: a value of a row (an answer mostly,
// else a key or the shown flag) set to a value of any kind, or to the same
// column's value of another row of the question.
void unsettle(Random& r, const TypeRules& rules, int qid) {
    const QMap<QString, QStringList> tables = columnsOf(rules);
    if (tables.isEmpty() || r.percent(30)) return;
    const QString table = tables.keys()[r.below(int(tables.size()))];
    const QStringList& columns = tables[table];
    QVector<qint64> rows;
    gconDb().ForEachRow(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? ORDER BY rowid").arg(table, columns.first()),
                        {qid}, [&](const db::Row& row) { rows << row.Fields(0).toLongLong(); });
    if (rows.isEmpty()) return;
    const qint64 rowid = rows[r.below(int(rows.size()))];
    const QString& column = r.percent(60) ? columns[1] : columns[1 + r.below(int(columns.size()) - 1)];
    if (r.percent(25) && rows.size() > 1)
        GradingFixture::exec(
            QStringLiteral("UPDATE %1 SET %2 = (SELECT %2 FROM %1 WHERE rowid = ?) WHERE rowid = ?").arg(table, column),
            {rows[r.below(int(rows.size()))], rowid});
    else
        GradingFixture::exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, column),
                             {anyValue(r), rowid});
}

// What the states of one type came to.
struct Tally {
    int questions = 0, followed = 0, faults = 0, refusedForAValue = 0;
};

}  // namespace

class RowCheckDifferential : public GradingFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // The bank's texts are read before the tables are emptied.
        bank.emplace();
        clearTables();
    }

    // Whether the writer refuses the exam of question `qid` alone for a value
    // of its own, not for a row: `rowFault` is what its rows would say.
    bool refusedForAValue(int qid, const QString& rowFault) {
        db::Transaction alone(con());  // never kept
        exec("DELETE FROM QuestIds");
        exec("INSERT INTO QuestIds ([Index], QId) VALUES (1, ?)", {qid});
        QString refused;
        const bool written = !savedanswers::compose(&refused).isNull();
        return !written && refused.startsWith(QStringLiteral("question %1: ").arg(qid)) &&
            refused != QStringLiteral("question %1: %2").arg(qid).arg(rowFault);
    }

    const unsigned seed = fromEnvironment("QUOREND_ROWCHECK_SEED", kSeed);
    std::optional<Bank> bank;
};

TEST_F(RowCheckDifferential, TheStatementPerTableAndTheCheckLineByLineAgree) {
    std::cout << "[ seed     ] QUOREND_ROWCHECK_SEED=" << seed << ", " << kStatesPerType << " questions per type\n";
    RecordProperty("seed", int(seed));
    Random random(seed);

    // Questions of every type, each answered at random through the replay.
    QVector<Block> exam;
    {
        db::Transaction t(con());
        category(1, "Routing");
        int qid = 200000;
        for (const TypeRules* rules : typerules::all()) {
            for (int i = 0; i < kStatesPerType; ++i, ++qid) {
                question(qid, rules->code);
                bank->makeQuestion(random, *rules, qid);
                exam.append({qid, rules, {}});
            }
        }
        t.commit();
    }
    QString error;
    ASSERT_TRUE(savedanswers::replay(savedFile(exam), &error)) << error.toStdString();  // every answer at its start
    bank->readRows();
    QSet<QString> cannot;
    for (Block& b : exam) {
        QString why;
        b.lines = answerLines(random, *b.rules, b.qid, *bank, &why);
        if (!why.isEmpty() && !cannot.contains(why)) ADD_FAILURE() << why.toStdString();
        cannot.insert(why);
    }
    random.shuffle(exam);
    ASSERT_TRUE(savedanswers::replay(savedFile(exam), &error)) << error.toStdString() << " (seed " << seed << ")";
    {
        db::Transaction t(con());
        for (const Block& b : exam) unsettle(random, *b.rules, b.qid);
        t.commit();
    }

    // The statement's form, type by type; the check line by line over every
    // question; the writer's check over the exam.
    QVector<QPair<int, QString>> list;
    QVector<QPair<int, const TypeRules*>> keyed;
    QMap<QString, QVector<int>> byType;
    for (const Block& b : exam) {
        list.append({b.qid, b.rules->code});
        if (!savedanswers::KeyedLines::needed(*b.rules)) continue;
        keyed.append({b.qid, b.rules});
        byType[b.rules->code].append(b.qid);
    }
    QSet<int> toFollow;
    for (const auto& [code, qids] : byType.asKeyValueRange())
        toFollow += savedanswers::rowsToFollow(con(), *typerules::find(code), qids);
    const QHash<int, QString> lineByLine = savedanswers::followedRows(con(), keyed);
    const QHash<int, QString> writers = savedanswers::rowFaults(con(), list);

    QMap<QString, Tally> tallies;
    int told = 0;
    for (const auto& [qid, rules] : keyed) {
        Tally& t = tallies[rules->code];
        ++t.questions;
        t.followed += toFollow.contains(qid) ? 1 : 0;
        t.faults += lineByLine.contains(qid) ? 1 : 0;
        const QString said = lineByLine.value(qid);
        bool agree = writers.value(qid) == said;
        if (!agree && !toFollow.contains(qid) && !writers.contains(qid) && refusedForAValue(qid, said)) {
            ++t.refusedForAValue;
            agree = true;
        }
        if (!agree && ++told <= 5) {
            ADD_FAILURE() << "type " << rules->code.toStdString() << ", question " << qid << " (seed " << seed
                          << "): " << (toFollow.contains(qid) ? "followed" : "left out by the statement")
                          << "\n  line by line: " << (said.isEmpty() ? "comes back" : said.toStdString())
                          << "\n  the writer's check: "
                          << (writers.contains(qid) ? writers.value(qid).toStdString() : "comes back") << "\n"
                          << bank->describe(*rules, qid).toStdString();
        }
    }
    // Non-keyed types are none of the check's.
    for (const Block& b : exam) {
        if (!savedanswers::KeyedLines::needed(*b.rules)) {
            EXPECT_FALSE(writers.contains(b.qid)) << b.qid;
        }
    }

    // Every type whose lines go back by keys met both sides of the
    // statement, and rows that would not come back.
    for (const auto& [code, t] : tallies.asKeyValueRange()) {
        std::cout << "[ states   ] " << code.toStdString() << ": " << t.questions << ", followed " << t.followed
                  << ", a row that would not come back " << t.faults << " (of which refused for a value "
                  << t.refusedForAValue << ")\n";
        EXPECT_GT(t.followed, 0) << code.toStdString() << " (seed " << seed << ")";
        EXPECT_LT(t.followed, t.questions) << code.toStdString() << " (seed " << seed << ")";
        EXPECT_GT(t.faults, 0) << code.toStdString() << " (seed " << seed << ")";
    }
    EXPECT_FALSE(tallies.isEmpty());
}
