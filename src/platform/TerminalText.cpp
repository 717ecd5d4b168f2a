#include "platform/TerminalText.h"

#include "platform/Utf8.h"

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
            // The second byte bounds what the first began (platform/Utf8.h).
            const auto lead = static_cast<unsigned char>(m_pending.at(0));
            const utf8::Range allowed = m_pending.size() == 1 ? utf8::secondAfter(lead) : utf8::Range{};
            if (allowed.holds(b)) {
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
        } else if (utf8::isLead(b)) {
            m_pending = QByteArray(1, char(b));
            m_needed = utf8::following(b);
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
