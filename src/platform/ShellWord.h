#pragma once
// Names and texts that others chose (a path, a link's target, a file's, an
// account's or a group's name, a column of a database, a variable's value),
// as every message the program and its commands give shows them, whatever
// it goes to (a terminal, a pipe, a file, a window): never as words of the
// program's own. A name holding a line end would otherwise start a line of
// its own in the message (one that looks like the program's advice), and
// one holding an escape sequence would act on the terminal that shows it.
//
// The form is that of GNU coreutils' diagnostics, and it is also how a
// command the message gives writes its words, so that pasted into root's
// shell (bash) the command names the same file:
// - a plain name (letters, digits and _ . / : = @ % + , -) as it is;
// - any other in single quotes, each ' in it written as \' between them;
// - within it, each byte that is no character to show written as $'\xHH':
//   a control (C0, the line end and the tab among them, DEL, and the second
//   range U+0080 to U+009F), a byte that is no UTF-8, and, where the
//   locale's character set is not UTF-8 (a terminal that would take a byte
//   of 0x80 to 0x9F as a control), every byte over 0x7F.
// A name so shown holds no line end and no control: a line of a message
// starts only where the program's own text starts one.

#include <QByteArray>
#include <QString>
#include <QStringList>

// `name` (its bytes as the system gives them) as above.
QString quoted(const QByteArray& name);

// `name` (a name decoded to text, as Qt gives a file's name) as above.
QString quoted(const QString& name);

// A text others wrote (the database engine's account of an error, which may
// name a table or a column the file holds), as a message shows it: as it is
// where quoted() would write every character of it as it is (blanks and
// quotes too: it is read as words, not pasted); else as quoted() shows it.
QString quotedText(const QString& text);

// Whether the locale this process was given (LC_ALL, LC_CTYPE or LANG, as
// the C library takes them) has UTF-8 for its character set.
bool localeIsUtf8();

// A command for a person to paste into a shell: the words `words`, each as
// quoted() shows it, separated by blanks; one line of printable text.
QString shellCommand(const QStringList& words);

// What is said beside the command `command`, a line of its own in a
// message: where a word of it is in bash's $'...' quoting, that it is a
// command for bash (dash, Debian's sh, reads $'...' otherwise), as a
// paragraph after it ("\n\n(...)"); else nothing.
QString forBash(const QString& command);
