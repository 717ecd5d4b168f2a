#pragma once
// The commands every main window's menu bar shares.

#include <QString>

// Ends the program at once through the suite launcher: starts `Senlo` from the
// first "Kestrine/" folder of the program folder's path when there is one.
void suiteLauncherExit();
// The launcher to start for a program folder, or empty when the folder does
// not lie below a "Kestrine/" folder (letter case compared exactly).
QString suiteLauncherPath(const QString& programFolder);

// The help file of the program folder.
QString helpFilePath();
// "C&ontents": the help file at its start.
void showHelpContents();
// "&Disclaimer": the licence topic of the help file.
void showDisclaimer();
// Shows one topic of a help file; any error is ignored.
void ShowHelpTopic(const QString& helpFile, const QString& topic);
// "&About": the About box, modeless.
void showAbout();
