/*
 * Shows the current question's explanation, read-only, in a fixed window with the exam time and
 * Close. Form_Load reads Expln for gintCurQId; no row, a null value or NA leaves the box empty. In
 * grade review, or when gblnViewSaved is set, the time label is hidden and the title becomes
 * Explanation.
 */
#include "exam/frmFlashCard.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "exam/ChildFrame.h"
#include "platform/Db.h"
#include "platform/Fonts.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "startup/ModuleState.h"
#include "ui/Forms.h"

frmFlashCard::frmFlashCard() {
    QWidget* c = client();
    txtFlash = new QPlainTextEdit(c);
    txtFlash->setObjectName(QStringLiteral("txtFlash"));
    txtFlash->setAccessibleName(QStringLiteral("Explanation"));
    txtFlash->setReadOnly(true);
    // The text uses this fixed font and size, not the exam's chosen text size.
    txtFlash->setFont(namedFont(QStringLiteral("Book Antiqua"), 11.25));
    twips::place(txtFlash, 120, 120, 6855, 3855);
    lblTime = addTimeLabel(c, 120, 4110, 2055, 400);
    cmdClose = addCommandButton(c, QStringLiteral("&Close"), QStringLiteral("cmdClose"), 5760, 4110, 1215, 375);
    connect(cmdClose, &QPushButton::clicked, this, &frmFlashCard::cmdClose_Click);

    // The design's outer size of 7200 x 5070 twips less its border and caption.
    makeFixedChildFrame(this, QStringLiteral("Flash Card"), 7095, 4620);
}

void frmFlashCard::Form_Load() {
    const db::Recordset rs =
        gconDb().OpenRecordset(QStringLiteral("SELECT Expln FROM Questions WHERE QId = ?"), {gintCurQId});
    if (!rs.Eof()) {
        const QVariant expln = rs.Fields(QStringLiteral("Expln"));
        if (!expln.isNull() && expln.toString() != QLatin1String("NA"))
            txtFlash->setPlainText(shownText(bankLines(expln.toString())));
    }
    if (gblnGradeReview || gblnViewSaved) {
        lblTime->hide();
        setWindowTitle(QStringLiteral("Explanation"));
    }
}

void frmFlashCard::cmdClose_Click() { forms::unload(this); }

void frmFlashCard::setExamTimeText(const QString& text) { lblTime->setText(text); }
