#include "grading/ResultsIndex.h"

#include <QFile>
#include <QSaveFile>

#include "grading/SavedAnswerFile.h"
#include "platform/AppPaths.h"
#include "platform/Db.h"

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

void insertRow(const SavedResult& r) {
    db::Connection& con = gconDb();
    db::Transaction t(con);
    const int index = con.Scalar(QStringLiteral("SELECT max([Index]) FROM ResultsBrief")).toInt() + 1;
    con.Execute(
        QStringLiteral("INSERT INTO ResultsBrief ([Index], CandidateName, UserName, ExamName, ExDate, ExTime, Score,"
                       " PassScore, MaxScore, Percentage, Result, FileName)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {index, r.candidateName, r.userName, r.examName, dateText(r.examDate), timeText(r.examTime), r.score,
         r.passScore, r.maxScore, r.percentage, r.result, r.fileName});
    t.commit();
}

}  // namespace

namespace results {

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
        QSaveFile file(path);  // written beside the target, renamed into place on commit
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
            out.error = QStringLiteral("The result could not be written to %1: %2").arg(path, file.errorString());
            return out;
        }
        try {
            insertRow(out.saved);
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

Outcome reopenResult(const SavedResult& result) {
    const QString path = resultFilePath(result.fileName);
    QFile file(path);
    if (!file.exists()) return {false, QStringLiteral("The saved result file %1 was not found.").arg(path)};
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("The saved result file %1 cannot be read: %2").arg(path, file.errorString())};
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {false, QStringLiteral("The saved result file %1 cannot be read: %2").arg(path, file.errorString())};
    try {
        QString why;
        if (!savedanswers::replay(content, &why))
            return {false, QStringLiteral("The saved result file %1 is damaged (%2).").arg(path, why)};
    } catch (const db::DbError& e) {
        return {false, QStringLiteral("The saved result could not be restored: %1").arg(dbMessage(e))};
    }
    return {true, {}};
}

std::optional<Scores> regradeDiffers(const GradeResult& graded, const Scores& saved) {
    const auto same = [&](const Scores& s) { return s.scoreObt == saved.scoreObt && s.perObt == saved.perObt; };
    const Scores learn = grading::learnModeScores(graded, ScoreSettings{});
    const Scores exam = grading::examModeScores(graded, ScoreSettings{saved.maxScore, 0}, graded.questionCount);
    if ((saved.maxScore == learn.maxScore && same(learn)) || same(exam)) return std::nullopt;
    return saved.maxScore == learn.maxScore ? learn : exam;
}

QString regradeNote(const Scores& regraded, const Scores& saved) {
    return QStringLiteral("The saved answers grade to a score of %1 (%2%), not to the saved score of %3 (%4%): "
                          "the answer file does not match this result.")
        .arg(regraded.scoreObt)
        .arg(regraded.perObt)
        .arg(saved.scoreObt)
        .arg(saved.perObt);
}

Outcome deleteResult(const SavedResult& result) {
    const QString path = resultFilePath(result.fileName);
    if (QFile::exists(path) && !QFile::remove(path))
        return {false, QStringLiteral("The saved result file %1 cannot be deleted.").arg(path)};
    try {
        gconDb().Execute(QStringLiteral("DELETE FROM ResultsBrief WHERE FileName = ? AND UserName = ?"),
                         {result.fileName, result.userName});
    } catch (const db::DbError& e) {
        return {false, QStringLiteral("The saved result could not be deleted: %1").arg(dbMessage(e))};
    }
    return {true, {}};
}

}  // namespace results
