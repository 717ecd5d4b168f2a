/*
 * Sends feedback on the current question as a form-encoded post. FromAddressValidator keeps the
 * From box to ASCII letters, digits and . @ - _. Form_Load fills To and Subject from settings and
 * feedbackSubject, and both are read-only; each change to the message cuts it back to
 * kMessageMaxLength. cmdsend_Click requires a non-empty From holding @ and a non-empty message,
 * then disables input and posts. The reply's text, or a fixed error when the post failed, is shown
 * and the window unloads.
 */
#include "exam/frmfeedback.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QValidator>

#include "exam/ChildFrame.h"
#include "exam/FeedbackPost.h"
#include "platform/HttpPost.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

namespace {

const char* const kSendError = "Error while sending or please check your internet connection";

// Drops every character the from box does not take, whether typed or pasted.
class FromAddressValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Never rejects, only strips: each dropped character before the cursor moves the cursor back
    // one, so "a b" with the cursor at 3 becomes "ab" with it at 2.
    State validate(QString& input, int& pos) const override {
        QString kept;
        int keptPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (fromAddressCharAllowed(input.at(i)))
                kept += input.at(i);
            else if (i < pos)
                --keptPos;
        }
        input = kept;
        pos = keptPos;
        return Acceptable;
    }
};

QLineEdit* addField(QWidget* parent, const QString& caption, const QString& name, int top) {
    auto* label = new QLabel(caption, parent);
    twips::place(label, 240, top + 30, 975, 255);
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(caption);
    twips::place(box, 1215, top, 6135, 315);
    return box;
}

}  // namespace

bool fromAddressCharAllowed(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.' || u == '@' ||
           u == '-' || u == '_';
}

frmfeedback::frmfeedback() {
    QWidget* c = client();
    txtfromaddr = addField(c, QStringLiteral("From"), QStringLiteral("txtfromaddr"), 240);
    txtfromaddr->setValidator(new FromAddressValidator(txtfromaddr));
    txttoaddr = addField(c, QStringLiteral("To"), QStringLiteral("txttoaddr"), 660);
    txttoaddr->setReadOnly(true);
    txtsubject = addField(c, QStringLiteral("Subject"), QStringLiteral("txtsubject"), 1080);
    txtsubject->setReadOnly(true);

    txtmessage = new QPlainTextEdit(c);
    txtmessage->setObjectName(QStringLiteral("txtmessage"));
    txtmessage->setAccessibleName(QStringLiteral("Message"));
    txtmessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtmessage->setTabChangesFocus(true);
    twips::place(txtmessage, 240, 1560, 7110, 2055);
    connect(txtmessage, &QPlainTextEdit::textChanged, this, &frmfeedback::limitMessageLength);

    cmdsend = addCommandButton(c, QStringLiteral("&Send"), QStringLiteral("cmdsend"), 6135, 3780, 1215, 375);
    connect(cmdsend, &QPushButton::clicked, this, &frmfeedback::cmdsend_Click);

    // The design's outer size of 7635 x 4800 twips less its border and caption.
    makeFixedChildFrame(this, QStringLiteral("Feedback"), 7545, 4350);
}

void frmfeedback::Form_Load() {
    txtsubject->setText(feedbackSubject(gintCurQId, gstrExamName));
    txttoaddr->setText(settings::feedbackRecipient());
}

void frmfeedback::limitMessageLength() {
    const int length = int(txtmessage->toPlainText().size());
    const int excess = length - kMessageMaxLength;
    if (excess <= 0) return;
    // Drop what went in past the limit: the characters just before the
    // cursor, where typing or pasting ends.
    QTextCursor cursor = txtmessage->textCursor();
    const int end = cursor.position();
    // With 3 characters too many and the cursor at 50, positions 47 to 50 go. A cursor before
    // position 3 cannot reach 3 characters back, so the text past kMessageMaxLength is cut from
    // the end instead.
    const int start = end >= excess ? end - excess : kMessageMaxLength;
    cursor.setPosition(start);
    cursor.setPosition(end >= excess ? end : length, QTextCursor::KeepAnchor);
    // Removing text raises textChanged again, and that call returns at once because the text is
    // back within the limit.
    cursor.removeSelectedText();
}

void frmfeedback::cmdsend_Click() {
    if (txtfromaddr->text().isEmpty()) {
        MsgBox(QStringLiteral("Please enter the from address"), MsgIcon::Information);
        txtfromaddr->setFocus();
        return;
    }
    // Only the presence of @ is checked; the validator has already kept the box to the allowed
    // characters.
    if (!txtfromaddr->text().contains(QLatin1Char('@'))) {
        MsgBox(QStringLiteral("Invalid email id"));
        txtfromaddr->clear();
        txtfromaddr->setFocus();
        return;
    }
    if (txtmessage->toPlainText().isEmpty()) {
        MsgBox(QStringLiteral("Please enter the message body"), MsgIcon::Information);
        txtmessage->setFocus();
        return;
    }

    HttpPostRequest request;
    request.url = feedbackUrl(settings::feedbackEndpoint());
    request.contentType = "application/x-www-form-urlencoded";
    request.body = feedbackBody({txtfromaddr->text(), txttoaddr->text(), txtsubject->text(),
                                 txtmessage->toPlainText()});
    request.timeoutMs = settings::feedbackTimeoutMs();

    // Until the answer comes the window takes no input; the exam clock keeps
    // running and may close the window meanwhile, which gives the post up.
    client()->setEnabled(false);
    // The reply arrives later with this window as the context; input stays disabled until the
    // window unloads.
    httpPost(request, this, [this](const HttpPostReply& reply) {
        if (m_unloaded) return;  // the exam's time ran out meanwhile
        MsgBox(reply.ok ? reply.text : QString::fromLatin1(kSendError));
        forms::unload(this);
    });
}

void frmfeedback::closeForTimeOut() { forms::unload(this); }
