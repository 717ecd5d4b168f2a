#pragma once
// Files written for the candidate and read back: a file is written whole or
// the write is reported failed, and a file is read only when it is a plain
// file of a sensible size.
//
// QSaveFile alone is not enough for the first: in Qt 6.4 its commit() renames
// the file into place even when the bytes still buffered failed to reach the
// disk (the flush at close is not counted), so a full disk gives a file cut
// short and a commit that says it succeeded.

#include <QByteArray>
#include <QString>

#include <functional>

namespace wholefile {

// Writes `bytes` as the whole content of the file at `path`: into a new file
// beside it, every byte checked to be on the disk, then renamed over it.
// Returns empty on success; otherwise why, in words the candidate can act on
// (a full disk is named as one), and the file at `path` is as it was, with
// nothing left beside it. Anything but a file (or a link to one, or to
// nowhere) under `path` is not replaced: it is said what it is.
QString write(const QString& path, const QByteArray& bytes);

// Whether anything stands under `path`: a file, a folder, or a link, even one
// to nowhere (which a write would follow to wherever it points).
bool occupied(const QString& path);

// Asks the disk to keep the entries of `folder` as they are now (the names of
// files renamed into it or removed from it), so that a rename lasts through a
// power cut. Does nothing where the folder cannot be opened.
void syncFolder(const QString& folder);

// Asks the disk for every byte of the open file `fd` (the file at `path`):
// 0, or the system's error.
int syncFile(int fd, const QString& path);

// Replaces what syncFile() does (tests stand in a disk that fails to keep
// what it was given); an empty function restores the real one. Returns the
// one it replaces.
using Syncer = std::function<int(int fd, const QString& path)>;
Syncer setSyncer(Syncer syncer);

// Replaces the writer behind write() (tests stand in a failing disk); an empty
// function restores the real one. Returns the one it replaces.
using Writer = std::function<QString(const QString& path, const QByteArray& bytes)>;
Writer setWriter(Writer writer);

// What a failed write of `needed` bytes at `path` says, given the system's
// error `code` (errno; 0 when unknown) and its reason `error`: "the disk is
// full" with what to do when isFullDisk, else `error`.
QString writeFailure(const QString& path, qint64 needed, int code, const QString& error);

// A disk with no room left, in words the candidate can act on, with the
// system's own `detail` in brackets when there is one.
QString fullDiskReason(const QString& detail = {});

// Whether a failure to write `needed` bytes at `path` with the system's error
// `code` (errno; 0 when unknown) is a full disk: the system says so (no space
// left, which is also what a disk out of file entries says, or a quota
// reached), or the disk holding `path` has no room left (lacksRoom). The one
// rule for the program's files and its database.
bool isFullDisk(int code, const QString& path, qint64 needed);

// Whether the disk holding `path` (a file or a folder, existing or not) has
// less room left than `needed` bytes and a small margin, or no file entry
// left for a new file; false when unknown.
bool lacksRoom(const QString& path, qint64 needed);

struct ReadOutcome {
    enum class Status { Read, Missing, NotAFile, TooLarge, Unreadable };
    Status status = Status::Unreadable;
    QByteArray content;   // when Read
    QString error;        // the system's reason, when Unreadable
    qint64 maxBytes = 0;  // the bound the file was held to, once it was asked for
};

// Reads the file at `path` when it is a regular file (a link to one is fine)
// of at most maxBytesFor(its size) bytes: the bound is asked for once the
// size is known, so that a bound that costs work to find can be found no
// further than that size needs. Anything else (a pipe, a device, a folder)
// is refused without waiting or reading; a larger file is refused after
// reading at most the bound + 1 bytes of it.
ReadOutcome read(const QString& path, const std::function<qint64(qint64 size)>& maxBytesFor);

}  // namespace wholefile
