#include "programfolder/BankUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "grading/ResultsIndex.h"
#include "grading/SavedAnswerFile.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/Db.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLock.h"
#include "platform/ShellWord.h"
#include "platform/WholeFile.h"
#include "programfolder/ProgramFolder.h"

namespace bankupdate {

namespace {

using db::Connection;

QString message(const db::DbError& e) { return QString::fromUtf8(e.what()); }

// A table or column name as it goes into a statement (names come from the
// databases' own schemas; values are always bound).
QString sqlName(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

QString sqlNames(const QStringList& names) {
    QStringList out;
    for (const QString& n : names) out << sqlName(n);
    return out.join(QStringLiteral(", "));
}

// The first column of a statement's rows, as text.
QStringList firstColumn(Connection& con, const QString& sql, const db::Params& params = {}) {
    QStringList out;
    for (const auto& row : con.OpenRecordset(sql, params).rows()) out << row[0].toString();
    return out;
}

// The columns of `table` in the database `schema` ("main" or an attached
// one); empty when there is no such table.
QStringList columnsOf(Connection& con, const QString& schema, const QString& table) {
    return firstColumn(con, QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, schema});
}

bool has(const QStringList& columns, const QString& name) { return columns.contains(name, Qt::CaseInsensitive); }

// The columns of `a` that `b` has too, in the order of `a`.
QStringList common(const QStringList& a, const QStringList& b) {
    QStringList out;
    for (const QString& c : a)
        if (has(b, c)) out << c;
    return out;
}

QString releaseOf(Connection& con) {
    if (columnsOf(con, QStringLiteral("main"), QStringLiteral("BankRelease")).isEmpty()) return {};
    return con.Scalar(QStringLiteral("SELECT Sha256 FROM BankRelease")).toString();
}

QString sideFile(const QString& database, const char* suffix) { return database + QLatin1String(suffix); }

// What the engine keeps beside a database file while it works on it.
constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};

// Removes a database file of ours and whatever the engine left beside it.
void removeDatabaseFile(const QString& path) {
    QFile::remove(path);
    for (const char* suffix : kSideFiles) QFile::remove(sideFile(path, suffix));
}

// A backup's name: Torvel-Quorend.backup-<date>-<time>.mdb, with -<n> after
// the time where that name was taken.
const QRegularExpression& backupPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(^Torvel-Quorend\.backup-\d{8}-\d{6}(-\d+)?\.mdb$)"));
    return pattern;
}

// The old database's backup beside it: a name no file has yet.
QString backupName(const QString& folder) {
    const QString stamp = clockNow().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? QStringLiteral("Torvel-Quorend.backup-%1.mdb").arg(stamp)
                                    : QStringLiteral("Torvel-Quorend.backup-%1-%2.mdb").arg(stamp).arg(n);
        const QString path = QDir(folder).filePath(name);
        if (!QFileInfo::exists(path)) return path;
    }
}

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Asks the disk for every byte of the file at `path`; empty, or why not.
QString syncFile(const QString& path) {
    programfolder::step(QStringLiteral("sync %1").arg(path));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const int code = fd < 0 ? errno : wholefile::syncFile(fd, path);
    if (fd >= 0) ::close(fd);
    return code ? wholefile::writeFailure(path, 0, code, systemError(code)) : QString();
}

// Asks the disk to keep the entries of `folder` as they are now.
void syncFolder(const QString& folder) {
    programfolder::step(QStringLiteral("sync folder %1").arg(folder));
    wholefile::syncFolder(folder);
}

