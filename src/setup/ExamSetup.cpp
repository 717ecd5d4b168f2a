/*
 * Fills the exam's question list QuestIds with a window of rows from one of three source tables,
 * then appends each listed question's options to AnsIds. FetchQuest runs both steps inside one
 * db::Transaction and reports progress through an optional callback. The table name is checked
 * against a fixed set before it is put into the SQL text.
 */
#include "setup/ExamSetup.h"

#include <QStringList>

#include <stdexcept>

#include "platform/Db.h"
#include "startup/ModuleState.h"

namespace examsetup {

namespace {

// Table names cannot be bound; only the three sources are ever named.
QString sourceTable(const QString& name) {
    // The match ignores case, and the known spelling is what goes into the SQL, so "bookmark"
    // selects from BookMark.
    for (const char* known : {"Questions", "BookMark", "cust_ques"})
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return QString::fromLatin1(known);
    throw std::invalid_argument("unknown question source: " + name.toStdString());
}

void report(const Progress& progress, int value) {
    // An empty callback is skipped.
    if (progress) progress(value);
}

}  // namespace

void FetchQuest(const QString& strTblName, int intMaxQuests, bool blnRandQuest, bool blnRandAns,
                int intStartInd, const Progress& progress) {
    const QString table = sourceTable(strTblName);
    // The difficulty column is read and stored only in certification mode and only from the
    // Questions table.
    const bool withLevel = gblnCertMode && table == QLatin1String("Questions");
    gblnFinalExam = false;  // the count is drawn from the start position on either way

    db::Transaction t(gconDb());
    report(progress, 2);
    const QString columns = withLevel ? QStringLiteral("QId, DiffLevel") : QStringLiteral("QId");
    db::Recordset rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY QId LIMIT ? OFFSET ?").arg(columns, table),
        {qMax(intMaxQuests, 0), qMax(intStartInd - 1, 0)});
    report(progress, 3);
    report(progress, 4);
    report(progress, 5);
    int index = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // QuestIds indexes run 1, 2, 3… in the order the rows were read.
        ++index;
        if (withLevel)
            gconDb().Execute(QStringLiteral("INSERT INTO QuestIds ([Index], QId, DiffLvl) VALUES (?, ?, ?)"),
                             {index, rs.Fields("QId"), rs.Fields("DiffLevel")});
        else
            gconDb().Execute(QStringLiteral("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)"),
                             {index, rs.Fields("QId")});
    }
    // The options are appended before the commit, so a failure in either step leaves the outer
    // commit unreached.
    RandAns(blnRandAns);
    t.commit();
    report(progress, 9);
}

void RandAns(bool blnRandAns) {
    db::Transaction t(gconDb());
    gconDb().Execute(QStringLiteral(
        "INSERT INTO AnsIds ([Index], AnsId, Qid) "
        "SELECT ROW_NUMBER() OVER (ORDER BY q.[Index], a.[Index]), a.[Index], q.QId "
        "FROM QuestIds q JOIN Answers a ON a.QId = q.QId"));
    t.commit();
}

}  // namespace examsetup
