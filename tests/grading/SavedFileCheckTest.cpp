// A reopened result's file is known as the one saved by its digest; a file
// changed since never passes as the saved one, and a file that is no result
// at all (a pipe, a device, a file larger than the bank can save) is refused
// at once.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>

#include "GradingFixture.h"
#include "grading/ResultsIndex.h"
#include "grading/SavedAnswerFile.h"
#include "grading/TypeRules.h"
#include "platform/WholeFile.h"

namespace {

void overwrite(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(content), content.size());
}

}  // namespace

class SavedFileCheckTest : public GradingFixture {
protected:
    SavedResult saveEveryType() {
        buildEveryType();
        SavedResult r;
        r.userName = "user7";
        r.candidateName = "Siobhan O'Brien";
        r.examDate = QDate(2024, 3, 12);
        r.examTime = QTime(15, 45, 12);
        const results::SaveOutcome out = results::saveResult(r);
        EXPECT_EQ(out.status, results::SaveOutcome::Status::Saved) << out.error.toStdString();
        return out.saved;
    }
    static QStringList briefRows() {
        QStringList rows;
        gconDb().ForEachRow("SELECT * FROM ResultsBrief ORDER BY [Index]", {}, [&](const db::Row& r) {
            QStringList cells;
            for (int c = 0; c < r.FieldCount(); ++c) cells << r.Fields(c).toString();
            rows << cells.join(u'|');
        });
        return rows;
    }
    QString digestRow(const QString& fileName) {
        return gconDb().Scalar("SELECT Sha256 FROM ResultsBrief WHERE FileName = ?", {fileName}).toString();
    }
};

TEST_F(SavedFileCheckTest, TheDigestIsWrittenWithTheRowAndDeletedWithIt) {
    const SavedResult saved = saveEveryType();
    const QByteArray written = fileBytes(results::resultFilePath(saved.fileName));
    EXPECT_EQ(digestRow(saved.fileName),
              QString::fromLatin1(QCryptographicHash::hash(written, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(results::fileDigest(written), digestRow(saved.fileName));

    const results::ReopenOutcome reopened = results::reopenResult(saved);
    ASSERT_TRUE(reopened.ok) << reopened.error.toStdString();
    EXPECT_EQ(reopened.file, results::SavedFile::AsSaved);

    ASSERT_TRUE(results::deleteResult(saved).ok);
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 0);
    EXPECT_TRUE(QDir(file("results")).isEmpty());

    // A row that cannot be added leaves no file.
    exec("CREATE TRIGGER refuse AFTER INSERT ON ResultsBrief BEGIN SELECT RAISE(ABORT, 'no room'); END");
    EXPECT_EQ(results::saveResult(saved).status, results::SaveOutcome::Status::Failed);
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 0);
    EXPECT_TRUE(QDir(file("results")).isEmpty());
}

// A digest is held only against the file of its own row. A program that
// keeps no digest deletes a result and saves another under the same name:
// the new file is not judged by the old one's digest. Nor is a digest kept
// apart from the rows by file name alone, as an earlier program kept them.
TEST_F(SavedFileCheckTest, ADigestIsNeverHeldAgainstAnotherRowsFile) {
    const SavedResult saved = saveEveryType();
    const QString path = results::resultFilePath(saved.fileName);
    const QString oldDigest = digestRow(saved.fileName);

    // The older program's delete, then its save of another exam under that name.
    exec("DELETE FROM ResultsBrief WHERE FileName = ?", {saved.fileName});
    overwrite(path, fileBytes(path).replace("selansid : 1\r\nqid : 13", "selansid : 2\r\nqid : 13"));
    exec(
        "INSERT INTO ResultsBrief ([Index], CandidateName, UserName, ExamName, ExDate, ExTime, Score, PassScore,"
        " MaxScore, Percentage, Result, FileName) SELECT 1, ?, ?, ?, '2024-03-12', '15:45:12', 0, 0, 0, 0, 'Fail', ?",
        {saved.candidateName, saved.userName, saved.examName, saved.fileName});
    results::ReopenOutcome out = results::reopenResult(saved);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.file, results::SavedFile::Unchecked);

    // A database whose digests sit in a table of their own, keyed by file
    // name: such a digest may be another row's, and is not read.
    exec("ALTER TABLE ResultsBrief DROP COLUMN Sha256");
    exec("CREATE TABLE ResultsDigest (FileName TEXT COLLATE NOCASE PRIMARY KEY, Sha256 TEXT NOT NULL)");
    exec("INSERT INTO ResultsDigest (FileName, Sha256) VALUES (?, ?)", {saved.fileName, oldDigest});
    out = results::reopenResult(saved);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.file, results::SavedFile::Unchecked);
}

