#include "ui/Commands.h"

#include "ui/HelpViewer.h"

void ShowHelpTopic(const QString& helpFile, const QString& topic) {
    // A missing or unreadable help file is ignored: no message, no window.
    HelpViewer::showTopic(helpFile, topic);
}

void showHelpContents() { HelpViewer::showTopic(helpFilePath()); }

void showDisclaimer() { ShowHelpTopic(helpFilePath(), QStringLiteral("software_license_agreement.htm")); }
