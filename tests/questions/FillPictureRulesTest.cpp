// The fill-in picture question's boxes without a window: which rows get a
// box, and typed texts stored exactly as typed.

#include <gtest/gtest.h>

#include "common/ProgramFixture.h"
#include "grading/MarkingRules.h"
#include "grading/SavedAnswerFile.h"
#include "questions/FillPictureRules.h"

using namespace fillpicture;

// The PictureBox row and image path for question 9003 are inserted once per test; build then adds
// the TextBox places and the answer rows each test needs.
class FillPictureRulesTest : public ProgramFixture {
protected:
    static constexpr int kQid = 9003;
    void SetUp() override {
        ProgramFixture::SetUp();
        con().Execute("INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (?, 'exhibits\\f2.png')", {kQid});
        // CtlWidth 6000 and CtlHeight 3000 become the picture area, which the layout test reads
        // back as QSize(6000, 3000).
        con().Execute("INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth)"
                      " VALUES (?, 'PictureBox', 1, 0, 0, 3000, 6000)",
                      {kQid});
    }
    // `places` used TextBox rows and `rows` visible answer rows (numbered from 1).
    void build(int places, int rows) {
        // Places are stacked 400 twips apart at left 100 and are 1500 by 330; i = 1 gives top 500,
        // matching QRect(100, 500, 1500, 330).
        for (int i = 0; i < places; ++i)
            con().Execute("INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth)"
                          " VALUES (?, 'TextBox', 1, ?, 100, 330, 1500)",
                          {kQid, 100 + 400 * i});
        // Answer rows are numbered from 1 with answers a1, a2 and so on; AnsSel is left Null.
        for (int i = 1; i <= rows; ++i)
            con().Execute("INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (?, ?, ?, 1)",
                          {kQid, i, QStringLiteral("a%1").arg(i)});
    }
    QStringList stored() {
        QStringList out;
        const auto rs = con().OpenRecordset(
            "SELECT ifnull(AnsSel, '<null>') FROM FillNBlankType2 WHERE QID = ? ORDER BY AnsSrNo", {kQid});
        for (const auto& r : rs.rows()) out << r[0].toString();
        return out;
    }
};

