/*
 * Wipes the working tables and writes a known bank inside one transaction, then records in the
 * returned `SmallBank` the QIds, levels, categories and answer Indexes it wrote. The query helpers
 * read rows back as integer lists, so tests can compare stored order with what the bank predicts.
 */
#include "SmallBank.h"

#include "platform/Db.h"

SmallBank SmallBank::build(int questions, const QStringList& categoryNames) {
    db::Connection& con = gconDb();
    // All deletes and inserts go through one transaction, committed only after the last question
    // is written.
    db::Transaction t(con);
    for (const char* table : {"Questions", "Answers", "Categories", "BookMark", "Cust_Ques", "QuestIds", "AnsIds"})
        con.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    for (int c = 0; c < categoryNames.size(); ++c)
        con.Execute("INSERT INTO Categories ([Index], CatName) VALUES (?, ?)", {c + 1, categoryNames[c]});

    SmallBank bank;
    static const char* const kLevels[] = {"B", "I", "E"};
    // Pre-incremented, so the first option gets 50001 and Indexes rise across the whole bank.
    // Question 1 gets 50001, and question 2 gets 50002 and 50003.
    int answerIndex = 50000;
    for (int i = 0; i < questions; ++i) {
        const int qid = 1000 + 7 * i;
        const QString level = QLatin1String(kLevels[i % 3]);
        // With no category names, every question gets category 0.
        const int cat = categoryNames.isEmpty() ? 0 : 1 + i % int(categoryNames.size());
        con.Execute(
            "INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) "
            "VALUES (?, ?, 'S', ?, ?, 'NA', 'NA')",
            {qid, QStringLiteral("Question %1").arg(qid), level, cat});
        bank.qids << qid;
        bank.diffLevel[qid] = level;
        bank.category[qid] = cat;
        QVector<int>& opts = bank.options[qid];
        for (int k = 0; k < i % 5; ++k) opts << ++answerIndex;
        // Written from the highest Index down, so stored order differs from insertion order. The
        // option at k = 0, the lowest Index, is the correct one.
        for (int k = int(opts.size()) - 1; k >= 0; --k)
            con.Execute("INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES (?, ?, ?, ?)",
                        {opts[k], qid, QStringLiteral("Option %1").arg(k + 1), k == 0 ? 1 : 0});
    }
    t.commit();
    return bank;
}

QVector<int> intColumn(const QString& sql) {
    const db::Recordset rs = gconDb().OpenRecordset(sql);
    QVector<int> out;
    for (const auto& row : rs.rows()) out << row[0].toInt();
    return out;
}

QVector<int> questionList() { return intColumn("SELECT QId FROM QuestIds ORDER BY [Index]"); }

// An empty vector counts as a run from one.
bool runsFromOne(const QVector<int>& v) {
    for (int i = 0; i < v.size(); ++i)
        if (v[i] != i + 1) return false;
    return true;
}
