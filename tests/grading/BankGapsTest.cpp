// A saved-answer file under a question bank that has changed since it was
// saved: what the bank makes of the file's questions (savedanswers::bankGaps,
// which a bank update asks before it replaces anything), and the replay that
// leaves out the blocks of the questions the bank no longer has, or has with
// another type.

#include <QFile>

#include <functional>

#include "GradingFixture.h"
#include "grading/SavedAnswerFile.h"
#include "platform/AppPaths.h"

// How a test's message shows the counts (found by the type's own namespace).
namespace savedanswers {
void PrintTo(const BankGaps& g, std::ostream* os) {
    *os << "{questions " << g.questions << ", missing " << g.missing << ", retyped " << g.retyped << ", damaged \""
        << g.damaged.toStdString() << "\"}";
}
}  // namespace savedanswers

namespace {

// The counts of a BankGaps, as the cases give them.
struct Counts {
    int questions = 0, missing = 0, retyped = 0;
};

bool sameCounts(const savedanswers::BankGaps& a, const Counts& b) {
    return a.questions == b.questions && a.missing == b.missing && a.retyped == b.retyped;
}


}  // namespace

class BankGapsTest : public GradingFixture {
protected:
    void SetUp() override {
        GradingFixture::SetUp();
        buildEveryType();  // questions 12 to 28, one of every type code and more
        saved = savedanswers::compose();
        ASSERT_FALSE(saved.isEmpty());
    }

    // The saved file without the blocks of `qids`, as if they had never been
    // in the exam.
    QByteArray without(const QSet<int>& qids) const {
        QByteArray out;
        bool kept = true;
        for (const QByteArray& line : saved.split('\n')) {
            if (line.startsWith("qid : ")) kept = !qids.contains(line.mid(6).trimmed().toInt());
            if (kept && !line.isEmpty()) out += line + '\n';
        }
        return out;
    }

    // Another exam's answers in the working tables.
    static void anotherExam() {
        exec("DELETE FROM QuestIds");
        exec("INSERT INTO QuestIds ([Index], QId) VALUES (1, 99)");
        exec("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (1, 5, 99)");
        exec("INSERT INTO AnsSelected (QId, Answer) VALUES (99, 5)");
        exec("UPDATE DragNDrop SET AnsSel = 5, AnsRand = 5");
        exec(
            "INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor)"
            " VALUES ('Pichsicon', 'PictureBox', 1, 1, 360, 360, 99, 'Imageicon.jpg', 1)");
    }

    QByteArray saved;
};

