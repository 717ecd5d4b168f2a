/*
 * Seeds testlet and simlet rows into the test's database and reaches into the exam window's
 * sub-question panel for the tests. SetUp empties the six sub-question tables and turns
 * certification mode off. addTestlet and addSimlet write a question row, an optional main row, and
 * then the sub-question and option rows through addSub, which takes its table names from
 * subquestions::tables. The panel helpers pick the testlet or simlet panel by the type of the
 * question on screen, so they are meaningful only once the exam is open. storedChoices and score
 * read the stored answer state back by SQL.
 */
#include "SubQuestionFixture.h"

#include <QLabel>

#include "startup/ModuleState.h"

void SubQuestionFixture::SetUp() {
    ExamWindowFixture::SetUp();
    // Every test starts with no testlet or simlet rows, so the only rows read are those the test
    // adds.
    for (const char* table : {"Testlet_ScmQus", "Testlet_ScsubQus", "Testlet_ScAns", "Simlet_Mqus", "Simlet_SubQus",
                              "Simlet_Ans"})
        con().Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    gblnCertMode = false;  // learn mode: Show Ans is offered
}

void SubQuestionFixture::addSub(SubQuestionSet set, int qid, std::initializer_list<SubRow> subs,
                                std::initializer_list<OptionRow> options) {
    // t names the sub-question and option tables of the set; the kind column differs: subqtype for
    // testlets, SQtype for simlets.
    const subquestions::Tables& t = subquestions::tables(set);
    for (const SubRow& s : subs)
        con().Execute(QStringLiteral("INSERT INTO %1 (Qid, SubQid, SubQname, %2) VALUES (?, ?, ?, ?)")
                          .arg(t.subs, set == SubQuestionSet::Testlet ? QStringLiteral("subqtype") : QStringLiteral("SQtype")),
                      {qid, s.subQid, s.text, s.type});
    // Each option's text is built from its ids, e.g. sub-question 2, answer 3 gives "Option 2.3",
    // which the tests compare against.
    for (const OptionRow& o : options)
        con().Execute(QStringLiteral("INSERT INTO %1 (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (?, ?, ?, ?, ?)").arg(t.options),
                      {qid, o.subQid, o.ansId, QStringLiteral("Option %1.%2").arg(o.subQid).arg(o.ansId), o.correct});
}

void SubQuestionFixture::addTestlet(int qid, int count, std::initializer_list<SubRow> subs,
                                    std::initializer_list<OptionRow> options, const QString& picture,
                                    const QString& scenario, const QString& explanation) {
    addQuestion(qid, "TL", QStringLiteral("Testlet %1").arg(qid), {}, "NA", explanation);
    // A negative count writes no main row, as for a question whose scenario row is missing; the
    // question, sub-question and option rows are still written.
    if (count >= 0)
        con().Execute("INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES (?, ?, ?, ?)",
                      {qid, scenario, count, picture});
    addSub(SubQuestionSet::Testlet, qid, subs, options);
}

void SubQuestionFixture::addSimlet(int qid, int count, std::initializer_list<SubRow> subs,
                                   std::initializer_list<OptionRow> options, const QString& conf,
                                   const QString& explanation) {
    addQuestion(qid, "SML", QStringLiteral("Simlet %1").arg(qid), {}, "NA", explanation);
    if (count >= 0)
        con().Execute("INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, Noofqus) VALUES (?, ?, ?, ?)",
                      {qid, QStringLiteral("Task of simlet %1").arg(qid), conf, count});
    addSub(SubQuestionSet::Simlet, qid, subs, options);
}

SubQuestionPanel* SubQuestionFixture::panel() const {
    // Only "SML" gives the simlet panel; every other type, a plain question included, gives the
    // testlet panel.
    return exam->strQuestType == u"SML" ? simlet()->panel : testlet()->panel;
}

QAbstractButton* SubQuestionFixture::choice(int i) const {
    SubQuestionPanel* p = panel();
    // An "M" sub-question is answered with check boxes, any other kind with option buttons; i is
    // the position in those control arrays, 1 for the first option.
    return p->subType() == u"M" ? static_cast<QAbstractButton*>(p->boxes[i]) : static_cast<QAbstractButton*>(p->options[i]);
}

QLabel* SubQuestionFixture::answerLabel(int i) const { return panel()->answers[i]; }

void SubQuestionFixture::clickNumber(int n) {
    // Clicks the button found by its name, as a user would, so the panel's own click handling
    // runs.
    clickButton(exam, ControlArray<QPushButton>::nameOf(panel()->design().buttons, n));
}

void SubQuestionFixture::choose(std::initializer_list<int> options) {
    for (int i : options) {
        QAbstractButton* b = choice(i);
        // A failed ASSERT in this void helper returns only from the helper, so the calling test
        // goes on.
        ASSERT_NE(b, nullptr) << "no option " << i;
        b->click();
    }
}

QSet<int> SubQuestionFixture::storedChoices(SubQuestionSet set, int qid, int subQid) {
    QSet<int> out;
    const auto rs = con().OpenRecordset(
        QStringLiteral("SELECT AnsSel FROM %1 WHERE Qid = ? AND SubQid = ? AND AnsSel <> 0").arg(subquestions::tables(set).options),
        {qid, subQid});
    for (const auto& row : rs.rows()) out.insert(row[0].toInt());
    return out;
}

int SubQuestionFixture::score(SubQuestionSet set, int qid, int subQid) {
    const subquestions::Tables& t = subquestions::tables(set);
    return con()
        .Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Qid = ? AND SubQid = ?").arg(t.score, t.subs), {qid, subQid})
        .toInt();
}

// The Window role is the label background that the panel colours for correct and wrong answers.
QColor SubQuestionFixture::backColour(const QWidget* w) { return w->palette().color(QPalette::Window); }