// Renames `from` to `to`, over any file of that name; 0, or the system's error.
int renameOver(const QString& from, const QString& to) {
    programfolder::step(QStringLiteral("rename %1 %2").arg(from, to));
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

// Gives the file at `path`, made by the take, the permissions of the file
// `modeOf`: a copy of the database is as readable as the database, no more.
QString giveModeOf(const QString& path, const QString& modeOf) {
    struct stat st {};
    if (::stat(QFile::encodeName(modeOf).constData(), &st) != 0 ||
        ::chmod(QFile::encodeName(path).constData(), st.st_mode & 0777) != 0)
        return QStringLiteral("%1 cannot be given the permissions of %2: %3")
            .arg(quoted(path), quoted(modeOf), systemError(errno));
    return {};
}

// The files a take works with.
struct Files {
    QString database;  // the program folder's database, maybe a symbolic link
    QString file;      // the file it is, or the one its link names
    QString fresh;     // the new database, beside `file` until it takes its place
    QString partial;   // the backup being made, in the program folder, under a name no backup has
};

Files filesOf(const QString& database) {
    Files f;
    f.database = QFileInfo(database).absoluteFilePath();
    const QFileInfo info(f.database);
    f.file = info.isSymLink() && info.exists() ? info.canonicalFilePath() : f.database;
    f.fresh = f.file + QStringLiteral(".new");
    f.partial = f.database + QStringLiteral(".partial-backup");
    return f;
}

// Removes what a take stopped before its end left: the backup being made,
// the new database, whatever the engine kept beside them, and a file of a
// backup's name with a journal beside it (an older build wrote backups under
// their own name: one with its journal was never finished). Nothing else.
// Adds what it removed to `removed`; returns empty, or why one could not go.
QString removeLeftovers(const Files& files, const QString& folder, QStringList& removed) {
    QStringList left;
    for (const QString& made : {files.partial, files.fresh, files.database + QStringLiteral(".new")}) {
        left << made;
        for (const char* suffix : kSideFiles) left << sideFile(made, suffix);
    }
    const QString journal = QString::fromLatin1(kSideFiles[0]);
    for (const QString& name : QDir(folder).entryList({QStringLiteral("Torvel-Quorend.backup-*") + journal},
                                                      QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        // The backup first: stopped in between, a take leaves no file of a
        // backup's name without its journal.
        const QString backup = name.chopped(journal.size());
        if (backupPattern().match(backup).hasMatch())
            left << QDir(folder).filePath(backup) << QDir(folder).filePath(name);
    }
    left.removeDuplicates();
    for (const QString& path : left) {
        if (!wholefile::occupied(path)) continue;
        QFile f(path);
        if (!f.remove())
            return QStringLiteral("%1, left by a take stopped before its end, cannot be removed: %2")
                .arg(quoted(path), f.errorString());
        removed << path;
    }
    return {};
}

// What says whether a failure left the bytes of the file at `path` as they
// were: where it is and what it holds, and when it was last written.
QByteArray stateOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino)) + ' ' +
        QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
        QByteArray::number(qint64(st.st_mtim.tv_nsec));
}

// The database file `path` with what the engine writes into it when it opens
// or closes it (its write-ahead log, a journal of a change cut short), as
// stateOf() says each: where a take leaves all as it found them, the
// database's bytes are as they were. Only a take that got as far as the
// engine's open can have folded a log in; one refused before (a log that is
// no file, a leftover that cannot go) changed nothing.
QByteArray stateWithLogs(const QString& path) {
    return stateOf(path) + '|' + stateOf(sideFile(path, "-wal")) + '|' + stateOf(sideFile(path, "-journal"));
}

// A saved result's file, read as a reopening reads it: no larger than an exam
// of the bank on the shared connection can save. `problem` says why there is
// no content.
struct ResultFile {
    QByteArray content;
    QString problem;
};

ResultFile readResultFile(const QString& fileName) {
    wholefile::ReadOutcome read =
        wholefile::read(results::resultFilePath(fileName), [](qint64 size) { return savedanswers::largestFile(size); });
    using Status = wholefile::ReadOutcome::Status;
    switch (read.status) {
    case Status::Read:
        return {std::move(read.content), {}};
    case Status::Missing:
        return {{}, QStringLiteral("its file is missing")};
    case Status::NotAFile:
        return {{}, QStringLiteral("its file is not a plain file")};
    case Status::TooLarge:
        return {{}, QStringLiteral("its file is larger than any exam of the bank can save")};
    case Status::Unreadable:
        return {{}, QStringLiteral("its file cannot be read (%1)").arg(read.error)};
    }
    return {{}, QStringLiteral("its file cannot be read")};
}

// What keeps a digest an older database kept apart from its results out of
// the result's row: its file no longer has it, or cannot be read; empty when
// it has it.
QString fileProblem(const QString& fileName, const QString& sha256) {
    const ResultFile file = readResultFile(fileName);
    if (!file.problem.isEmpty()) return file.problem;
    return results::isFileOf(file.content, sha256) ? QString()
                                                   : QStringLiteral("its file has changed since it was saved");
}

