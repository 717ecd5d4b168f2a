#include "platform/Db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlDriver>
#include <QUuid>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PlainFile.h"
#include "platform/ShellWord.h"
#include "platform/WhoMayWrite.h"
#include "platform/WholeFile.h"

namespace db {

Recordset::Recordset(QStringList columns, QVector<QVector<QVariant>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)), m_pos(m_rows.isEmpty() ? -1 : 0) {
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString key = m_columns[i].toLower();
        if (!m_index.contains(key)) m_index.insert(key, i);
    }
}

QVariant Recordset::Fields(const QString& name) const {
    const auto it = m_index.constFind(name.toLower());
    if (it == m_index.constEnd())
        throw DbError(QStringLiteral("Item not found in this collection: %1").arg(name).toStdString());
    return Fields(*it);
}

QVariant Recordset::Fields(int position) const {
    if (position < 0 || position >= m_columns.size())
        throw DbError(QStringLiteral("Item not found in this collection: %1").arg(position).toStdString());
    if (Eof()) throw DbError("No current record.");
    return m_rows[m_pos][position];
}

namespace {

// Checks the file's header: the SQLite signature, a valid page size, and a
// file at least as long as the pages the header counts. Reads 100 bytes, so
// it costs nothing at any size, unlike a full integrity check.
QString headerDamage(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return f.errorString();
    const QByteArray h = f.read(100);
    if (h.size() < 100 || !h.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QStringLiteral("the file is not a database");
    const auto byte = [&](int i) { return quint32(quint8(h[i])); };
    quint32 pageSize = (byte(16) << 8) | byte(17);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)))
        return QStringLiteral("the file is damaged (bad page size)");
    const quint32 pages = (byte(28) << 24) | (byte(29) << 16) | (byte(30) << 8) | byte(31);
    const quint32 changeCounter = (byte(24) << 24) | (byte(25) << 16) | (byte(26) << 8) | byte(27);
    const quint32 validFor = (byte(92) << 24) | (byte(93) << 16) | (byte(94) << 8) | byte(95);
    // The page count is only meaningful when the header says it is current.
    if (pages > 0 && validFor == changeCounter && quint64(f.size()) < quint64(pages) * pageSize)
        return QStringLiteral("the file is damaged (cut short)");
    return {};
}

QString damaged(const QString& file) {
    return file.isEmpty() ? QStringLiteral("the database file is damaged")
                          : QStringLiteral("the database file %1 is damaged").arg(quoted(file));
}

// The engine's error in words a candidate can act on, with the engine's own
// text after it; never the statement.
// `diskFull`: the disk that holds the database has no room left, which the
// engine may report only as an I/O error or a file it cannot open.
// `file`: the database file the error was met on, named where it is damaged
// (empty where the message around the reason names it).
QString plainReason(const QSqlError& error, bool diskFull = false, const QString& file = {}) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;  // the primary result code
    // The engine's text may name what the file holds (a table, a column).
    const QString engine = quotedText(error.databaseText().isEmpty() ? error.text() : error.databaseText());
    QString reason;
    if (ok) {
        switch (code) {
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            reason = QStringLiteral("the database is locked by another program");
            break;
        case 13: reason = QStringLiteral("the disk is full"); break;           // SQLITE_FULL
        case 8: reason = QStringLiteral("the database cannot be written"); break;        // SQLITE_READONLY
        case 3:                                                                // SQLITE_PERM
        case 23: reason = QStringLiteral("access to the database is denied"); break;     // SQLITE_AUTH
        case 10: reason = QStringLiteral("the disk cannot be read or written"); break;  // SQLITE_IOERR
        case 11:                                                                        // SQLITE_CORRUPT
            reason = damaged(file);
            break;
        case 14: reason = QStringLiteral("the database file cannot be opened"); break;  // SQLITE_CANTOPEN
        case 26: reason = QStringLiteral("the file is not a database"); break;  // SQLITE_NOTADB
        default: break;
        }
    }
    // A full disk, however the engine reports it, says what to do about it.
    if (ok && (code == 13 || (diskFull && (code == 10 || code == 14))))
        return wholefile::fullDiskReason(engine.trimmed());
    if (reason.isEmpty()) return engine.trimmed();
    return engine.trimmed().isEmpty() ? reason : QStringLiteral("%1 (%2)").arg(reason, engine.trimmed());
}

