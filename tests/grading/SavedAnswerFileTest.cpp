// The saved-answer file: its exact bytes, and replaying it into the working
// tables.

#include <QFile>

#include "GradingFixture.h"
#include "exam/QuestionType.h"
#include "grading/Grader.h"
#include "grading/ResultsIndex.h"
#include "grading/SavedAnswerFile.h"
#include "grading/TypeRules.h"
#include "platform/Cp1252.h"

class SavedAnswerFileTest : public GradingFixture {
protected:
    // Another exam's answers in every working table.
    void scramble() {
        exec("DELETE FROM QuestIds");
        exec("INSERT INTO QuestIds ([Index], QId, Incorrect) VALUES (1, 13, 1)");
        exec("DELETE FROM AnsIds");
        exec("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (1, 1, 13)");
        exec("INSERT INTO AnsSelected (QId, Answer) VALUES (12, 3)");
        exec("UPDATE dragdroptype SET AnsSel = 9, AnsRnd = 9");
        exec("UPDATE DragDropType1 SET AnsSel = 9, AnsRnd = 9");
        exec("UPDATE DragNDrop SET AnsSel = 5, AnsRand = 5");
        exec("UPDATE FillNBlankType1 SET AnsSel = 'other'");
        exec("UPDATE FillNBlankType2 SET AnsSel = 'other'");
        exec("DELETE FROM HsIconCoord");
        marker(26, 10, 10, 1);
        exec("INSERT INTO TvwAnsSelected VALUES (21, 3, 30)");
        exec("UPDATE Testlet_ScAns SET AnsSel = AnsId");
        exec("UPDATE Testlet_ScsubQus SET score = 1");
        exec("UPDATE Simlet_Ans SET AnsSel = 0");
        exec("UPDATE Simlet_SubQus SET Score = 0");
        exec("UPDATE Simulator_commands SET CmdTyped = 1");
    }

    static QByteArray crlf(const QStringList& lines) { return lines.join("\r\n").toLatin1() + "\r\n"; }

    // The exam as it stands is not written, and the message is `refused`;
    // or, where that is empty, it is written, every row holds again what it
    // held after a replay over another exam's answers, and it is written
    // alike again.
    void expectRefusedOrBack(const QString& refused) {
        QString why;
        const QByteArray file = savedanswers::compose(&why);
        if (!refused.isEmpty()) {
            EXPECT_TRUE(file.isNull());
            EXPECT_EQ(why, refused);
            return;
        }
        ASSERT_FALSE(file.isNull()) << "refused: " << why.toStdString();
        const QStringList before = workingState();
        scramble();
        QString error;
        ASSERT_TRUE(savedanswers::replay(file, &error)) << "the replay refuses the file: " << error.toStdString();
        EXPECT_EQ(workingState(), before);
        EXPECT_EQ(savedanswers::compose(&why), file) << why.toStdString();
    }
};

TEST_F(SavedAnswerFileTest, WritesEveryTypeByteForByte) {
    buildEveryType();
    const QByteArray expected = crlf({
        "qid : 12", "qtype : S", "ansid : 3", "ansid : 1", "ansid : 2", "selansid : 1",
        "qid : 13", "qtype : M", "ansid : 2", "ansid : 1", "selansid : 1", "selansid : 2",
        "qid : 14", "qtype : D", "ansid : 7", "ansrand : 2", "anssel : 7", "ansid : 8", "ansrand : 1", "anssel : 0",
        "qid : 15", "qtype : DT", "ansid : 1", "ansrand : 3", "anssel : 2", "ansid : 2", "ansrand : 1", "anssel : 0",
        "qid : 16", "qtype : DT1", "ansid:1", "ansrand:2", "anssel:1", "ansid:2", "ansrand:1", "anssel:2",
        "qid : 17", "qtype : DT2", "ansid:1", "anssel:1", "ansid:2", "anssel:1",
        "qid : 18", "qtype : F1", "ansid:1", "answer:Router", "anssel:router", "ansid:2", "answer:OSPF", "anssel:",
        "qid : 19", "qtype : F2", "ansid:1", "answer:10.0.0.1", "anssel:10.0.0.1",
        "qid : 20", "qtype : HS", "Name:Pichsicon", "Type:PictureBox", "Top:360", "Left:240", "Width:360", "Height:360",
        "Path:Imageicon.jpg",
        "qid : 21", "qtype : TW", "ansid:10", "linknodeid:1", "ansid:20", "linknodeid:2",
        "qid : 22", "qtype : TL", "ansid:1", "scsubqid:1", "anssel:1", "ansid:2", "scsubqid:1", "anssel:0",
        "ansid:1", "scsubqid:2", "anssel:1", "ansid:2", "scsubqid:2", "anssel:2",
        "qid : 23", "qtype : SML", "ansid:1", "simsubqid:1", "anssel:0", "ansid:2", "simsubqid:1", "anssel:2",
        "qid : 24", "qtype : SIM", "ansid : 1", "ansid : 4",
        "qid : 25", "qtype : XX",
        "qid : 26", "qtype : HS",
        "qid : 27", "qtype : HS", "Name:Pichsicon", "Type:PictureBox", "Top:50", "Left:101.5", "Width:360", "Height:360",
        "Path:Imageicon.jpg",
        "qid : 28", "qtype : S", "ansid : 1", "ansid : 2",
    });
    EXPECT_EQ(savedanswers::compose(), expected);
}

