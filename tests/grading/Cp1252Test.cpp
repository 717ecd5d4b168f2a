/*
 * Tests the cp1252 functions in both directions. Each listed text must encode to its expected
 * bytes, and must decode back unless something was replaced. All 256 byte values must survive a
 * decode and re-encode. Finally, holds, lacked and held must agree with whether a text survives an
 * encode then decode round trip.
 */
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
        // Skips decoding when the bytes hold a '?', since a replaced character cannot decode back
        // to the text it came from; no other case has a literal '?'.
        if (!c.bytes.contains('?')) {
            EXPECT_EQ(cp1252::decode(c.bytes), text) << c.utf8;
        }
    }
}

TEST(Cp1252Test, EveryByteComesBackAsItWas) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    // Decoding every byte value and encoding again must give the same 256 bytes, so no byte is
    // decoded to a character the encoder cannot write back.
    EXPECT_EQ(cp1252::encode(cp1252::decode(all)), all);
}

// Which text comes back exactly: no letter is taken for one that looks alike,
// and the characters lacked are named each once, a pair of halves as one.
TEST(Cp1252Test, HoldsOnlyTextThatComesBackExactly) {
    const struct {
        const char* name;
        QString text;
        QString lacked;  // empty: held
    } cases[] = {
        {"Latin, accents, euro, curly quotes", QString::fromUtf8("café €5 “Zürich” – ½"), ""},
        {"controls, no-break space, line breaks", QStringLiteral("a\tb\u00A0c\r\nd\x01"), ""},
        {"a byte without a character of its own", QStringLiteral("\u0081\u008D\u008F\u0090\u009D"), ""},
        {"a C1 control whose byte is the euro sign", QStringLiteral("\u0080"), QStringLiteral("\u0080")},
        {"Polish", QString::fromUtf8("Łódź łódź"), QString::fromUtf8("Łźł")},
        {"Greek capital omega, twice", QString::fromUtf8("Ω Ω"), QString::fromUtf8("Ω")},
        {"a Chinese letter in a command", QString::fromUtf8("ip route 漢"), QString::fromUtf8("漢")},
        {"Cyrillic that looks Latin", QString::fromUtf8("Сisco а"), QString::fromUtf8("Са")},
        {"the Kelvin sign and the ohm sign", QStringLiteral("\u212A \u2126"), QStringLiteral("\u212A\u2126")},
        {"a decomposed e acute", QStringLiteral("cafe\u0301"), QStringLiteral("\u0301")},
        {"full-width letters", QString::fromUtf8("ｃａｆｅ"), QString::fromUtf8("ｃａｆｅ")},
        {"a character beyond 16 bits, twice", QString::fromUtf8("x😀y😀"), QString::fromUtf8("😀")},
        {"a lone half", QString(QChar(0xD83D)) + "x", QString(QChar(0xD83D))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp1252::holds(c.text), c.lacked.isEmpty());
        // Ties holds to the round trip: a text is held exactly when encoding then decoding returns
        // it unchanged.
        EXPECT_EQ(cp1252::holds(c.text), cp1252::decode(cp1252::encode(c.text)) == c.text);
        EXPECT_EQ(cp1252::lacked(c.text), c.lacked);
        const QString held = cp1252::held(c.text);
        EXPECT_TRUE(cp1252::holds(held));
        EXPECT_EQ(cp1252::decode(cp1252::encode(held)), held);
        // The held text must be the original with every lacked character removed wherever it
        // occurs; "Ω Ω" with lacked "Ω" leaves " ".
        QString rest = c.text;
        for (const QChar ch : c.lacked) rest.remove(ch);
        EXPECT_EQ(held, rest);
    }
    // Each lacked character is quoted once and joined by a comma and space, a surrogate pair
    // counting as one character.
    EXPECT_EQ(cp1252::quotedEach(QString::fromUtf8("Ł😀ź")), QString::fromUtf8("\"Ł\", \"😀\", \"ź\""));
}
