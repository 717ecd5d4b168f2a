// The sample bank keeps the rules every window relies on when it reads a
// question: categories, numbering, options, and the rows of each type.

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

#include "BankFixture.h"
#include "exam/QuestionType.h"
#include "grading/SavedAnswerFile.h"
#include "grading/SavedAnswerKeys.h"
#include "grading/TypeRules.h"

class BankContentTest : public BankFixture {};

TEST_F(BankContentTest, SizeNumberingCategoriesAndTypes) {
    const QVector<int> qids = ints("SELECT QId FROM Questions ORDER BY QId");
    EXPECT_GE(qids.size(), 130);
    EXPECT_GE(qids.size() / 60, 2) << "the mode window must offer two exams of 60";
    // The first two exams take the questions 1 to 120 in turn; the bank's
    // later additions stand in ranges of their own above the core bank.
    EXPECT_TRUE(numberedFromOne(qids.mid(0, 120))) << "QIds must run 1, 2, 3 ... 120 without gaps";
    EXPECT_EQ(count("SELECT count(DISTINCT QId) FROM Questions"), qids.size()) << "every QId once";

    EXPECT_GE(count("SELECT count(*) FROM Categories"), 6);
    EXPECT_EQ(count("SELECT count(DISTINCT CatName) FROM Categories"), count("SELECT count(*) FROM Categories"));
    EXPECT_EQ(count("SELECT count(*) FROM Questions q LEFT JOIN Categories c ON c.[Index] = q.CatInd "
                    "WHERE c.[Index] IS NULL"),
              0)
        << "every question's CatInd must name a category";
    EXPECT_EQ(count("SELECT count(*) FROM Categories c WHERE NOT EXISTS "
                    "(SELECT 1 FROM Questions q WHERE q.CatInd = c.[Index])"),
              0)
        << "every category holds questions";

    for (const QString& type : questiontypes::codes())
        EXPECT_GE(count("SELECT count(*) FROM Questions WHERE QType = ?", {type}), 2) << type.toStdString();
    // Codes are compared exactly by the grader: no other spelling may occur.
    const QStringList used = texts("SELECT DISTINCT QType FROM Questions");
    for (const QString& type : used) EXPECT_TRUE(questiontypes::codes().contains(type)) << type.toStdString();
    // Single and multiple answers make up most of the bank.
    EXPECT_GT(count("SELECT count(*) FROM Questions WHERE QType IN ('S', 'M')") * 2, qids.size());

    for (const char* level : {"B", "I", "E"})
        EXPECT_GE(count("SELECT count(*) FROM Questions WHERE DiffLevel = ?", {level}), 10) << level;
    EXPECT_EQ(count("SELECT count(*) FROM Questions WHERE DiffLevel NOT IN ('B', 'I', 'E') OR DiffLevel IS NULL"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Questions WHERE QName IS NULL OR trim(QName) = '' "
                    "OR ExhibitPath IS NULL OR ExhibitPath = '' OR Expln IS NULL OR Expln = ''"),
              0)
        << "texts are present, with \"NA\" for no exhibit or no explanation";
    EXPECT_GE(count("SELECT count(*) FROM Questions WHERE ExhibitPath <> 'NA'"), 5);
}

TEST_F(BankContentTest, EachExamOfSixtyHoldsEveryKindOfQuestion) {
    // Exams are slices of 60 questions in QId order.
    for (int exam = 1; exam <= 2; ++exam) {
        const int first = (exam - 1) * 60 + 1;
        for (const QString& type : questiontypes::codes())
            EXPECT_GE(count("SELECT count(*) FROM Questions WHERE QType = ? AND QId BETWEEN ? AND ?",
                            {type, first, first + 59}),
                      1)
                << "exam " << exam << " has no " << type.toStdString();
    }
}