// The every-type exam holds a question of each type of the table, and each
// type's answer columns are in the working state the replay is checked by
// and are changed by scramble(): the tests of this file cover a type once it
// has its question in buildEveryType, its lines in the file above, and its
// tables in workingState() and scramble().
TEST_F(SavedAnswerFileTest, TheEveryTypeExamCoversEveryTypeOfTheTable) {
    buildEveryType();
    const QStringList before = workingState();
    scramble();
    const QStringList after = workingState();
    const auto rowsOf = [](const QStringList& state, const QString& table) {
        QStringList out;
        for (const QString& row : state)
            if (row.startsWith(table + u'|', Qt::CaseInsensitive)) out << row;
        return out;
    };
    for (const TypeRules* rules : typerules::all()) {
        const std::string code = rules->code.toStdString();
        EXPECT_GE(count("SELECT count(*) FROM Questions WHERE QType = ?", {rules->code}), 1)
            << "buildEveryType has no question of type " << code;
        for (const SavedColumn& c : rules->savedColumns) {
            const QStringList rows = rowsOf(before, c.table);
            EXPECT_FALSE(rows.isEmpty()) << code << ": workingState() has no row of " << c.table.toStdString();
            EXPECT_NE(rows, rowsOf(after, c.table)) << code << ": scramble() leaves " << c.table.toStdString();
        }
    }
}

TEST_F(SavedAnswerFileTest, ReplayRestoresWhatWasSaved) {
    buildEveryType();
    const QStringList before = workingState();
    const GradeResult graded = grading::gradeExam();
    const QByteArray file = savedanswers::compose();

    scramble();
    QString error;
    ASSERT_TRUE(savedanswers::replay(file, &error)) << error.toStdString();
    EXPECT_EQ(workingState(), before);

    // The reopened result grades as it was saved, categories included.
    const GradeResult again = grading::gradeExam();
    ASSERT_EQ(again.categories.size(), graded.categories.size());
    for (int i = 0; i < graded.categories.size(); ++i) {
        EXPECT_EQ(again.categories[i].name, graded.categories[i].name);
        EXPECT_EQ(again.categories[i].correct, graded.categories[i].correct);
        EXPECT_EQ(again.categories[i].percentage, graded.categories[i].percentage);
    }
    EXPECT_EQ(again.total, graded.total);
    EXPECT_EQ(again.questionCount, graded.questionCount);

    // Replaying the same file twice leaves the same tables.
    ASSERT_TRUE(savedanswers::replay(file, &error));
    EXPECT_EQ(workingState(), before);
}

// The tables are written in question order whatever the list's order: a
// list read backwards must come back whole, each row with its own values, and
// the options numbered in the order the list shows them.
TEST_F(SavedAnswerFileTest, AListInAnyOrderComesBackAsSaved) {
    buildEveryType();
    exec("UPDATE QuestIds SET [Index] = (SELECT count(*) + 1 FROM QuestIds) - [Index]");  // the last first
    const QStringList before = workingState();
    const QByteArray file = savedanswers::compose();

    scramble();
    QString error;
    ASSERT_TRUE(savedanswers::replay(file, &error)) << error.toStdString();
    EXPECT_EQ(workingState(), before);
    EXPECT_EQ(count("SELECT QId FROM QuestIds WHERE [Index] = 1"), count("SELECT max(QId) FROM Questions"));
    EXPECT_LT(count("SELECT max([Index]) FROM AnsIds WHERE Qid = 28"),
              count("SELECT min([Index]) FROM AnsIds WHERE Qid = 13"));
    EXPECT_LT(count("SELECT max([Index]) FROM AnsIds WHERE Qid = 13"),
              count("SELECT min([Index]) FROM AnsIds WHERE Qid = 12"));
}

