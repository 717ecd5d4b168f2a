/*
 * Builds what testlets and simlets hand to their sub-question panel: the review explanation text,
 * and a SubQuestionHost whose lambdas forward to the exam window.
 */
#include "simulation/SubQuestionText.h"

#include "exam/QuestionHost.h"
#include "platform/Db.h"

QString reviewExplanation(int qid) {
    const QVariant expln = gconDb().Scalar(QStringLiteral("SELECT Expln FROM Questions WHERE QId = ?"), {qid});
    // A null value and "NA" both give the empty string, which the host's explanation reports as no
    // explanation.
    if (expln.isNull() || expln.toString() == u"NA") return {};
    return QStringLiteral("Explanation\n") + expln.toString();
}

// The lambdas keep a pointer to `exam`, so the exam window must outlive the returned host.
SubQuestionHost subQuestionHost(QuestionHost& exam, std::function<QString()> explanation) {
    SubQuestionHost host;
    QuestionHost* e = &exam;
    host.fontSize = [e] { return e->fontSize(); };
    host.reviewMode = [e] { return e->inReviewMode(); };
    host.markAttempted = [e] { e->MarkAttempted(); };
    host.showAnsOn = [e] { return e->showAnsOn(); };
    host.showAnsOffByColour = [e] { e->ShowAnsOffByColour(); };
    host.explanation = std::move(explanation);
    return host;
}