QString questions(int n) { return n == 1 ? QStringLiteral("1 question") : QStringLiteral("%1 questions").arg(n); }

// Carries the candidate's data from the attached database "old" into the
// main one, in the transaction the caller holds.
class Carrier {
public:
    Carrier(Connection& con, TakeOutcome& out) : m_con(con), m_out(out) {}

    void accounts() {
        const QStringList cols = columns(QStringLiteral("User"));
        if (!has(cols, QStringLiteral("Uname")))
            return leftOut(QStringLiteral("the accounts: a database has no table of them"));
        m_con.Execute(QStringLiteral("DELETE FROM main.User WHERE Uname IN (SELECT Uname FROM old.User)"));
        const int n = m_con.Execute(
            QStringLiteral("INSERT INTO main.User (%1) SELECT %1 FROM old.User ORDER BY rowid").arg(sqlNames(cols)));
        carried(n == 1 ? QStringLiteral("1 account") : QStringLiteral("%1 accounts").arg(n));
    }

    void textSize() {
        if (!has(columns(QStringLiteral("user_font")), QStringLiteral("font_size"))) return;
        const QVariant size = m_con.Scalar(QStringLiteral("SELECT font_size FROM old.user_font LIMIT 1"));
        if (size.isNull()) return;
        // The exam window offers 11 to 15 points; another size stays behind.
        if (size.toInt() < 11 || size.toInt() > 15)
            return leftOut(
                QStringLiteral("the text size %1, which the exam window does not offer").arg(quoted(size.toString())));
        m_con.Execute(QStringLiteral("UPDATE main.user_font SET font_size = ?"), {size.toInt()});
        carried(QStringLiteral("the text size (%1 points)").arg(size.toInt()));
    }

    void bookmarks() {
        if (!has(columns(QStringLiteral("BookMark")), QStringLiteral("QId"))) return;
        m_con.Execute(QStringLiteral("DELETE FROM main.BookMark"));
        const int n = m_con.Execute(QStringLiteral(
            "INSERT INTO main.BookMark (QId, Deleted) SELECT QId, min(coalesce(Deleted, 0)) FROM old.BookMark"
            " WHERE QId IN (SELECT QId FROM main.Questions) GROUP BY QId ORDER BY min(rowid)"));
        if (n > 0) carried(n == 1 ? QStringLiteral("1 bookmark") : QStringLiteral("%1 bookmarks").arg(n));
        const QStringList gone = firstColumn(m_con,
                                             QStringLiteral("SELECT DISTINCT QId FROM old.BookMark"
                                                            " WHERE QId NOT IN (SELECT QId FROM main.Questions)"
                                                            " ORDER BY QId"));
        for (const QString& qid : gone)
            leftOut(QStringLiteral("the bookmark of question %1: the new bank has no such question").arg(quoted(qid)));
    }

