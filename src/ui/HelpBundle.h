#pragma once
// The objects of a help file as the help reader process hands them over: the
// reader (src/helpreader) opens the file with chmlib and writes every object,
// in the file's own order, as one bundle on its standard output; the help
// window decodes it. Nothing of chmlib runs in the program itself, so a
// damaged help file can at worst take the reader down.
//
// Format: the magic "QHLP1\n", then per object a 32-bit length (little
// endian) and the path in UTF-8, a 32-bit length and the object's bytes.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <utility>

namespace helpbundle {

using Object = std::pair<QString, QByteArray>;

// Limits the reader keeps to: a larger object or bundle means a damaged file.
constexpr quint32 kMaxObjectSize = 64u * 1024 * 1024;
constexpr qint64 kMaxBundleSize = 256ll * 1024 * 1024;

QByteArray header();
// One object's record, to follow the header.
QByteArray record(const QByteArray& path, const QByteArray& data);
// The objects of a bundle; false for anything that is not a whole bundle
// (cut short, lengths out of bounds, a wrong magic).
bool decode(const QByteArray& bundle, QVector<Object>* objects);

}  // namespace helpbundle