// A line of a saved result goes back to the row its keys find (each type's
// SavedColumn keys, among the rows the table marks shown where it has such a
// flag): two rows under one key would both take the value of the later line,
// and a row with a Null key takes none. In every type's table the keys find
// one row.
TEST_F(BankContentTest, EverySavedLineGoesBackToOneRow) {
    for (const TypeRules* rules : typerules::all()) {
        for (const SavedColumn& c : rules->savedColumns) {
            const QString keys = c.keys.join(QStringLiteral(", "));
            const QString shown = c.shownOnly.isEmpty() ? QStringLiteral("1") : c.shownOnly + QStringLiteral(" = 1");
            const std::string where = rules->code.toStdString() + ": rows of " + c.table.toStdString();
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 GROUP BY %3 "
                                           "HAVING count(*) > 1)")
                                .arg(c.table, shown, keys)),
                      0)
                << where << " share their keys (" << keys.toStdString() << ")";
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 AND (%3 IS NULL)")
                                .arg(c.table, shown, c.keys.join(QStringLiteral(" IS NULL OR ")))),
                      0)
                << where << " without a key (" << keys.toStdString() << ")";
        }
    }
}

// The writer refuses a result with an answer in a row the replay cannot find
// again by its keys (a key that is Null or no whole number, two rows under
// one key holding different values, a typed command whose key finds no row):
// a candidate answering the bank must never meet that. Every row of every
// question that a line going back by keys is written from is given a value
// of its own other than the one it starts with (a typed command is typed):
// the whole bank is saved by the writer and replayed, and every row of those
// columns holds again what it held; saved again, the file is alike.
TEST_F(BankContentTest, AnAnswerInEveryKeyedRowIsSavedAndComesBack) {
    const auto kindOf = [](savedlabels::Label label, bool typedSelections) {
        for (const savedlabels::LabelInfo& info : savedlabels::kLabels)
            if (info.label == label) return savedlabels::kindOf(info, typedSelections);
        ADD_FAILURE() << "no label " << int(label);
        return savedlabels::Kind::Integer;
    };
    const QString ofType = QStringLiteral(" IN (SELECT QId FROM Questions WHERE QType = ?)");
    QStringList keyedTypes;
    for (const TypeRules* rules : typerules::all()) {
        if (!savedanswers::KeyedLines::needed(*rules)) continue;
        keyedTypes << rules->code;
        const std::string type = rules->code.toStdString();
        // The row id makes each row's value differ from every other row's.
        for (const SavedColumn& c : rules->savedColumns) {
            const bool text = kindOf(c.label, rules->typedSelections) == savedlabels::Kind::Text;
            const QString value = text ? QStringLiteral("'typed ' || rowid") : QStringLiteral("rowid");
            // Only the rows marked shown, where the table has such a flag: the others are written in no line.
            const QString shown = c.shownOnly.isEmpty() ? QString() : QStringLiteral(" AND %1 = 1").arg(c.shownOnly);
            const QString sql = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4").arg(c.table, c.column, value, c.keys.first()) +
                ofType + shown;
            EXPECT_GT(con().Execute(sql, {rules->code}), 0) << type << ": no row of " << c.table.toStdString();
        }
        for (const auto& [label, row] : rules->savedRows) {
            if (row != SavedRow::TypedCommand) continue;
            EXPECT_GT(con().Execute(QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId") + ofType,
                                    {rules->code}),
                      0)
                << type << ": no command";
        }
    }
    ASSERT_FALSE(keyedTypes.isEmpty());
    con().Execute("INSERT INTO QuestIds ([Index], QId) SELECT row_number() OVER (ORDER BY QId), QId FROM Questions");

    QString why;
    const QByteArray file = savedanswers::compose(&why);
    ASSERT_FALSE(file.isNull()) << "the answers are refused: " << why.toStdString();
    // Every type whose lines go back by keys wrote some.
    QMap<QString, int> linesOf;  // by type, beside each question's two header lines
    QString type;
    for (const QByteArray& line : file.split('\n')) {
        if (line.startsWith("qtype"))
            type = QString::fromLatin1(line.mid(line.indexOf(':') + 1)).trimmed();
        else if (!line.isEmpty() && !line.startsWith("qid"))
            ++linesOf[type];
    }
    for (const QString& keyed : keyedTypes) EXPECT_GT(linesOf.value(keyed), 0) << keyed.toStdString();

    // What every row holds of each column the lines go back to, hidden rows
    // included.
    const auto answers = [&] {
        QStringList out;
        for (const TypeRules* rules : typerules::all()) {
            QStringList columns;
            for (const SavedColumn& c : rules->savedColumns) columns << c.table + u'.' + c.column;
            if (std::any_of(rules->savedRows.begin(), rules->savedRows.end(),
                            [](const auto& row) { return row.second == SavedRow::TypedCommand; }))
                columns << QStringLiteral("Simulator_commands.CmdTyped");
            for (const QString& column : columns) {
                const QString table = column.section(u'.', 0, 0);
                auto rs = con().OpenRecordset(QStringLiteral("SELECT rowid, quote(%1) FROM %2 WHERE QId IN (SELECT QId"
                                                             " FROM Questions WHERE QType = ?) ORDER BY rowid")
                                                  .arg(column.section(u'.', 1), table),
                                              {rules->code});
                for (; !rs.Eof(); rs.MoveNext())
                    out << QStringLiteral("%1 %2: %3").arg(column, rs.Fields(0).toString(), rs.Fields(1).toString());
            }
        }
        return out;
    };
    const QStringList given = answers();

    // The replay starts from no answer at all.
    for (const TypeRules* rules : typerules::all())
        for (const QString& reset : rules->resetStatements) con().Execute(reset);
    con().Execute("DELETE FROM QuestIds");
    QString error;
    ASSERT_TRUE(savedanswers::replay(file, &error)) << error.toStdString();
    // Each row holds again what it held: no answer lost, none put elsewhere.
    const QStringList back = answers();
    for (qsizetype i = 0; i < std::min(given.size(), back.size()); ++i)
        ASSERT_EQ(back[i].toStdString(), given[i].toStdString());
    EXPECT_EQ(back.size(), given.size());
    const QByteArray again = savedanswers::compose(&why);
    ASSERT_FALSE(again.isNull()) << "the replayed answers are refused: " << why.toStdString();
    const QList<QByteArray> before = file.split('\n'), after = again.split('\n');
    for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i)
        ASSERT_EQ(after[i].toStdString(), before[i].toStdString()) << "line " << i + 1 << " did not come back";
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(BankContentTest, SingleAndMultipleAnswerOptions) {
    EXPECT_EQ(count("SELECT count(*) FROM Questions q WHERE q.QType = 'S' AND "
                    "(SELECT count(*) FROM Answers a WHERE a.QId = q.QId AND a.CorrectAns = 1) <> 1"),
              0)
        << "a single-answer question has exactly one correct option";
    EXPECT_EQ(count("SELECT count(*) FROM Questions q WHERE q.QType = 'M' AND "
                    "(SELECT count(*) FROM Answers a WHERE a.QId = q.QId AND a.CorrectAns = 1) < 1"),
              0)
        << "a multiple-answer question has at least one correct option";
    EXPECT_EQ(count("SELECT count(*) FROM Questions q WHERE q.QType IN ('S', 'M') AND "
                    "(SELECT count(*) FROM Answers a WHERE a.QId = q.QId AND a.CorrectAns = 0) < 1"),
              0)
        << "every question offers at least one wrong option";
    // The option identifier is unique over the whole table: the exam's option
    // order and the candidate's choices store it without the question.
    EXPECT_EQ(count("SELECT count(DISTINCT [Index]) FROM Answers"), count("SELECT count(*) FROM Answers"));
    EXPECT_EQ(count("SELECT count(*) FROM Answers a JOIN Questions q ON q.QId = a.QId "
                    "WHERE q.QType NOT IN ('S', 'M')"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM Answers WHERE Answer IS NULL OR Answer = '' "
                    "OR CorrectAns NOT IN (0, 1)"),
              0);
    // Exams show options in stored order: the correct one must not always come first.
    EXPECT_GT(count("SELECT count(*) FROM Questions q WHERE q.QType = 'S' AND (SELECT a.CorrectAns FROM Answers a "
                    "WHERE a.QId = q.QId ORDER BY a.[Index] LIMIT 1) = 0"),
              count("SELECT count(*) FROM Questions WHERE QType = 'S'") / 2);
}

