// The saved-answer file over arbitrary answers: for every type code of the
// sample bank, answers made of arbitrary text and numbers either come back
// from write-then-replay as they were, or are refused before anything is
// written, with a message naming the question. Nothing here knows a type:
// the answer-state columns are found by their names in every table that
// holds a question id, so new types and tables are covered as they come.
// And the seeds the saved-answer fuzz target starts from hold every type.

#include <QDir>
#include <QRegularExpression>
#include <QSqlRecord>

#include <iostream>
#include <random>

#include "common/ProgramFixture.h"
#include "grading/SavedAnswerFile.h"
#include "grading/SavedAnswerKeys.h"
#include "grading/TypeRules.h"

namespace {

// Columns that hold what the candidate did, in any table.
bool isAnswerColumn(const QString& table, const QString& column) {
    static const QStringList answerColumns{"AnsSel", "AnsRand", "AnsRnd", "CmdTyped"};
    // Tables whose rows are the answers themselves, made as the candidate
    // answers: every column but the question id.
    static const QStringList answerTables{"AnsSelected", "TvwAnsSelected", "HsIconCoord"};
    return answerColumns.contains(column, Qt::CaseInsensitive) || answerTables.contains(table, Qt::CaseInsensitive);
}

bool isQuestionColumn(const QString& column) { return column.compare("QId", Qt::CaseInsensitive) == 0; }

struct Column {
    QString table, name, declared;
};

class Values {
public:
    explicit Values(unsigned seed) : m_rng(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    QString text() {
        static const QStringList pieces{"a", "Z", "9", " ", ":", " : ", "\t", "\r", "\n", "\r\n", "\x01", "é",
                                        "€", "½", "ł", "Ω", "漢", "qid : 5", "anssel:", "-", ".", "1e5", "'", "\""};
        QString out;
        for (int n = pick(8); n > 0; --n) out += pieces[pick(int(pieces.size()))];
        return out;
    }

    QVariant number() {
        static const QVariant extremes[] = {0, 1, -1, 2, 7, 255, 32767, 32768, -32769, 2147483647,
                                            qint64(2147483648LL), qint64(-2147483649LL), qint64(9007199254740993LL),
                                            std::numeric_limits<qint64>::max(), 0.5, 2.5, -3.25, 1e19, 1e300,
                                            -0.0, 101.5, 1.0 / 3};
        switch (pick(3)) {
        case 0: return extremes[pick(int(std::size(extremes)))];
        case 1: return pick(200) - 50;
        default: return std::uniform_real_distribution<double>(-1e6, 1e6)(m_rng);
        }
    }

    // Any value a column may come to hold: numbers and texts alike. (Null is
    // written as nothing, which the replay reads as 0 or as empty text, by
    // the format's own rule: a case of its own in the file's tests.)
    // `plain`: only a small whole number, as a number or as text, which
    // every column keeps: a trial of them is refused only where one answer
    // alone cannot come back.
    QVariant any(bool plain) {
        if (plain) return pick(2) ? QVariant(pick(20)) : QVariant(QString::number(pick(20)));
        switch (pick(3)) {
        case 0: return number();
        case 1: return text();
        default: return QString::number(pick(20));  // a number written as text
        }
    }

private:
    std::mt19937 m_rng;
};

}  // namespace

class SavedAnswerRoundTrip : public ProgramFixture {
protected:
    // Every column of every table that holds a question id, with the table's
    // question column.
    QVector<Column> answerColumns(QMap<QString, QString>* questionColumn) {
        QVector<Column> out;
        auto tables = con().OpenRecordset(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name");
        for (; !tables.Eof(); tables.MoveNext()) {
            const QString table = tables.Fields(0).toString();
            auto info = con().OpenRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
            QVector<Column> columns;
            for (; !info.Eof(); info.MoveNext()) {
                const QString name = info.Fields(0).toString();
                if (isQuestionColumn(name)) questionColumn->insert(table, name);
                else if (isAnswerColumn(table, name)) columns.append({table, name, info.Fields(1).toString()});
            }
            if (questionColumn->contains(table) && table.compare("QuestIds", Qt::CaseInsensitive) != 0 &&
                table.compare("Questions", Qt::CaseInsensitive) != 0)
                out += columns;
        }
        return out;
    }

    // Whether the file of the questions `qids` of the type would hold a row
    // whose "ansid" line is empty: the type's saved queries, as the writer
    // runs them.
    bool writesARowWithoutItsKey(const TypeRules& rules, const QVector<int>& qids) {
        bool found = false;
        for (const SavedQuery& query : rules.savedQueries) {
            const qsizetype key = query.labels.indexOf(QRegularExpression(QStringLiteral("ansid *: *")));
            if (key < 0) continue;
            con().ForEachRow(query.sql.arg(QStringLiteral("(SELECT value FROM json_each(?))")), {db::idList(qids)},
                             [&](const db::Row& row) { found = found || row.Fields(int(key) + 1).isNull(); });
        }
        return found;
    }
};

// Seeds swept in one run: each draws other values, and together they meet
// every kind of answer the writer keeps or refuses, in every run alike.
constexpr unsigned kFirstSeed = 20241212;
constexpr int kSeeds = 8;

TEST_F(SavedAnswerRoundTrip, EveryTypeKeepsArbitraryAnswersOrRefusesThem) {
    QMap<QString, QString> questionColumn;
    const QVector<Column> columns = answerColumns(&questionColumn);
    QStringList answerTables;  // in the schema's order, so that each seed draws its values alike in every run
    for (const Column& c : columns)
        if (!answerTables.contains(c.table)) answerTables << c.table;
    ASSERT_FALSE(columns.isEmpty());

    QStringList types;
    for (auto rs = con().OpenRecordset("SELECT DISTINCT QType FROM Questions ORDER BY QType"); !rs.Eof(); rs.MoveNext())
        types << rs.Fields(0).toString();
    ASSERT_GE(types.size(), 2);

    int kept = 0, refused = 0;
    // By type: exams whose file would hold a row without its key (a row
    // added here), and files refused for an answer in a row the replay
    // finds by no key.
    QMap<QString, int> withoutKey, notFound;
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        db::Transaction fromTheBank(con());  // never kept: each seed starts from the bank
        Values values(seed);
        for (const QString& type : types) {
            SCOPED_TRACE(type.toStdString());
            // The exam: up to three questions of this type.
            con().Execute("DELETE FROM QuestIds");
            con().Execute(
                "INSERT INTO QuestIds ([Index], QId) SELECT row_number() OVER (ORDER BY QId), QId FROM"
                " (SELECT QId FROM Questions WHERE QType = ? ORDER BY QId LIMIT 3)",
                {type});
            QVector<int> qids;
            for (auto rs = con().OpenRecordset("SELECT QId FROM QuestIds ORDER BY [Index]"); !rs.Eof(); rs.MoveNext())
                qids << rs.Fields(0).toInt();
            const TypeRules* rules = typerules::find(type);
            const bool keyed = rules && savedanswers::KeyedLines::needed(*rules);
            for (int trial = 0; trial < 20; ++trial) {
                // Answers: each answer column of each of the questions' rows
                // takes an arbitrary value, now and then; answer rows are
                // added (with no key: only answer columns are given). One
                // trial in three takes plain numbers only.
                const bool plain = values.pick(3) == 0;
                for (const QString& table : answerTables) {
                    const QString qcol = questionColumn.value(table);
                    if (values.pick(3) == 0) {
                        for (int qid : qids) {
                            QStringList names{qcol};
                            db::Params params{qid};
                            for (const Column& c : columns)
                                if (c.table == table) {
                                    names << QStringLiteral("[%1]").arg(c.name);
                                    params << values.any(plain);
                                }
                            if (names.size() == 1) continue;
                            QStringList marks(names.size(), "?");
                            try {
                                con().Execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                                  .arg(table, names.join(", "), marks.join(", ")),
                                              params);
                            } catch (const db::DbError&) {
                                // A row the table's own rules do not take.
                            }
                        }
                    }
                }
                for (const Column& c : columns) {
                    for (int qid : qids) {
                        auto rows =
                            con().OpenRecordset(QStringLiteral("SELECT rowid FROM [%1] WHERE [%2] = ? ORDER BY rowid")
                                                    .arg(c.table, questionColumn.value(c.table)),
                                                {qid});
                        for (; !rows.Eof(); rows.MoveNext()) {
                            if (values.pick(2)) continue;
                            try {
                                con().Execute(
                                    QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE rowid = ?").arg(c.table, c.name),
                                    {values.any(plain), rows.Fields(0)});
                            } catch (const db::DbError&) {}
                        }
                    }
                }

                if (keyed && writesARowWithoutItsKey(*rules, qids)) ++withoutKey[type];
                QString why;
                const QByteArray file = savedanswers::compose(&why);
                if (file.isNull()) {
                    EXPECT_TRUE(why.startsWith("question ")) << why.toStdString();
                    ++refused;
                    if (why.contains("the replay finds no row by")) ++notFound[type];
                    // Put plain answers back for the next trial.
                    for (const Column& c : columns)
                        con().Execute(QStringLiteral("UPDATE [%1] SET [%2] = 0 WHERE [%3] IN (SELECT value FROM "
                                                     "json_each(?))")
                                          .arg(c.table, c.name, questionColumn.value(c.table)),
                                      {db::idList(qids)});
                    continue;
                }
                QString error;
                ASSERT_TRUE(savedanswers::replay(file, &error)) << error.toStdString() << "\n" << file.toStdString();
                const QByteArray again = savedanswers::compose(&why);
                // Line for line: a number written as nothing (a Null, which
                // would come back as 0) is refused, an empty key finds no row
                // and stays as it is.
                const QList<QByteArray> before = file.split('\n'), after = again.split('\n');
                ASSERT_EQ(before.size(), after.size()) << file.toStdString() << "\n" << again.toStdString();
                for (qsizetype i = 0; i < before.size(); ++i) {
                    const QByteArray line = before[i].endsWith('\r') ? before[i].chopped(1) : before[i];
                    ASSERT_TRUE(after[i] == before[i])
                        << "trial " << trial << ": line " << i + 1 << " \"" << line.toStdString()
                        << "\" did not come back\n"
                        << file.toStdString() << "\n"
                        << again.toStdString();
                }
                ++kept;
            }
        }
    }
    // Both outcomes were met, so the property was put to work; and every
    // type whose lines find their rows by keys, and whose file came to hold
    // a row without its key, met the refusal of an answer in such a row.
    EXPECT_GT(kept, 0);
    EXPECT_GT(refused, 0);
    EXPECT_FALSE(withoutKey.isEmpty());
    for (auto it = withoutKey.cbegin(); it != withoutKey.cend(); ++it) {
        EXPECT_GT(notFound.value(it.key()), 0) << "type " << it.key().toStdString();
        std::cout << "[ type     ] " << it.key().toStdString() << ": a row without its key in " << it.value()
                  << " exams, refused for an answer in it " << notFound.value(it.key()) << "\n";
    }
}

// The saved-answer fuzz target starts from its seeds (fuzz/corpus/
// saved_answers), on a copy of the delivered bank: those the replay takes
// there hold a question of every type of the table, so that the fuzzing
// starts from every type's lines.
TEST_F(SavedAnswerRoundTrip, TheFuzzSeedsHoldEveryTypeOfTheTable) {
    const QDir seeds(QStringLiteral(QUOREND_SOURCE_DIR "/fuzz/corpus/saved_answers"));
    QSet<QString> types;
    for (const QString& name : seeds.entryList(QDir::Files)) {
        const QByteArray content = fileBytes(seeds.filePath(name));
        QString error;
        if (!savedanswers::replay(content, &error)) continue;
        for (const QByteArray& line : content.split('\n'))
            if (line.startsWith("qtype")) types.insert(QString::fromLatin1(line.mid(line.indexOf(':') + 1)).trimmed());
    }
    for (const TypeRules* rules : typerules::all())
        EXPECT_TRUE(types.contains(rules->code))
            << "no seed in fuzz/corpus/saved_answers that the replay takes on the delivered bank holds a question of"
            << " type " << rules->code.toStdString();
}
