#pragma once
#include "exam/ExamChild.h"
#include "ui/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The question feedback dialog: the candidate's address and message about
// the question on screen, posted to the feedback service (see FeedbackPost.h)
// and answered with the service's reply. It shows no exam time; the exam
// clock may close it (nothing is sent then).
class frmfeedback : public Form, public ExamChild {
    Q_OBJECT
public:
    frmfeedback();
    void Form_Load() override;
    void Form_Unload() override { m_unloaded = true; }

    // "&Send": checks the boxes, posts, shows the reply and closes.
    void cmdsend_Click();

    void setExamTimeText(const QString&) override {}
    void closeForTimeOut() override;

    // The longest message the message box takes.
    static constexpr int kMessageMaxLength = 1000;

private:
    void limitMessageLength();

    QLineEdit* txtfromaddr;
    QLineEdit* txttoaddr;
    QLineEdit* txtsubject;
    QPlainTextEdit* txtmessage;
    QPushButton* cmdsend;
    bool m_unloaded = false;
};

// The key filter of the from box: letters A to Z and a to z, digits, ".",
// "@", "-" and "_" are kept; any other character is dropped (typed or pasted).
bool fromAddressCharAllowed(QChar c);