    void categoryChoice() {
        if (!has(columns(QStringLiteral("Cust_Ques")), QStringLiteral("catind"))) return;
        const auto chosen = m_con.OpenRecordset(
            QStringLiteral("SELECT DISTINCT q.catind, c.CatName FROM old.Cust_Ques q LEFT JOIN old.Categories c"
                           " ON c.[Index] = q.catind ORDER BY q.catind"));
        if (chosen.RecordCount() == 0) return;  // no choice made
        QJsonArray names;
        for (const auto& row : chosen.rows()) {
            if (row[1].isNull())
                leftOut(QStringLiteral("the category number %1 of the category choice, which has no name")
                            .arg(row[0].toInt()));
            else
                names.append(row[1].toString());
        }
        const int oldCategories = m_con.Scalar(QStringLiteral("SELECT count(*) FROM old.Categories")).toInt();
        const bool everyOne = names.size() == oldCategories;
        m_con.Execute(QStringLiteral("DELETE FROM main.Cust_Ques"));
        // As the category dialog writes it: category by category.
        const QString insert = QStringLiteral(
            "INSERT INTO main.Cust_Ques (Qid, catind) SELECT q.QId, c.[Index] FROM main.Questions q"
            " INNER JOIN main.Categories c ON c.[Index] = q.CatInd %1 ORDER BY c.[Index], q.QId");
        if (everyOne) {
            m_con.Execute(insert.arg(QString()));
            carried(QStringLiteral("the category choice (every category)"));
            return;
        }
        const QString list = QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact));
        m_con.Execute(insert.arg(QStringLiteral("WHERE c.CatName IN (SELECT value FROM json_each(?))")), {list});
        const QStringList gone =
            firstColumn(m_con,
                        QStringLiteral("SELECT j.value FROM json_each(?) j WHERE NOT EXISTS"
                                       " (SELECT 1 FROM main.Categories c WHERE c.CatName = j.value) ORDER BY j.key"),
                        {list});
        carried(QStringLiteral("the category choice (%1 of %2 categories)")
                    .arg(names.size() - gone.size())
                    .arg(names.size()));
        for (const QString& name : gone)
            leftOut(QStringLiteral("the category %1 of the category choice: the new bank has no such category")
                        .arg(quoted(name)));
    }

    // Only what the configuration dialog lets the candidate switch.
    void configurationSwitches() {
        const QStringList switches = common({QStringLiteral("LearnMode"), QStringLiteral("ExamMode"),
                                             QStringLiteral("Previous"), QStringLiteral("Review")},
                                            columns(QStringLiteral("AdminConfig")));
        if (switches.isEmpty()) return;
        if (m_con.Scalar(QStringLiteral("SELECT count(*) FROM old.AdminConfig WHERE [Index] = 1")).toInt() == 0)
            return leftOut(QStringLiteral("the exam configuration: the old database has no configuration row"));
        for (const QString& c : switches)
            m_con.Execute(
                QStringLiteral("UPDATE main.AdminConfig SET %1 = (SELECT %1 FROM old.AdminConfig WHERE [Index] = 1)"
                               " WHERE [Index] = 1")
                    .arg(sqlName(c)));
        carried(QStringLiteral("the exam configuration's allowed modes and Previous and Review buttons"));
    }

    void savedResults() {
        const QStringList oldCols = columnsOf(m_con, QStringLiteral("old"), QStringLiteral("ResultsBrief"));
        const QStringList newCols = columnsOf(m_con, QStringLiteral("main"), QStringLiteral("ResultsBrief"));
        if (oldCols.isEmpty()) return;
        const QStringList cols = common(oldCols, newCols);
        if (!has(cols, QStringLiteral("FileName"))) {
            if (m_con.Scalar(QStringLiteral("SELECT count(*) FROM old.ResultsBrief")).toInt() > 0)
                leftOut(QStringLiteral("the saved results: the new database has no place for them"));
            return;
        }
        for (const QString& c : oldCols)
            if (!has(newCols, c))
                leftOut(
                    QStringLiteral("the column %1 of the saved results: the new database has no such column")
                        .arg(quoted(c)));
        m_con.Execute(QStringLiteral("DELETE FROM main.ResultsBrief"));
        const int n = m_con.Execute(
            QStringLiteral("INSERT INTO main.ResultsBrief (%1) SELECT %1 FROM old.ResultsBrief ORDER BY rowid")
                .arg(sqlNames(cols)));
        int digests = 0;
        if (has(cols, QStringLiteral("Sha256")))
            digests =
                m_con.Scalar(QStringLiteral("SELECT count(*) FROM main.ResultsBrief WHERE Sha256 IS NOT NULL")).toInt();
        else
            digests = keptApartDigests(has(newCols, QStringLiteral("Sha256")));
        if (n == 0) return;
        carried(n == 1 ? QStringLiteral("1 saved result") : QStringLiteral("%1 saved results").arg(n));
        if (digests > 0)
            carried(digests == 1 ? QStringLiteral("1 saved result's file digest")
                                 : QStringLiteral("%1 saved results' file digests").arg(digests));
        resultsTheBankChanged(has(newCols, QStringLiteral("Sha256")));
    }

