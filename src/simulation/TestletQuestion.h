#pragma once
// Testlets ("TL") on the exam window: the scenario frame `frascnario` (the
// introduction with the sub-question count, the scenario text, an optional
// picture and two scroll bars) above the sub-question panel `fratestletqus`.

#include <QVector>

#include "exam/QuestionType.h"
#include "simulation/SubQuestionPanel.h"

class QFrame;
class QLabel;
class QScrollBar;

class TestletQuestion : public QuestionType {
public:
    void install(QuestionHost& exam) override;
    void resetScreen(QuestionHost& exam) override;
    void show(QuestionHost& exam) override;
    void save(QuestionHost& exam) override { SaveTestletAnswers(); }
    void clear(QuestionHost& exam) override { cleartestletctl(); }
    void reset(QuestionHost& exam) override { ResetTestletAns(); }
    void showAnswer(QuestionHost& exam) override { ShowTestletCorrectAns(); }
    void hideAnswer(QuestionHost& exam) override { HideTestletAns(); }
    void fontChanged(QuestionHost& exam, int step) override;
    void relayout(QuestionHost& exam) override { ArrangeTestlet(); }
    void resetView(QuestionHost& exam, ViewReset why, bool showAnsTurnedOff) override;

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
    QuestionHost* m_host = nullptr;  // given to install; read by the type's own slots
};
