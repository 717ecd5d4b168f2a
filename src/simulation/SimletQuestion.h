#pragma once
// Simlets ("SML") on the exam window: the instruction panel `framsiminst`
// (title, fixed instructions, the simlet's question, the explanation in the
// read-only modes), the simulator panel `Framsimactx` holding the exam
// window's router console `UserControlSim1` and its Exhibit button, and the
// sub-question panel `framsimletqus` below both.

#include <QVector>

#include "exam/QuestionType.h"
#include "simulation/SubQuestionPanel.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class SimCtl;

class SimletQuestion : public QuestionType {
public:
    void install(QuestionHost& exam) override;
    void resetScreen(QuestionHost& exam) override;
    void show(QuestionHost& exam) override;
    void save(QuestionHost& exam) override { SaveSimletAnswers(); }
    void clear(QuestionHost& exam) override { clearsimletctl(); }
    void reset(QuestionHost& exam) override { ResetSimletAns(); }
    void showAnswer(QuestionHost& exam) override { ShowSimletCorrectAns(); }
    void hideAnswer(QuestionHost& exam) override { HideSimletAns(); }
    void fontChanged(QuestionHost& exam, int step) override;
    void relayout(QuestionHost& exam) override { ArrangeSimlet(); }
    void resetView(QuestionHost& exam, ViewReset why, bool showAnsTurnedOff) override;
    void examClosing(QuestionHost& exam) override { closeConsoleWindows(); }

    // The procedures of the type, by their names on the exam window.
    void LoadSimlet();
    void ShowSimletIntro();
    QString GetSimletExplanation() const;
    void SetSimletFont();
    void ArrangeSimlet();
    void SaveSimletAnswers() { panel->save(); }
    void ResetSimletAns() { panel->reset(); }
    void ShowSimletCorrectAns() { panel->showCorrect(); }
    void HideSimletAns() { panel->hideAnswer(); }
    void clearsimletctl();
    void disblesimletctl();
    void cmdsimuexhibit_Click();
    void VScsiminst_Change(int value);
    void HScrsimletinst_Change(int value);

    QFrame* framsiminst = nullptr;
    QLabel* lblsiminstr1 = nullptr;
    QLabel* lblsiminstr = nullptr;  // "lblsiminstr(0)"
    QLabel* lblsimletquestion = nullptr;
    QLabel* lblsimexpln = nullptr;
    QScrollBar* VScsiminst = nullptr;
    QScrollBar* HScrsimletinst = nullptr;
    QFrame* Framsimactx = nullptr;
    QPushButton* cmdsimuexhibit = nullptr;
    SubQuestionPanel* panel = nullptr;  // framsimletqus and its controls
    QString mstrSimQText;
    QString mstrSimExpConf;
    int mintSimNoOfQus = 0;
    QVector<int> mintTopsSimInst;

private:
    SimCtl* console() const;
    // Closes the windows the console opened (its exhibit).
    void closeConsoleWindows();
    void stackInstructions();
    // Puts the three panels edge to edge again after a resize.
    void joinPanels();

    QuestionHost* m_host = nullptr;  // given to install; read by the type's own slots
};