TEST_F(FillPictureRulesTest, OnlyBoxesWithAPlaceAndARowAtMostTwelve) {
    struct Case {
        const char* name;
        int places, rows;
        int boxes, rowsWithBox;
        bool problem;
    };
    // Boxes are the least of places, rows and twelve. rowCount is not limited by places: 2 places
    // with 4 rows gives 4. Any mismatch, more than twelve, or no rows yields a problem text.
    const Case cases[] = {
        {"equal counts", 3, 3, 3, 3, false},
        {"twelve", 12, 12, 12, 12, false},
        {"thirteen rows and places", 13, 13, 12, 12, true},
        {"more rows than places", 2, 4, 2, 4, true},
        {"more places than rows", 5, 3, 3, 3, true},
        {"no rows", 2, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the TextBox places and answer rows are cleared; the PictureBox row from SetUp stays
        // for every case.
        con().Execute("DELETE FROM Coordinates1 WHERE Qid = ? AND Ctltype = 'TextBox'", {kQid});
        con().Execute("DELETE FROM FillNBlankType2 WHERE QID = ?", {kQid});
        build(c.places, c.rows);
        const Layout l = readLayout(kQid);
        EXPECT_EQ(l.boxCount(), c.boxes);
        EXPECT_EQ(l.rowCount(), c.rowsWithBox);
        EXPECT_EQ(!l.problem(kQid).isEmpty(), c.problem) << l.problem(kQid).toStdString();

        // Saving as many texts as boxes writes only rows that have one and
        // never touches a row past the twelfth.
        QVector<QString> texts(kMaxBoxes + 1, QStringLiteral("t"));
        saveTexts(l, texts);
        QStringList expected;
        // For "more rows than places" (2, 4) all four rows are expected to hold "t"; for (13, 13)
        // rows 1 to 12 hold "t" and row 13 holds '<null>'.
        for (int i = 1; i <= c.rows; ++i) expected << (i <= c.rowsWithBox ? QStringLiteral("t") : QStringLiteral("<null>"));
        EXPECT_EQ(stored(), expected);
    }
}

TEST_F(FillPictureRulesTest, TheLayoutReadsPicturePlacesAndRowsInOrder) {
    build(2, 2);
    // A row out of order in the table still pairs by its number; invisible rows take no part.
    con().Execute("INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (?, 0, 'hidden', 0)", {kQid});
    con().Execute("UPDATE FillNBlankType2 SET AnsSel = 'kept' WHERE QID = ? AND AnsSrNo = 2", {kQid});
    const Layout l = readLayout(kQid);
    EXPECT_EQ(l.picturePath, "exhibits\\f2.png");
    ASSERT_TRUE(l.pictureArea);
    EXPECT_EQ(*l.pictureArea, QSize(6000, 3000));
    ASSERT_EQ(l.places.size(), 2);
    EXPECT_EQ(l.places[1], QRect(100, 500, 1500, 330));
    ASSERT_EQ(l.rows.size(), 2);
    EXPECT_EQ(l.rows[0].answer, "a1");
    // A Null AnsSel is shown as empty text.
    EXPECT_EQ(shownText(l.rows[0]), "") << "never saved shows empty";
    EXPECT_EQ(shownText(l.rows[1]), "kept");
}

TEST_F(FillPictureRulesTest, TextsAreStoredExactlyAsTypedAndGradedLetterCaseAside) {
    build(5, 5);
    // The texts cover quotes, colons, non-Latin letters, surrounding spaces and a null QString.
    const QVector<QString> typed = {QStringLiteral("it's \"quoted\""), QStringLiteral("a:b:c"),
                                    QStringLiteral("Zürich Łódź 東京"), QStringLiteral(" a3 "), QString()};
    saveTexts(readLayout(kQid), typed);
    // The null QString of the fifth box is stored as empty text, not Null.
    EXPECT_EQ(stored(), QStringList({typed[0], typed[1], typed[2], typed[3], ""})) << "an empty box stores empty text";
    const Layout again = readLayout(kQid);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shownText(again.rows[i]), typed[i]);

    // A change of letter case still grades as correct, while the extra leading space in " a3"
    // grades as wrong, so spaces are not trimmed when judging.
    saveTexts(again, {"A1", "a2", "A3", "a4", "a5"});
    EXPECT_TRUE(marking::judge("F2", answers::ofQuestion(kQid, "F2")).correct);
    saveTexts(again, {"A1", "a2", " a3", "a4", "a5"});
    EXPECT_FALSE(marking::judge("F2", answers::ofQuestion(kQid, "F2")).correct);
}

TEST_F(FillPictureRulesTest, TypedTextsGoThroughTheSavedAnswerFileUnchanged) {
    build(3, 3);
    // Question and QuestIds rows place only this question in the exam that compose writes out.
    con().Execute("INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln)"
                  " VALUES (?, 'Boxes', 'F2', 'B', 1, 'NA', 'NA')",
                  {kQid});
    con().Execute("DELETE FROM QuestIds");
    con().Execute("INSERT INTO QuestIds ([Index], QId) VALUES (1, ?)", {kQid});
    // The file is written in the 8-bit code page: letters of it come back as typed.
    const QVector<QString> typed = {QStringLiteral("R1: \"HQ\" link"), QStringLiteral("it's ok:"), QStringLiteral("Zürich")};
    saveTexts(readLayout(kQid), typed);
    const QByteArray file = savedanswers::compose();
    // Each text is written after "anssel:" and ended by CRLF, with its quotes and colon left as
    // they are.
    EXPECT_TRUE(file.contains("anssel:R1: \"HQ\" link\r\n"));
    // Every stored text is overwritten so that only replay can bring the typed texts back.
    con().Execute("UPDATE FillNBlankType2 SET AnsSel = 'other'");
    QString error;
    ASSERT_TRUE(savedanswers::replay(file, &error)) << error.toStdString();
    EXPECT_EQ(stored(), QStringList({typed[0], typed[1], typed[2]}));
}
