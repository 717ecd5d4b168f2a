#pragma once
// The question feedback request: one form-encoded POST to "/Feedback.php" on
// the feedback service, with the fields XML (always empty), from, to, sub and
// body in this order.

#include <QByteArray>
#include <QString>
#include <QUrl>

struct FeedbackFields {
    QString from;
    QString to;
    QString sub;
    QString body;
};

// A value encoded as application/x-www-form-urlencoded requires: UTF-8,
// letters, digits and "*-._" as they stand, a blank as "+", every other byte
// as "%XX"; line breaks are sent as CR LF.
QByteArray formEncode(const QString& value);

// The request body: "XML=&from=...&to=...&sub=...&body=...", each value with
// its leading and trailing blanks removed and then form-encoded.
QByteArray feedbackBody(const FeedbackFields& fields);

// The address the request goes to: the path "/Feedback.php" on the host of
// `endpoint` (a setting, see platform/Settings.h).
QUrl feedbackUrl(const QString& endpoint);

// The subject the dialog fills in for a question of an exam.
QString feedbackSubject(int qid, const QString& examName);
