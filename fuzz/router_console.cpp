// The router console: a configuration file's text, then a stream of keys.
// Input: the configuration up to the first zero byte; every byte after it is
// a key (printable characters typed, "\n" Enter, 0x08 Backspace, "\t" Tab,
// 0x1a Ctrl+Z, 0x10 Up, 0x0e Down, 0x16 paste of the rest of the input).
#include "platform/console/ConsoleSession.h"
#include "platform/console/RouterConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype zero = bytes.indexOf('\0');
    const QString config = QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
    const QByteArray keys = zero < 0 ? QByteArray() : bytes.mid(zero + 1);

    console::ConsoleSession session;
    session.model().load(console::parseConfiguration(config));
    session.restart();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const char k = keys[i];
        switch (k) {
        case '\n': session.enter(); break;
        case 0x08: session.backspace(); break;
        case '\t': session.complete(); break;
        case 0x1a: session.endConfiguration(); break;
        case 0x10: session.recall(-1); break;
        case 0x0e: session.recall(+1); break;
        case 0x16:
            session.paste(QString::fromUtf8(keys.mid(i + 1)));
            i = keys.size();
            break;
        default: session.type(QString::fromLatin1(&k, 1)); break;
        }
    }
    (void)session.displayText();
    session.loadTranscript(session.sessionText());
    (void)session.displayText();
    return 0;
}
