#include "grading/ResultsIndex.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "grading/SavedAnswerFile.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/WholeFile.h"
#include "platform/ShellWord.h"

namespace {

// How the exam's date and time are stored in the results index.
QString dateText(const QDate& d) { return d.toString(Qt::ISODate); }
QString timeText(const QTime& t) { return t.toString(QStringLiteral("hh:mm:ss")); }

QString dbMessage(const db::DbError& e) { return QString::fromUtf8(e.what()); }

SavedResult readRow(const db::Recordset& rs) {
    SavedResult r;
    r.index = rs.Fields(0).toInt();
    r.candidateName = rs.Fields(1).toString();
    r.userName = rs.Fields(2).toString();
    r.examName = rs.Fields(3).toString();
    r.examDate = QDate::fromString(rs.Fields(4).toString(), Qt::ISODate);
    r.examTime = QTime::fromString(rs.Fields(5).toString(), QStringLiteral("hh:mm:ss"));
    r.score = rs.Fields(6).toInt();
    r.passScore = rs.Fields(7).toInt();
    r.maxScore = rs.Fields(8).toInt();
    r.percentage = rs.Fields(9).toInt();
    r.result = rs.Fields(10).toString();
    r.fileName = rs.Fields(11).toString();
    return r;
}

// A result's digest is kept in its own row, so that a digest can never be
// held against the file of another row of the same name (a program that
// keeps no digest deletes the row with it). A database made before that
// column has none: its results are checked by their scores alone, and a
// digest table it may hold beside the rows, keyed by file name only, is not
// read.
bool keepsDigests(db::Connection& con) {
    return con.Scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('ResultsBrief') WHERE name = 'Sha256'"
                                     " COLLATE NOCASE"))
               .toInt() == 1;
}

void insertRow(const SavedResult& r, const QString& digest) {
    db::Connection& con = gconDb();
    db::Transaction t(con);
    const int index = con.Scalar(QStringLiteral("SELECT max([Index]) FROM ResultsBrief")).toInt() + 1;
    db::Params values{index, r.candidateName, r.userName, r.examName, dateText(r.examDate), timeText(r.examTime)};
    values << r.score << r.passScore << r.maxScore << r.percentage << r.result << r.fileName;
    QString sql = QStringLiteral(
        "INSERT INTO ResultsBrief ([Index], CandidateName, UserName, ExamName, ExDate, ExTime, Score, PassScore,"
        " MaxScore, Percentage, Result, FileName%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?%2)");
    if (keepsDigests(con)) {
        sql = sql.arg(QStringLiteral(", Sha256"), QStringLiteral(", ?"));
        values.append(digest);
    } else {
        sql = sql.arg(QString(), QString());
    }
    con.Execute(sql, values);
    t.commit();
}

// What the result's row says of its file read as `content`.
results::SavedFile checkDigest(const SavedResult& result, const QByteArray& content) {
    using results::SavedFile;
    db::Connection& con = gconDb();
    if (!keepsDigests(con)) return SavedFile::Unchecked;
    const QVariant saved =
        con.Scalar(QStringLiteral("SELECT Sha256 FROM ResultsBrief WHERE FileName = ? AND UserName = ?"),
                   {result.fileName, result.userName});
    if (saved.isNull()) return SavedFile::Unchecked;
    return results::isFileOf(content, saved.toString()) ? SavedFile::AsSaved : SavedFile::Changed;
}

// While a result is deleted, its file waits under this name until the row is
// gone. A program stopped in between finds it there when the result, still
// listed, is reopened. No result's own name ends so.
QString setAsidePath(const QString& path) { return path + QStringLiteral(".deleting"); }

// rename(2), which replaces a file already at `to`.
bool renameOver(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString sizeText(qint64 bytes) { return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat); }

// "1 is", "2 are".
QString countIs(int n) {
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("is") : QStringLiteral("are"));
}

// The note of a result whose questions the bank no longer has, or has with
// another type: they were left out of its replay, so that its answers grade
// otherwise for that alone, and the headline keeps the saved figures.
QString bankGapsNote(const savedanswers::BankGaps& gaps) {
    QStringList what;
    if (gaps.missing > 0) what << countIs(gaps.missing) + QStringLiteral(" no longer in the question bank");
    if (gaps.retyped > 0)
        what << countIs(gaps.retyped) +
                (gaps.missing > 0 ? QStringLiteral(" there") : QStringLiteral(" in the question bank")) +
                QStringLiteral(" with another type");
    QString left = QStringLiteral("none is left to grade or to review");
    if (!gaps.noneLeft())
        left = (gaps.leftOut() == 1 ? QStringLiteral("it is") : QStringLiteral("they are")) +
            QStringLiteral(" left out of the category table and of the questions to review");
    return QStringLiteral("Of this result's %1 %2, %3: %4. The figures shown are the saved ones.")
        .arg(gaps.questions)
        .arg(gaps.questions == 1 ? QStringLiteral("question") : QStringLiteral("questions"),
             what.join(QStringLiteral(" and ")), left);
}

}  // namespace