TEST_F(BankContentTest, EveryQuestionOfEachTypeHasItsRows) {
    struct Need {
        const char* type;
        const char* sql;  // rows of one question; "?" is its QId
        int atLeast;
        int atMost;
    };
    const Need needs[] = {
        {"S", "SELECT count(*) FROM Answers WHERE QId = ?", 2, 10},
        {"M", "SELECT count(*) FROM Answers WHERE QId = ?", 2, 10},
        {"D", "SELECT count(*) FROM DragNDrop WHERE QId = ?", 2, 10},
        {"DT", "SELECT count(*) FROM dragdroptype WHERE QID = ? AND AnsCtlVisible = 1", 2, 13},
        {"DT1", "SELECT count(*) FROM Type1ImagePath WHERE Qid = ?", 1, 1},
        {"DT1", "SELECT count(*) FROM Coordinates WHERE Qid = ? AND Ctltype = 'Label' AND CtlVisible = 1", 1, 12},
        {"DT1", "SELECT count(*) FROM DragDropType1 WHERE QID = ? AND AnsCtlVisible = 1", 1, 12},
        {"DT2", "SELECT count(*) FROM DragNDrop WHERE QId = ?", 2, 10},
        {"F1", "SELECT count(*) FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1", 1, 50},
        {"F2", "SELECT count(*) FROM Type1ImagePath WHERE Qid = ?", 1, 1},
        {"F2", "SELECT count(*) FROM Coordinates1 WHERE Qid = ? AND Ctltype = 'TextBox' AND CtlVisible = 1", 1, 12},
        {"F2", "SELECT count(*) FROM Coordinates1 WHERE Qid = ? AND Ctltype = 'PictureBox' AND CtlVisible = 1", 1, 1},
        {"F2", "SELECT count(*) FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1", 1, 12},
        {"HS", "SELECT count(*) FROM ImgCoord WHERE Qid = ? AND CtlType = 'PictureBox'", 1, 1},
        {"HS", "SELECT count(*) FROM ImgCoord WHERE Qid = ? AND CtlType = 'Image'", 1, 1},
        {"TW", "SELECT count(*) FROM NodeQus WHERE Qid = ? AND Parentnodeid = 0", 1, 50},
        {"TW", "SELECT count(*) FROM NodeAns WHERE Qid = ?", 1, 50},
        {"TL", "SELECT count(*) FROM Testlet_ScmQus WHERE Qid = ?", 1, 1},
        {"TL", "SELECT count(*) FROM Testlet_ScsubQus WHERE Qid = ?", 1, 4},
        {"TL", "SELECT count(*) FROM Testlet_ScAns WHERE Qid = ?", 2, 40},
        {"SML", "SELECT count(*) FROM Simlet_Mqus WHERE Qid = ?", 1, 1},
        {"SML", "SELECT count(*) FROM Simlet_SubQus WHERE Qid = ?", 1, 4},
        {"SML", "SELECT count(*) FROM Simlet_Ans WHERE Qid = ?", 2, 40},
        {"SIM", "SELECT count(*) FROM Simulator_Confpath WHERE Qid = ?", 1, 1},
        {"SIM", "SELECT count(*) FROM Simulator_commands WHERE QId = ? AND Command <> 'NA'", 1, 50},
    };
    for (const Need& need : needs) {
        for (int qid : questionsOfType(need.type)) {
            const int n = count(need.sql, {qid});
            EXPECT_GE(n, need.atLeast) << need.type << " question " << qid << ": " << need.sql;
            EXPECT_LE(n, need.atMost) << need.type << " question " << qid << ": " << need.sql;
        }
    }
    // Every type of the table says here what rows its questions have.
    QSet<QString> needing;
    for (const Need& need : needs) needing.insert(QLatin1String(need.type));
    for (const TypeRules* rules : typerules::all())
        EXPECT_TRUE(needing.contains(rules->code))
            << rules->code.toStdString() << " has no line in needs[]: the rows each of its questions has";
    // No per-type row belongs to a question of another type (or to none).
    const struct {
        const char* table;
        const char* column;
        const char* types;
    } owners[] = {
        {"dragdroptype", "QID", "'DT'"},         {"DragDropType1", "QID", "'DT1'"},
        {"Coordinates", "Qid", "'DT1'"},         {"Type1ImagePath", "Qid", "'DT1', 'F2'"},
        {"DragNDrop", "QId", "'D', 'DT2'"},      {"FillNBlankType1", "QID", "'F1'"},
        {"FillNBlankType2", "QID", "'F2'"},      {"Coordinates1", "Qid", "'F2'"},
        {"ImgCoord", "Qid", "'HS'"},             {"NodeQus", "Qid", "'TW'"},
        {"NodeAns", "Qid", "'TW'"},              {"Testlet_ScmQus", "Qid", "'TL'"},
        {"Testlet_ScsubQus", "Qid", "'TL'"},     {"Testlet_ScAns", "Qid", "'TL'"},
        {"Simlet_Mqus", "Qid", "'SML'"},         {"Simlet_SubQus", "Qid", "'SML'"},
        {"Simlet_Ans", "Qid", "'SML'"},          {"Simulator_Confpath", "Qid", "'SIM'"},
        {"Simulator_commands", "QId", "'SIM'"},
    };
    for (const auto& o : owners) {
        const QString sql = QStringLiteral("SELECT count(*) FROM %1 t WHERE NOT EXISTS (SELECT 1 FROM Questions q "
                                           "WHERE q.QId = t.%2 AND q.QType IN (%3))")
                                .arg(QLatin1String(o.table), QLatin1String(o.column), QLatin1String(o.types));
        EXPECT_EQ(count(sql), 0) << o.table;
    }
    // Every table of the bank that holds rows of questions (beside Questions
    // and the choice types' Answers, above) says here whose they are.
    QStringList owned{"Questions", "Answers"};
    for (const auto& o : owners) owned << QLatin1String(o.table);
    for (const QString& table :
         texts("SELECT m.name FROM sqlite_master m WHERE m.type = 'table' AND EXISTS"
               " (SELECT 1 FROM pragma_table_info(m.name) c WHERE c.name = 'QId' COLLATE NOCASE)")) {
        if (owned.contains(table, Qt::CaseInsensitive)) continue;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM [%1]").arg(table)), 0)
            << table.toStdString() << " holds rows of questions, and owners[] does not say of which types";
    }
}

