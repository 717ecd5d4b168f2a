#pragma once
// Commands a message gives, for a person to paste into a shell: each word
// stands for itself, whatever it holds (a blank, a quote, a '$', a name
// that begins with '-'), and the whole command is printable text on one
// line, so that a terminal shows it as it is and a message can set it on a
// line of its own.

#include <QString>
#include <QStringList>

// `word` as one word for the shell: as it is where it holds nothing the
// shell would read otherwise; else in single quotes, as every POSIX shell
// reads them; where it holds a control character (a line end, an escape,
// a control of the second range), in the $'...' quotes of bash (root's
// shell on Debian), each such character written as \xHH of its UTF-8
// bytes, so that the command stays one line of text.
QString shellWord(const QString& word);

// The words `words`, each by shellWord(), separated by blanks.
QString shellCommand(const QStringList& words);
