/*
 * Writes and reads the help bundle. header and record produce the bytes, and decode walks them
 * back into path and data pairs, checking every length against both the limits and the bytes left.
 */
#include "ui/HelpBundle.h"

namespace helpbundle {

namespace {

const QByteArray kMagic = QByteArrayLiteral("QHLP1\n");

// Least significant byte first, so 5 becomes the bytes 05 00 00 00.
void putLength(QByteArray& out, quint32 n) {
    for (int i = 0; i < 4; ++i) out += char((n >> (8 * i)) & 0xff);
}

bool takeLength(const QByteArray& in, qsizetype* at, quint32* n) {
    if (in.size() - *at < 4) return false;
    *n = 0;
    // Each byte goes through quint8 so that a char with its high bit set does not sign-extend into
    // the upper bits.
    for (int i = 0; i < 4; ++i) *n |= quint32(quint8(in[*at + i])) << (8 * i);
    *at += 4;
    return true;
}

bool takeBytes(const QByteArray& in, qsizetype* at, QByteArray* out) {
    quint32 n = 0;
    // A length over kMaxObjectSize or beyond the bytes left rejects the record; the comparison is
    // done in 64 bits.
    if (!takeLength(in, at, &n) || n > kMaxObjectSize || quint64(in.size() - *at) < n) return false;
    *out = in.mid(*at, qsizetype(n));
    // An empty object comes back as an empty, not a null, array, so it stays distinguishable from
    // a missing one.
    if (out->isNull()) *out = QByteArray("");
    *at += qsizetype(n);
    return true;
}

}  // namespace

QByteArray header() { return kMagic; }

QByteArray record(const QByteArray& path, const QByteArray& data) {
    QByteArray out;
    out.reserve(8 + path.size() + data.size());
    putLength(out, quint32(path.size()));
    out += path;
    putLength(out, quint32(data.size()));
    out += data;
    return out;
}

bool decode(const QByteArray& bundle, QVector<Object>* objects) {
    objects->clear();
    if (bundle.size() > kMaxBundleSize || !bundle.startsWith(kMagic)) return false;
    qsizetype at = kMagic.size();
    // A bundle holding only the magic decodes to zero objects and true.
    while (at < bundle.size()) {
        QByteArray path, data;
        if (!takeBytes(bundle, &at, &path) || !takeBytes(bundle, &at, &data)) {
            // All or nothing: one bad record discards every object already decoded.
            objects->clear();
            return false;
        }
        objects->append({QString::fromUtf8(path), data});
    }
    return true;
}

}  // namespace helpbundle
