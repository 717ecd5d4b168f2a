#include "platform/TerminalText.h"

QByteArray TerminalText::feed(const QByteArray& bytes) {
    QByteArray out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!m_utf8 && b >= 0x80) {
            out += '?';
            continue;
        }
        if (m_needed > 0) {
            // The second byte bounds what the first began: no overlong form,
            // no surrogate, nothing past U+10FFFF; C2 80 to C2 9F are the
            // second range of controls.
            const auto lead = static_cast<unsigned char>(m_pending.at(0));
            unsigned char low = 0x80, high = 0xBF;
            if (m_pending.size() == 1) {
                if (lead == 0xE0) low = 0xA0;
                if (lead == 0xED) high = 0x9F;
                if (lead == 0xF0) low = 0x90;
                if (lead == 0xF4) high = 0x8F;
                if (lead == 0xC2) low = 0xA0;
            }
            if (b >= low && b <= high) {
                m_pending += char(b);
                if (--m_needed == 0) {
                    out += m_pending;
                    m_pending.clear();
                }
                continue;
            }
            // Cut off: what began is no character; this byte starts afresh.
            out += '?';
            m_pending.clear();
            m_needed = 0;
            if (b >= 0x80 && b <= 0xBF) continue;  // it belonged to what was cut
        }
        if (b == '\n' || b == '\t' || (b >= 0x20 && b < 0x7F)) {
            out += char(b);
        } else if (b < 0x20) {
            out += '^';
            out += char(b + 0x40);
        } else if (b == 0x7F) {
            out += "^?";
        } else if (b >= 0xC2 && b <= 0xF4) {
            m_pending = QByteArray(1, char(b));
            m_needed = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        } else {
            out += '?';  // a byte no character begins with
        }
    }
    return out;
}

QByteArray TerminalText::finish() {
    if (m_needed == 0) return {};
    m_pending.clear();
    m_needed = 0;
    return QByteArrayLiteral("?");
}