TEST_F(BankContentTest, SlotsAndBoxesMatchTheirTexts) {
    // "DT": one blank row per marker, numbered first and naming itself as its
    // correct option; the option-only rows after them.
    for (int qid : questionsOfType("DT")) {
        const QString text = con().Scalar("SELECT QName FROM Questions WHERE QId = ?", {qid}).toString();
        const QVector<int> serials = ints("SELECT AnsSrNo FROM dragdroptype WHERE QID = ? ORDER BY rowid", {qid});
        EXPECT_TRUE(numberedFromOne(serials)) << qid;
        const QVector<int> blanks =
            ints("SELECT AnsSrNo FROM dragdroptype WHERE QID = ? AND dispcoranssrno <> 0 ORDER BY rowid", {qid});
        EXPECT_EQ(blanks.size(), blankCount(text)) << qid;
        EXPECT_TRUE(numberedFromOne(blanks)) << qid;
        EXPECT_EQ(count("SELECT count(*) FROM dragdroptype WHERE QID = ? AND dispcoranssrno <> 0 "
                        "AND dispcoranssrno <> AnsSrNo",
                        {qid}),
                  0);
        EXPECT_LE(count("SELECT count(DISTINCT Answer) FROM dragdroptype WHERE QID = ?", {qid}), 12);
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n"))) << "lines are separated by CR LF";
    }
    // "F1": one row per marker, numbered from 1.
    for (int qid : questionsOfType("F1")) {
        const QString text = con().Scalar("SELECT QName FROM Questions WHERE QId = ?", {qid}).toString();
        const QVector<int> serials =
            ints("SELECT AnsSrNo FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid", {qid});
        EXPECT_EQ(serials.size(), blankCount(text)) << qid;
        EXPECT_TRUE(numberedFromOne(serials)) << qid;
    }
    // "DT1": options numbered from 1; at least as many options as placed
    // slots; the first option of each slot is correct for its own slot, any
    // further option belongs to none.
    for (int qid : questionsOfType("DT1")) {
        const QVector<int> serials =
            ints("SELECT AnsSrNo FROM DragDropType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY rowid", {qid});
        EXPECT_TRUE(numberedFromOne(serials)) << qid;
        const int slotCount =
            count("SELECT count(*) FROM Coordinates WHERE Qid = ? AND Ctltype = 'Label' AND CtlVisible = 1", {qid});
        EXPECT_GE(serials.size(), slotCount) << qid;
        EXPECT_EQ(ints("SELECT Dispcoranssrno FROM DragDropType1 WHERE QID = ? AND Dispcoranssrno <> 0 "
                       "ORDER BY Dispcoranssrno",
                       {qid}),
                  serials.mid(0, slotCount));
        EXPECT_EQ(count("SELECT count(*) FROM DragDropType1 WHERE QID = ? AND Dispcoranssrno <> 0 "
                        "AND Dispcoranssrno <> AnsSrNo",
                        {qid}),
                  0);
    }
    // "F2": one answer row per box, numbered from 1.
    for (int qid : questionsOfType("F2")) {
        const QVector<int> serials =
            ints("SELECT AnsSrNo FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1 ORDER BY rowid", {qid});
        EXPECT_TRUE(numberedFromOne(serials)) << qid;
        EXPECT_EQ(serials.size(),
                  count("SELECT count(*) FROM Coordinates1 WHERE Qid = ? AND Ctltype = 'TextBox' AND CtlVisible = 1",
                        {qid}));
    }
}

