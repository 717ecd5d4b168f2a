#pragma once
// The program's own settings: a small INI file "Quorend.ini" in the program
// folder, read afresh on every call. A key that is absent (or the whole file)
// gives its documented default, so the program runs without the file.
//
// Keys (README.md, "Settings"):
//   feedback/endpoint   where question feedback is posted
//   feedback/recipient  the address written into the feedback's "to" field
//   feedback/timeout    seconds to wait for the feedback service's answer

#include <QString>
#include <QVariant>

namespace settings {

// The settings file in the program folder.
QString filePath();

// The value of `key`, or `fallback` when the file does not set it. The
// program never writes the file: it is its owner's, edited by hand.
QVariant value(const QString& key, const QVariant& fallback);

QString feedbackEndpoint();
QString feedbackRecipient();
// The bounded wait for the feedback service, in milliseconds.
int feedbackTimeoutMs();

}  // namespace settings