TEST_F(SavedAnswerFileTest, ScoresAndMarkersAreJudgedAgainOnReplay) {
    buildEveryType();
    const QByteArray file = savedanswers::compose();
    scramble();
    QString error;
    ASSERT_TRUE(savedanswers::replay(file, &error));
    EXPECT_EQ(count("SELECT AnsCor FROM HsIconCoord WHERE QID = 20"), 1);  // on its target
    EXPECT_EQ(count("SELECT AnsCor FROM HsIconCoord WHERE QID = 27"), 0);  // 1.5 twips right of it
    EXPECT_EQ(count("SELECT score FROM Testlet_ScsubQus WHERE Qid = 22 AND SubQid = 1"), 1);
    EXPECT_EQ(count("SELECT score FROM Testlet_ScsubQus WHERE Qid = 22 AND SubQid = 2"), 0);  // extra option ticked
    EXPECT_EQ(count("SELECT Score FROM Simlet_SubQus WHERE Qid = 23"), 1);
    // Shown option order is numbered without gaps over the exam.
    EXPECT_EQ(count("SELECT max([Index]) FROM AnsIds"), count("SELECT count(*) FROM AnsIds"));
}

TEST_F(SavedAnswerFileTest, TypedTextComesBackWholeInTheCodePage) {
    category(1, "Routing");
    question(5, "F1");
    const QString withColons = "http://10.0.0.1:8080 : a ";
    const QString accented = QString::fromUtf8("Zürich – “quoted” €5 ½");
    blanks("FillNBlankType1", 5, {{1, "x", withColons}, {2, "y", accented}, {3, "z", QString::fromUtf8("?mega")}});
    const QByteArray file = savedanswers::compose();
    EXPECT_TRUE(file.contains(QByteArray("anssel:Z\xFCrich \x96 \x93quoted\x94 \x80" "5 \xBD\r\n")));
    EXPECT_TRUE(file.contains("anssel:?mega\r\n"));

    exec("UPDATE FillNBlankType1 SET AnsSel = NULL");
    QString error;
    ASSERT_TRUE(savedanswers::replay(file, &error)) << error.toStdString();
    auto rs = con().OpenRecordset("SELECT AnsSel FROM FillNBlankType1 ORDER BY AnsSrNo");
    EXPECT_EQ(rs.Fields(0).toString(), withColons);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(0).toString(), accented);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(0).toString(), "?mega");  // a question mark typed
}

// What comes back from a saved file is what was typed, letter for letter:
// text the code page holds is written and replayed as it was; text with a
// letter it lacks (which would come back as "?") is not written, and the
// message names the question and the letters. The bank's own answer is
// never read back, so a letter it lacks refuses nothing.
TEST_F(SavedAnswerFileTest, ATypedAnswerComesBackAsTypedOrIsNotWritten) {
    const struct {
        const char* name;
        QString typed;
        QString answer = QStringLiteral("x");  // the bank's
        QString refused = {};                  // empty: written, and comes back
    } cases[] = {
        {"accents and the euro sign", QString::fromUtf8("café €5")},
        {"a question mark typed", QStringLiteral("? ?")},
        {"controls and a no-break space", QStringLiteral("a\tb\u00A0c\x01")},
        {"a bank answer the code page lacks", QStringLiteral("Lodz"), QString::fromUtf8("Łódź")},
        {"Polish", QString::fromUtf8("Łódź"), {},
         QString::fromUtf8("\"Łódź\" cannot be kept: the file's code page lacks \"Ł\", \"ź\"")},
        {"Greek", QString::fromUtf8("Ω"), {}, QString::fromUtf8("\"Ω\" cannot be kept: the file's code page lacks \"Ω\"")},
        {"a Chinese letter in a command", QString::fromUtf8("ip route 漢"), {},
         QString::fromUtf8("\"ip route 漢\" cannot be kept: the file's code page lacks \"漢\"")},
        {"Cyrillic that looks Latin", QString::fromUtf8("Сisco"), {},
         QString::fromUtf8("\"Сisco\" cannot be kept: the file's code page lacks \"С\"")},
        {"a decomposed e acute", QStringLiteral("cafe\u0301"), {},
         QStringLiteral("\"cafe\u0301\" cannot be kept: the file's code page lacks \"\u0301\"")},
        {"a character beyond 16 bits", QString::fromUtf8("ok 😀"), {},
         QString::fromUtf8("\"ok 😀\" cannot be kept: the file's code page lacks \"😀\"")},
    };
    for (const char* table : {"FillNBlankType1", "FillNBlankType2"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(table) + ": " + c.name);
            clearTables();
            question(5, table == QLatin1String("FillNBlankType1") ? "F1" : "F2");
            blanks(table, 5, {{1, "first", "typed before"}, {2, c.answer, c.typed}});
            QString refused;
            const QByteArray file = savedanswers::compose(&refused);
            if (!c.refused.isEmpty()) {
                EXPECT_TRUE(file.isNull());
                EXPECT_EQ(refused, "question 5: the answer " + c.refused);
                continue;
            }
            ASSERT_FALSE(file.isNull()) << refused.toStdString();
            exec(QStringLiteral("UPDATE %1 SET AnsSel = NULL").arg(QLatin1String(table)));
            QString error;
            ASSERT_TRUE(savedanswers::replay(file, &error)) << error.toStdString();
            auto rs = con().OpenRecordset(QStringLiteral("SELECT AnsSel FROM %1 WHERE QID = 5 ORDER BY AnsSrNo")
                                              .arg(QLatin1String(table)));
            EXPECT_EQ(rs.Fields(0).toString(), "typed before");
            rs.MoveNext();
            EXPECT_EQ(rs.Fields(0).toString(), c.typed);
        }
    }
}

