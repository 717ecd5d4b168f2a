#pragma once
// Testlets ("TL") on the exam window: the scenario frame `frascnario` (the
// introduction with the sub-question count, the scenario text, an optional
// picture and two scroll bars) above the sub-question panel `fratestletqus`.

#include <QVector>

#include <memory>

#include "exam/QuestionType.h"
#include "simulation/SubQuestionPanel.h"

class QFrame;
class QLabel;
class QScrollBar;

class TestletQuestion : public QuestionType {
public:
    void install(frmExam& exam) override;
    void resetScreen(frmExam& exam) override;
    void show(frmExam& exam) override;
    void save(frmExam& exam) override { SaveTestletAnswers(); }
    void clear(frmExam& exam) override { cleartestletctl(); }
    void reset(frmExam& exam) override { ResetTestletAns(); }
    void showAnswer(frmExam& exam) override { ShowTestletCorrectAns(); }
    void hideAnswer(frmExam& exam) override { HideTestletAns(); }
    void fontChanged(frmExam& exam, int step) override;
    void relayout(frmExam& exam) override { ArrangeTestlet(); }
    void resetView(frmExam& exam, ViewReset why, bool showAnsTurnedOff) override;

    // The procedures of the type, by their names on the exam window.
    void LoadTestlet();
    // False, after a notice in the scenario frame, when the testlet has no main row.
    bool ShowTestletIntro();
    void SetScenarioScrollBars();
    QString GetTestletExplanation() const;
    void SetTestletFont();
    void ArrangeTestlet();
    void SaveTestletAnswers() { panel->save(); }
    void ResetTestletAns() { panel->reset(); }
    void ShowTestletCorrectAns() { panel->showCorrect(); }
    void HideTestletAns() { panel->hideAnswer(); }
    void cleartestletctl();
    void disbletestletctl();
    void VScTestletQus_Change(int value);
    void HScTestletQus_Change(int value);

    QFrame* frascnario = nullptr;
    QLabel* lblscqu = nullptr;   // "lblscqu(0)": the introduction
    QLabel* lblscqu1 = nullptr;  // "lblscqu1(0)": the scenario text
    QLabel* picscqus = nullptr;
    QScrollBar* VScTestletQus = nullptr;
    QScrollBar* HScTestletQus = nullptr;
    SubQuestionPanel* panel = nullptr;  // fratestletqus and its controls
    int mintTlNoOfQus = 0;
    QVector<int> mintTopsScenario;

private:
    frmExam* m_exam = nullptr;
};