// A delete whose row cannot go leaves the result whole: its file, its row
// and its digest; and a delete stopped between the two (the program ended)
// leaves a result that still reopens as saved.
TEST_F(SavedFileCheckTest, ADeleteThatFailsLeavesTheResultWhole) {
    const SavedResult saved = saveEveryType();
    const QString path = results::resultFilePath(saved.fileName);
    const QByteArray written = fileBytes(path);
    const QStringList rows = briefRows();

    exec(
        "CREATE TRIGGER refuse BEFORE DELETE ON ResultsBrief BEGIN SELECT RAISE(ABORT, 'database or disk is full');"
        " END");
    const results::Outcome failed = results::deleteResult(saved);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.error.contains("could not be deleted")) << failed.error.toStdString();
    EXPECT_EQ(fileBytes(path), written);
    EXPECT_EQ(QDir(file("results")).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
    EXPECT_EQ(briefRows(), rows);
    results::ReopenOutcome out = results::reopenResult(saved);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.file, results::SavedFile::AsSaved);
    exec("DROP TRIGGER refuse");

    // Stopped with the file set aside and the row still there.
    ASSERT_TRUE(QFile::rename(path, path + ".deleting"));
    out = results::reopenResult(saved);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.file, results::SavedFile::AsSaved);
    EXPECT_EQ(fileBytes(path), written);

    // Stopped again; the delete done over it leaves nothing.
    ASSERT_TRUE(QFile::rename(path, path + ".deleting"));
    ASSERT_TRUE(results::deleteResult(saved).ok);
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 0);
    EXPECT_TRUE(QDir(file("results")).isEmpty());
}

// Each alteration the file can suffer after it was saved either makes it
// damaged (refused, the tables as they were) or reopens it as changed: never
// as the result saved, even where the answers grade to the saved figures.
TEST_F(SavedFileCheckTest, AnAlteredFileNeverPassesAsTheSavedOne) {
    const SavedResult saved = saveEveryType();
    const QString path = results::resultFilePath(saved.fileName);
    const QByteArray good = fileBytes(path);
    const QList<QByteArray> lines = good.split('\n');  // each but the last ends in "\r"
    const auto join = [](QList<QByteArray> parts) { return parts.join('\n'); };
    const auto replaced = [&](const QByteArray& from, const QByteArray& to) {
        EXPECT_TRUE(good.contains(from)) << from.toStdString();
        return QByteArray(good).replace(from, to);
    };
    const auto block = [&](int qid) {
        const QByteArray head = "qid : " + QByteArray::number(qid) + "\r\n";
        const qsizetype from = good.indexOf(head);
        const qsizetype to = good.indexOf("qid : ", from + head.size());
        return good.mid(from, (to < 0 ? good.size() : to) - from);
    };
    struct Alteration {
        const char* name;
        QByteArray content;
    };
    QVector<Alteration> alterations = {
        {"a digit of an answer", replaced("selansid : 1\r\nqid : 13", "selansid : 2\r\nqid : 13")},
        {"a wrong typed answer made another wrong one",
         replaced("answer:OSPF\r\nanssel:\r\n", "answer:OSPF\r\nanssel:OSPFv3\r\n")},
        {"two lines swapped", replaced("ansid : 3\r\nansid : 1\r\n", "ansid : 1\r\nansid : 3\r\n")},
        {"two question blocks swapped", replaced(block(25) + block(26), block(26) + block(25))},
        {"answers swapped between two questions of a type",
         replaced("Top:360\r\nLeft:240", "@")
             .replace("Top:50\r\nLeft:101.5", "Top:360\r\nLeft:240")
             .replace("@", "Top:50\r\nLeft:101.5")},
        {"a line deleted", replaced("selansid : 2\r\n", "")},
        {"a line doubled", replaced("ansid : 4\r\n", "ansid : 4\r\nansid : 4\r\n")},
        {"a blank line added", good + "\r\n"},
        {"LF line ends", QByteArray(good).replace("\r\n", "\n")},
    };
    // Cut at every line end.
    for (int kept = 1; kept < lines.size() - 1; ++kept)
        alterations.append({"cut at a line end", join(lines.mid(0, kept)) + "\n"});

    const QStringList before = workingState();
    for (const Alteration& a : alterations) {
        SCOPED_TRACE(a.name);
        ASSERT_NE(a.content, good);
        overwrite(path, a.content);
        exec("DELETE FROM AnsSelected");  // another exam's answers meanwhile
        const QStringList meanwhile = workingState();
        const results::ReopenOutcome out = results::reopenResult(saved);
        if (out.ok)
            EXPECT_EQ(out.file, results::SavedFile::Changed);
        else
            EXPECT_EQ(workingState(), meanwhile) << out.error.toStdString();
    }
    overwrite(path, good);
    const results::ReopenOutcome out = results::reopenResult(saved);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.file, results::SavedFile::AsSaved);
    EXPECT_EQ(workingState(), before);
}