TEST_F(BankContentTest, MatchesTreesAndSubQuestionsAreWellFormed) {
    // "D" and "DT2": rows 1..N; items, targets and marked rows each numbered from 1.
    for (const char* type : {"D", "DT2"}) {
        for (int qid : questionsOfType(type)) {
            EXPECT_TRUE(numberedFromOne(ints("SELECT AnsSrNo FROM DragNDrop WHERE QId = ? ORDER BY rowid", {qid})));
            for (const char* flag : {"Quesctlvisible", "Ansctlvisible", "AnsCor"})
                EXPECT_TRUE(numberedFromOne(ints(QStringLiteral("SELECT AnsSrNo FROM DragNDrop WHERE QId = ? AND %1 = 1 "
                                                                "ORDER BY rowid")
                                                     .arg(QLatin1String(flag)),
                                                 {qid})))
                    << type << " " << qid << " " << flag;
            EXPECT_EQ(count("SELECT count(*) FROM DragNDrop WHERE QId = ? AND [Index] <> AnsSrNo", {qid}), 0);
        }
    }
    // "TW": two levels, roots before their children; answers hang under children.
    for (int qid : questionsOfType("TW")) {
        auto nodes = con().OpenRecordset("SELECT Nodeid, Parentnodeid FROM NodeQus WHERE Qid = ? ORDER BY rowid", {qid});
        QSet<int> roots, children;
        for (; !nodes.Eof(); nodes.MoveNext()) {
            const int id = nodes.Int("Nodeid"), parent = nodes.Int("Parentnodeid");
            EXPECT_FALSE(roots.contains(id) || children.contains(id)) << "node ids are unique, question " << qid;
            if (parent == 0) roots << id;
            else {
                EXPECT_TRUE(roots.contains(parent)) << "question " << qid << " node " << id;
                children << id;
            }
        }
        for (int link : ints("SELECT LinkNodeid FROM NodeAns WHERE Qid = ?", {qid}))
            EXPECT_TRUE(children.contains(link)) << "question " << qid << " answer under node " << link;
        EXPECT_EQ(count("SELECT count(DISTINCT AnsId) FROM NodeAns WHERE Qid = ?", {qid}),
                  count("SELECT count(*) FROM NodeAns WHERE Qid = ?", {qid}));
    }
    // "TL" and "SML": sub-questions 1..n as the main row counts them, options 1..k,
    // "S" with exactly one correct option and "M" with at least one.
    const struct {
        const char* type;
        const char* main;
        const char* subs;
        const char* subType;
        const char* answers;
    } kinds[] = {
        {"TL", "SELECT NoofQus FROM Testlet_ScmQus WHERE Qid = ?", "Testlet_ScsubQus", "subqtype", "Testlet_ScAns"},
        {"SML", "SELECT Noofqus FROM Simlet_Mqus WHERE Qid = ?", "Simlet_SubQus", "SQtype", "Simlet_Ans"},
    };
    for (const auto& k : kinds) {
        for (int qid : questionsOfType(k.type)) {
            const QVector<int> subs =
                ints(QStringLiteral("SELECT SubQid FROM %1 WHERE Qid = ? ORDER BY rowid").arg(QLatin1String(k.subs)), {qid});
            EXPECT_TRUE(numberedFromOne(subs)) << k.type << " " << qid;
            EXPECT_EQ(con().Scalar(k.main, {qid}).toInt(), subs.size()) << k.type << " " << qid;
            for (int sub : subs) {
                const QString subType =
                    con().Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Qid = ? AND SubQid = ?")
                                     .arg(QLatin1String(k.subType), QLatin1String(k.subs)),
                                 {qid, sub})
                        .toString();
                const QString answers = QLatin1String(k.answers);
                const int correct =
                    count(QStringLiteral("SELECT count(*) FROM %1 WHERE Qid = ? AND SubQid = ? AND CorrectAns = 1").arg(answers),
                          {qid, sub});
                EXPECT_TRUE(numberedFromOne(
                    ints(QStringLiteral("SELECT AnsId FROM %1 WHERE Qid = ? AND SubQid = ? ORDER BY rowid").arg(answers),
                         {qid, sub})));
                if (subType == QLatin1String("S")) EXPECT_EQ(correct, 1) << k.type << " " << qid << "/" << sub;
                else if (subType == QLatin1String("M")) EXPECT_GE(correct, 1) << k.type << " " << qid << "/" << sub;
                else ADD_FAILURE() << "sub-question type " << subType.toStdString();
            }
        }
    }
}

