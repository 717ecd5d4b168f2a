// Every question of the sample bank reads whole in the exam window at its
// design size, as a candidate meets it in learn mode, in exam mode and in a
// saved result. Some texts are never wrapped by the program (each line of a
// fill-in text stands in one row with its boxes; a matching question's labels
// take the size of its longest text on one line), so it is the bank that must
// keep them within their frames: the window check runs on each question in
// turn.

#include "LayoutFaults.h"
#include "common/ExamWindowFixture.h"
#include "startup/ModuleState.h"

class SampleQuestions : public ExamWindowFixture {
protected:
    SampleQuestions() { keepSampleBank = true; }
};

TEST_F(SampleQuestions, EachReadsWholeAtDesignSize) {
    QList<int> qids;
    for (const auto& row : con().OpenRecordset("SELECT QId FROM Questions ORDER BY QId").rows()) qids << row[0].toInt();
    ASSERT_FALSE(qids.isEmpty());

    const struct {
        const char* mode;
        bool examMode;
        bool savedView;
    } modes[] = {
        {"learn mode", false, false},
        {"exam mode", true, false},
        {"a saved result", false, true},  // the matching questions' review columns too
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        gblnCertMode = m.examMode;
        gblnViewSaved = m.savedView;
        setExam(qids);
        openExam();
        ASSERT_FALSE(exam->isMaximized());
        for (qsizetype i = 0; i < qids.size(); ++i) {
            const QString type = con().Scalar("SELECT QType FROM Questions WHERE QId = ?", {qids[i]}).toString();
            SCOPED_TRACE(QStringLiteral("question %1 (%2)").arg(qids[i]).arg(type).toStdString());
            ASSERT_EQ(shownQId(), qids[i]);
            const QStringList faults = layoutFaults(exam);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
            if (i + 1 < qids.size()) clickButton(exam, QStringLiteral("cmdnext"));
        }
        startOver();
    }
}
