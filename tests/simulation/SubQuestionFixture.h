#pragma once
// Testlets and simlets in the test's own database copy, shown in the real
// exam window.

#include <QColor>
#include <QScrollBar>

#include "common/ExamWindowFixture.h"
#include "grading/SubQuestionRules.h"
#include "simulation/SimletQuestion.h"
#include "simulation/SubQuestionPanel.h"
#include "simulation/TestletQuestion.h"

struct SubRow {
    int subQid;
    QString type;  // "S", "M"
    QString text = QStringLiteral("Sub-question");
};
struct OptionRow {
    int subQid;
    int ansId;
    int correct;
};

class SubQuestionFixture : public ExamWindowFixture {
protected:
    void SetUp() override;

    // A testlet (no main row when count < 0) with its sub-questions and options.
    void addTestlet(int qid, int count, std::initializer_list<SubRow> subs, std::initializer_list<OptionRow> options,
                    const QString& picture = QStringLiteral("NA"), const QString& scenario = QStringLiteral("Scenario"),
                    const QString& explanation = QStringLiteral("NA"));
    // A simlet (no main row when count < 0).
    void addSimlet(int qid, int count, std::initializer_list<SubRow> subs, std::initializer_list<OptionRow> options,
                   const QString& conf = QStringLiteral("labs\\sml_branch.con"),
                   const QString& explanation = QStringLiteral("NA"));
    void addSub(SubQuestionSet set, int qid, std::initializer_list<SubRow> subs, std::initializer_list<OptionRow> options);

    TestletQuestion* testlet() const { return static_cast<TestletQuestion*>(exam->typeHandler(QStringLiteral("TL"))); }
    SimletQuestion* simlet() const { return static_cast<SimletQuestion*>(exam->typeHandler(QStringLiteral("SML"))); }
    // The panel of the type on screen.
    SubQuestionPanel* panel() const;
    // Option `i` (1..) of the sub-question on screen, found by its name.
    QAbstractButton* choice(int i) const;
    QLabel* answerLabel(int i) const;
    void clickNumber(int n);  // a number button of the panel on screen
    void choose(std::initializer_list<int> options);

    // Stored state.
    QSet<int> storedChoices(SubQuestionSet set, int qid, int subQid);
    int score(SubQuestionSet set, int qid, int subQid);

    static QColor backColour(const QWidget* w);
};
