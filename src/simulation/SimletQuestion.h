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
    void install(frmExam& exam) override;
    void resetScreen(frmExam& exam) override;
    void show(frmExam& exam) override;
    void save(frmExam& exam) override { SaveSimletAnswers(); }
    void clear(frmExam& exam) override { clearsimletctl(); }
    void reset(frmExam& exam) override { ResetSimletAns(); }
    void showAnswer(frmExam& exam) override { ShowSimletCorrectAns(); }
    void hideAnswer(frmExam& exam) override { HideSimletAns(); }
    void fontChanged(frmExam& exam, int step) override;
    void relayout(frmExam& exam) override { ArrangeSimlet(); }
    void resetView(frmExam& exam, ViewReset why, bool showAnsTurnedOff) override;
    void examClosing(frmExam& exam) override { closeConsoleWindows(); }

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

    frmExam* m_exam = nullptr;
};