// The reason of an error met on the database file `file` through `engine`
// (null when the file never opened), a full disk named as one by the rule the
// program's other files follow: the engine's I/O error or file it cannot
// open is a full disk when the system said so or the disk has no room left.
// (The system's word the engine keeps may be that of a later call, made
// while the engine recovered: the disk's own room is asked as well.)
// `named`: the message around the reason names the file already.
QString reasonAt(const QSqlError& error, const QString& file, sqlite3* engine, bool named = false) {
    const int code = error.nativeErrorCode().toInt() & 0xff;
    const bool mayBeFull = code == 10 || code == 14;  // SQLITE_IOERR, SQLITE_CANTOPEN
    const int systemCode = engine ? sqlite3_system_errno(engine) : 0;
    return plainReason(error, mayBeFull && !file.isEmpty() && wholefile::isFullDisk(systemCode, file, 0),
                       named ? QString() : file);
}

// Why the database file `file`, which the engine could open for reading
// only, cannot be written, in the system's words.
QString readOnlyReason(const QString& file) {
    if (::faccessat(AT_FDCWD, QFile::encodeName(file).constData(), W_OK, AT_EACCESS) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QStringLiteral("the system lets it be read only");
}

// The file as an SQLite URI that opens it as `mode` says and never creates
// it: every byte of the path but the unreserved ones and "/" is
// percent-encoded, so "#", "?", "%", blanks and letters beyond ASCII in a
// folder name reach the engine as they are.
QString databaseUri(const QString& absolutePath, OpenMode mode) {
    QString uri = QStringLiteral("file:");
    for (const char c : QFile::encodeName(absolutePath)) {
        const uchar u = uchar(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '/' || u == '-' ||
            u == '.' || u == '_' || u == '~')
            uri += QLatin1Char(char(u));
        else
            uri += QStringLiteral("%%1").arg(uint(u), 2, 16, QLatin1Char('0')).toUpper();
    }
    // immutable: the engine takes no lock and makes no file beside it.
    return uri + (mode == OpenMode::Snapshot ? QStringLiteral("?mode=ro&immutable=1") : QStringLiteral("?mode=rw"));
}

// A failed statement: the engine's reason for the candidate; the statement
// itself only in the program's log.
DbError statementError(const QSqlError& error, const QString& sql, const QString& file, sqlite3* engine) {
    qWarning("Statement failed: %s [%s]", qPrintable(error.text()), qPrintable(sql));
    return DbError(reasonAt(error, file, engine).toStdString());
}

// unicode_upper(x): the text of x in upper case as QString::toUpper makes it
// (every alphabet, not only the ASCII letters of the engine's own upper());
// Null stays Null.
void unicodeUpper(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(args[0]));
    const int bytes = sqlite3_value_bytes16(args[0]);
    const QString upper = QString::fromUtf16(text, bytes / 2).toUpper();
    sqlite3_result_text16(context, upper.utf16(), int(upper.size() * 2), SQLITE_TRANSIENT);
}

// The engine's own handle of an open connection, or null.
sqlite3* engineOf(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// Gives the connection the functions the program's statements use beyond the
// engine's own.
QString registerFunctions(sqlite3* engine) {
    if (!engine) return QStringLiteral("no engine handle");
    const int rc = sqlite3_create_function_v2(engine, "unicode_upper", 1,
                                              SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                              unicodeUpper, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errstr(rc));
}

}  // namespace

int pageCacheKibFor(qint64 fileBytes) {
    constexpr qint64 kFloorKib = 2048;    // the engine's own default, about 2 MB
    constexpr qint64 kCeilingKib = 65536;  // 64 MB: beyond it the cache costs memory and saves little
    return int(qBound(kFloorKib, fileBytes / 1024 + 1, kCeilingKib));
}

QString unwritableFolder(const QString& folder) {
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0) return {};
    const int code = errno;
    if (code != EACCES && code != EPERM && code != EROFS) return {};
    const QString why = QString::fromLocal8Bit(std::strerror(code));
    // A folder of another account's (one of root's in the candidate's home,
    // or one a link of someone else's leads to) is named as theirs, and is
    // not to be given away: the candidate keeps the data elsewhere.
    struct stat st {};
    if (code != EROFS && ::stat(QFile::encodeName(folder).constData(), &st) == 0 && st.st_uid != ::geteuid())
        return QStringLiteral("The folder %1 is %2's, and Quorend runs as %3, who may not write it (%4): the "
                              "database in it cannot be written, for Quorend makes files beside the database while "
                              "it works. %5")
            .arg(quoted(folder), plainfile::userName(st.st_uid), plainfile::userName(::geteuid()), why,
                 plainfile::howToLetWrite(folder));
    return QStringLiteral("The folder %1 is read-only (%2): the database in it cannot be written, for Quorend makes "
                          "files beside the database while it works. Make the folder writable, then try again.")
        .arg(quoted(folder), why);
}

