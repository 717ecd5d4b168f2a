// The layout of a text with blanks, checked with even-width measures: every
// character 100 twips wide, a line 240 high.

#include <QFont>

#include <gtest/gtest.h>

#include "questions/BlankText.h"

namespace {

using namespace blanktext;

Metrics evenMetrics() {
    Metrics m;
    m.width = [](const QString& s) { return int(s.size()) * 100; };
    m.lineHeight = 240;
    m.wrappedHeight = [](const QString& s, int width) { return int((s.size() * 100 + width - 1) / width) * 240; };
    return m;
}

const Options kDragText{840, 360, 9000, 11325 - 1860};
const QString M = kMarker;
const QString CRLF = QStringLiteral("\r\n");

struct Case {
    const char* name;
    QString text;
    QStringList lines;         // the texts shown
    QVector<QPair<int, int>> places;  // (line, left) of each slot
};

TEST(BlankTextTest, LinesSlotsAndTheRoomAfterEverySlot) {
    const QString room = kRoom;
    const Case cases[] = {
        {"one line, no break", "no blank here", {"no blank here"}, {}},
        {"a closing CR LF gives an empty last line", "text" + CRLF, {"text", ""}, {}},
        {"a line starting with a blank", "first" + CRLF + M + " then", {"first", room + " then"}, {{1, 840}}},
        {"letter, blank, letter on the first and a later line", "a " + M + " b" + CRLF + "a " + M + " b",
         {"a " + room + " b", "a " + room + " b"}, {{0, 840 + 200}, {1, 840 + 200}}},
        {"an ampersand shows once", "A & B " + M + " & C " + M + ".",
         {"A & B " + room + " & C " + room + "."}, {{0, 840 + 600}, {0, 840 + 600 + 2500 + 500}}},
        {"thirty asterisks are two blanks", M + M, {room + room}, {{0, 840}, {0, 840 + 2500}}},
        {"twenty asterisks are a blank and text", M + "*****", {room + "*****"}, {{0, 840}}},
        {"blanks-only text between markers is not shown", "x" + M + "   " + M, {"x" + room + room},
         {{0, 940}, {0, 940 + 2500}}},
        {"a line ending with a blank", "end " + M, {"end " + room}, {{0, 840 + 400}}},
        {"a lone LF ends a line too, a stray CR goes", "a\nb\rc", {"a", "bc"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout l = build(c.text, kDragText, evenMetrics());
        QStringList shown;
        for (const Line& line : l.lines) shown << line.text;
        EXPECT_EQ(shown, c.lines);
        QVector<QPair<int, int>> places;
        for (const Slot& s : l.blanks) {
            places.append({s.line, s.left});
            EXPECT_EQ(s.top, l.lines[s.line].top);
        }
        EXPECT_EQ(places, c.places);
        EXPECT_EQ(countBlanks(c.text), l.blanks.size());
        for (int k = 0; k < l.lines.size(); ++k) EXPECT_EQ(l.lines[k].top, 360 + 240 * k);
    }
}

TEST(BlankTextTest, LongLineWrapsAtTheFrameWidthAndLaterLinesMoveBelowIt) {
    const QString longText(95, QLatin1Char('w'));  // 9500 twips
    const Layout l = build(longText + M + "tail" + M + CRLF + "next " + M, kDragText, evenMetrics());
    ASSERT_EQ(l.lines.size(), 2);
    EXPECT_TRUE(l.lines[0].wrapped);
    EXPECT_EQ(l.lines[0].width, 11325 - 1860);
    EXPECT_GT(l.lines[0].height, 240);
    // Its places stand at its right edge; the next line starts under the whole wrapped text.
    EXPECT_EQ(l.blanks[0].left, 840 + 11325 - 1860);
    EXPECT_EQ(l.blanks[1].left, 840 + 11325 - 1860);
    EXPECT_EQ(l.lines[1].top, 360 + l.lines[0].height);
    EXPECT_EQ(l.blanks[2].top, l.lines[1].top);
    EXPECT_EQ(l.blanks[2].left, 840 + 500);

    // Without a wrap width (the fill-in text) the line just runs on.
    const Layout f = build(longText + M, {1560, 480, 0, 0}, evenMetrics());
    EXPECT_FALSE(f.lines[0].wrapped);
    EXPECT_EQ(f.blanks[0].left, 1560 + 9500);
}

TEST(BlankTextTest, TheRoomAfterASlotCoversAWiderBox) {
    // 25 blanks are 2500 twips here; a box 3000 wide gets 30 blanks of room.
    const Layout l = build(M + M + "x", {0, 0, 0, 0, 3000}, evenMetrics());
    EXPECT_EQ(l.blanks[1].left, 3000);
    EXPECT_EQ(l.lines[0].text, QString(60, QLatin1Char(' ')) + "x");
    EXPECT_EQ(build(M + "x", {0, 0, 0, 0, 2000}, evenMetrics()).lines[0].text, kRoom + "x");
}

TEST(BlankTextTest, ScrollRangeIsTheBottomOfTheLastLinePassingTheFrame) {
    QStringList eight;
    for (int i = 0; i < 8; ++i) eight << QStringLiteral("line %1").arg(i);
    const Layout l = build(eight.join(CRLF), kDragText, evenMetrics());
    EXPECT_EQ(l.scrollMaximum(2175), 2280);  // 8 lines of 240 from 360
    EXPECT_EQ(l.scrollMaximum(2280), 0);     // they fit
    EXPECT_EQ(build("one", kDragText, evenMetrics()).scrollMaximum(2175), 0);
}

TEST(BlankTextTest, RealFontMeasuresGrowWithTheText) {
    const Metrics m = metricsOf(QFont(QStringLiteral("Arial"), 9));
    EXPECT_GT(m.lineHeight, 0);
    EXPECT_GT(m.width("PlaceHolder  x"), m.width("PlaceHolder"));
    EXPECT_EQ(m.width(""), 0);
    const Layout l = build("ab " + M + " cd", kDragText, m);
    EXPECT_EQ(l.blanks[0].left, 840 + m.width("ab "));
    EXPECT_EQ(l.lines[0].height, m.lineHeight);
}

}  // namespace