private:
    // The saved results that name questions the new bank lacks or types
    // otherwise, each with how many: said before anything is replaced. A
    // result whose file is the one saved (its digest vouches for it) opens
    // with its saved figures and a note; any other would be refused as
    // damaged, and the backup still opens it.
    void resultsTheBankChanged(bool digests) {
        const auto rows = m_con.OpenRecordset(
            QStringLiteral("SELECT FileName, UserName, ExamName, ExDate, %1 FROM main.ResultsBrief ORDER BY rowid")
                .arg(digests ? QStringLiteral("Sha256") : QStringLiteral("NULL")));
        for (const auto& row : rows.rows()) {
            const QString fileName = row[0].toString();
            const ResultFile file = readResultFile(fileName);
            if (!file.problem.isEmpty()) continue;  // it cannot be reopened under either bank
            const savedanswers::BankGaps gaps = savedanswers::bankGaps(file.content, m_con, QStringLiteral("main"));
            if (!gaps.damaged.isEmpty() || gaps.leftOut() == 0) continue;
            QStringList lacks;
            if (gaps.missing > 0) lacks << QStringLiteral("lacks %1").arg(gaps.missing);
            if (gaps.retyped > 0) lacks << QStringLiteral("has %1 with another type").arg(gaps.retyped);
            const bool asSaved = !row[4].isNull() && results::isFileOf(file.content, row[4].toString());
            const QString opens = asSaved
                ? QStringLiteral("it opens with its saved figures and a note that says so")
                : QStringLiteral(
                      "its file cannot be vouched for as the one saved (%1), so it will not open with the "
                      "new bank; the backup database still opens it")
                      .arg(row[4].isNull() ? QStringLiteral("it has no digest")
                                           : QStringLiteral("it has changed since it was saved"));
            m_out.bankChanged << QStringLiteral("the saved result %1 (%2, %3, %4): of its %5, the new bank %6; %7")
                                     .arg(quoted(fileName), quoted(row[1].toString()), quoted(row[2].toString()),
                                          quoted(row[3].toString()),
                                          questions(gaps.questions), lacks.join(QStringLiteral(" and ")), opens);
        }
    }

    // The digests an older database kept apart from its results: one goes
    // into its result's row only where the result's file still has it (then
    // it is surely that result's). Returns how many went in.
    int keptApartDigests(bool ownColumn) {
        if (columnsOf(m_con, QStringLiteral("old"), QStringLiteral("ResultsDigest")).isEmpty()) return 0;
        const auto kept = m_con.OpenRecordset(QStringLiteral(
            "SELECT d.FileName, d.Sha256, EXISTS (SELECT 1 FROM old.ResultsBrief r WHERE r.FileName = d.FileName)"
            " FROM old.ResultsDigest d ORDER BY d.FileName"));
        int n = 0;
        for (const auto& row : kept.rows()) {
            const QString fileName = row[0].toString();
            const QString sha256 = row[1].toString();
            const QString what = QStringLiteral("the file digest of the saved result %1").arg(quoted(fileName));
            if (row[2].toInt() == 0) {
                leftOut(what + QStringLiteral(": there is no such saved result"));
                continue;
            }
            if (!ownColumn) {
                leftOut(what + QStringLiteral(": the new database keeps no digests"));
                continue;
            }
            if (const QString problem = fileProblem(fileName, sha256); !problem.isEmpty()) {
                leftOut(what + QStringLiteral(": %1, so the result is checked by its score alone").arg(problem));
                continue;
            }
            n += m_con.Execute(QStringLiteral("UPDATE main.ResultsBrief SET Sha256 = ? WHERE FileName = ?"),
                               {sha256, fileName}) > 0;
        }
        return n;
    }

    // The columns of `table` in both databases.
    QStringList columns(const QString& table) {
        return common(columnsOf(m_con, QStringLiteral("old"), table), columnsOf(m_con, QStringLiteral("main"), table));
    }

    void carried(const QString& what) { m_out.carried << what; }
    void leftOut(const QString& what) { m_out.leftOut << what; }

    Connection& m_con;
    TakeOutcome& m_out;
};