namespace results {

QString fileDigest(const QByteArray& content) {
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

bool isFileOf(const QByteArray& content, const QString& digest) {
    return digest.compare(fileDigest(content), Qt::CaseInsensitive) == 0;
}

QString fileNameRule(const QString& userName, const QDate& date, const QTime& time) {
    // Folder separators, tabs and other control characters typed into a
    // login name have no place in a file name.
    QString user = userName;
    for (QChar& c : user)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) c = u'_';
    const QString datePart =
        QStringLiteral("%1%2%3").arg(date.month()).arg(date.day()).arg(date.year() % 100, 2, 10, QLatin1Char('0'));
    return user + u'_' + datePart + u'_' + time.toString(QStringLiteral("hhmm"));
}

QString resultFilePath(const QString& fileName) {
    return appFile(QStringLiteral("results/") + fileName + QStringLiteral(".erf"));
}

NameChoice chooseFileName(const QString& userName, const QDate& date, const QTime& time) {
    db::Connection& con = gconDb();
    const QString base = fileNameRule(userName, date, time);
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? base : base + u'_' + QString::number(n);
        if (con.Scalar(QStringLiteral("SELECT count(*) FROM ResultsBrief WHERE FileName = ?"), {name}).toInt() == 0)
            return {name, false};
        const int thisExam =
            con.Scalar(QStringLiteral("SELECT count(*) FROM ResultsBrief WHERE FileName = ? AND UserName = ?"
                                      " AND ExDate = ? AND ExTime = ?"),
                       {name, userName, dateText(date), timeText(time)})
                .toInt();
        if (thisExam != 0) return {name, true};
    }
}

SaveOutcome saveResult(const SavedResult& result) {
    SaveOutcome out;
    out.saved = result;
    try {
        const NameChoice name = chooseFileName(result.userName, result.examDate, result.examTime);
        out.saved.fileName = name.fileName;
        if (name.alreadySaved) {
            out.status = SaveOutcome::Status::AlreadySaved;
            return out;
        }
        QString refused;
        const QByteArray content = savedanswers::compose(&refused);
        if (!refused.isEmpty()) {
            out.error = QStringLiteral("The result could not be saved: %1").arg(refused);
            return out;
        }
        const QString path = resultFilePath(name.fileName);
        if (const QString failed = wholefile::write(path, content); !failed.isEmpty()) {
            out.error = QStringLiteral("The result could not be written to %1: %2").arg(quoted(path), failed);
            return out;
        }
        try {
            insertRow(out.saved, results::fileDigest(content));
        } catch (const db::DbError&) {
            QFile::remove(path);  // a file without its row belongs to nobody
            throw;
        }
        out.saved.index = gconDb().Scalar(QStringLiteral("SELECT max([Index]) FROM ResultsBrief")).toInt();
        out.status = SaveOutcome::Status::Saved;
    } catch (const db::DbError& e) {
        out.error = QStringLiteral("The result could not be saved: %1").arg(dbMessage(e));
    }
    return out;
}

QVector<SavedResult> resultsOfUser(const QString& userName) {
    auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT [Index], CandidateName, UserName, ExamName, ExDate, ExTime, Score, PassScore, MaxScore,"
                       " Percentage, Result, FileName FROM ResultsBrief WHERE UserName = ? ORDER BY [Index]"),
        {userName});
    QVector<SavedResult> rows;
    for (; !rs.Eof(); rs.MoveNext()) rows.append(readRow(rs));
    return rows;
}