// A database made before the digests were kept has no column for them: it
// saves, reopens and deletes as before, its results checked by their scores.
TEST_F(SavedFileCheckTest, ADatabaseWithoutTheDigestColumnWorksAsBefore) {
    exec("ALTER TABLE ResultsBrief DROP COLUMN Sha256");
    const SavedResult saved = saveEveryType();
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 1);
    const results::ReopenOutcome out = results::reopenResult(saved);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.file, results::SavedFile::Unchecked);
    EXPECT_TRUE(results::deleteResult(saved).ok);
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM pragma_table_info('ResultsBrief') WHERE name = 'Sha256'"), 0);
}

// Whatever stands under a result's name, the answer comes at once: no wait
// on a pipe, no endless read of a device, no read of a file beyond what the
// bank can save. A link to the saved file itself is fine.
TEST_F(SavedFileCheckTest, WhatIsNoResultFileIsRefusedAtOnce) {
    const SavedResult saved = saveEveryType();
    const QString path = results::resultFilePath(saved.fileName);
    const QString kept = file("kept.erf");
    ASSERT_TRUE(QFile::rename(path, kept));
    const qint64 largest = savedanswers::largestFile();
    ASSERT_GT(largest, fileBytes(kept).size());

    const struct {
        const char* name;
        std::function<void()> make;
        const char* says;  // empty: reopens as saved
    } cases[] = {
        {"a pipe", [&] { makePipe(path); }, "is not a plain file"},
        {"a link to /dev/zero", [&] { ASSERT_TRUE(QFile::link("/dev/zero", path)); }, "is not a plain file"},
        {"a link to /dev/urandom", [&] { ASSERT_TRUE(QFile::link("/dev/urandom", path)); }, "is not a plain file"},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }, "is not a plain file"},
        {"a 200 MB file", [&] { makeSparseFile(path, qint64(200) << 20); },
         "is larger than any exam of this question bank can save"},
        {"one byte more than the bank can save",
         [&] { overwrite(path, fileBytes(kept) + QByteArray(largest + 1 - fileBytes(kept).size(), '\n')); },
         "is larger than any exam of this question bank can save"},
        {"a link to the file saved", [&] { ASSERT_TRUE(QFile::link(kept, path)); }, ""},
    };
    exec("DELETE FROM AnsSelected");
    const QStringList meanwhile = workingState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        QDir(path).removeRecursively();
        c.make();
        const results::ReopenOutcome out = results::reopenResult(saved);
        if (*c.says) {
            EXPECT_FALSE(out.ok);
            EXPECT_TRUE(out.error.contains(c.says)) << out.error.toStdString();
            EXPECT_TRUE(out.error.contains(path)) << out.error.toStdString();
            EXPECT_EQ(workingState(), meanwhile);
        } else {
            ASSERT_TRUE(out.ok) << out.error.toStdString();
            EXPECT_EQ(out.file, results::SavedFile::AsSaved);
        }
    }
}

TEST_F(SavedFileCheckTest, AFullDiskIsAFailedSaveThatLeavesNothing) {
    buildEveryType();
    const wholefile::Writer real = wholefile::setWriter(
        [](const QString&, const QByteArray&) { return wholefile::fullDiskReason("No space left on device"); });
    SavedResult r;
    r.userName = "user7";
    r.examDate = QDate(2024, 3, 12);
    r.examTime = QTime(15, 45, 12);
    const results::SaveOutcome out = results::saveResult(r);
    wholefile::setWriter(real);
    EXPECT_EQ(out.status, results::SaveOutcome::Status::Failed);
    EXPECT_TRUE(out.error.contains("the disk is full (No space left on device); free some space on it and try again"))
        << out.error.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief"), 0);
    EXPECT_TRUE(QDir(file("results")).isEmpty());
}

// The bound a file is held to comes from the bank: the fullest exam of the
// delivered bank (every question, every option chosen, every answer under
// every node, every blank typed to the text box's limit, the widest numbers)
// fits under it, and so does every file the program can write of it; and
// each type's lines, fuller than as delivered, fit under the type's own part
// of it (its savedSizeSql), of which they are a good part.
class SavedFileBoundTest : public ProgramFixture {};

namespace {

// The bytes of each type's lines in a saved-answer file, beside each
// question's two header lines.
QMap<QString, qint64> bytesByType(const QByteArray& file) {
    QMap<QString, qint64> bytes;
    QString type;
    for (const QByteArray& line : file.split('\n')) {
        if (line.isEmpty()) continue;
        if (line.startsWith("qtype : ")) {
            type = QString::fromLatin1(line.mid(8).trimmed());
        } else if (!line.startsWith("qid : ")) {
            bytes[type] += line.size() + 1;
        }
    }
    return bytes;
}

}  // namespace