QString notPlainBeside(const QString& database) {
    // Beside the file a link names; where there is none yet, beside the name.
    const QString canonical = QFileInfo(database).canonicalFilePath();
    const QString file = canonical.isEmpty() ? database : canonical;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (const QString why = plainfile::refusal(file + QLatin1String(suffix)); !why.isEmpty()) return why;
    return {};
}

QString databaseUriFor(const QString& absolutePath, OpenMode mode) { return databaseUri(absolutePath, mode); }
QString errorReason(const QSqlError& error, bool diskFull) { return plainReason(error, diskFull); }

struct Connection::Impl {
    QString name = QStringLiteral("quorend-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Prepared statements by SQL text. A map whose entries stay where they
    // are as it grows: a statement being walked (ForEachRow) must survive the
    // statements its row handler prepares meanwhile.
    std::unordered_map<QString, QSqlQuery> cache;
    sqlite3* engine = nullptr;  // the open file's engine handle
    QString file;               // the open file

    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }

    QSqlQuery& statement(const QString& sql) {
        auto it = cache.find(sql);
        if (it != cache.end()) return it->second;
        QSqlQuery q(db());
        q.setForwardOnly(true);
        if (!q.prepare(sql)) throw statementError(q.lastError(), sql, file, engine);
        return cache.emplace(sql, std::move(q)).first->second;
    }

    QSqlQuery& run(const QString& sql, const Params& params) {
        QSqlQuery& q = statement(sql);
        for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
        if (!q.exec()) {
            const QSqlError err = q.lastError();
            q.finish();
            throw statementError(err, sql, file, engine);
        }
        return q;
    }
};

Connection::Connection() : d(std::make_unique<Impl>()) {}

Connection::~Connection() { close(); }

