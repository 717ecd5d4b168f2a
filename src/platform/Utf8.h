#pragma once
// The UTF-8 the program shows as text, one rule for a name it quotes
// (ShellWord.h) and for what it relays to a terminal (TerminalText.h): each
// character whole, in its shortest form, no surrogate, nothing past
// U+10FFFF, and no control of the second range (U+0080 to U+009F).

namespace utf8 {

// Whether `lead` begins a character shown as text (C2 to F4).
inline bool isLead(unsigned char lead) { return lead >= 0xC2 && lead <= 0xF4; }

// How many bytes follow the lead byte `lead` in its character.
inline int following(unsigned char lead) { return lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3; }

// The bytes the second byte of a character led by `lead` may be: the lead
// bounds it (E0 and F0 their shortest forms, ED no surrogate, F4 nothing
// past U+10FFFF, C2 none of the second range of controls); every later
// byte is 80 to BF.
struct Range {
    unsigned char low = 0x80, high = 0xBF;
    bool holds(unsigned char b) const { return b >= low && b <= high; }
};
inline Range secondAfter(unsigned char lead) {
    switch (lead) {
    case 0xC2: return {0xA0, 0xBF};
    case 0xE0: return {0xA0, 0xBF};
    case 0xED: return {0x80, 0x9F};
    case 0xF0: return {0x90, 0xBF};
    case 0xF4: return {0x80, 0x8F};
    default: return {};
    }
}

}  // namespace utf8
