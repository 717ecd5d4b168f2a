#include "platform/Db.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace db {

Recordset::Recordset(QStringList columns, QVector<QVector<QVariant>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)), m_pos(m_rows.isEmpty() ? -1 : 0) {
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString key = m_columns[i].toLower();
        if (!m_index.contains(key)) m_index.insert(key, i);
    }
}

void Recordset::Move(int n) {
    if (m_rows.isEmpty()) return;
    const qsizetype target = qsizetype(m_pos) + n;
    m_pos = (target < 0 || target >= m_rows.size()) ? int(m_rows.size()) : int(target);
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

}  // namespace

struct Connection::Impl {
    QString name = QStringLiteral("quorend-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QHash<QString, QSqlQuery> cache;  // prepared statements by SQL text

    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }

    QSqlQuery& statement(const QString& sql) {
        auto it = cache.find(sql);
        if (it != cache.end()) return *it;
        QSqlQuery q(db());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw DbError(QStringLiteral("%1\n[%2]").arg(q.lastError().text(), sql).toStdString());
        return *cache.insert(sql, q);
    }

    QSqlQuery& run(const QString& sql, const Params& params) {
        QSqlQuery& q = statement(sql);
        for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
        if (!q.exec()) {
            const QString err = q.lastError().text();
            q.finish();
            throw DbError(QStringLiteral("%1\n[%2]").arg(err, sql).toStdString());
        }
        return q;
    }
};

Connection::Connection() : d(std::make_unique<Impl>()) {}

Connection::~Connection() { close(); }

void Connection::open(const QString& path) {
    close();
    const QFileInfo info(path);
    if (!info.exists())
        throw DbError(QStringLiteral("The database file %1 was not found.").arg(path).toStdString());
    if (!info.isFile() || !info.isReadable())
        throw DbError(QStringLiteral("The database file %1 cannot be read.").arg(path).toStdString());

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->name);
    // mode=rw: SQLite must open the file as it is and never create an empty one.
    db.setDatabaseName(QStringLiteral("file:%1?mode=rw").arg(info.absoluteFilePath()));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const QString err = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(d->name);
        throw DbError(QStringLiteral("The database file %1 cannot be opened: %2").arg(path, err).toStdString());
    }
    m_path = info.absoluteFilePath();
    try {
        // A file that is not a database, or one cut short, fails here; damage
        // deeper inside shows up as an error of the statement that meets it.
        if (const QString damage = headerDamage(info.absoluteFilePath()); !damage.isEmpty())
            throw DbError(damage.toStdString());
        QSqlQuery count(db);
        if (!count.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='Questions'")) ||
            !count.next() || count.value(0).toInt() != 1)
            throw DbError("it holds no question bank");
        count.finish();
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    } catch (const DbError& e) {
        db = QSqlDatabase();  // let go of the handle so that close() can remove it
        close();
        throw DbError(QStringLiteral("The database file %1 cannot be used: %2")
                          .arg(path, QString::fromStdString(e.what()))
                          .toStdString());
    }
}

void Connection::close() {
    d->cache.clear();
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

int Connection::Execute(const QString& sql, const Params& params) {
    QSqlQuery& q = d->run(sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

QVariant Connection::Scalar(const QString& sql, const Params& params) {
    QSqlQuery& q = d->run(sql, params);
    QVariant v;
    if (q.next()) v = q.value(0);
    q.finish();
    return v.isNull() ? QVariant() : v;
}

void Connection::prepare(const QString& sql) {
    QSqlQuery q(d->db());
    if (!q.prepare(sql))
        throw DbError(QStringLiteral("%1\n[%2]").arg(q.lastError().text(), sql).toStdString());
}

void Connection::beginTransaction() {
    if (m_txDepth++ == 0 && !d->db().transaction()) {
        m_txDepth = 0;
        throw DbError(d->db().lastError().text().toStdString());
    }
}

void Connection::commit() {
    if (m_txDepth == 0) return;
    if (--m_txDepth == 0 && !d->db().commit()) {
        const QString err = d->db().lastError().text();
        d->db().rollback();
        throw DbError(err.toStdString());
    }
}

void Connection::rollback() {
    if (m_txDepth == 0) return;
    m_txDepth = 0;
    d->db().rollback();
}

}  // namespace db

db::Connection& gconDb() {
    // Never destroyed: it must outlive every window, and the program closes
    // it itself before the application object goes.
    static auto* con = new db::Connection;
    return *con;
}
