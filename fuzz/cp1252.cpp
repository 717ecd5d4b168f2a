// The Windows-1252 codec: any bytes decode, and encode back to the same bytes.
#include <QList>

#include <cstdlib>

#include "platform/Cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = cp1252::decode(bytes);
    if (text.size() != bytes.size() || cp1252::encode(text) != bytes) std::abort();
    // Any text encodes to one byte a character (a code point).
    const QString utf = QString::fromUtf8(bytes);
    if (cp1252::encode(utf).size() != utf.toUcs4().size()) std::abort();
    return 0;
}
