#pragma once
// Showing bank and user text: always as plain text, never as rich text.

#include <QString>

class QLabel;
class QAbstractButton;

// A caption for a button, check box or option button: "&" doubled so that it
// shows as it stands instead of marking a shortcut.
QString captionText(const QString& text);
// Sets a label's text as plain text. (This and setButtonText are built with
// the windows, in TextControls.cpp.)
void setPlainText(QLabel* label, const QString& text);
// Sets a button's caption from bank or user text.
void setButtonText(QAbstractButton* button, const QString& text);
// The text without the blanks at either end (tabs and line breaks stay).
QString trimBlanks(const QString& text);

// The CR LF line breaks of the bank as "\n".
QString bankLines(const QString& text);
