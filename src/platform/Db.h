#pragma once
// The program's one database connection and the row sets read through it.
//
// Every statement names its values with "?" placeholders and passes them as
// bound parameters: no text typed by a user or read from the bank ever
// becomes part of the SQL text.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <stdexcept>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace db {

using Params = QVector<QVariant>;

// Raised when a statement fails; the message gives the engine's reason in
// plain words (never the statement, which goes to the program's log).
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A row set read at once: the rows of one SELECT, navigated like a cursor.
// Values come back untyped: an invalid QVariant (isNull) stands for Null,
// distinct from 0 and "".
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, QVector<QVector<QVariant>> rows);

    bool Eof() const { return m_pos < 0 || m_pos >= m_rows.size(); }
    void MoveNext() { if (!Eof()) ++m_pos; }
    int RecordCount() const { return int(m_rows.size()); }

    // The current row's value by column name (any letter case) or 0-based
    // position. Asking for a column the row set does not have throws DbError.
    QVariant Fields(const QString& name) const;
    QVariant Fields(int position) const;
    int FieldCount() const { return int(m_columns.size()); }

    // Convenience readers for the current row; Null reads as 0 or "".
    int Int(const QString& name) const { return Fields(name).toInt(); }
    QString Text(const QString& name) const { return Fields(name).toString(); }

    const QVector<QVector<QVariant>>& rows() const& { return m_rows; }
    // From a row set about to go (OpenRecordset(...).rows() in a range-for):
    // the rows themselves, so that they outlive it.
    QVector<QVector<QVariant>> rows() && { return std::move(m_rows); }

private:
    QStringList m_columns;
    QHash<QString, int> m_index;  // lower-case column name -> position
    QVector<QVector<QVariant>> m_rows;
    int m_pos = -1;
};

// Any number of integer ids as one bound value: a JSON array that the engine
// reads back as a list, written in a statement as
//   ... WHERE QId IN (SELECT value FROM json_each(?))
// or joined as a table, json_each(?) AS q ... ON T.QId = q.value. One value
// in place of one placeholder per id: the statement is the same for any
// length of list, and costs one bind.
QVariant idList(const QVector<int>& ids);

// The row of a SELECT being read by Connection::ForEachRow: valid only while
// the callback runs. Values come back as Recordset::Fields gives them.
class Row {
public:
    QVariant Fields(int position) const;
    int FieldCount() const { return m_columns; }

private:
    friend class Connection;
    Row(const QSqlQuery& query, int columns) : m_query(query), m_columns(columns) {}
    const QSqlQuery& m_query;
    int m_columns;
};

// How Connection::open takes a database file.
enum class OpenMode {
    // Read and write, its journal made a write-ahead log: as the program uses it.
    Program,
    // Read and write, its journal left as the file has it: opening and closing
    // it write nothing into it.
    AsItIs,
    // Read only, as the file stands on the disk, with no lock and nothing made
    // beside it: for a file no one writes meanwhile, read only where what a
    // write-ahead log beside it may hold does not matter.
    Snapshot,
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file, for reading and writing unless `mode`
    // says otherwise. Never creates the file: a missing, unreadable or damaged
    // file (a symbolic link to nowhere named as one), or one in a folder that
    // cannot be written (unwritableFolder), throws DbError with a message that
    // names the file or the folder and the cause. So does anything but a plain
    // file as the database (a named pipe, a socket, a folder), or beside it
    // under a name the engine opens (its journal, write-ahead log or shared
    // memory): refused before the engine opens anything, never waiting.
    // The connection's page cache is sized for the file (pageCacheKibFor), and
    // its statements may use unicode_upper(x), x in upper case as
    // QString::toUpper makes it.
    void open(const QString& path, OpenMode mode = OpenMode::Program);
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }

    Recordset OpenRecordset(const QString& sql, const Params& params = {});
    // Runs a SELECT and hands each row to `f` as it is read, keeping none of
    // them: for long reads whose rows are used once, in order. `f` must not
    // run the same statement itself.
    void ForEachRow(const QString& sql, const Params& params, const std::function<void(const Row&)>& f);
    // Runs one INSERT, UPDATE or DELETE; returns the number of rows changed.
    int Execute(const QString& sql, const Params& params = {});
    // Runs one statement over a long list with few round trips. `sql` holds
    // "%1" where the list goes; `item` is one element of the list with its
    // placeholders ("(?, ?)" for a row of an INSERT); `values` holds each
    // element's `width` values one after the other. The elements go in blocks
    // of up to 128, each block one statement with `leading` bound before the
    // block's values. Returns the rows changed.
    int ExecuteList(const QString& sql, const QString& item, int width, const QVector<QVariant>& values,
                    const Params& leading = {});
    // The first column of the first row, or Null when there is no row.
    QVariant Scalar(const QString& sql, const Params& params = {});

    // Prepares a statement without running it (used to check statements
    // against the schema); throws DbError when the engine rejects it.
    void prepare(const QString& sql);

    // Transactions nest: the outermost holds the write lock from its start
    // to its commit; an inner one that is rolled back takes back only its own
    // writes. Should the engine end the transaction itself after an error (a
    // full disk, say), every statement and the commit fail until the
    // outermost scope ends, so that nothing is written outside it.
    void beginTransaction();
    void commit();
    void rollback();

    QSqlDatabase database() const;

private:
    void execControl(const QString& sql);
    bool transactionLost() const;
    void checkTransaction() const;

    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_path;
    int m_txDepth = 0;
};

// Runs a batch of statements as one unit: committed by commit(), rolled back
// when it goes out of scope without it (an exception on the way, say). A
// scope inside another is a part of it: its commit keeps its writes for the
// outer one to commit, and its rollback undoes only what it wrote.
class Transaction {
public:
    explicit Transaction(Connection& con) : m_con(con) { m_con.beginTransaction(); }
    ~Transaction() { if (!m_done) { try { m_con.rollback(); } catch (...) {} } }
    void commit() { m_con.commit(); m_done = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_con;
    bool m_done = false;
};

// The page cache a connection gets for a database file of `fileBytes` bytes,
// in KiB: room for the whole file, at least the engine's default and at most
// a ceiling that keeps the program's memory small beside a very large bank.
int pageCacheKibFor(qint64 fileBytes);

// Why a database in `folder` cannot be written, in words the candidate can
// act on: the folder is read-only to this process (the engine makes its
// journal or write-ahead log beside the database file, and the program its
// lock file); empty when it can be written, or when it is not there.
QString unwritableFolder(const QString& folder);

// Why a file the engine keeps beside the database file `database` (its
// journal, write-ahead log or shared memory, beside the file a link names)
// is nothing it may open: a named pipe, a socket, a folder, a link ...; empty
// when each is a plain file or not there. Where the database is not there
// yet, what stands beside its name counts.
QString notPlainBeside(const QString& database);

// The SQLite URI the connection opens a database file by (percent-encoded,
// never creating the file; read-write, or read-only as `mode` says), and an
// engine error in plain words.
QString databaseUriFor(const QString& absolutePath, OpenMode mode = OpenMode::Program);
// `diskFull`: the disk that holds the database has no room left.
QString errorReason(const QSqlError& error, bool diskFull = false);

}  // namespace db

// The one shared connection of the program, open from start-up to the end.
db::Connection& gconDb();