// Copies the delivered database to `path`, whole or not at all.
QString copyDelivered(const QString& delivered, const QString& path) {
    QFile in(delivered);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("the delivered database %1 cannot be read: %2").arg(quoted(delivered), in.errorString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return QStringLiteral("the delivered database %1 cannot be read: %2").arg(quoted(delivered), in.errorString());
    if (const QString failed = wholefile::write(path, bytes); !failed.isEmpty())
        return QStringLiteral("%1 cannot be written: %2").arg(quoted(path), failed);
    return {};
}

// Makes the copy of the old database at `files.partial` the backup `backup`:
// the database's permissions given, every byte on the
// disk, the engine's own check passed, and only then renamed to a backup's
// name, so that a file of that name is always whole.
QString keepBackup(const Files& files, const QString& backup) {
    const QString folder = QFileInfo(backup).absolutePath();
    if (const QString failed = giveModeOf(files.partial, files.file); !failed.isEmpty()) return failed;
    if (const QString failed = syncFile(files.partial); !failed.isEmpty())
        return QStringLiteral("the backup %1 cannot be written: %2").arg(quoted(files.partial), failed);
    {
        Connection check;
        check.open(files.partial, db::OpenMode::Snapshot);
        const QStringList found = firstColumn(check, QStringLiteral("PRAGMA integrity_check"));
        if (found != QStringList(QStringLiteral("ok")))
            return QStringLiteral("the backup %1 is not whole: %2")
                .arg(quoted(files.partial), quotedText(found.join(QStringLiteral("; "))));
    }
    if (const int code = renameOver(files.partial, backup))
        return QStringLiteral("the backup %1 cannot be named %2: %3")
            .arg(quoted(files.partial), quoted(backup), systemError(code));
    syncFolder(folder);
    return {};
}

// The steps of taking the bank once the folder is locked; throws db::DbError
// or returns a failure in words, leaving the old database as it was.
QString take(const Files& files, const QString& delivered, TakeOutcome& out) {
    const QString backup = backupName(appPath());
    // From here on, a failure takes back what was made.
    struct Undo {
        const Files& files;
        QString backup;
        bool done = false;
        ~Undo() {
            if (done) return;
            gconDb().close();
            removeDatabaseFile(files.fresh);
            removeDatabaseFile(files.partial);
            removeDatabaseFile(backup);
        }
    } undo{files, backup};

    // The old database: read as the program reads it, with nothing changed.
    // A whole copy of it, its write-ahead log included, is the backup; the
    // data is carried from that copy.
    Connection& old = gconDb();
    old.open(files.file, db::OpenMode::AsItIs);
    const QString deliveredRelease = bankRelease(delivered);
    if (deliveredRelease.isEmpty())
        return QStringLiteral("the delivered database %1 holds no bank release").arg(quoted(delivered));
    if (releaseOf(old) == deliveredRelease) {
        out.status = TakeOutcome::Status::AlreadyCurrent;
        return {};
    }
    old.Execute(QStringLiteral("VACUUM INTO ?"), {files.partial});
    old.close();
    // Closed by its last user, the database has its log written into it and
    // nothing beside it; a log still there means someone else has it open.
    if (QFileInfo::exists(sideFile(files.file, "-wal")))
        return QStringLiteral("the database is open in another program (%1 is beside it); close that program first")
            .arg(quoted(sideFile(files.file, "-wal")));
    if (const QString failed = keepBackup(files, backup); !failed.isEmpty()) return failed;
    // The old bank bounds the saved result files read.
    gconDb().open(backup, db::OpenMode::Snapshot);

    if (const QString failed = copyDelivered(delivered, files.fresh); !failed.isEmpty()) return failed;
    // It takes the place of the old database: it takes its permissions too
    // (its journal, made as it is written, takes them from it).
    if (const QString failed = giveModeOf(files.fresh, files.file); !failed.isEmpty()) return failed;
    {
        Connection con;
        con.open(files.fresh, db::OpenMode::AsItIs);
        con.Execute(QStringLiteral("ATTACH DATABASE ? AS old"),
                    {db::databaseUriFor(QFileInfo(backup).absoluteFilePath(), db::OpenMode::Snapshot)});
        db::Transaction t(con);
        Carrier carry(con, out);
        carry.accounts();
        carry.textSize();
        carry.bookmarks();
        carry.categoryChoice();
        carry.configurationSwitches();
        carry.savedResults();
        t.commit();
        con.close();
    }
    if (QFileInfo::exists(sideFile(files.fresh, "-journal")) || QFileInfo::exists(sideFile(files.fresh, "-wal")))
        return QStringLiteral("the new database was not closed cleanly");

    // Over the file itself: a symbolic link in the program folder stays, and
    // names the new database.
    if (const int code = renameOver(files.fresh, files.file))
        return QStringLiteral("%1 cannot be replaced: %2").arg(quoted(files.file), systemError(code));
    syncFolder(QFileInfo(files.file).absolutePath());
    undo.done = true;
    out.status = TakeOutcome::Status::Taken;
    out.backup = backup;
    return {};
}

// Why the program folder holds no database to work on (it is not there, it
// is a file, or nothing stands under the database's name in it); empty when
// something does.
QString noDatabase() {
    const QString folder = appPath();
    const QFileInfo info(folder);
    if (!info.exists() && info.isSymLink())
        return QStringLiteral("%1 is not a folder: it is %2").arg(quoted(folder), plainfile::whatStands(folder));
    if (!info.exists()) return QStringLiteral("there is no folder %1").arg(quoted(folder));
    if (!info.isDir()) return QStringLiteral("%1 is a file, not a folder").arg(quoted(folder));
    if (!wholefile::occupied(databasePath()))
        return QStringLiteral("the folder %1 holds no database %2")
            .arg(quoted(folder), QFileInfo(databasePath()).fileName());
    return {};
}

// Why the database, or what the engine keeps beside it, is nothing the
// engine may open (a named pipe, a socket, a folder ...); empty when each is
// a plain file or not there.
QString notPlainFiles() {
    const QString database = databasePath();
    if (const QString what = plainfile::notPlain(database, plainfile::Links::Followed); !what.isEmpty())
        return QStringLiteral("the database file %1 is %2, not a plain file; remove it (or move it away), then try "
                              "again")
            .arg(quoted(database), what);
    return db::notPlainBeside(database);
}

// The refusal where the folder's lock is held: by the program, or by another
// take (or the command that prepares the folder, for a moment).
QString heldBy(const QString& folder) {
    return QStringLiteral("Quorend or another take of a new bank holds the folder %1: close Quorend, or let the "
                          "other take end, then take the new bank.")
        .arg(quoted(folder));
}

}  // namespace

