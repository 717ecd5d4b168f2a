#pragma once
// What a terminal shows of bytes others chose (what a process run as a user
// writes, a file's name): text, never an escape sequence the terminal would
// act on (move the cursor, change the window's title, answer with a report,
// hide what follows).

#include <QByteArray>

#include "platform/ShellWord.h"

// What a terminal is given of the bytes written, fed in pieces as
// they come: text as it is (UTF-8, line ends and tabs); a control character
// in caret notation ("^[" for an escape, "^?" for a delete), a control of
// the second range (U+0080 to U+009F) or a byte that is no UTF-8 as "?"
// (and, for a terminal that does not take UTF-8, every byte over 0x7F).
class TerminalText {
public:
    // `utf8`: whether the terminal takes UTF-8, as the locale's character
    // set says; where it does not, it may take a byte of 0x80 to 0x9F as a
    // control of its own, so every byte over 0x7F is shown as "?".
    explicit TerminalText(bool utf8 = localeIsUtf8()) : m_utf8(utf8) {}

    // What can be shown of `bytes`, which follow what was fed before; a
    // character cut between two pieces is given once it is whole.
    QByteArray feed(const QByteArray& bytes);
    // What is left of a character cut off at the end.
    QByteArray finish();

private:
    bool m_utf8;
    QByteArray m_pending;  // the start of a character not yet whole
    int m_needed = 0;      // how many more bytes it takes
};

