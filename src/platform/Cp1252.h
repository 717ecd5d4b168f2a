#pragma once
// The 8-bit Windows code page 1252 in which saved-answer files and simulator
// result files are written: Latin-1 with printable characters (euro sign,
// curly quotes, dashes ...) in 0x80-0x9F.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace cp1252 {

// Each character as its one byte; a character the code page lacks becomes "?".
QByteArray encode(QStringView text);

// Each byte as its character. The five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) come back as the control characters of the
// same number, so that encode(decode(b)) == b for every byte string.
QString decode(const QByteArray& bytes);

// Whether decode(encode(text)) gives `text` back exactly, character for
// character: every character is one the code page has. Nothing is taken as
// alike (a Cyrillic "а" is not a Latin "a", a decomposed "é" is an "e" and a
// mark the code page lacks), and line breaks are characters like any other.
bool holds(QStringView text);
// `text` joined to its composed form (Unicode NFC): a letter written as a
// base letter and combining marks becomes the one character the code page
// may have ("e" and U+0301 the "é" it has). Ask holds() and lacked() of the
// composed text where the text is the candidate's.
QString composed(QStringView text);
// The characters of `text` the code page lacks, each once, in the order they
// first come; a character beyond the 16-bit range as its pair of halves.
QString lacked(QStringView text);
// `text` without the characters the code page lacks.
QString held(QStringView text);
// The characters of `text` each in double quotes, separated by ", ": how a
// message names those lacked ("\"Ł\", \"ź\"").
QString quotedEach(QStringView text);

}  // namespace cp1252
