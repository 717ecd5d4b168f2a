/*
 * Builds exam content straight into the test database reached through gconDb(). SetUp empties
 * every table holding a question id, plus the categories and the results index, before each test.
 * The static builders only insert or update rows, so fixtures of other windows can reuse them.
 * question() writes the bank row and appends the QId to the exam list in QuestIds, and the
 * per-type builders add answer rows keyed by that QId. workingState() reads the answer-state
 * tables back as text lines in a fixed order, so two runs can be compared line by line.
 */
#include "GradingFixture.h"

namespace {
// Every table that holds a question id (the bank's, the exam's, every
// type's own), and the categories and the results index.
QStringList tablesToEmpty() {
    QStringList out;
    gconDb().ForEachRow(
        QStringLiteral("SELECT m.name FROM sqlite_master m WHERE m.type = 'table' AND"
                       " (m.name IN ('Categories', 'ResultsBrief') OR EXISTS"
                       " (SELECT 1 FROM pragma_table_info(m.name) c WHERE c.name = 'QId' COLLATE NOCASE))"),
        {}, [&](const db::Row& r) { out << r.Fields(0).toString(); });
    return out;
}

QString rowText(const db::Recordset& rs) {
    QStringList cells;
    for (int c = 0; c < rs.FieldCount(); ++c) {
        const QVariant v = rs.Fields(c);
        // Null is written as <null>, so it stays distinct from an empty string in snapshots.
        cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return cells.join(u'|');
}
}  // namespace

void GradingFixture::SetUp() {
    ProgramFixture::SetUp();
    // Runs after the base SetUp, so the tables emptied are those of this test's database copy.
    clearTables();
}

void GradingFixture::clearTables() {
    for (const QString& table : tablesToEmpty()) exec(QStringLiteral("DELETE FROM ") + table);
}

void GradingFixture::removeFromBank(int qid) {
    // Categories and ResultsBrief are in the list by name rather than for a QId column, so the QId
    // delete is kept off them; every other table, working tables included, loses the question's
    // rows.
    for (const QString& table : tablesToEmpty())
        if (table != u"Categories" && table != u"ResultsBrief")
            exec(QStringLiteral("DELETE FROM [%1] WHERE QId = ?").arg(table), {qid});
}

void GradingFixture::exec(const QString& sql, const db::Params& params) { gconDb().Execute(sql, params); }

void GradingFixture::category(int index, const QString& name) {
    exec("INSERT INTO Categories ([Index], CatName) VALUES (?, ?)", {index, name});
}

void GradingFixture::question(int qid, const QString& type, int catInd, const QString& text) {
    exec("INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES (?, ?, ?, 'B', ?, 'NA', 'NA')",
         {qid, text, type, catInd});
    // The Index is the current row count plus one, so questions built in call order get 1, 2, 3 …
    // and keep that exam order.
    const int index = gconDb().Scalar("SELECT count(*) FROM QuestIds").toInt() + 1;
    exec("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {index, qid});
}

void GradingFixture::choice(int qid, int count, std::initializer_list<int> correct, std::initializer_list<int> chosen,
                            QVector<int> shown) {
    // Each option 1..count gets an Answers row whose CorrectAns is 1 when the option appears in
    // `correct`.
    for (int i = 1; i <= count; ++i) {
        exec("INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES (?, ?, ?, ?)",
             {i, qid, QStringLiteral("Option %1").arg(i), std::find(correct.begin(), correct.end(), i) != correct.end() ? 1 : 0});
        // An empty `shown` becomes 1..count; a full one such as {3, 1, 2} for count 3 is left as
        // given.
        if (shown.size() < count) shown.append(i);
    }
    // AnsIds Index continues from the rows already present: two 3-option questions get 1–3 and
    // then 4–6.
    const int next = gconDb().Scalar("SELECT count(*) FROM AnsIds").toInt();
    for (int i = 0; i < shown.size(); ++i)
        exec("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (?, ?, ?)", {next + i + 1, shown[i], qid});
    // One AnsSelected row per chosen option; an empty list leaves the question unanswered.
    for (int c : chosen) exec("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)", {qid, c});
}

void GradingFixture::dropSlots(const QString& table, int qid, std::initializer_list<SlotRow> rows) {
    for (const SlotRow& r : rows)
        exec(QStringLiteral("INSERT INTO %1 (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno, AnsSel, AnsRnd)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?)").arg(table),
             {qid, r.srNo, QStringLiteral("Word %1").arg(r.srNo), r.visible, r.correctOption, r.selected, r.shuffled});
}

void GradingFixture::matches(int qid, std::initializer_list<MatchRow> rows) {
    for (const MatchRow& r : rows)
        exec("INSERT INTO DragNDrop (QId, [Index], AnsSrNo, Question, Answer, Quesctlvisible, Ansctlvisible, AnsCor, AnsSel,"
             " AnsRand) VALUES (?, ?, ?, 'Item', 'Target', 1, ?, ?, ?, ?)",
             {qid, r.index, r.srNo, r.visible, r.marked, r.selected, r.shuffled});
}

void GradingFixture::blanks(const QString& table, int qid, std::initializer_list<BlankRow> rows) {
    // The two tables name their visibility column differently; any table other than
    // FillNBlankType1 gets CtlVisible.
    const QString visible = table == u"FillNBlankType1" ? QStringLiteral("AnsCtlVisible") : QStringLiteral("CtlVisible");
    for (const BlankRow& r : rows)
        exec(QStringLiteral("INSERT INTO %1 (QID, AnsSrNo, Answer, %2, AnsSel) VALUES (?, ?, ?, ?, ?)").arg(table, visible),
             {qid, r.srNo, r.answer, r.visible, r.typed});
}

void GradingFixture::target(int qid, int left, int top, int right, int bottom) {
    // The first row is the picture, 8000 by 4000 at the origin; the second row, of type Image, is
    // the target.
    exec("INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES (?, 'PictureBox', 'hs.png', 0, 0, 8000, 4000)",
         {qid});
    // Binding order puts top in CtlTop, left in CtlLeft, right in CtlWidth and bottom in
    // CtlHeight.
    exec("INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES (?, 'Image', 'NA', ?, ?, ?, ?)",
         {qid, top, left, right, bottom});
}

void GradingFixture::marker(int qid, double left, double top, const QVariant& onTarget) {
    // The marker is a 360 by 360 icon; onTarget is stored in AnsCor as given, Null included.
    exec("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor)"
         " VALUES ('Pichsicon', 'PictureBox', ?, ?, 360, 360, ?, 'Imageicon.jpg', ?)",
         {top, left, qid, onTarget});
}

void GradingFixture::tree(int qid, std::initializer_list<QPair<int, int>> answers, std::initializer_list<QPair<int, int>> placed) {
    for (const auto& a : answers)
        exec("INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (?, ?, 'Answer', ?)", {qid, a.second, a.first});
    // There is no column list, so qid and the pair fill the table's first three columns in their
    // declared order.
    for (const auto& p : placed) exec("INSERT INTO TvwAnsSelected VALUES (?, ?, ?)", {qid, p.first, p.second});
}

void GradingFixture::subQuestions(bool simlet, int qid, int size, std::initializer_list<QPair<int, QString>> subs,
                                  std::initializer_list<SubOption> options) {
    // A negative size skips the main row, leaving only sub-question and option rows.
    if (size >= 0) {
        exec(simlet ? "INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, Noofqus) VALUES (?, 'Task', 'r1.con', ?)"
                    : "INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES (?, 'Scenario', ?, 'NA')",
             {qid, size});
    }
    for (const auto& s : subs) {
        // These rows get no score; subScore sets one afterwards.
        exec(simlet ? "INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES (?, ?, 'Sub-question', ?)"
                    : "INSERT INTO Testlet_ScsubQus (SubQid, SubQname, subqtype, Qid) VALUES (?, 'Sub-question', ?, ?)",
             simlet ? db::Params{qid, s.first, s.second} : db::Params{s.first, s.second, qid});
    }
    for (const SubOption& o : options) {
        // Both option tables take the same columns; `chosen` is stored as AnsSel unchanged.
        exec(QStringLiteral("INSERT INTO %1 (Qid, SubQid, AnsId, Answer, CorrectAns, AnsSel) VALUES (?, ?, ?, 'Option', ?, ?)")
                 .arg(QLatin1String(simlet ? "Simlet_Ans" : "Testlet_ScAns")),
             {qid, o.subQid, o.ansId, o.correct, o.chosen});
    }
}

void GradingFixture::subScore(bool simlet, int qid, int subQid, int score) {
    // Only an existing sub-question row changes; nothing is inserted when the row is absent.
    exec(simlet ? "UPDATE Simlet_SubQus SET Score = ? WHERE Qid = ? AND SubQid = ?"
                : "UPDATE Testlet_ScsubQus SET score = ? WHERE Qid = ? AND SubQid = ?",
         {score, qid, subQid});
}

void GradingFixture::commands(int qid, std::initializer_list<Step> steps) {
    for (const Step& s : steps)
        exec("INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, ResPmt, CmdTyped)"
             " VALUES (?, ?, ?, 'R1#', 'R1', 'NA', 'R1#', ?)",
             {qid, s.index, s.command, s.typed});
}

int GradingFixture::incorrectFlag(int qid) {
    // toInt turns a Null flag into 0, so unset and 0 read alike.
    return gconDb().Scalar("SELECT Incorrect FROM QuestIds WHERE QId = ?", {qid}).toInt();
}

QStringList GradingFixture::workingState() {
    // Every query has an ORDER BY, so the snapshot does not depend on insertion order, and its
    // first column names the source table, so lines from different tables cannot match.
    static const char* const queries[] = {
        "SELECT 'QuestIds', [Index], QId FROM QuestIds ORDER BY [Index]",
        "SELECT 'AnsIds', Qid, AnsId FROM AnsIds ORDER BY Qid, [Index]",
        "SELECT 'AnsSelected', QId, Answer FROM AnsSelected ORDER BY QId, Answer",
        "SELECT 'DragNDrop', QId, [Index], AnsRand, AnsSel FROM DragNDrop ORDER BY QId, [Index]",
        "SELECT 'dragdroptype', QID, AnsSrNo, AnsRnd, AnsSel FROM dragdroptype ORDER BY QID, AnsSrNo",
        "SELECT 'DragDropType1', QID, AnsSrNo, AnsRnd, AnsSel FROM DragDropType1 ORDER BY QID, AnsSrNo",
        // A blank never filled and one saved empty are written alike.
        "SELECT 'FillNBlankType1', QID, AnsSrNo, CASE WHEN AnsCtlVisible = 1 THEN ifnull(AnsSel, '') ELSE AnsSel END"
        " FROM FillNBlankType1 ORDER BY QID, AnsSrNo",
        "SELECT 'FillNBlankType2', QID, AnsSrNo, CASE WHEN CtlVisible = 1 THEN ifnull(AnsSel, '') ELSE AnsSel END"
        " FROM FillNBlankType2 ORDER BY QID, AnsSrNo",
        "SELECT 'HsIconCoord', * FROM HsIconCoord ORDER BY QID",
        "SELECT 'TvwAnsSelected', * FROM TvwAnsSelected ORDER BY Qid, LinkNodeid, AnsId",
        "SELECT 'Testlet_ScAns', Qid, SubQid, AnsId, AnsSel FROM Testlet_ScAns ORDER BY Qid, SubQid, AnsId",
        "SELECT 'Testlet_ScsubQus', Qid, SubQid, score FROM Testlet_ScsubQus ORDER BY Qid, SubQid",
        "SELECT 'Simlet_Ans', Qid, SubQid, AnsId, AnsSel FROM Simlet_Ans ORDER BY Qid, SubQid, AnsId",
        "SELECT 'Simlet_SubQus', Qid, SubQid, Score FROM Simlet_SubQus ORDER BY Qid, SubQid",
        "SELECT 'Simulator_commands', QId, [Index], CmdTyped FROM Simulator_commands ORDER BY QId, [Index]",
    };
    QStringList rows;
    for (const char* sql : queries) {
        // Queries run in array order and their rows are appended in that order.
        auto rs = gconDb().OpenRecordset(QString::fromLatin1(sql));
        for (; !rs.Eof(); rs.MoveNext()) rows << rowText(rs);
    }
    return rows;
}

void GradingFixture::buildEveryType() {
    // Named values for subQuestions' simlet argument.
    const bool tl = false, sml = true;
    category(1, "Routing");
    category(2, "Switching");
    question(12, "S");
    // Option 1 is correct and chosen, shown in order 3, 1, 2.
    choice(12, 3, {1}, {1}, {3, 1, 2});
    question(13, "M", 2);
    // Both options are correct and chosen, shown reversed.
    choice(13, 2, {1, 2}, {1, 2}, {2, 1});
    question(14, "D");
    matches(14, {{7, 1, 0, 7, 2}, {8, 2, 0, 0, 1}});
    question(15, "DT", 2);
    // Rows 1 and 2 are visible slots shuffled to 3 and 1; row 3 is hidden with correctOption 0, so
    // it is no slot.
    dropSlots("dragdroptype", 15, {{1, 1, 2, 2, 3}, {2, 1, 1, 0, 1}, {3, 0, 0, 0, 0}});
    question(16, "DT1");
    dropSlots("DragDropType1", 16, {{1, 1, 1, 1, 2}, {2, 1, 2, 2, 1}});
    question(17, "DT2");
    // The first two rows come out of Index order; row 3 is hidden, unmarked and unselected.
    matches(17, {{2, 2, 1, 1}, {1, 1, 1, 1}, {3, 3, 0, 0, 0, 0}});
    question(18, "F1", 2);
    // Blank 1 is typed in a different letter case; blank 2 was never saved.
    blanks("FillNBlankType1", 18, {{1, "Router", "router"}, {2, "OSPF", QVariant()}});
    question(19, "F2");
    // Blank 2 is hidden and never saved.
    blanks("FillNBlankType2", 19, {{1, "10.0.0.1", "10.0.0.1"}, {2, "x", QVariant(), 0}});
    question(20, "HS");
    target(20, 100, 100, 500, 400);
    // The marker's corner (240, 360) lies within the target's 100..500 by 100..400.
    marker(20, 240, 360, 1);
    question(21, "TW", 2);
    // Both answers are placed on their own nodes.
    tree(21, {{1, 10}, {2, 20}}, {{1, 10}, {2, 20}});
    question(22, "TL");
    // Options are (sub-question, AnsId, correct, chosen): sub-question 1 ticks only its correct
    // option 1.
    subQuestions(tl, 22, 2, {{1, "S"}, {2, "M"}}, {{1, 1, 1, 1}, {1, 2, 0, 0}, {2, 1, 1, 1}, {2, 2, 0, 2}});
    subScore(tl, 22, 1, 1);  // sub-question 2 has a wrong option ticked as well
    question(23, "SML", 2);
    // The single sub-question has option 2 correct and chosen, stored as AnsSel 2.
    subQuestions(sml, 23, 1, {{1, "M"}}, {{1, 1, 0, 0}, {1, 2, 1, 2}});
    subScore(sml, 23, 1, 1);
    question(24, "SIM");
    // Steps 1 and 4 were typed and step 3 was not; step 2's command is NA.
    commands(24, {{1, "enable", 1}, {2, "NA", 0}, {3, "configure terminal", 0}, {4, "hostname R1", 1}});
    // A type code with no answer rows of any kind.
    question(25, "XX");
    question(26, "HS");  // no marker placed
    target(26, 0, 0, 100, 100);
    question(27, "HS", 2);
    target(27, 0, 0, 100, 100);
    // Left 101.5 lies just past the target's right edge at 100, and AnsCor is stored as 0.
    marker(27, 101.5, 50, 0);
    question(28, "S");  // unanswered
    choice(28, 2, {2}, {});
}
