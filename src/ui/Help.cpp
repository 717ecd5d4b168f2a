#include "ui/Commands.h"

// Placeholder until the help viewer lands.
void showHelpContents() {}
void showDisclaimer() {}
void ShowHelpTopic(const QString&, const QString&) {}
void showAbout() {}