TEST_F(BankContentTest, SimulationStepsCanBeGraded) {
    for (int qid : questionsOfType("SIM")) {
        EXPECT_TRUE(numberedFromOne(ints("SELECT [Index] FROM Simulator_commands WHERE QId = ? ORDER BY [Index]", {qid})));
        auto steps = con().OpenRecordset("SELECT Command, CmdPmt, DevName, Response, ResPmt, CmdVal1, CmdVal2, CmdVal3, "
                                         "CmdVal4 FROM Simulator_commands WHERE QId = ? ORDER BY [Index]",
                                         {qid});
        for (; !steps.Eof(); steps.MoveNext()) {
            const QString command = steps.Text("Command");
            for (const char* column : {"CmdPmt", "DevName", "Response", "ResPmt", "CmdVal1", "CmdVal2", "CmdVal3", "CmdVal4"})
                EXPECT_FALSE(steps.Fields(column).isNull()) << qid << " " << column << ", \"NA\" where empty";
            // The prompt the grader looks for is the device name and the mode prompt.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^(>|#|\\(config[a-z-]*\\)#)$")).match(steps.Text("CmdPmt")).hasMatch())
                << steps.Text("CmdPmt").toStdString();
            // A placeholder word needs its value; a plain command has none.
            const int placeholders = int(command.count(QLatin1Char('<')));
            for (int v = 1; v <= 4; ++v) {
                const QString value = steps.Text(QStringLiteral("CmdVal%1").arg(v));
                EXPECT_EQ(value != QLatin1String("NA"), v <= placeholders) << command.toStdString() << " CmdVal" << v;
            }
        }
    }
}

