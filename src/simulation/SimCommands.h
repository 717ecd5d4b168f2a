#pragma once
// The expected commands of a router-simulation question and how a recorded
// console session is graded against them, as plain functions.
//
// An expected command is a text such as "ip address <address> <mask>": a word
// that begins with "<" is a placeholder for the row's values (CmdVal1 to
// CmdVal4, "NA" = empty), which take the place of everything from the first
// "<" on. A console line matches the command when it holds the command's
// prompt (device name and prompt ending, exact characters) and the text
// after the prompt has as many words as the command, each word matching the
// command's word at the same place, letter case ignored:
// - a keyword may be given in part ("sh run" for "show running-config"): the
//   typed word must occur inside the keyword;
// - a value (an address, a mask, a name put in for a placeholder) must be
//   typed whole.

#include <QString>
#include <QStringList>
#include <QVector>

namespace simcommands {

struct ExpectedCommand {
    int index = 0;
    QString command;   // as stored; may hold placeholders
    QString cmdPmt;    // the prompt ending ("#", "(config)#")
    QString devName;   // the device ("R1")
    QString response;  // the device's reply; "NA" or empty = none
    QStringList values;  // CmdVal1..CmdVal4, "NA" read as ""

    QString prompt() const { return devName + cmdPmt; }
};

// One word of the graded form of a command.
struct ExpectedWord {
    QString word;
    bool whole = false;  // a value: must be typed whole
};

// The words the console line must hold: the command's text before its first
// "<" as keywords, then the values (blank-separated, trailing empty values
// dropped) as whole words.
QVector<ExpectedWord> gradedWords(const ExpectedCommand& c);

// Whether one console line types the command.
bool lineMatches(const QString& line, const QString& prompt, const QVector<ExpectedWord>& words);

// Whether any of the session's lines types the command.
bool sessionTypes(const QStringList& lines, const ExpectedCommand& c);

// The lines of a result file's text: a line ends at CR LF or a lone CR; a
// lone LF stays inside its line.
QStringList splitLines(const QString& text);

// The command as the expected-command text shows it: its literal words, each
// followed by a blank, then (when it has placeholders) the four values joined
// by blanks.
QString shownCommand(const ExpectedCommand& c);

// The expected-command text that Show Answer and the read-only modes put into
// the console: a header, then for every command CR LF, its prompt and
// command, and its response on a line of its own. `typedMarks`, when given
// (one flag per command), adds to each command whether it was typed.
QString answerText(const QVector<ExpectedCommand>& commands, bool readOnly,
                   const QVector<bool>* typedMarks = nullptr);

}  // namespace simcommands