// What the replay reads besides the file as written: blank lines, LF line
// ends, a last line without its end.
TEST_F(SavedAnswerFileTest, ReplayReadsLooserFilesAsTheSame) {
    buildEveryType();
    const QByteArray good = savedanswers::compose();
    const QStringList before = workingState();
    QByteArray withBlankLines = good;
    withBlankLines.insert(good.indexOf("\r\n") + 2, "\r\n   \r\n\t\r\n");
    QByteArray lfOnly = good;
    lfOnly.replace("\r\n", "\n");
    const std::pair<const char*, QByteArray> cases[] = {
        {"a trailing blank line", good + "\r\n"},
        {"blank lines within", withBlankLines},
        {"LF line ends", lfOnly},
        {"no end after the last line", good.chopped(2)},
        {"LF line ends, no end after the last line", lfOnly.chopped(1)},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        scramble();
        QString error;
        ASSERT_TRUE(savedanswers::replay(content, &error)) << error.toStdString();
        EXPECT_EQ(workingState(), before);
    }
    // An empty type code is a question of no known type: listed, nothing more.
    QString error;
    ASSERT_TRUE(savedanswers::replay(crlf({"qid : 12", "qtype : ", "ansid : 1", "selansid : 1"}), &error))
        << error.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE QId = 12"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM AnsIds"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
}

TEST_F(SavedAnswerFileTest, MissingOrDamagedFileLeavesTheTablesAlone) {
    buildEveryType();
    const QByteArray good = savedanswers::compose();
    const QStringList before = workingState();
    struct Damage {
        const char* name;
        QByteArray content;  // empty name: no file at all
        bool present;
    };
    const Damage damages[] = {
        {"missing", {}, false},
        {"empty", "", true},
        {"cut in the middle of a label", good.left(good.lastIndexOf("qtype : S") + 3), true},
        {"cut after a question id", crlf({"qid : 12", "qtype : S", "ansid : 1", "qid : 13"}), true},
        {"type without question", crlf({"qtype : S", "ansid : 1"}), true},
        {"nothing but blank lines", "\r\n  \r\n\n", true},
        {"not a number", crlf({"qid : 12", "qtype : S", "ansid : one"}), true},
        // Numbers beyond what the tables hold are damage, not wrapped round.
        {"question id beyond 32 bits", crlf({"qid : 429496729659", "qtype : S"}), true},
        {"answer id beyond 32 bits", crlf({"qid : 12", "qtype : S", "ansid : 2147483648"}), true},
        {"selection far out of range", crlf({"qid : 14", "qtype : D", "ansid : 7", "anssel : 1e19"}), true},
        {"negative beyond 32 bits", crlf({"qid : -2147483649", "qtype : S"}), true},
        {"not a finite number", crlf({"qid : 20", "qtype : HS", "Top:inf"}), true},
        {"a question not in the bank", QByteArray("qid : 0\nqtype : S\n\nselansid : 2"), true},
    };
    SavedResult result;
    result.userName = "user7";
    for (const Damage& d : damages) {
        result.fileName = QStringLiteral("damaged_%1").arg(&d - damages);
        if (d.present) {
            QFile f(results::resultFilePath(result.fileName));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(d.content);
        }
        const results::ReopenOutcome out = results::reopenResult(result);
        EXPECT_FALSE(out.ok) << d.name;
        EXPECT_TRUE(out.error.contains(result.fileName)) << d.name << ": " << out.error.toStdString();
        EXPECT_EQ(workingState(), before) << d.name;
    }
}