ReopenOutcome reopenResult(const SavedResult& result) {
    const QString path = resultFilePath(result.fileName);
    ReopenOutcome out;
    // A delete stopped before its row was gone left the file set aside.
    if (!wholefile::occupied(path) && QFileInfo::exists(setAsidePath(path)))
        renameOver(setAsidePath(path), path);
    try {
        // No exam of the bank saves more than its largest file: reading stops there.
        const wholefile::ReadOutcome read =
            wholefile::read(path, [](qint64 size) { return savedanswers::largestFile(size); });
        using Status = wholefile::ReadOutcome::Status;
        switch (read.status) {
        case Status::Read:
            break;
        case Status::Missing:
            out.error = QStringLiteral("The saved result file %1 was not found.").arg(quoted(path));
            return out;
        case Status::NotAFile:
            out.error = QStringLiteral("The saved result file %1 is not a plain file, so it holds no saved result.")
                            .arg(quoted(path));
            return out;
        case Status::TooLarge:
            out.error = QStringLiteral(
                            "The saved result file %1 is larger than any exam of this question bank can "
                            "save (%2 at the most), so it holds no saved result.")
                            .arg(quoted(path), sizeText(read.maxBytes));
            return out;
        case Status::Unreadable:
            out.error = QStringLiteral("The saved result file %1 cannot be read: %2").arg(quoted(path), read.error);
            return out;
        }
        // Asked before the replay, so that nothing fails once the tables are rewritten.
        out.file = checkDigest(result, read.content);
        QString why;
        if (!savedanswers::replay(read.content, &why, out.file == SavedFile::AsSaved ? &out.gaps : nullptr)) {
            // A file changed since it was saved is told so first: what it now
            // holds is not the result, whatever else stops it.
            const QString told = out.file == SavedFile::Changed
                ? QStringLiteral(
                      "The saved result file %1 has changed since it was saved, "
                      "and cannot be opened: %2.")
                : QStringLiteral("The saved result file %1 is damaged (%2).");
            out.error = told.arg(quoted(path), why);
            return out;
        }
    } catch (const db::DbError& e) {
        out.error = QStringLiteral("The saved result could not be restored: %1").arg(dbMessage(e));
        return out;
    }
    out.ok = true;
    return out;
}

std::optional<Scores> regradeDiffers(const GradeResult& graded, const Scores& saved) {
    const auto same = [&](const Scores& s) { return s.scoreObt == saved.scoreObt && s.perObt == saved.perObt; };
    const Scores learn = grading::learnModeScores(graded, ScoreSettings{});
    const Scores exam = grading::examModeScores(graded, ScoreSettings{saved.maxScore, 0}, graded.questionCount);
    if ((saved.maxScore == learn.maxScore && same(learn)) || same(exam)) return std::nullopt;
    return saved.maxScore == learn.maxScore ? learn : exam;
}

QString savedResultNote(SavedFile file, const std::optional<Scores>& regraded, const Scores& saved,
                        const savedanswers::BankGaps& gaps) {
    if (gaps.leftOut() > 0) return bankGapsNote(gaps);
    // Where the answers replayed would turn the saved verdict, the note says
    // so: the headline keeps the saved one.
    QString turns;
    if (regraded) {
        Scores replayed = *regraded;
        replayed.passScore = saved.passScore;  // both out of the saved maximum
        const bool pass = grading::isPass(replayed);
        if (pass != grading::isPass(saved))
            turns = pass ? QStringLiteral(", which would pass") : QStringLiteral(", which would fail");
    }
    if (file == SavedFile::Changed && !regraded)
        return QStringLiteral(
                   "This result's answer file has changed since it was saved with a score of %1 (%2%): "
                   "the answers shown may not be the ones saved.")
            .arg(saved.scoreObt)
            .arg(saved.perObt);
    if (file == SavedFile::Changed)
        return QStringLiteral(
                   "This result's answer file has changed since it was saved with a score of %1 (%2%): "
                   "its answers now grade to %3 (%4%)%5, and the category table is graded from them.")
            .arg(saved.scoreObt)
            .arg(saved.perObt)
            .arg(regraded->scoreObt)
            .arg(regraded->perObt)
            .arg(turns);
    if (!regraded) return {};
    // The file is the one saved: what changed is the question bank.
    const QString why = file == SavedFile::AsSaved ? QStringLiteral("the questions have changed since it was saved.")
                                                   : QStringLiteral("the answer file does not match this result.");
    return QStringLiteral("The saved answers grade to a score of %1 (%2%)%3, not to the saved score of %4 (%5%): %6")
        .arg(regraded->scoreObt)
        .arg(regraded->perObt)
        .arg(turns)
        .arg(saved.scoreObt)
        .arg(saved.perObt)
        .arg(why);
}

Outcome deleteResult(const SavedResult& result) {
    const QString path = resultFilePath(result.fileName);
    const QString aside = setAsidePath(path);
    // The file is set aside before the row goes, so that a row that cannot be
    // deleted gets its file back: the result stays whole or goes whole.
    const bool hadFile = wholefile::occupied(path);
    if (hadFile && !renameOver(path, aside))
        return {false,
                QStringLiteral("The saved result file %1 cannot be deleted: %2")
                    .arg(quoted(path), QString::fromLocal8Bit(std::strerror(errno)))};
    try {
        db::Connection& con = gconDb();
        db::Transaction t(con);
        con.Execute(QStringLiteral("DELETE FROM ResultsBrief WHERE FileName = ? AND UserName = ?"),
                    {result.fileName, result.userName});
        t.commit();
    } catch (const db::DbError& e) {
        if (hadFile) renameOver(aside, path);
        return {false, QStringLiteral("The saved result could not be deleted: %1").arg(dbMessage(e))};
    }
    QFile::remove(aside);
    return {true, {}};
}

}  // namespace results
