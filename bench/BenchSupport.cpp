/*
 * Helpers the benchmarks share: settle drains the event queue, prepareExam writes the exam lists
 * and then calls answerExam to fill every answer table for the first `n` questions,
 * answerMessageBoxes replaces the dialogs with fixed replies, and peakResidentMegabytes reads the
 * process's memory high-water mark.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QEvent>

#include <sys/resource.h>

#include "grading/StoredAnswers.h"
#include "platform/Db.h"
#include "platform/MsgBox.h"

// Deferred deletes are sent explicitly between two passes, and the second pass runs whatever
// events those deletions posted.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void prepareExam(int n) {
    db::Connection& con = gconDb();
    db::Transaction t(con);
    con.Execute(QStringLiteral("DELETE FROM QuestIds"));
    con.Execute(QStringLiteral("DELETE FROM AnsIds"));
    // Index is set to QId itself, so the list follows bank order; the options below use rowid,
    // keeping stored order.
    con.Execute(QStringLiteral("INSERT INTO QuestIds ([Index], QId) SELECT QId, QId FROM Questions WHERE QId <= ?"), {n});
    con.Execute(QStringLiteral("INSERT INTO AnsIds ([Index], AnsId, Qid) SELECT rowid, [Index], QId FROM Answers WHERE QId <= ?"),
                {n});
    answerExam(n);
    t.commit();
}

void answerExam(int n) {
    db::Connection& con = gconDb();
    answers::resetAnswerState();
    db::Transaction t(con);
    const auto run = [&](const char* sql) { con.Execute(QString::fromLatin1(sql), {n}); };
    run("INSERT INTO AnsSelected (QId, Answer) SELECT QId, 1 FROM Questions WHERE QId <= ? AND QType IN ('S', 'M')");
    run("UPDATE DragNDrop SET AnsSel = AnsSrNo WHERE QId <= ?");
    run("UPDATE dragdroptype SET AnsSel = AnsSrNo WHERE QID <= ?");
    run("UPDATE DragDropType1 SET AnsSel = AnsSrNo WHERE QID <= ?");
    run("UPDATE FillNBlankType1 SET AnsSel = Answer WHERE QID <= ?");
    run("UPDATE FillNBlankType2 SET AnsSel = Answer WHERE QID <= ?");
    // One marker per image coordinate row, flagged correct with AnsCor 1, stands in for the
    // candidate's click.
    run("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor) "
        "SELECT 'Pichsicon', 'Image', CtlTop, CtlLeft, 240, 240, Qid, 'NA', 1 FROM ImgCoord "
        "WHERE Qid <= ? AND CtlType = 'Image'");
    run("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) SELECT Qid, LinkNodeid, AnsId FROM NodeAns WHERE Qid <= ?");
    run("UPDATE Testlet_ScAns SET AnsSel = CorrectAns WHERE Qid <= ?");
    run("UPDATE Testlet_ScsubQus SET score = 1 WHERE Qid <= ?");
    run("UPDATE Simlet_Ans SET AnsSel = CorrectAns WHERE Qid <= ?");
    run("UPDATE Simlet_SubQus SET Score = 1 WHERE Qid <= ?");
    run("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId <= ?");
    t.commit();
}

void answerMessageBoxes() {
    setMsgPresenter([](const MsgRequest& r) {
        // Only a Yes/No box gets Yes; every other button set is answered Ok.
        return r.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    });
}

double peakResidentMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // For example, a ru_maxrss of 524288 gives 512.0 megabytes.
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
