// The shuffled option order: drawn over the rows that exist, stored, replayed
// while stored, cleared only where it is held.

#include <QSet>

#include <algorithm>

#include "common/ProgramFixture.h"
#include "questions/OptionOrder.h"

namespace {

// Every option row these tests add or clear belongs to this question id.
constexpr int kQid = 9101;

class OptionOrderTest : public ProgramFixture {
protected:
    // Option rows of kQid in `table` with these serial numbers, texts "o<serial>".
    void addRows(const QString& table, const QVector<int>& serials, int visible = 1) {
        // DragNDrop names its columns QId, Question and Quesctlvisible, unlike the option tables,
        // so the insert is chosen by the table's name. Any other name goes into the statement as
        // it is given.
        const bool matching = table == u"DragNDrop";
        const QString sql = matching
            ? QStringLiteral("INSERT INTO DragNDrop (QId, AnsSrNo, Question, Quesctlvisible) VALUES (?, ?, ?, ?)")
            : QStringLiteral("INSERT INTO %1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (?, ?, ?, ?)").arg(table);
        // Each row's text is "o" followed by its serial, so a loaded option can be checked to
        // carry its own row's text.
        for (int s : serials) con().Execute(sql, {kQid, s, QStringLiteral("o%1").arg(s), visible});
    }
    static QVector<int> serialsOf(const QVector<optionorder::Option>& options) {
        QVector<int> out;
        for (const auto& o : options) out << o.serial;
        return out;
    }
    static QVector<int> sorted(QVector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

struct DrawCase {
    const char* name;
    const char* table;
    QVector<int> serials;
};

TEST_F(OptionOrderTest, DrawsEveryRowOnceStoresItAndReplaysItWhileStored) {
    QVector<DrawCase> cases;
    // Covers one to thirteen rows numbered from 1, then numbering from 5, a gap, twenty rows, and
    // the picture and matching tables.
    for (int n = 1; n <= 13; ++n) {
        QVector<int> s;
        for (int i = 1; i <= n; ++i) s << i;
        cases.append({"1..n", "dragdroptype", s});
    }
    cases.append({"numbered from 5", "dragdroptype", {5, 6, 7, 8}});
    cases.append({"a gap", "dragdroptype", {1, 2, 4, 7}});
    cases.append({"twenty rows", "dragdroptype", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}});
    cases.append({"picture table", "DragDropType1", {3, 4, 5}});
    cases.append({"matching table", "DragNDrop", {1, 2, 3, 9}});

    // The generator is seeded once so every run draws the same orders.
    optionorder::seed(7);
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " " << c.table << " n=" << c.serials.size());
        con().Execute(QStringLiteral("DELETE FROM %1 WHERE QID = ?").arg(c.table), {kQid});
        addRows(c.table, c.serials);
        // A row with visibility 0 must never appear among the options, and stored never counts it.
        addRows(c.table, {99}, 0);  // not an option

        const auto first = optionorder::load(c.table, kQid);
        EXPECT_EQ(sorted(serialsOf(first)), c.serials);  // a permutation of the rows that exist
        for (const auto& o : first) EXPECT_EQ(o.text, QStringLiteral("o%1").arg(o.serial));
        // Row j holds the serial number shown j-th.
        EXPECT_EQ(optionorder::stored(c.table, kQid), serialsOf(first));

        const auto again = optionorder::load(c.table, kQid);
        EXPECT_EQ(serialsOf(again), serialsOf(first));  // replayed while stored

        optionorder::clearAll(c.table);
        // After clearAll there is a 0 for each of the n option rows.
        EXPECT_EQ(optionorder::stored(c.table, kQid), QVector<int>(c.serials.size(), 0));
    }
}

TEST_F(OptionOrderTest, SeededGeneratorGivesTheSameDrawAndDrawsAreNotAllAlike) {
    const QVector<int> serials{1, 2, 3, 4, 5, 6, 7, 8};
    optionorder::seed(42);
    const QVector<int> a = optionorder::draw(serials);
    optionorder::seed(42);
    EXPECT_EQ(optionorder::draw(serials), a);
    // One generator, seeded once: draws in a row differ (not reseeded from the clock).
    QSet<QVector<int>> seen;
    // Twenty draws of eight serials, all from one generator, must give more than fifteen different
    // orders.
    for (int i = 0; i < 20; ++i) seen.insert(optionorder::draw(serials));
    EXPECT_GT(seen.size(), 15);
}

// Any stored order that is not a full permutation of the rows is thrown away. A new order is drawn
// and stored in its place.
TEST_F(OptionOrderTest, IncompleteOrBrokenStoredOrderIsDrawnAfresh) {
    struct Case {
        const char* name;
        QVector<int> stored;
    } cases[] = {
        {"last row 0", {2, 1, 0}},
        {"a number twice", {2, 2, 1}},
        {"a number that names no row", {2, 1, 8}},
        {"Null read as none", {2, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        con().Execute("DELETE FROM dragdroptype WHERE QID = ?", {kQid});
        addRows("dragdroptype", {1, 2, 3});
        for (int i = 0; i < 3; ++i)
            con().Execute("UPDATE dragdroptype SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ?",
                          {c.stored[i] < 0 ? QVariant() : QVariant(c.stored[i]), kQid, i + 1});
        const auto shown = optionorder::load("dragdroptype", kQid);
        EXPECT_EQ(sorted(serialsOf(shown)), (QVector<int>{1, 2, 3}));
        EXPECT_EQ(optionorder::stored("dragdroptype", kQid), serialsOf(shown));
    }
}

TEST_F(OptionOrderTest, ClearingWritesOnlyTheRowsThatHoldAnOrder) {
    addRows("dragdroptype", {1, 2, 3});
    optionorder::load("dragdroptype", kQid);
    const int total = count("SELECT count(*) FROM dragdroptype");
    // The table holds rows of other questions as well, so a clear that wrote every row would be
    // counted more than three times.
    ASSERT_GT(total, 3);
    con().Execute("CREATE TEMP TABLE writes (n INTEGER)");
    con().Execute("INSERT INTO writes VALUES (0)");
    // SQLite triggers fire once per updated row, so n counts the rows that clearAll changed. It
    // must be 3: only kQid's three rows held an order.
    con().Execute("CREATE TEMP TRIGGER counted AFTER UPDATE ON dragdroptype BEGIN UPDATE writes SET n = n + 1; END");
    optionorder::clearAll("dragdroptype");
    EXPECT_EQ(count("SELECT n FROM writes"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM dragdroptype WHERE AnsRnd <> 0"), 0);
}

TEST_F(OptionOrderTest, SameTextIsShownOnceByItsFirstOptionLetterCaseCounting) {
    // "hello" differs from "Hello" by case and is kept. Serial 2 and the padded serial 4 count as
    // the same text as serial 3, the first of them, and are dropped. The result keeps input order:
    // 3, 1, 5.
    const QVector<optionorder::Option> options{{3, "Hello"}, {1, "hello"}, {2, "Hello"}, {4, "  Hello "}, {5, "x"}};
    EXPECT_EQ(serialsOf(optionorder::distinctTexts(options)), (QVector<int>{3, 1, 5}));
}

TEST_F(OptionOrderTest, UnknownTableIsRefused) {
    // The table name is part of the SQL, so a name outside the known tables throws instead of
    // being run.
    EXPECT_THROW(optionorder::load("Questions; DROP TABLE x", kQid), std::invalid_argument);
}

}  // namespace
