#pragma once
// Showing bank and user text: always as plain text, never as rich text.

#include <QString>

class QLabel;

// A caption for a button, check box or option button: "&" doubled so that it
// shows as it stands instead of marking a shortcut.
QString captionText(const QString& text);
// The most of one bank text that a control is given to show: the first
// kShownTextChars characters, of at most kShownTextLines lines. No window can
// show more of a text at once, and measuring, wrapping and painting a text
// take time that grows with its length: a megabyte of it held the window for
// seconds. A text within both bounds is shown whole.
inline constexpr qsizetype kShownTextChars = 10000;
inline constexpr qsizetype kShownTextLines = 400;
// `text` itself when within the bounds; else its start within them (never
// half a character), followed by "…".
QString shownText(const QString& text);

// `text` with every line longer than kShownTextChars cut like shownText: for
// a text of many lines that a box shows whole, such as a console's.
QString cutLongLines(const QString& text);

// Sets a label's text as plain text: shownText(text) is shown, and the whole
// text stays with the label for wholeText. (This and wholeText are built with
// the windows, in TextControls.cpp.)
void setPlainText(QLabel* label, const QString& text);
// The whole text last given to setPlainText (the label's text when it was set
// otherwise since).
QString wholeText(const QLabel* label);
// The text without the blanks at either end (tabs and line breaks stay).
QString trimBlanks(const QString& text);

// The CR LF line breaks of the bank as "\n".
QString bankLines(const QString& text);
