// What a control is given of a bank text: the whole text within the bounds,
// else its start and "…", and the whole text kept beside it.

#include <QLabel>

#include <gtest/gtest.h>

#include "platform/Text.h"

namespace {

// The ellipsis, one UTF-16 unit, that ends a cut text; a cut text is thus at most kShownTextChars
// + 1 units long, as the first test checks.
const QChar kEllipsis(0x2026);

// `n` characters of words.
QString words(qsizetype n) {
    QString out;
    while (out.size() < n) out += QStringLiteral("route ");
    out.truncate(n);
    return out;
}

// `n` lines of one word each, CR LF between them.
QString lines(int n, const QString& separator = QStringLiteral("\r\n")) {
    QStringList out;
    // Numbered from 1 and joined, so nothing follows the last line: lines(3) is
    // "line1\r\nline2\r\nline3".
    for (int i = 1; i <= n; ++i) out << QStringLiteral("line%1").arg(i);
    return out.join(separator);
}

TEST(ShownText, KeepsATextWithinTheBoundsAndCutsALongerOneAfterItsStart) {
    const QString surrogatePair = QString::fromUtf8("\xF0\x9F\x93\xA1");  // one character, two units
    struct Case {
        const char* what;
        QString text;
        QString shown;
    };
    // A cut keeps the first kShownTextChars characters, or the first kShownTextLines lines without
    // the break after the last kept one, then adds the ellipsis. Where the bound falls inside a
    // surrogate pair, the whole pair is dropped.
    const Case cases[] = {
        {"empty", {}, {}},
        {"a short text", QStringLiteral("Which port does SSH use?"), QStringLiteral("Which port does SSH use?")},
        {"as long as the bound", words(kShownTextChars), words(kShownTextChars)},
        {"one character more", words(kShownTextChars + 1), words(kShownTextChars) + kEllipsis},
        {"a megabyte", words(1 << 20), words(kShownTextChars) + kEllipsis},
        {"as many lines as the bound", lines(int(kShownTextLines)), lines(int(kShownTextLines))},
        {"one line more: the line break goes too", lines(int(kShownTextLines) + 1),
         lines(int(kShownTextLines)) + kEllipsis},
        {"lines ended by LF alone", lines(int(kShownTextLines) + 5, QStringLiteral("\n")),
         lines(int(kShownTextLines), QStringLiteral("\n")) + kEllipsis},
        {"a character of two units across the bound is not halved",
         words(kShownTextChars - 1) + surrogatePair + QStringLiteral("tail"), words(kShownTextChars - 1) + kEllipsis},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shownText(c.text), c.shown) << c.what;
        // The ellipsis is the only thing allowed past the bound.
        EXPECT_LE(shownText(c.text).size(), kShownTextChars + 1) << c.what;
    }
}

TEST(CutLongLines, CutsOnlyTheLinesLongerThanTheBound) {
    const QString longLine = words(kShownTextChars + 50);
    const QString cut = words(kShownTextChars) + kEllipsis;
    struct Case {
        const char* what;
        QString text;
        QString shown;
    };
    // Only a line longer than kShownTextChars is cut, each on its own. The line ends around it, a
    // trailing one too, stay as they were.
    const Case cases[] = {
        {"no long line", QStringLiteral("Router>enable\nRouter#"), QStringLiteral("Router>enable\nRouter#")},
        {"many short lines stay", lines(2000, QStringLiteral("\n")), lines(2000, QStringLiteral("\n"))},
        {"a long line between short ones", QStringLiteral("a\n") + longLine + QStringLiteral("\nb"),
         QStringLiteral("a\n") + cut + QStringLiteral("\nb")},
        {"a long last line", QStringLiteral("a\n") + longLine, QStringLiteral("a\n") + cut},
        {"two long lines", longLine + QStringLiteral("\n") + longLine + QStringLiteral("\n"),
         cut + QStringLiteral("\n") + cut + QStringLiteral("\n")},
    };
    for (const Case& c : cases) EXPECT_EQ(cutLongLines(c.text), c.shown) << c.what;
}

TEST(PlainTextLabel, ShowsTheTextsStartAndKeepsTheWholeText) {
    QLabel label;
    const QString whole = words(1 << 20);
    // A megabyte is given; the label shows only shownText of it, while wholeText gives back every
    // character.
    setPlainText(&label, whole);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), shownText(whole));
    EXPECT_EQ(wholeText(&label), whole);

    setPlainText(&label, QStringLiteral("OSPF"));
    EXPECT_EQ(label.text(), "OSPF");
    EXPECT_EQ(wholeText(&label), "OSPF") << "a short text leaves nothing of the long one";

    setPlainText(&label, whole);
    // setText called directly bypasses setPlainText, yet wholeText then returns that text rather
    // than the long one kept before.
    label.setText(QStringLiteral("PlaceHolder"));
    EXPECT_EQ(wholeText(&label), "PlaceHolder") << "a text set by other means is the whole text";
}

}  // namespace
