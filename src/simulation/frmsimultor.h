#pragma once
// The simulation-question window: a router-simulation ("SIM") question is
// answered here, in the router console, beside the question text and the
// instructions. Save and Close records the session as the question's result
// file and grades it; Reset, Show Answer, the exhibit and the explanation are
// at hand; in the read-only modes the expected commands are shown. The exam
// window opens it modally for the question on screen (gintCurQId); it is
// loaded afresh at every opening and unloaded at every close.

#include "exam/AnswerWindow.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class SimCtl;

class frmsimultor : public AnswerWindow {
    Q_OBJECT
public:
    static constexpr ExamFlashCard kExamFlashCard = ExamFlashCard::Disabled;

    frmsimultor();

    void Form_Load() override;
    void Form_Resize() override;

    void cmdsimuexhibit_Click();
    void cmdflash_Click();
    void cmdShowAns_Click() override;
    void cmdreset_Click() override;
    void cmdsaveclose_Click();
    void vscsimuqus_Change();
    void vscsimuinstr_Change();
    void hscsimuinstr_Change();

    // The file extension that decides how Exp_Conf is loaded: the piece
    // between the first "." and the next one (or the end); "" without ".".
    static QString GetFileExt(const QString& fileName);

    // Beside the controls AnswerWindow builds (the top bar fraqid with
    // lblquestid, lblsimuqid and lbltime; cmdShowAns, cmdreset, cmdcancel):
    QPushButton* cmdflash = nullptr;
    QFrame* frasimuqus = nullptr;
    QLabel* lblsimuqus = nullptr;  // element 0 of its array
    QScrollBar* vscsimuqus = nullptr;
    QFrame* Frasimuinstr = nullptr;
    QLabel* lblsimuinstr1 = nullptr;
    QLabel* lblsimuinstr2 = nullptr;  // element 0 of its array
    QScrollBar* vscsimuinstr = nullptr;
    QScrollBar* hscsimuinstr = nullptr;
    QFrame* frasimuactx = nullptr;
    SimCtl* UserControlSim1 = nullptr;
    QPushButton* cmdsimuexhibit = nullptr;
    QPushButton* cmdsaveclose = nullptr;

private:
    void LoadSimConfig();
    void ShowInstructions();
    void ResetScrollBars();
    void SetReviewMode();
    void ShowFlashIfExpln();
    void ShowAnsIfIncorrect();
    void disptextfilecontent(const QString& name);
    void ShSimuAns();
    // Sizes a word-wrapped label to its text at `widthTwips`.
    void wrapLabel(QLabel* label, int widthTwips);
    void placeQuestionBar();
    void placeInstructionBars(bool fromLoad);

    QString mstrExpConf;
    QString mstrResFile;
    QString mstrSavedSession;
    int mintTopsQus = 0;
    int mintTopsInstr = 0;
    bool m_loaded = false;
};
