#include "platform/Settings.h"

#include <QSettings>

#include "platform/AppPaths.h"

namespace settings {

namespace {
constexpr double kDefaultFeedbackTimeoutSeconds = 30;
constexpr double kLongestTimeoutSeconds = 3600;
}

QString filePath() { return appFile(QStringLiteral("Quorend.ini")); }

QVariant value(const QString& key, const QVariant& fallback) {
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
    if (!ok || seconds <= 0) seconds = kDefaultFeedbackTimeoutSeconds;
    return int(qMin(seconds, kLongestTimeoutSeconds) * 1000);
}

}  // namespace settings
