#pragma once
#include "exam/ExamChild.h"
#include "ui/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The explanation window: the explanation of the question on screen, as
// plain text, with the exam time. The exam window opens it from "Flash Card";
// the simulation and picture windows open it too, after hiding its time label
// (the exam clock knows nothing of the window then).
class frmFlashCard : public Form, public ExamChild {
    Q_OBJECT
public:
    frmFlashCard();
    void Form_Load() override;

    // "&Close": unloads the window (the exam clock closes it so too).
    void cmdClose_Click();

    void setExamTimeText(const QString& text) override;
    void closeForTimeOut() override { cmdClose_Click(); }

    QLabel* lblTime;

private:
    QPlainTextEdit* txtFlash;
    QPushButton* cmdClose;
};
