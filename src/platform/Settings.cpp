/*
 * Reads settings from the program folder's INI file through QSettings, refusing anything there but
 * a plain file, and turns three keys into the feedback endpoint, the recipient and a bounded
 * timeout.
 */
#include "platform/Settings.h"

#include <QSettings>

#include "platform/AppPaths.h"
#include "platform/PlainFile.h"

namespace settings {

namespace {
constexpr double kDefaultFeedbackTimeoutSeconds = 30;
constexpr double kLongestTimeoutSeconds = 3600;
}

QString filePath() { return appFile(QStringLiteral("Quorend.ini")); }

QVariant value(const QString& key, const QVariant& fallback) {
    // Anything but a file under its name (a named pipe would hold the read
    // for ever) is no settings file: the defaults hold.
    if (const QString what = plainfile::notPlain(filePath(), plainfile::Links::Followed); !what.isEmpty()) {
        qWarning("%s is %s, not a settings file: the defaults are used", qPrintable(filePath()), qPrintable(what));
        return fallback;
    }
    // A fresh QSettings is made on each call, so edits to the file count from the next read.
    const QSettings ini(filePath(), QSettings::IniFormat);
    return ini.value(key, fallback);
}

QString feedbackEndpoint() {
    return value(QStringLiteral("feedback/endpoint"), QStringLiteral("http://feedback.quorend.example"))
        .toString()
        .trimmed();
}

QString feedbackRecipient() {
    return value(QStringLiteral("feedback/recipient"), QStringLiteral("feedback@quorend.example"))
        .toString()
        .trimmed();
}

int feedbackTimeoutMs() {
    bool ok = false;
    double seconds = value(QStringLiteral("feedback/timeout"), kDefaultFeedbackTimeoutSeconds).toDouble(&ok);
    // A missing, non-numeric, zero or negative timeout falls back to 30 seconds, and a longer one
    // is capped at an hour: 7200 gives 3600000 ms.
    if (!ok || seconds <= 0) seconds = kDefaultFeedbackTimeoutSeconds;
    return int(qMin(seconds, kLongestTimeoutSeconds) * 1000);
}

}  // namespace settings
