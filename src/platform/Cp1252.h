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

}  // namespace cp1252
