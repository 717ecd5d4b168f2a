#pragma once
// The program folder made ready before the program starts (scripts/run.sh
// runs tools/programfolder): the candidate's data moved out of the build
// folder where an older layout kept it, and the files a build delivers
// brought up to date.
//
// The build makes what it delivers (the database with the question bank, the
// pictures, the labs, the help file, the empty folders) in a delivered folder
// and writes no program folder. Once the program has run, the database in
// the program folder is the candidate's (their accounts, saved results and
// choices) and nothing here replaces it; scripts/take-new-bank.sh takes a
// newer bank into it.
//
// An older layout ran the program from the build folder (build/program),
// where deleting the build deleted the candidate's data. Such a legacy folder
// is moved into the program folder whole at the first run after the update,
// so that it stops at no step with anything lost: every item is copied whole
// (each file under its final name, synced), the database last, and only
// then are the legacy items removed; a run stopped in between (a kill, a full
// disk) is finished or redone by the next one.
//
// Run as root on a program folder of another user's, the commands first take
// that user's rights (FolderOwner.h): all of this is done as that user, so
// that what is made is theirs and no link of theirs leads a write anywhere
// they could not write themselves. A legacy folder that is not theirs to
// change (an older build run as root made it) is copied, and stays; the
// program folder then keeps its path (Torvel-Quorend.copied-from), so that
// later runs say it was copied already. A legacy folder of a third user's
// is refused before anything is done (actAsOwnerOf's `changes`).

#include <QString>
#include <QStringList>

#include <functional>

namespace programfolder {

struct Outcome {
    bool ok = true;
    QStringList notices;  // what the run did or found, one paragraph each
    QString error;        // why the folder is not ready, when !ok
};

// Brings `folder` up to date from the delivered folder `delivered`: makes its
// folders, and copies every delivered file where the folder's is missing or
// differs, each whole. The database
// is copied only where the folder holds none, and not beside a "-wal" or
// "-journal" file left by a database that is no longer there (that fails,
// saying so). Nothing in the folder is ever deleted, nor replaced where it
// is not a plain file: a named pipe, a socket or a folder under the name of
// a delivered file, of the database, of a file the engine keeps beside it or
// of the lock file fails the update, naming it.
Outcome update(const QString& delivered, const QString& folder);

// Moves the candidate's data from the legacy folder `legacy` into `folder`,
// when `legacy` holds a database and `folder` none: the database with any
// "-wal" or "-journal" file beside it, and everything else in `legacy` but
// the programs and modules a build made there and the lock file. Both
// folders' program locks are held while it moves: while a program runs from
// either, nothing is moved and the outcome says why. A file of the same name
// already in `folder` that differs is kept, and the legacy one is put beside
// it (".legacy" added to its name). Where `folder` holds a database already,
// the legacy folder is left as it is and a notice says so, each time (that
// its data was copied into `folder`, where it was). A legacy folder this
// process may not change is copied and left as it is, and a notice says
// what stays there and how to remove it.
Outcome moveLegacy(const QString& legacy, const QString& folder);

// Makes `folder` when it is missing, moves a legacy folder's data into it,
// then brings it up to date. A file in its place is said to be one
// (fileInPlaceOfFolder), and left so; a folder on the way that this user
// may not enter is said to be one, with whose it is and who may.
Outcome prepare(const QString& delivered, const QString& legacy, const QString& folder);

// The names a build made in a legacy folder, which stay there.
QStringList builtNames();

// Called before each step of the folder's upkeep that writes, renames,
// syncs or removes something, with what it is about to do: the move's
// ("copy X", "remove X", ...) and the bank take's ("sync X", "rename A B",
// "sync folder F", in BankUpdate.cpp). Tests stop a run there by throwing,
// or trace the order of the steps. Returns the hook it replaces; an empty
// one removes it.
using StepHook = std::function<void(const QString& step)>;
StepHook setStepHook(StepHook hook);

// Tells the hook of a step about to be taken.
void step(const QString& what);

}  // namespace programfolder