// Every type's answers are delivered as its reset at a new exam leaves them:
// the bank holds no answer of its own.
TEST_F(BankContentTest, EveryTypeIsDeliveredAsItsResetLeavesIt) {
    const QStringList tables = texts(
        "SELECT m.name FROM sqlite_master m WHERE m.type = 'table' AND EXISTS"
        " (SELECT 1 FROM pragma_table_info(m.name) c WHERE c.name = 'QId' COLLATE NOCASE) ORDER BY m.name");
    const auto rowsOf = [&](const QString& table) {
        QStringList values{QStringLiteral("quote(rowid)")};
        for (const QString& c : texts(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
            values << QStringLiteral("quote([%1])").arg(c);
        return texts(QStringLiteral("SELECT %1 FROM [%2] ORDER BY rowid").arg(values.join(" || '|' || "), table));
    };
    QMap<QString, QStringList> delivered;
    for (const QString& table : tables) delivered.insert(table, rowsOf(table));
    for (const TypeRules* rules : typerules::all()) {
        for (const QString& reset : rules->resetStatements) con().Execute(reset);
        for (const QString& table : tables)
            EXPECT_EQ(rowsOf(table), delivered.value(table))
                << rules->code.toStdString() << ": its reset changes " << table.toStdString();
    }
}

TEST_F(BankContentTest, AnswerStateIsDeliveredEmpty) {
    const char* zeroes[] = {
        "SELECT count(*) FROM dragdroptype WHERE AnsSel <> 0 OR AnsRnd <> 0",
        "SELECT count(*) FROM DragDropType1 WHERE AnsSel <> 0 OR AnsRnd <> 0",
        "SELECT count(*) FROM DragNDrop WHERE AnsSel <> 0 OR AnsRand <> 0",
        "SELECT count(*) FROM FillNBlankType1 WHERE AnsSel IS NOT NULL",
        "SELECT count(*) FROM FillNBlankType2 WHERE AnsSel IS NOT NULL",
        "SELECT count(*) FROM Testlet_ScsubQus WHERE score <> 0",
        "SELECT count(*) FROM Testlet_ScAns WHERE AnsSel <> 0",
        "SELECT count(*) FROM Simlet_SubQus WHERE Score <> 0",
        "SELECT count(*) FROM Simlet_Ans WHERE AnsSel <> 0",
        "SELECT count(*) FROM Simulator_commands WHERE CmdTyped <> 0",
        "SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL",
        "SELECT count(*) FROM QuestIds",
        "SELECT count(*) FROM AnsIds",
        "SELECT count(*) FROM AnsSelected",
        "SELECT count(*) FROM HsIconCoord",
        "SELECT count(*) FROM TvwAnsSelected",
        "SELECT count(*) FROM BookMark",
        "SELECT count(*) FROM BookMarkExam",
        "SELECT count(*) FROM Cust_Ques",
        "SELECT count(*) FROM ResultsBrief",
    };
    for (const char* sql : zeroes) EXPECT_EQ(count(sql), 0) << sql;
}