QString bankRelease(const QString& databaseFile) {
    Connection con;
    con.open(databaseFile, db::OpenMode::Snapshot);
    return releaseOf(con);
}

Comparison compareWithDelivered(const QString& deliveredDatabase) {
    Comparison out;
    try {
        out.delivered = bankRelease(deliveredDatabase);
    } catch (const db::DbError& e) {
        out.error = message(e);
        return out;
    }
    // A folder on the way that this user may not enter hides what is there:
    // that is said, not that nothing is.
    if (const QString why = plainfile::unenterable(appPath()); !why.isEmpty()) {
        out.error = why;
        return out;
    }
    // Nothing is made where there is no database, not even the lock file.
    if (!noDatabase().isEmpty()) {
        out.status = Comparison::Status::NoDatabase;
        return out;
    }
    if (const QString why = notPlainFiles(); !why.isEmpty()) {
        out.error = why;
        return out;
    }
    if (const QString why = db::unwritableFolder(appPath()); !why.isEmpty()) {
        out.error = why;
        return out;
    }
    ProgramLock lock;
    QString why;
    switch (lock.take(appPath(), &why)) {
    case ProgramLock::Result::Taken:
        break;
    case ProgramLock::Result::HeldElsewhere:
        out.status = Comparison::Status::InUse;
        return out;
    case ProgramLock::Result::Failed:
        out.error =
            QStringLiteral("the lock file %1 cannot be opened: %2").arg(quoted(ProgramLock::lockFile(appPath())), why);
        return out;
    }
    try {
        if (!QFileInfo::exists(databasePath())) {
            out.status = Comparison::Status::NoDatabase;
            return out;
        }
        // The release is written when the database is made and never after,
        // so the file as it stands holds it, whatever its log holds.
        out.status =
            bankRelease(databasePath()) == out.delivered ? Comparison::Status::Same : Comparison::Status::Differs;
    } catch (const db::DbError& e) {
        out.status = Comparison::Status::Failed;
        out.error = message(e);
    }
    return out;
}