TEST_F(SavedFileBoundTest, TheFullestExamOfTheBankFitsTheBound) {
    // The exam: every question of the bank, with the answers as delivered.
    con().Execute("DELETE FROM QuestIds");
    con().Execute("INSERT INTO QuestIds ([Index], QId) SELECT row_number() OVER (ORDER BY QId), QId FROM Questions");
    const QMap<QString, qint64> delivered = bytesByType(savedanswers::compose());

    const QString typed(typerules::kTypedAnswerBytes, QLatin1Char('W'));
    // Each type's answers at their fullest: every row its saved lines can
    // come from, each value as wide as its line can hold.
    const char* const fullest[] = {
        "DELETE FROM AnsIds",
        "DELETE FROM AnsSelected",
        "DELETE FROM HsIconCoord",
        "DELETE FROM TvwAnsSelected",
        "INSERT INTO AnsIds ([Index], AnsId, Qid) SELECT row_number() OVER (), -2147483648, QId FROM Answers",
        "INSERT INTO AnsSelected (QId, Answer) SELECT QId, -2147483648 FROM Answers",
        "UPDATE dragdroptype SET AnsSel = -2147483648, AnsRnd = -2147483648",
        "UPDATE DragDropType1 SET AnsSel = -2147483648, AnsRnd = -2147483648",
        "UPDATE DragNDrop SET AnsSel = -2147483648, AnsRand = -2147483648",
        // A hidden row of a "DT2" question is written in no line: an answer in it would not come back.
        "UPDATE DragNDrop SET AnsSel = 0 WHERE Ansctlvisible IS NOT 1 AND QId IN"
        " (SELECT QId FROM Questions WHERE QType = 'DT2')",
        "UPDATE Testlet_ScAns SET AnsSel = -2147483648",
        "UPDATE Simlet_Ans SET AnsSel = -2147483648",
        "UPDATE Simulator_commands SET CmdTyped = 1",
        ("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor)"
         " SELECT 'Pichsicon', 'PictureBox', -1.2345678901234567e-300, -1.2345678901234567e-300,"
         " -1.2345678901234567e-300, -1.2345678901234567e-300, QId, 'Imageicon.jpg', 0 FROM Questions"
         " WHERE QType = 'HS'"),
        ("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) SELECT n.Qid, -2147483648, -2147483648"
         " FROM NodeQus n JOIN NodeAns a ON a.Qid = n.Qid"),
    };
    for (const char* sql : fullest) con().Execute(QLatin1String(sql));
    con().Execute("UPDATE FillNBlankType1 SET AnsSel = ?", {typed});
    con().Execute("UPDATE FillNBlankType2 SET AnsSel = ?", {typed});

    QString refused;
    const QByteArray fullestFile = savedanswers::compose(&refused);
    ASSERT_TRUE(refused.isEmpty()) << refused.toStdString();
    const qint64 largest = savedanswers::largestFile();
    EXPECT_LE(fullestFile.size(), largest);
    // Not a bound that lets anything through: the fullest file is a good part of it.
    EXPECT_GT(fullestFile.size(), largest / 4) << fullestFile.size() << " of " << largest;

    // Each type alike, against its own part of the bound.
    const QMap<QString, qint64> written = bytesByType(fullestFile);
    for (const TypeRules* rules : typerules::all()) {
        const std::string code = rules->code.toStdString();
        const qint64 bytes = written.value(rules->code);
        const qint64 bound = con().Scalar(rules->savedSizeSql, {rules->code}).toLongLong();
        EXPECT_GT(bytes, delivered.value(rules->code))
            << code << ": the fullest exam writes its lines as delivered (its answers at their fullest belong among"
            << " the statements above)";
        EXPECT_LE(bytes, bound) << code << ": its fullest lines take " << bytes << " bytes, its savedSizeSql gives "
                                << bound;
        EXPECT_GT(bytes, bound / 4) << code << ": its fullest lines take " << bytes << " bytes of the " << bound
                                    << " its savedSizeSql gives";
    }

    // Asked with a file's size, the bound is worked out no further than that
    // size needs, and says the same of the file.
    for (const qint64 size : {qint64(0), qint64(1), largest / 100, largest / 2, largest - 1, largest, largest + 1,
                              qint64(fullestFile.size())}) {
        const qint64 enough = savedanswers::largestFile(size);
        EXPECT_LE(enough, largest) << size;
        EXPECT_EQ(size <= enough, size <= largest) << size;
    }
}