// Lines the writer never writes: a label it does not know, a question twice,
// a question under another type code than the bank's. Each would replay to
// another exam than the one saved (an answer dropped or given to the line
// before, a longer exam, answers in another type's tables), so the file is
// refused whole and the working tables stay as they were.
TEST_F(SavedAnswerFileTest, LinesTheWriterNeverWritesAreDamage) {
    buildEveryType();
    const QByteArray good = savedanswers::compose();
    const QStringList before = workingState();
    const auto replaced = [&](const QByteArray& from, const QByteArray& to) {
        EXPECT_TRUE(good.contains(from)) << from.toStdString();
        QByteArray out = good;
        return out.replace(out.indexOf(from), from.size(), to);
    };
    const auto inserted = [&](const QByteArray& after, const QByteArray& lines) {
        EXPECT_TRUE(good.contains(after)) << after.toStdString();
        QByteArray out = good;
        return out.insert(out.indexOf(after) + after.size(), lines);
    };
    std::vector<std::pair<std::string, QByteArray>> cases = {
        {"a comment within a block", inserted("qtype : S\r\n", "comment: written by hand\r\n")},
        {"a line without a label", inserted("qtype : S\r\n", "no label here\r\n")},
        {"an unknown label before the first question", "header: saved answers\r\n" + good},
        {"a mistyped answer label", replaced("anssel:router", "ansse1:router")},
        {"a mistyped sub-question label", replaced("scsubqid:2", "scsubqld:2")},
        {"a label in another letter case", replaced("qid : 13", "Qid : 13")},
        {"a label run into the next word", replaced("selansid : 1", "selansidx : 1")},
        {"the last question again", good + "qid : 28\r\nqtype : S\r\n"},
        {"the first question again at the end", good + "qid : 12\r\nqtype : S\r\nansid : 3\r\n"},
        {"a question twice in a row", inserted("qtype : SIM\r\nansid : 1\r\nansid : 4\r\n", "qid : 24\r\nqtype : SIM\r\n")},
    };
    // Every type code of the exam written under another one.
    const QStringList codes = questiontypes::codes() << QStringLiteral("XX");
    for (const QString& code : codes) {
        const QByteArray type = code.toLatin1();
        const QByteArray header = "qtype : " + type + "\r\n";
        const QByteArray other = QByteArray("qtype : ") + (type == "S" ? "M" : "S") + "\r\n";
        cases.push_back({"type " + type.toStdString() + " saved as another", replaced(header, other)});
    }
    cases.push_back({"a type code in another letter case", replaced("qtype : DT1\r\n", "qtype : dt1\r\n")});
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        scramble();
        const QStringList scrambled = workingState();
        QString error;
        EXPECT_FALSE(savedanswers::replay(content, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(workingState(), scrambled);
    }
    // The file as written still comes back.
    QString error;
    ASSERT_TRUE(savedanswers::replay(good, &error)) << error.toStdString();
    EXPECT_EQ(workingState(), before);
}

// A place given twice in one file (the same slot, blank or option) keeps the
// value of its later line, as one line after another leaves it, although the
// replay writes each column with a few statements over the whole file.
TEST_F(SavedAnswerFileTest, TheLaterLineForAPlaceDecides) {
    buildEveryType();
    const struct {
        const char* name;
        QStringList lines;
        const char* stored;  // the place's value after the replay
        QVariant expected;
    } cases[] = {
        {"a matching row", {"qid : 14", "qtype : D", "ansid : 7", "anssel : 7", "ansrand : 2", "anssel : 8", "ansrand : 1"},
         "SELECT AnsSel * 10 + AnsRand FROM DragNDrop WHERE QId = 14 AND [Index] = 7", 81},
        {"a text slot", {"qid : 15", "qtype : DT", "ansid : 1", "anssel : 2", "ansid : 1", "anssel : 1"},
         "SELECT AnsSel FROM dragdroptype WHERE QID = 15 AND AnsSrNo = 1", 1},
        {"a picture slot", {"qid : 16", "qtype : DT1", "ansid:1", "anssel:2", "anssel:1"},
         "SELECT AnsSel FROM DragDropType1 WHERE QID = 16 AND AnsSrNo = 1", 1},
        {"a blank", {"qid : 18", "qtype : F1", "ansid:1", "anssel:first", "ansid:1", "anssel:second"},
         "SELECT AnsSel FROM FillNBlankType1 WHERE QID = 18 AND AnsSrNo = 1", "second"},
        {"a testlet option", {"qid : 22", "qtype : TL", "ansid:1", "scsubqid:1", "anssel:1", "ansid:1", "scsubqid:1", "anssel:0"},
         "SELECT AnsSel FROM Testlet_ScAns WHERE Qid = 22 AND SubQid = 1 AND AnsId = 1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scramble();
        QString error;
        ASSERT_TRUE(savedanswers::replay(crlf(c.lines), &error)) << error.toStdString();
        EXPECT_EQ(con().Scalar(c.stored).toString(), c.expected.toString());
    }
}

// A number where a whole one is read (an option, a place, a selection) is
// taken to the nearest whole number, halves to the even one, as the file's
// own readers took it: "anssel : 2.5" is 2, not 3.
TEST_F(SavedAnswerFileTest, ANumberIsReadToTheNearestWholeHalvesToEven) {
    buildEveryType();
    const struct {
        const char* value;
        int stored;
    } cases[] = {
        {"2.5", 2},    {"3.5", 4},    {"0.5", 0},  {"1.5", 2},         {"-2.5", -2},         {"-3.5", -4},
        {"2.4999", 2}, {"2.5001", 3}, {"7", 7},    {"7.0", 7},         {"1e1", 10},          {"25e-1", 2},
        {" 6 ", 6},    {"", 0},       {"-0.5", 0}, {"32766.5", 32766}, {"-32767.5", -32768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        QString error;
        ASSERT_TRUE(savedanswers::replay(
            crlf({"qid : 14", "qtype : D", "ansid : 7", QStringLiteral("anssel : %1").arg(QLatin1String(c.value))}),
            &error))
            << error.toStdString();
        EXPECT_EQ(count("SELECT AnsSel FROM DragNDrop WHERE QId = 14 AND [Index] = 7"), c.stored);
    }
}

// An exam the replay would not take back as it is cannot be kept: nothing is
// written, and the message names the question and why. A question twice in
// the list, a type code the code page lacks, a blank text where a number
// that is no key belongs (it would come back as 0, as a blank key finds no
// row) and a typed answer longer than a reopening reads are refused; one as
// long as it reads is written, and comes back.
TEST_F(SavedAnswerFileTest, AnExamTheReplayWouldRefuseIsNotWritten) {
    const QString longest(typerules::kTypedAnswerBytes, QLatin1Char('W'));
    const QString tooLong = longest + QLatin1Char('W');
    const QString readsLess =
        QStringLiteral("the answer \"%1...\" holds %2 letters, more than the %3 a reopening reads")
            .arg(QString(40, QLatin1Char('W')))
            .arg(tooLong.size())
            .arg(typerules::kTypedAnswerBytes);
    const struct {
        const char* name;
        const char* change;  // to the every-type exam, of one value
        QVariant value;
        QString refused;  // empty: written, and comes back
    } cases[] = {
        {"a question twice in the list", "INSERT INTO QuestIds ([Index], QId) VALUES (100, ?)", 15,
         "question 15 comes twice in the exam"},
        // Written as "S?", which is not the bank's type.
        {"a type code beyond the code page", "UPDATE Questions SET QType = ? WHERE QId = 28",
         QString("S") + QChar(0x03A9), QStringLiteral("question 28: the type code \"S\u03A9\" cannot be kept")},
        {"an option shown, empty", "UPDATE AnsIds SET AnsId = ? WHERE Qid = 12 AND AnsId = 1", "",
         "question 12: the value \"\" of \"ansid :\" would come back as 0"},
        {"an option shown, a blank", "UPDATE AnsIds SET AnsId = ? WHERE Qid = 12 AND AnsId = 1", " ",
         "question 12: the value \" \" of \"ansid :\" would come back as 0"},
        {"an option chosen, empty", "UPDATE AnsSelected SET Answer = ? WHERE QId = 13 AND Answer = 2", "",
         "question 13: the value \"\" of \"selansid :\" would come back as 0"},
        {"an option chosen, blanks", "UPDATE AnsSelected SET Answer = ? WHERE QId = 13 AND Answer = 2", "\t ",
         "question 13: the value \"\t \" of \"selansid :\" would come back as 0"},
        {"a tree node, a blank", "UPDATE TvwAnsSelected SET LinkNodeid = ? WHERE Qid = 21 AND LinkNodeid = 2", " ",
         "question 21: the value \" \" of \"linknodeid:\" would come back as 0"},
        {"a tree answer, empty", "UPDATE TvwAnsSelected SET AnsId = ? WHERE Qid = 21 AND AnsId = 20", "",
         "question 21: the value \"\" of \"ansid:\" would come back as 0"},
        {"a marker's top, blanks", "UPDATE HsIconCoord SET CtlTop = ? WHERE QID = 20", "  ",
         "question 20: the value \"  \" of \"Top:\" would come back as 0"},
        // As a key: the replay reads it as 0, which finds no row.
        {"a matching row's key, a blank", "UPDATE DragNDrop SET [Index] = ? WHERE QId = 14 AND [Index] = 7", " ",
         "question 14: \"ansrand : 2\" cannot be kept: the replay finds no row by \"ansid :  \""},
        {"a typed answer as long as a reopening reads",
         "UPDATE FillNBlankType1 SET AnsSel = ? WHERE QID = 18 AND AnsSrNo = 1", longest, {}},
        {"a typed answer longer than a reopening reads",
         "UPDATE FillNBlankType1 SET AnsSel = ? WHERE QID = 18 AND AnsSrNo = 1", tooLong, "question 18: " + readsLess},
        {"an answer typed on a picture as long as a reopening reads",
         "UPDATE FillNBlankType2 SET AnsSel = ? WHERE QID = 19 AND AnsSrNo = 1", longest, {}},
        {"an answer typed on a picture longer than a reopening reads",
         "UPDATE FillNBlankType2 SET AnsSel = ? WHERE QID = 19 AND AnsSrNo = 1", tooLong, "question 19: " + readsLess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearTables();
        buildEveryType();
        exec(c.change, {c.value});
        expectRefusedOrBack(c.refused);
    }
}

// The replay puts an answer back into the rows its keys find. An answer in a
// row that no key finds (a key left empty, no whole number or stored as
// bytes), whose key another row written later has too, whose line reaches a
// row the file does not hold as well, or in a row the file does not hold
// (a hidden slot) would not come back: the exam is not written, and the
// message names the line or the row and why. Where every row would come
// back as it is, the file is written, whatever its keys.
TEST_F(SavedAnswerFileTest, AnAnswerTheReplayWouldPutElsewhereIsNotWritten) {
    const struct {
        const char* name;
        QStringList changes;  // to the every-type exam
        QString refused;      // empty: the file is written, and comes back
    } cases[] = {
        {"a matching row without its key",
         {"UPDATE DragNDrop SET [Index] = NULL WHERE QId = 14 AND [Index] = 7"},
         "question 14: \"ansrand : 2\" cannot be kept: the replay finds no row by \"ansid : \""},
        {"a matching row without its key, untouched",
         {"UPDATE DragNDrop SET [Index] = NULL, AnsRand = 0, AnsSel = 0 WHERE QId = 14 AND [Index] = 7"},
         {}},
        {"a testlet option without its sub-question",
         {"UPDATE Testlet_ScAns SET SubQid = NULL WHERE Qid = 22 AND SubQid = 1 AND AnsId = 1"},
         "question 22: \"anssel:1\" cannot be kept: the replay finds no row by \"scsubqid:\""},
        {"a typed command without its key",
         {"UPDATE Simulator_commands SET [Index] = NULL WHERE QId = 24 AND [Index] = 4"},
         "question 24: the typed command \"ansid : \" cannot be kept: the replay finds no row by it"},
        {"two slots under one key, with other answers",
         {"UPDATE dragdroptype SET AnsSrNo = 1 WHERE QID = 15 AND AnsSrNo = 2"},
         "question 15: \"ansrand : 3\" cannot be kept: the later \"ansrand : 1\" goes to the same row"},
        {"two slots under one key, with one answer",
         {"UPDATE dragdroptype SET AnsSrNo = 1, AnsRnd = 3, AnsSel = 2 WHERE QID = 15 AND AnsSrNo = 2"},
         {}},
        // Its empty key reads as 0: its lines go to the row whose key is 0.
        {"a row without its key after the row of key 0",
         {"UPDATE DragNDrop SET [Index] = 0 WHERE QId = 14 AND [Index] = 7",
          "UPDATE DragNDrop SET [Index] = NULL, AnsRand = 0 WHERE QId = 14 AND [Index] = 8"},
         "question 14: \"ansrand : 2\" cannot be kept: the later \"ansrand : 0\" goes to the same row"},
        // "ansid : 1" marks every command numbered 1 typed.
        {"a command not typed under the number of a typed one",
         {"UPDATE Simulator_commands SET [Index] = 1 WHERE QId = 24 AND [Index] = 3"},
         "question 24: the typed command \"ansid : 1\" cannot be kept: the replay marks a command that was not typed"
         " by it too"},
        {"two typed commands under one number",
         {"UPDATE Simulator_commands SET [Index] = 1, CmdTyped = 1 WHERE QId = 24 AND [Index] = 3"},
         {}},
        // The file holds the shown slots, and they go back to shown slots only.
        {"a hidden slot under a shown slot's key",
         {"UPDATE dragdroptype SET AnsSrNo = 1 WHERE QID = 15 AND AnsSrNo = 3"},
         {}},
        {"an answer in a hidden slot under a shown slot's key",
         {"UPDATE dragdroptype SET AnsSrNo = 1, AnsSel = 2 WHERE QID = 15 AND AnsSrNo = 3"},
         "question 15: the AnsSel \"2\" of a row of dragdroptype that the file does not hold cannot be kept"},
        {"an answer in a hidden picture slot",
         {"INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsSel, AnsRnd)"
          " VALUES (16, 3, 'Word 3', 0, 0, 1, 0)"},
         "question 16: the AnsSel \"1\" of a row of DragDropType1 that the file does not hold cannot be kept"},
        {"an answer in a hidden matching row",
         {"UPDATE DragNDrop SET AnsSel = 3 WHERE QId = 17 AND AnsSrNo = 3"},
         "question 17: the AnsSel \"3\" of a row of DragNDrop that the file does not hold cannot be kept"},
        // Null is no number: the replay leaves the slot's 0 in it.
        {"a Null answer in a hidden slot",
         {"UPDATE dragdroptype SET AnsSel = NULL WHERE QID = 15 AND AnsSrNo = 3"},
         "question 15: the AnsSel \"\" of a row of dragdroptype that the file does not hold cannot be kept"},
        // Written empty, it would come back as option 0: answered.
        {"a chosen option that is Null",
         {"INSERT INTO AnsSelected (QId, Answer) VALUES (28, NULL)"},
         "question 28: the empty value of \"selansid :\" would come back as 0"},
        // Written "7", looked up as the number 7, which bytes never equal.
        {"a matching row whose key is stored as bytes",
         {"UPDATE DragNDrop SET [Index] = CAST('7' AS BLOB) WHERE QId = 14 AND [Index] = 7"},
         "question 14: \"ansrand : 2\" cannot be kept: the replay finds no row by \"ansid : 7\""},
        {"a testlet option whose sub-question is stored as bytes",
         {"UPDATE Testlet_ScAns SET SubQid = CAST('1' AS BLOB) WHERE Qid = 22 AND SubQid = 1 AND AnsId = 1"},
         "question 22: \"anssel:1\" cannot be kept: the replay finds no row by \"scsubqid:1\""},
        {"a matching row whose key is no whole number",
         {"UPDATE DragNDrop SET [Index] = 2.5 WHERE QId = 14 AND [Index] = 7"},
         "question 14: \"ansrand : 2\" cannot be kept: the replay finds no row by \"ansid : 2.5\""},
        {"a matching row whose key is no whole number, untouched",
         {"UPDATE DragNDrop SET [Index] = 2.5, AnsRand = 0, AnsSel = 0 WHERE QId = 14 AND [Index] = 7"},
         {}},
        {"a matching row whose key is stored as bytes, untouched",
         {"UPDATE DragNDrop SET [Index] = CAST('7' AS BLOB), AnsRand = 0, AnsSel = 0 WHERE QId = 14 AND [Index] = 7"},
         {}},
        // The replay ends a line at its line feed and takes one carriage return before it.
        {"a marker's name holding a carriage return",
         {"UPDATE HsIconCoord SET CtlName = 'Pic' || char(13) || 'hsicon', CtlPath = 'Imageicon.jpg' || char(13)"
          " WHERE QID = 20"},
         {}},
        {"a marker's name holding a line feed",
         {"UPDATE HsIconCoord SET CtlName = 'Pic' || char(10) || 'hsicon' WHERE QID = 20"},
         "question 20: the answer \"Pic\nhsicon\" holds a line break"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearTables();
        buildEveryType();
        for (const QString& sql : c.changes) exec(sql);
        expectRefusedOrBack(c.refused);
    }
}