// The counts, from the file's blocks and one question of the bank each; and
// the replay's own check, which is the same, agrees: the replay that leaves
// questions out takes every file whose content is whole and counts alike,
// the one that does not refuses exactly those with a question left out.
TEST_F(BankGapsTest, CountsTheQuestionsTheBankLacksOrTypesOtherwise) {
    const std::function<void()> asSaved = [] {};
    const struct {
        const char* name;
        std::function<void()> change;  // to the bank
        QByteArray content;            // empty: the every-type file as saved
        Counts gaps;
        const char* damaged = "";
    } cases[] = {
        {"the bank as saved", asSaved, {}, {17, 0, 0}},
        {"two questions gone",
         [] {
             removeFromBank(13);
             removeFromBank(20);
         },
         {},
         {17, 2, 0}},
        {"two of another type",
         [] {
             exec("UPDATE Questions SET QType = 'M' WHERE QId = 12");
             exec("UPDATE Questions SET QType = 'XX' WHERE QId = 22");
         },
         {},
         {17, 0, 2}},
        {"one gone, two of another type",
         [] {
             removeFromBank(28);
             exec("UPDATE Questions SET QType = 'S' WHERE QId IN (14, 25)");
         },
         {},
         {17, 1, 2}},
        {"a type in another letter case",
         [] { exec("UPDATE Questions SET QType = 'dt1' WHERE QId = 16"); },
         {},
         {17, 0, 1}},
        // A block without a type code keeps the bank's type.
        {"a block without a type, its question there", asSaved, "qid : 12\r\nqtype : \r\n", {1, 0, 0}},
        {"a block without a type, its question gone",
         asSaved,
         "qid : 99\r\nqtype :\r\nqid : 12\r\nqtype : S\r\n",
         {2, 1, 0}},
        {"every question gone", asSaved, "qid : 99\nqtype : S\nansid : 1\nqid : 98\nqtype : HS\nTop:1\n", {2, 2, 0}},
        {"every question gone from the bank", [] { exec("DELETE FROM Questions"); }, {}, {17, 17, 0}},
        {"damaged: no question first",
         asSaved,
         "ansid : 1\r\nqid : 12\r\nqtype : S\r\n",
         {},
         "line 1: a question must come first"},
        {"damaged: no question at all", asSaved, "\r\n", {}, "the file holds no question"},
        {"damaged: a question twice",
         asSaved,
         "qid : 99\r\nqtype : S\r\nqid : 99\r\nqtype : S\r\n",
         {},
         "line 3: question 99 comes twice"},
        {"damaged: a line of no saved answer",
         asSaved,
         "qid : 99\r\nqtype : S\r\nsaved by hand\r\n",
         {},
         "line 3: \"saved by hand\" is no line of a saved answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearTables();
        buildEveryType();
        c.change();
        const QByteArray content = c.content.isEmpty() ? saved : c.content;

        const savedanswers::BankGaps gaps = savedanswers::bankGaps(content, con(), QStringLiteral("main"));
        EXPECT_TRUE(sameCounts(gaps, c.gaps)) << ::testing::PrintToString(gaps);
        EXPECT_EQ(gaps.damaged, QString::fromLatin1(c.damaged));

        QString error;
        savedanswers::BankGaps leftOut;
        const bool replayed = savedanswers::replay(content, &error, &leftOut);
        EXPECT_EQ(replayed, gaps.damaged.isEmpty()) << error.toStdString();
        if (replayed) {
            EXPECT_TRUE(sameCounts(leftOut, Counts{gaps.questions, gaps.missing, gaps.retyped}))
                << ::testing::PrintToString(leftOut);
            EXPECT_EQ(leftOut.noneLeft(), count("SELECT count(*) FROM QuestIds") == 0);
        } else {
            EXPECT_EQ(error, gaps.damaged);
        }
        error.clear();
        EXPECT_EQ(savedanswers::replay(content, &error), gaps.damaged.isEmpty() && gaps.leftOut() == 0)
            << error.toStdString();
    }
}

// The bank update has the new database as "main" and the old one attached:
// the bank asked is the one named, through the connection given.
TEST_F(BankGapsTest, AsksTheBankOfTheDatabaseNamed) {
    const QString newer = file("newer.mdb");
    exec("VACUUM INTO ?", {newer});
    {
        db::Connection update;
        update.open(newer, db::OpenMode::AsItIs);
        update.Execute("DELETE FROM Questions WHERE QId IN (13, 24)");
        update.Execute("UPDATE Questions SET QType = 'M' WHERE QId = 12");
        update.Execute("ATTACH DATABASE ? AS old", {databasePath()});

        EXPECT_TRUE(sameCounts(savedanswers::bankGaps(saved, update, "main"), {17, 2, 1}));
        EXPECT_TRUE(sameCounts(savedanswers::bankGaps(saved, update, "old"), {17, 0, 0}));
        EXPECT_THROW(savedanswers::bankGaps(saved, update, "older"), db::DbError);
        EXPECT_THROW(savedanswers::bankGaps(saved, update, "old.Questions; --"), db::DbError);
        update.Execute("DETACH DATABASE old");
        update.close();
    }
    EXPECT_TRUE(sameCounts(savedanswers::bankGaps(saved, con(), "main"), {17, 0, 0}));
}

// A block left out goes whole: the tables hold what the file without it
// gives, and nothing of its lines. The questions given another type show it:
// an "S" block's options would go into AnsIds and AnsSelected under a
// question now of type "D", a "D" block's places into DragNDrop rows the bank
// still holds for a question now of type "S", and an "HS" block's marker into
// HsIconCoord.
TEST_F(BankGapsTest, ABlockLeftOutReachesNoTable) {
    removeFromBank(13);
    exec("UPDATE Questions SET QType = 'D' WHERE QId = 12");
    exec("DELETE FROM Answers WHERE QId = 12");
    matches(12, {{1, 1, 1, 0}, {2, 2, 1, 0}});
    exec("UPDATE Questions SET QType = 'S' WHERE QId = 14");
    exec("UPDATE Questions SET QType = 'S' WHERE QId = 20");
    const QSet<int> leftOut{12, 13, 14, 20};

    // What the file without those blocks replays to.
    anotherExam();
    QString error;
    ASSERT_TRUE(savedanswers::replay(without(leftOut), &error)) << error.toStdString();
    const QStringList expected = workingState();

    anotherExam();
    const QStringList meanwhile = workingState();
    EXPECT_FALSE(savedanswers::replay(saved, &error));
    EXPECT_EQ(error, "question 12 is saved as type \"S\" but is of type \"D\"");
    EXPECT_EQ(workingState(), meanwhile);

    savedanswers::BankGaps gaps;
    ASSERT_TRUE(savedanswers::replay(saved, &error, &gaps)) << error.toStdString();
    EXPECT_TRUE(sameCounts(gaps, {17, 1, 3})) << ::testing::PrintToString(gaps);
    EXPECT_EQ(workingState(), expected);
    // The list numbered anew in the file's order; nothing of the blocks left out.
    QStringList list;
    con().ForEachRow("SELECT [Index], QId FROM QuestIds ORDER BY [Index]", {},
                     [&](const db::Row& r) { list << r.Fields(0).toString() + ":" + r.Fields(1).toString(); });
    EXPECT_EQ(list,
              (QStringList{"1:15", "2:16", "3:17", "4:18", "5:19", "6:21", "7:22", "8:23", "9:24", "10:25", "11:26",
                           "12:27", "13:28"}));
    EXPECT_EQ(count("SELECT count(*) FROM AnsIds WHERE Qid IN (12, 13, 14, 20)"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected WHERE QId IN (12, 13, 14, 20)"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM DragNDrop WHERE QId IN (12, 14) AND (AnsSel <> 0 OR AnsRand <> 0)"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM HsIconCoord WHERE QID = 20"), 0);

    // With every block left out the exam is empty, and so is every table an
    // answer goes into.
    for (int qid = 15; qid <= 28; ++qid) removeFromBank(qid);
    anotherExam();
    ASSERT_TRUE(savedanswers::replay(saved, &error, &gaps)) << error.toStdString();
    EXPECT_TRUE(gaps.noneLeft());
    for (const char* table : {"QuestIds", "AnsIds", "AnsSelected", "HsIconCoord", "TvwAnsSelected"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))), 0) << table;
}
