#pragma once
// A newer question bank taken into the candidate's database.
//
// The build makes the delivered database (the question bank, the fixed rows,
// empty tables) in a folder the program does not run from, and the program
// folder receives it only where that holds none (see ProgramFolder.h): once
// the program has run, the database in its folder is the candidate's, with
// their accounts, saved results and choices, and nothing replaces it. Taking a newer bank makes a
// copy of the delivered database the folder's own, with the candidate's data
// carried over into it, and keeps the old database beside it as a backup.
//
// Which bank a database holds is the SHA-256 of the sources it was built from,
// in its one-row table BankRelease; a database without that table holds a
// bank older than it. The program itself never reads the table.
//
// Both operations work on the program folder (appPath()) and hold its lock
// while they run: nothing is read or written while the program runs there.

#include <QString>
#include <QStringList>

namespace bankupdate {

// The bank release a database file holds; empty when it has no BankRelease
// table (or no row in it). The file is read as it stands and nothing is
// written or made beside it: only for a file that no one writes meanwhile.
// Throws db::DbError when the file cannot be read as a database.
QString bankRelease(const QString& databaseFile);

struct Comparison {
    enum class Status {
        Same,        // the folder's database holds the delivered bank
        Differs,     // it holds another (an older one, or one without a release)
        NoDatabase,  // the folder holds no database yet (or is no folder): nothing was made there
        InUse,       // the program or a take holds the folder: nothing was read
        Failed,      // a database could not be read, or the folder cannot be written (`error` says why)
    };
    Status status = Status::Failed;
    QString delivered;  // the delivered bank's release, once read
    QString error;
};

// Whether the program folder's database holds the bank of the delivered
// database `deliveredDatabase`. Changes nothing in either.
Comparison compareWithDelivered(const QString& deliveredDatabase);

struct TakeOutcome {
    enum class Status {
        Taken,           // the folder's database now holds the delivered bank
        AlreadyCurrent,  // it held it already: nothing was done
        Refused,         // the program or another take holds the folder: nothing was done
        NoDatabase,      // the folder holds none (`error` says so): nothing was made there
        Failed,          // nothing was done (`error` says why)
    };
    Status status = Status::Failed;
    QString backup;       // the old database, kept beside the new one, when taken
    QString linkedFile;   // the file the database's symbolic link names, when it is a link
    QStringList carried;  // what was carried over, one line each
    QStringList leftOut;  // what could not be carried over, and why, one line each
    // The saved results carried that name questions the new bank lacks or
    // types otherwise, with how many and whether they open, one line each.
    QStringList bankChanged;
    QStringList removed;  // what a take stopped before its end had left, removed now
    QString error;        // why nothing was done
    // Unless Taken: the database's bytes are as they were. False where only
    // its data is: what its write-ahead log held went into the file itself.
    bool bytesKept = true;
};

// Makes a copy of `deliveredDatabase` the program folder's database, with the
// candidate's data carried over in one transaction:
// - every account (User), an account of the delivered bank of the same login
//   name giving way to the candidate's;
// - the text size (user_font);
// - the learn-mode bookmarks (BookMark) of questions the new bank has;
// - the category choice (Cust_Ques), by category name: every question of the
//   chosen categories in the new bank (every category, when every one was
//   chosen);
// - the switches of the exam configuration that its dialog offers: the
//   allowed modes and the Previous and Review buttons (AdminConfig); the rest
//   of the configuration comes with the new bank;
// - every saved result's row (ResultsBrief, the columns both databases have)
//   with its file's digest: a row's own, or one an older database kept apart
//   (ResultsDigest) where the result's file still has it; the results whose
//   questions the new bank lacks or types otherwise are listed (bankChanged).
// The files of results/ and Simures/ stay as they are; the working tables of
// an exam are not carried (every new exam sets them up anew).
//
// The old database is kept in the program folder as a backup, whole
// (anything its write-ahead log held included): written under a name of its
// own, on the disk, checked by the engine, and only then given a backup's
// name, so that a file of that name is always whole. The new database is
// written beside the database's file (the file a symbolic link names, the
// link staying) and takes its place only when all of this succeeded; on any
// failure the database stays as it was (its bytes, or where its log was
// folded in, its data), and nothing is left beside it. What a take stopped
// before its end left (the backup being made, the new database, their
// journals, and a backup an older build was still writing) is removed first.
// The new database and the backup have the permissions of the database they
// replace; run as root on another user's folder, the command works there as
// that user (FolderOwner.h), so what it makes is theirs.
// Where the folder holds no database, or cannot be written, nothing is made
// in it, not even the lock file; nor where a folder on the way cannot be
// entered (said so), or where the database, or a file the engine keeps
// beside it, is not a plain file (named, with what it is).
TakeOutcome takeNewBank(const QString& deliveredDatabase);

// What the command says of an outcome, in plain words, one line each.
QStringList report(const TakeOutcome& outcome);

}  // namespace bankupdate
