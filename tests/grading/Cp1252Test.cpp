#include <gtest/gtest.h>

#include "platform/Cp1252.h"

TEST(Cp1252Test, MapsTheCodePageExactly) {
    struct Case {
        const char* utf8;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"plain ASCII ~", "plain ASCII ~"},
        {"€‚ƒ„…†‡ˆ‰Š‹ŒŽ", "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"},
        {"‘’“”•–—˜™š›œžŸ", "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
        {"\u00A0¡ÿ Zürich", "\xA0\xA1\xFF Z\xFCrich"},
        {"Ω ☃ 😀", "? ? ?"},  // not in the code page; one "?" per character
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(cp1252::encode(text), c.bytes) << c.utf8;
        if (!c.bytes.contains('?')) {
            EXPECT_EQ(cp1252::decode(c.bytes), text) << c.utf8;
        }
    }
}

TEST(Cp1252Test, EveryByteComesBackAsItWas) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    EXPECT_EQ(cp1252::encode(cp1252::decode(all)), all);
}