void Connection::open(const QString& path, OpenMode mode) {
    close();
    const QFileInfo info(path);
    if (!info.exists() && info.isSymLink())
        throw DbError(QStringLiteral("The database file %1 is a symbolic link to %2, which does not exist: put the "
                                     "database there, or make the link name it.")
                          .arg(quoted(path), quoted(info.symLinkTarget()))
                          .toStdString());
    if (!info.exists())
        throw DbError(QStringLiteral("The database file %1 was not found.").arg(quoted(path)).toStdString());
    // Nothing but a plain file is handed to the engine, and nothing but plain
    // files lie beside it where the engine opens them (a named pipe would
    // hold its open for ever; of a socket it would say only that it cannot
    // open "the database").
    if (const QString what = plainfile::notPlain(info.absoluteFilePath(), plainfile::Links::Followed); !what.isEmpty())
        throw DbError(QStringLiteral("The database file %1 cannot be read: it is %2, not a plain file. Remove it (or "
                                     "move it away), then try again.")
                          .arg(quoted(path), what)
                          .toStdString());
    if (mode != OpenMode::Snapshot)
        if (const QString why = notPlainBeside(path); !why.isEmpty())
            throw DbError(
                QStringLiteral("The database file %1 cannot be opened: %2").arg(quoted(path), why).toStdString());
    // Run as root: the database, and the files the engine keeps beside it,
    // only where no one else may change them or the way to them.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString file = *suffix ? info.canonicalFilePath() + QLatin1String(suffix) : info.absoluteFilePath();
        if (const QString why = whomaywrite::refusedToRoot(file); !why.isEmpty())
            throw DbError(QStringLiteral("The database file %1 cannot be opened: %2 is left alone, for %3.")
                              .arg(quoted(path), quoted(file), why)
                              .toStdString());
    }
    if (!info.isFile() || !info.isReadable())
        throw DbError(QStringLiteral("The database file %1 cannot be read.").arg(quoted(path)).toStdString());
    // The folder of the file itself (the one a symbolic link names): the
    // engine makes its files beside that.
    if (mode != OpenMode::Snapshot)
        if (const QString why = unwritableFolder(QFileInfo(info.canonicalFilePath()).absolutePath()); !why.isEmpty())
            throw DbError(why.toStdString());

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->name);
    // SQLite must open the file as it is and never create an empty one.
    db.setDatabaseName(databaseUri(info.absoluteFilePath(), mode));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const QString err = reasonAt(db.lastError(), info.absoluteFilePath(), nullptr, true);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(d->name);
        throw DbError(QStringLiteral("The database file %1 cannot be opened: %2").arg(quoted(path), err).toStdString());
    }
    // A file the system does not let it write the engine opens for reading
    // alone, saying nothing: the first write would fail, and a write-ahead
    // log it cannot fold in would stay beside the file. Said before anything
    // is read, so that nothing is made beside it.
    if (sqlite3* engine = engineOf(db);
        mode != OpenMode::Snapshot && engine && sqlite3_db_readonly(engine, "main") == 1) {
        const QString why = readOnlyReason(info.absoluteFilePath());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(d->name);
        throw DbError(QStringLiteral("The database file %1 is read-only: it cannot be written (%2); make it writable, "
                                     "then try again.")
                          .arg(quoted(path), why)
                          .toStdString());
    }
    m_path = info.absoluteFilePath();
    d->file = m_path;
    try {
        // A file that is not a database, or one cut short, fails here; damage
        // deeper inside shows up as an error of the statement that meets it.
        if (const QString damage = headerDamage(info.absoluteFilePath()); !damage.isEmpty())
            throw DbError(damage.toStdString());
        // The first read meets a lock held by another program, a file that
        // is not a database and the like: say which.
        QSqlQuery count(db);
        if (!count.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='Questions'")) ||
            !count.next())
            throw DbError(reasonAt(count.lastError(), info.absoluteFilePath(), engineOf(db), true).toStdString());
        if (count.value(0).toInt() != 1) throw DbError("it holds no question bank");
        count.finish();
        QSqlQuery pragma(db);
        // The page cache holds the whole bank where that takes at most the
        // ceiling: a walk over every question then reads each page from the
        // file once. (A pragma takes no bound value; the number is ours.)
        QStringList pragmas;
        if (mode == OpenMode::Program)
            pragmas << QStringLiteral("PRAGMA journal_mode=WAL") << QStringLiteral("PRAGMA synchronous=NORMAL");
        pragmas << QStringLiteral("PRAGMA cache_size=-%1").arg(pageCacheKibFor(info.size()));
        for (const QString& sql : pragmas) {
            if (!pragma.exec(sql))
                throw DbError(reasonAt(pragma.lastError(), info.absoluteFilePath(), engineOf(db), true).toStdString());
            pragma.finish();
        }
        d->engine = engineOf(db);
        if (const QString failed = registerFunctions(d->engine); !failed.isEmpty()) throw DbError(failed.toStdString());
    } catch (const DbError& e) {
        db = QSqlDatabase();  // let go of the handle so that close() can remove it
        close();
        throw DbError(QStringLiteral("The database file %1 cannot be used: %2")
                          .arg(quoted(path), QString::fromStdString(e.what()))
                          .toStdString());
    }
}

void Connection::close() {
    d->cache.clear();
    d->engine = nullptr;
    d->file.clear();
    m_txDepth = 0;
    if (QSqlDatabase::contains(d->name)) {
        {
            QSqlDatabase db = d->db();
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(d->name);
    }
    m_path.clear();
}

bool Connection::isOpen() const { return QSqlDatabase::contains(d->name) && d->db().isOpen(); }

QSqlDatabase Connection::database() const { return d->db(); }

Recordset Connection::OpenRecordset(const QString& sql, const Params& params) {
    checkTransaction();
    QSqlQuery& q = d->run(sql, params);
    const QSqlRecord rec = q.record();
    QStringList columns;
    columns.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) columns << rec.fieldName(i);
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row(rec.count());
        for (int i = 0; i < rec.count(); ++i) {
            const QVariant v = q.value(i);
            row[i] = v.isNull() ? QVariant() : v;
        }
        rows.push_back(std::move(row));
    }
    q.finish();
    return Recordset(std::move(columns), std::move(rows));
}

QVariant idList(const QVector<int>& ids) {
    QByteArray list = "[";
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i) list += ',';
        list += QByteArray::number(ids[i]);
    }
    list += ']';
    return QString::fromLatin1(list);
}

QVariant Row::Fields(int position) const {
    if (position < 0 || position >= m_columns)
        throw DbError(QStringLiteral("Item not found in this collection: %1").arg(position).toStdString());
    const QVariant v = m_query.value(position);
    return v.isNull() ? QVariant() : v;
}

void Connection::ForEachRow(const QString& sql, const Params& params, const std::function<void(const Row&)>& f) {
    checkTransaction();
    QSqlQuery& q = d->run(sql, params);
    // The statement is finished however the loop ends, so that it can run again.
    struct Finish {
        QSqlQuery& q;
        ~Finish() { q.finish(); }
    } finish{q};
    const Row row(q, q.record().count());
    while (q.next()) f(row);
}