TakeOutcome takeNewBank(const QString& deliveredDatabase) {
    TakeOutcome out;
    const QString folder = appPath();
    // Said before the lock, whose file would be the first made there. A
    // folder on the way that this user may not enter hides what is there:
    // that is said, not that nothing is.
    if (const QString why = plainfile::unenterable(folder); !why.isEmpty()) {
        out.error = why;
        return out;
    }
    if (const QString none = noDatabase(); !none.isEmpty()) {
        out.status = TakeOutcome::Status::NoDatabase;
        out.error = none;
        return out;
    }
    if (const QString why = notPlainFiles(); !why.isEmpty()) {
        out.error = why;
        return out;
    }
    if (const QString why = db::unwritableFolder(folder); !why.isEmpty()) {
        out.error = why;
        return out;
    }
    ProgramLock lock;
    QString why;
    switch (lock.take(folder, &why)) {
    case ProgramLock::Result::Taken:
        break;
    case ProgramLock::Result::HeldElsewhere:
        out.status = TakeOutcome::Status::Refused;
        out.error = heldBy(folder);
        return out;
    case ProgramLock::Result::Failed:
        out.error =
            QStringLiteral("the lock file %1 cannot be opened: %2").arg(quoted(ProgramLock::lockFile(folder)), why);
        return out;
    }
    const Files files = filesOf(databasePath());
    if (files.file != files.database) out.linkedFile = files.file;
    out.error = removeLeftovers(files, folder, out.removed);
    // (A symbolic link to nowhere is named as one where the database is opened.)
    if (out.error.isEmpty() && !QFileInfo(files.database).isFile() && !QFileInfo(files.database).isSymLink())
        out.error = QStringLiteral("there is no database %1 to take the new bank into").arg(quoted(files.database));
    const QByteArray before = stateWithLogs(files.file);
    if (out.error.isEmpty()) {
        try {
            out.error = take(files, deliveredDatabase, out);
        } catch (const db::DbError& e) {
            out.error = message(e);
        }
    }
    gconDb().close();
    if (!out.error.isEmpty()) {
        out.status = TakeOutcome::Status::Failed;
        out.carried.clear();
        out.leftOut.clear();
        out.bankChanged.clear();
    }
    out.bytesKept = stateWithLogs(files.file) == before;
    return out;
}

QStringList report(const TakeOutcome& outcome) {
    const QString database = quoted(databasePath());
    // Where the old database was opened and closed, what its write-ahead log
    // held went into the file: its data is as it was, not its bytes.
    const QString folded = QStringLiteral("what its write-ahead log held is now written into the file itself");
    QStringList lines;
    if (!outcome.removed.isEmpty()) {
        lines << QStringLiteral("Removed what a take stopped before its end had left:");
        for (const QString& r : outcome.removed) lines << QStringLiteral("  - ") + quoted(r);
    }
    switch (outcome.status) {
    case TakeOutcome::Status::Taken:
        lines << QStringLiteral("The new question bank is in %1.").arg(database);
        if (!outcome.linkedFile.isEmpty())
            lines << QStringLiteral(
                         "%1 is a symbolic link, and stays one: the new database took the place of the "
                         "file it names, %2.")
                         .arg(database, quoted(outcome.linkedFile));
        lines << QStringLiteral("The old database is kept beside it as %1.")
                     .arg(quoted(outcome.backup));
        if (!outcome.carried.isEmpty()) lines << QStringLiteral("Carried over:");
        for (const QString& c : outcome.carried) lines << QStringLiteral("  - ") + c;
        if (!outcome.bankChanged.isEmpty())
            lines << QStringLiteral("  Note: these saved results name questions the new bank no longer has, or has "
                                    "with another type:");
        for (const QString& c : outcome.bankChanged) lines << QStringLiteral("    - ") + c;
        if (!outcome.leftOut.isEmpty()) lines << QStringLiteral("Not carried over:");
        for (const QString& c : outcome.leftOut) lines << QStringLiteral("  - ") + c;
        lines << QStringLiteral("The saved result files (results) and simulator files (Simures) are as they were.");
        break;
    case TakeOutcome::Status::AlreadyCurrent:
        lines << QStringLiteral("%1 holds this build's question bank already; %2")
                     .arg(database,
                          outcome.bytesKept ? QStringLiteral("nothing was changed.")
                                            : QStringLiteral("its data was not changed (%1).").arg(folded));
        break;
    case TakeOutcome::Status::Refused:
        lines << outcome.error << QStringLiteral("Nothing was changed.");
        break;
    case TakeOutcome::Status::NoDatabase:
        lines << QStringLiteral("There is no database to take the new question bank into: %1.").arg(outcome.error)
              << QStringLiteral("Nothing was made or changed.");
        break;
    case TakeOutcome::Status::Failed: {
        QString error = outcome.error;
        if (error.endsWith(u'.')) error.chop(1);
        lines << QStringLiteral("The new question bank could not be taken: %1.").arg(error);
        lines << (outcome.bytesKept ? QStringLiteral("%1 is as it was.").arg(database)
                                    : QStringLiteral("The data in %1 is as it was; %2.").arg(database, folded));
        break;
    }
    }
    return lines;
}

}  // namespace bankupdate