int Connection::Execute(const QString& sql, const Params& params) {
    checkTransaction();
    QSqlQuery& q = d->run(sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

int Connection::ExecuteList(const QString& sql, const QString& item, int width, const QVector<QVariant>& values,
                            const Params& leading) {
    // Blocks of 128 elements, then one block of each smaller power of two the
    // rest needs: at most eight statement texts per list, each prepared once.
    constexpr int kSizes = 8;
    QString texts[kSizes];  // by size: 128, 64, ... 1 elements
    const qsizetype elements = width > 0 ? values.size() / width : 0;
    int changed = 0;
    for (qsizetype at = 0; at < elements;) {
        int k = 0;
        while ((qsizetype(1) << (kSizes - 1 - k)) > elements - at) ++k;
        const qsizetype block = qsizetype(1) << (kSizes - 1 - k);
        if (texts[k].isEmpty()) texts[k] = sql.arg(QStringList(block, item).join(QStringLiteral(", ")));
        changed += Execute(texts[k], leading + values.mid(at * width, block * width));
        at += block;
    }
    return changed;
}

QVariant Connection::Scalar(const QString& sql, const Params& params) {
    checkTransaction();
    QSqlQuery& q = d->run(sql, params);
    QVariant v;
    if (q.next()) v = q.value(0);
    q.finish();
    return v.isNull() ? QVariant() : v;
}

void Connection::prepare(const QString& sql) {
    QSqlQuery q(d->db());
    if (!q.prepare(sql)) throw statementError(q.lastError(), sql, d->file, d->engine);
}

// The outermost transaction is BEGIN IMMEDIATE ... COMMIT; each one inside it
// is a savepoint, so that an inner scope that ends without commit takes back
// its own writes and nothing else: the outer one goes on whole.
namespace {

QString savepointName(int depth) { return QStringLiteral("quorend_%1").arg(depth); }

}  // namespace

void Connection::execControl(const QString& sql) {
    QSqlQuery q(d->db());
    if (!q.exec(sql)) throw DbError(reasonAt(q.lastError(), d->file, d->engine).toStdString());
}

bool Connection::transactionLost() const {
    // The engine ends a transaction by itself on some errors (a full disk, an
    // I/O error): from then on each statement would be committed alone.
    return m_txDepth > 0 && d->engine && sqlite3_get_autocommit(d->engine) != 0;
}

void Connection::checkTransaction() const {
    if (transactionLost())
        throw DbError("the changes under way were undone after an error; nothing more is written until they end");
}

void Connection::beginTransaction() {
    checkTransaction();
    if (m_txDepth == 0) {
        // IMMEDIATE: the write lock is taken here, where the busy timeout
        // waits for another writer to finish. A deferred transaction that has
        // read first cannot wait when it comes to write: it fails at once.
        execControl(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        execControl(QStringLiteral("SAVEPOINT ") + savepointName(m_txDepth));
    }
    ++m_txDepth;
}

void Connection::commit() {
    if (m_txDepth == 0) return;
    if (transactionLost()) {
        // What was written under way is gone: no commit may pass for it. An
        // inner scope stays open for its rollback; the outermost is over.
        if (m_txDepth == 1) m_txDepth = 0;
        throw DbError("the changes were undone after an error and could not be kept");
    }
    if (m_txDepth > 1) {
        execControl(QStringLiteral("RELEASE ") + savepointName(m_txDepth - 1));
        --m_txDepth;
        return;
    }
    m_txDepth = 0;
    QSqlQuery q(d->db());
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError err = q.lastError();
        q.finish();
        QSqlQuery(d->db()).exec(QStringLiteral("ROLLBACK"));
        throw DbError(reasonAt(err, d->file, d->engine).toStdString());
    }
}

void Connection::rollback() {
    if (m_txDepth == 0) return;
    if (--m_txDepth > 0) {
        if (transactionLost()) return;  // nothing left to take back
        const QString name = savepointName(m_txDepth);
        execControl(QStringLiteral("ROLLBACK TO ") + name);
        execControl(QStringLiteral("RELEASE ") + name);
        return;
    }
    QSqlQuery(d->db()).exec(QStringLiteral("ROLLBACK"));
}

}  // namespace db

db::Connection& gconDb() {
    // Never destroyed: it must outlive every window, and the program closes
    // it itself before the application object goes.
    static auto* con = new db::Connection;
    return *con;
}
