#include "programfolder/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AppPaths.h"
#include "platform/Db.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLock.h"
#include "platform/ShellWord.h"
#include "platform/WhoMayWrite.h"
#include "platform/WholeFile.h"
#include "programfolder/FolderOwner.h"

namespace programfolder {

namespace {

const QString kDatabase = QStringLiteral("Torvel-Quorend.mdb");
// The files the database engine keeps beside a database: its log or journal,
// which belongs to it (a hot journal holds what the file itself does not
// yet), and the shared-memory index, which it makes anew.
const QStringList kLogs{QStringLiteral("-wal"), QStringLiteral("-journal")};
const QString kSharedMemory = QStringLiteral("-shm");
// Written into the legacy folder while its data is being moved: the program
// folder it goes to. A run that finds it finishes the move.
const QString kMoving = QStringLiteral("Torvel-Quorend.moving");
const QString kAside = QStringLiteral(".legacy");
// Written into the program folder once a legacy folder this process could
// not change has been copied there: that folder's path. A later run that
// finds the legacy folder still there says it is the copy's source.
const QString kCopied = QStringLiteral("Torvel-Quorend.copied-from");

StepHook& stepHook() {
    static StepHook hook;
    return hook;
}


QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// The owner of `path`, by name.
QString ownerName(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("another user");
    return folderowner::userName(st.st_uid);
}

// Why this process may not make the folder `folder`, whose parent it may
// not write: whose rights it works with, whose the parent is, and what to do.
QString cannotMakeIn(const QString& folder) {
    const QString parent = QFileInfo(folder).absolutePath();
    const uid_t uid = ::geteuid();
    const QString user = folderowner::userName(uid);
    // A default ACL that names the user lets them write what others make
    // there, not make anything themselves.
    const QString onlyMade = whomaywrite::defaultAclNames(parent, uid)
        ? QStringLiteral(" (its default ACL lets %1 write what is made in it, not make anything there)").arg(user)
        : QString();
    return QStringLiteral(
               "The folder %1 cannot be made: %2, whose rights this works with, may not write %3, which is %4's%5 "
               "(Permission denied). %6 Then run this again.")
        .arg(quoted(folder), user, quoted(parent), ownerName(parent), onlyMade, plainfile::howToLetWrite(parent));
}

// Makes `path` and any folder above it that is missing. Returns empty, or
// why not.
QString makeFolder(const QString& path) {
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    for (QString at = target; !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString up = QFileInfo(at).absolutePath();
        if (up == at) break;
        at = up;
    }
    for (const QString& level : missing) {
        // Run as root: only where no one else may change the way there.
        if (const QString why = whomaywrite::refusedToRoot(level); !why.isEmpty())
            return QStringLiteral("The folder %1 is not made: %2.").arg(quoted(level), why);
        if (::mkdir(QFile::encodeName(level).constData(), 0777) != 0 && errno != EEXIST) {
            const int code = errno;
            if (code == EACCES) return cannotMakeIn(level);
            return QStringLiteral("The folder %1 cannot be made: %2")
                .arg(quoted(level), wholefile::writeFailure(level, 0, code, systemError(code)));
        }
        wholefile::syncFolder(QFileInfo(level).absolutePath());
    }
    if (!QFileInfo(target).isDir()) {
        const QString what = plainfile::whatStands(target);
        if (what.isEmpty()) return QStringLiteral("%1 is not a folder.").arg(quoted(target));
        return QStringLiteral("%1 is not a folder: it is %2. Put the folder there (or remove what stands there), "
                              "then run again.")
            .arg(quoted(target), what);
    }
    return {};
}

bool isPlainFile(const QFileInfo& info) { return info.isFile() && !info.isSymLink(); }

// Whether the files `a` and `b` hold the same bytes; false where either is
// no plain file (each is opened without waiting, as every file here is).
bool sameBytes(const QString& a, const QString& b) {
    QFile fa;
    QFile fb;
    for (auto [file, path] : {std::pair{&fa, a}, std::pair{&fb, b}}) {
        const int fd = plainfile::open(path, O_RDONLY, 0, nullptr, plainfile::Links::Followed);
        if (fd < 0) return false;
        if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return false;
        }
    }
    if (fa.size() != fb.size()) return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!fa.atEnd()) {
        if (fa.read(kChunk) != fb.read(kChunk)) return false;
    }
    return fa.error() == QFileDevice::NoError && fb.error() == QFileDevice::NoError;
}

// Copies the file `from` to `to`, whole: the copy is complete under its name
// or not there. Returns empty, or why not.
QString copyWhole(const QString& from, const QString& to) {
    const wholefile::ReadOutcome read = wholefile::read(from, [](qint64 size) { return size; });
    if (read.status != wholefile::ReadOutcome::Status::Read) {
        QString why = read.error.isEmpty() ? QStringLiteral("it is not a plain file") : read.error;
        // A file of another account's that this process may not read: whose
        // it is. No advice gives it away: it is its owner's to let be read.
        struct stat st {};
        if (::access(QFile::encodeName(from).constData(), R_OK) != 0 && errno == EACCES &&
            ::stat(QFile::encodeName(from).constData(), &st) == 0 && st.st_uid != ::geteuid()) {
            const QString user = folderowner::userName(::geteuid());
            why += QStringLiteral("; it is %1's, and %2, whose rights this works with, may not read it: have %1 make "
                                  "it readable by %2, or move it out of the folder, then run this again")
                       .arg(folderowner::userName(st.st_uid), user);
        }
        return QStringLiteral("%1 cannot be read: %2").arg(quoted(from), why);
    }
    if (const QString why = wholefile::write(to, read.content); !why.isEmpty()) {
        // A write follows a link: say where it led. A file of another user's,
        // or one with other names, is said to be one.
        const QFileInfo target(to);
        const QString link = target.isSymLink()
            ? QStringLiteral(" (a symbolic link to %1)").arg(quoted(target.symLinkTarget()))
            : QString();
        const QString what = plainfile::whatStands(to);
        const bool notOurs = !target.isSymLink() &&
            (what.startsWith(QLatin1String("a file of ")) || what.startsWith(QLatin1String("a hard link ")));
        const QString stands = notOurs ? QStringLiteral(" (it is %1: remove it, then run again)").arg(what) : QString();
        return QStringLiteral("%1%2 cannot be written: %3%4").arg(quoted(to), link, why, stands);
    }
    return {};
}

// Every entry below `folder`, by path relative to it, parents before their
// contents.
QStringList entriesBelow(const QString& folder) {
    QStringList out;
    const QDir root(QDir(folder).absolutePath());  // relativeFilePath() keeps a relative path as it is
    QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out << root.relativeFilePath(it.next());
    out.sort();
    return out;
}

// The database of `folder` and the logs beside it.
QString databaseOf(const QString& folder) { return QDir(folder).filePath(kDatabase); }

// The path a note of the folders' (`name` in `folder`) holds; empty where
// there is none. A path, so never large; read without waiting on what is
// not a file.
QString pathNoted(const QString& folder, const QString& name) {
    const wholefile::ReadOutcome read =
        wholefile::read(QDir(folder).filePath(name), [](qint64) { return qint64(64 * 1024); });
    if (read.status != wholefile::ReadOutcome::Status::Read) return {};
    return QString::fromUtf8(read.content).trimmed();
}

// The program folder a move from `legacy` was started for, when one was.
QString moveUnderWay(const QString& legacy) { return pathNoted(legacy, kMoving); }

// The legacy folder the data in the program folder `folder` was copied from,
// when it was copied from one this process could not change.
QString copiedFrom(const QString& folder) { return pathNoted(folder, kCopied); }

QString lockRefusal(ProgramLock::Result result, const QString& folder, const QString& why) {
    if (result == ProgramLock::Result::HeldElsewhere)
        return QStringLiteral("Quorend is running from %1 (or another run is preparing it). Close it and run again.")
            .arg(quoted(folder));
    return QStringLiteral("The lock file %1 cannot be opened: %2").arg(quoted(ProgramLock::lockFile(folder)), why);
}

// A move of one legacy folder's items into the program folder, under both
// folders' locks.
class Move {
public:
    // `removable`: whether this process may change the legacy folder (an
    // older build run as root made it root's); where not, the items are only
    // copied.
    Move(const QString& legacy, const QString& folder, bool removable)
        : m_legacy(legacy), m_folder(folder), m_removable(removable) {}

    // Copies every item into the program folder (the database last), then
    // removes them from the legacy folder. Empty, or why it stopped.
    QString run() {
        // A copy that stops part-way is redone whole by the next run: only a
        // move that removes needs its mark.
        if (QString why = m_removable ? mark() : QString(); !why.isEmpty()) return why;
        const QStringList entries = items();
        for (const QString& rel : entries)
            if (QString why = place(rel); !why.isEmpty()) return why;
        if (QString why = placeDatabase(); !why.isEmpty()) return why;
        // Everything is in place: make it last before letting go of the
        // legacy copies.
        for (const QString& rel : entries)
            if (QFileInfo(QDir(m_legacy).filePath(rel)).isDir()) wholefile::syncFolder(QDir(m_folder).filePath(rel));
        wholefile::syncFolder(m_folder);
        if (!m_removable) return {};
        for (auto rel = entries.crbegin(); rel != entries.crend(); ++rel) remove(*rel);
        for (const QString& suffix : QStringList{QString()} + kLogs + QStringList{kSharedMemory})
            remove(kDatabase + suffix);
        wholefile::syncFolder(m_legacy);
        remove(kMoving);
        return {};
    }

    QStringList notices;

private:
    QString from(const QString& rel) const { return QDir(m_legacy).filePath(rel); }
    QString to(const QString& rel) const { return QDir(m_folder).filePath(rel); }

    // Says in the legacy folder where its data is going, so that a run
    // stopped part-way is finished by the next one.
    QString mark() {
        if (moveUnderWay(m_legacy) == m_folder) return {};
        step(QStringLiteral("mark the move"));
        if (const QString why = wholefile::write(from(kMoving), m_folder.toUtf8()); !why.isEmpty())
            return QStringLiteral("%1 cannot be written: %2").arg(quoted(from(kMoving)), why);
        return {};
    }

    // The legacy folder's items, parents first: all but the database with the
    // files beside it, the programs a build made there, the lock and the
    // move's own note. What is neither a plain file nor a folder stays.
    QStringList items() {
        QStringList out;
        QStringList staying = builtNames() << kMoving << kCopied << kDatabase;
        for (const QString& suffix : kLogs + QStringList{kSharedMemory}) staying << kDatabase + suffix;
        for (const QString& rel : entriesBelow(m_legacy)) {
            if (staying.contains(rel)) continue;
            const QFileInfo info(from(rel));
            if (info.isSymLink() || (!info.isDir() && !info.isFile())) {
                notices << QStringLiteral("%1 is neither a plain file nor a folder, so it stays where it is.")
                               .arg(quoted(from(rel)));
                continue;
            }
            out << rel;
        }
        return out;
    }

    // Copies one item. A differing file of the same name in the program
    // folder stays, and the legacy one goes beside it.
    QString place(const QString& rel) {
        if (QFileInfo(from(rel)).isDir()) {
            if (QFileInfo::exists(to(rel)) && !QFileInfo(to(rel)).isDir())
                return QStringLiteral("%1 is a file where %2 is a folder: move one of them away and run again.")
                    .arg(quoted(to(rel)), quoted(from(rel)));
            if (!QFileInfo::exists(to(rel))) step(QStringLiteral("make %1").arg(rel));
            return makeFolder(to(rel));
        }
        QString target = to(rel);
        for (int n = 1;; ++n) {
            if (!wholefile::occupied(target)) break;
            if (isPlainFile(QFileInfo(target)) && sameBytes(from(rel), target)) {
                if (n > 1) noteAside(rel, target);
                return {};
            }
            target = to(rel) + kAside + (n > 1 ? QStringLiteral("-%1").arg(n) : QString());
        }
        step(QStringLiteral("copy %1").arg(rel));
        if (QString why = copyWhole(from(rel), target); !why.isEmpty()) return why;
        if (target != to(rel)) noteAside(rel, target);
        return {};
    }

    void noteAside(const QString& rel, const QString& target) {
        notices << QStringLiteral("%1 was there already and differs from %2: both are kept, the latter as %3.")
                       .arg(quoted(to(rel)), quoted(from(rel)), quoted(target));
    }

    // The database with the log or journal beside it, copied as they are:
    // the logs first, the database last, so that the program folder holds a
    // database only once it holds everything moved.
    QString placeDatabase() {
        const QString database = from(kDatabase);
        if (!QFileInfo::exists(database) || QFileInfo::exists(to(kDatabase))) return {};
        for (const QString& log : kLogs) {
            const QString theirs = from(kDatabase + log);
            const QString there = to(kDatabase + log);
            if (const QString why = plainfile::refusal(there); !why.isEmpty()) return why;
            if (const QString why = plainfile::refusal(theirs); !why.isEmpty()) return why;
            if (QFileInfo::exists(there) && !(QFileInfo::exists(theirs) && sameBytes(theirs, there)))
                return QStringLiteral(
                           "%1 is left by a database that is no longer there, so the database of %2 is not put "
                           "beside it. Move it away if it is of no use, then run again.")
                    .arg(quoted(there), quoted(m_legacy));
        }
        for (const QString& log : kLogs) {
            if (!QFileInfo::exists(from(kDatabase + log)) || QFileInfo::exists(to(kDatabase + log))) continue;
            step(QStringLiteral("copy %1").arg(kDatabase + log));
            if (QString why = copyWhole(from(kDatabase + log), to(kDatabase + log)); !why.isEmpty()) return why;
        }
        step(QStringLiteral("copy %1").arg(kDatabase));
        return copyWhole(database, to(kDatabase));
    }

    // Removes one legacy item once it is in place (a folder only when it is
    // empty: whatever stayed in it stays). One that cannot be removed stays
    // too, and is said.
    void remove(const QString& rel) {
        if (!wholefile::occupied(from(rel))) return;
        const QFileInfo info(from(rel));
        step(QStringLiteral("remove %1").arg(rel));
        const QByteArray path = QFile::encodeName(from(rel));
        const bool folder = info.isDir() && !info.isSymLink();
        if ((folder ? ::rmdir(path.constData()) : ::unlink(path.constData())) == 0) return;
        const int code = errno;
        if (folder && code == ENOTEMPTY) return;
        notices << QStringLiteral("%1 cannot be removed (%2); it is a copy of what is now in %3.")
                       .arg(quoted(from(rel)), systemError(code), quoted(m_folder));
    }

    QString m_legacy;
    QString m_folder;
    bool m_removable;
};

// Whether this process may add and remove entries in `folder`.
bool changeable(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

// What stays in a legacy folder this process may not change, and, where it
// is the folder given (`given`; not one a link led to), how to remove it:
// the command on a line of its own, whole.
QString cannotRemove(const QString& legacy, bool given) {
    struct stat st {};
    const bool known = ::stat(QFile::encodeName(legacy).constData(), &st) == 0;
    const bool roots = known && st.st_uid == 0;
    const QString owner = ownerName(legacy);
    const QStringList removal = {QStringLiteral("rm"), QStringLiteral("-rf"), legacy};
    QString how;
    if (!given)
        how = QStringLiteral(" (it was reached through a link: look first where the folder you meant to give is, "
                             "and remove that one).");
    else if (!roots && known)
        how = QStringLiteral(", or as root with %1's rights alone:\n\n    %2")
                  .arg(owner, folderowner::asUserCommand(st.st_uid, st.st_gid, removal));
    else if (!roots)
        how = QStringLiteral(", or as root, as that user.");
    else if (!QStandardPaths::findExecutable(QStringLiteral("sudo")).isEmpty())
        how = QStringLiteral(":\n\n    sudo %1").arg(shellCommand(removal));
    else
        how = QStringLiteral("; this machine has no sudo: log in as root, or run su -, then:\n\n    %1")
                  .arg(shellCommand(removal));
    return QStringLiteral(
               "The build folder %1 is %2's, not yours, so what it held stays there too, as a copy: nothing in it "
               "can be removed by you. Once you have checked that Quorend shows your data, remove it as %2%3")
        .arg(quoted(legacy), owner, how + forBash(how));
}

// Why this process must not, or cannot, write the program folder it has
// just made or found; empty where it may. Run as root, the folder must still
// be root's alone, as the way to it was when this process chose to keep
// root's rights (nothing swapped in since).
QString notOursToWrite(const QString& folder) {
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = quoted(clean);
    // Run as root, the folder must still be root's alone; run as root for
    // a user, that user's alone: as the way there was when this process
    // chose whose rights to work with (nothing swapped in since, such as a
    // link of the user's turned to another account's folder).
    if (const uid_t chosen = ::geteuid(); chosen == 0 || folderowner::workingForAUser()) {
        const folderowner::Owner owner = folderowner::ownerOf(folder);
        if (!owner.ok) return owner.error;
        if (owner.uid != chosen)
            return QStringLiteral("The way to the program folder %1 changed while this ran: it was %2's alone when "
                                  "this started as root, and it is no longer, so it changes nothing there. Run it "
                                  "again.")
                .arg(path, folderowner::userName(chosen));
    }
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0) return {};
    const int code = errno;
    if (code == EROFS)
        return QStringLiteral("The program folder %1 is on a disk that cannot be written (%2): Quorend could not "
                              "keep its data there. Set QUOREND_PROGRAM_DIR to a folder elsewhere.")
            .arg(path, systemError(code));
    const QString user = folderowner::userName(::geteuid());
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString real = canonical.isEmpty() || canonical == clean
        ? path
        : QStringLiteral("%1 (the folder the link %2 leads to)").arg(quoted(canonical), path);
    return QStringLiteral(
               "The program folder %1 is %2's, and %3, whose rights this works with, cannot write it (%4), so "
               "Quorend could not keep its data there. %5 Then run this again.")
        .arg(real, ownerName(folder), user, systemError(code), plainfile::howToLetWrite(folder));
}

}  // namespace

QStringList builtNames() {
    return {QStringLiteral("quorend"), QStringLiteral("quorend-helpreader"), QStringLiteral("quorend-net.so"),
            QStringLiteral("quorend-print.so"), QFileInfo(ProgramLock::lockFile(QStringLiteral("."))).fileName()};
}

void step(const QString& what) {
    if (stepHook()) stepHook()(what);
}

StepHook setStepHook(StepHook hook) {
    StepHook previous = std::move(stepHook());
    stepHook() = std::move(hook);
    return previous;
}

Outcome moveLegacy(const QString& legacyPath, const QString& folderPath) {
    Outcome out;
    const QString legacy = QFileInfo(legacyPath).canonicalFilePath();
    const QString folder = QFileInfo(folderPath).canonicalFilePath();
    if (legacy.isEmpty() || folder.isEmpty() || legacy == folder) return out;
    // Reached through a link (it may have been turned since the way was
    // judged), the legacy folder is the one it leads to now: run as root
    // for a user, that must be the user's own; and its removal is advised
    // only where it is the folder given, not one a link led to.
    const bool given = legacy == QDir::cleanPath(QDir(legacyPath).absolutePath());
    if (!given && folderowner::workingForAUser()) {
        if (const QString why = folderowner::linkedAway(legacy, ::geteuid(), folderPath, legacyPath); !why.isEmpty()) {
            out.ok = false;
            out.error = why;
            return out;
        }
    }
    // What there is to do: nothing; a move to finish; or a move to make,
    // unless the program folder holds a database already.
    enum class Task { None, Finish, Move, KeepApart };
    const auto task = [&] {
        if (moveUnderWay(legacy) == folder) return Task::Finish;
        if (!QFileInfo::exists(databaseOf(legacy))) return Task::None;
        return QFileInfo::exists(databaseOf(folder)) ? Task::KeepApart : Task::Move;
    };
    const auto keptApart = [&] {
        if (copiedFrom(folder) == legacy) {
            out.notices << QStringLiteral(
                               "The data that an older build kept in %1 was copied into %2 on an earlier run, and "
                               "Quorend uses it there; what %1 still holds is where it was copied from.")
                               .arg(quoted(legacy), quoted(folder));
            if (!changeable(legacy)) out.notices << cannotRemove(legacy, given);
            return out;
        }
        out.notices << QStringLiteral(
                           "Quorend keeps its data in %1, which holds a database already, so the data that an older "
                           "build kept in %2 (its database %3 with the accounts and saved results, and the folder's "
                           "other files) is left there, untouched. Deleting the build folder would delete it. To use "
                           "it in place of the database in %1: close Quorend, move %4 (and any file beside it whose "
                           "name continues it, such as %4-wal) out of the folder, and run scripts/run.sh again.")
                           .arg(quoted(folder), quoted(legacy), quoted(databaseOf(legacy)), quoted(databaseOf(folder)));
        if (!changeable(legacy)) out.notices << cannotRemove(legacy, given);
        return out;
    };
    if (const Task now = task(); now == Task::None) {
        return out;
    } else if (now == Task::KeepApart) {
        return keptApart();
    }
    if (folder.startsWith(legacy + QLatin1Char('/'))) {
        out.ok = false;
        out.error = QStringLiteral("The data in %1 cannot be moved into %2, a folder inside it.")
                        .arg(quoted(legacy), quoted(folder));
        return out;
    }

    ProgramLock folderLock;
    ProgramLock legacyLock;
    const bool removable = changeable(legacy);
    for (auto [lock, path] : {std::pair{&folderLock, folder}, std::pair{&legacyLock, legacy}}) {
        QString why;
        const ProgramLock::Result taken = lock->take(path, &why);
        if (taken == ProgramLock::Result::Taken) continue;
        // A folder no lock file can be made in, and that has none, has no
        // program running from it either (every one makes it first).
        if (path == legacy && !removable && taken == ProgramLock::Result::Failed &&
            !wholefile::occupied(ProgramLock::lockFile(legacy)))
            continue;
        out.ok = false;
        out.error = QStringLiteral("Quorend's data in %1 is to be moved to %2, but nothing was moved: %3")
                        .arg(quoted(legacy), quoted(folder), lockRefusal(taken, path, why));
        return out;
    }
    // Looked at again under the locks.
    if (const Task now = task(); now == Task::None) {
        return out;
    } else if (now == Task::KeepApart) {
        return keptApart();
    }

    Move move(legacy, folder, removable);
    const QString why = move.run();
    out.notices = move.notices;
    if (!why.isEmpty()) {
        out.ok = false;
        out.error = QStringLiteral(
                        "Quorend's data in %1 could not be moved to %2 (nothing is lost: what was not moved yet is "
                        "still in %1; once what follows is mended, running this again finishes the move): %3")
                        .arg(quoted(legacy), quoted(folder), why);
        return out;
    }
    out.notices << QStringLiteral(
                       "Quorend's data (the database with the accounts and saved results, the results, the simulator "
                       "files and the settings) has been %1 from the build folder %2 to %3, where it stays from "
                       "now on: deleting the build folder no longer deletes it.")
                       .arg(removable ? QStringLiteral("moved") : QStringLiteral("copied"), quoted(legacy),
                            quoted(folder));
    if (!removable) {
        if (const QString why = wholefile::write(QDir(folder).filePath(kCopied), legacy.toUtf8()); !why.isEmpty())
            out.notices << QStringLiteral("%1 cannot be written (%2): the next run will not know that the data was "
                                          "copied from %3 already.")
                               .arg(quoted(QDir(folder).filePath(kCopied)), why, quoted(legacy));
        out.notices << cannotRemove(legacy, given);
    }
    return out;
}

Outcome update(const QString& delivered, const QString& folder) {
    Outcome out;
    const auto fail = [&](const QString& why) {
        out.ok = false;
        out.error = why;
        return out;
    };
    if (const QString what = plainfile::notPlain(databaseOf(delivered), plainfile::Links::Followed); !what.isEmpty())
        return fail(QStringLiteral("The delivered database %1 is %2, not a plain file: remove it (or move it away) "
                                   "and build again (scripts/build.sh).")
                        .arg(quoted(databaseOf(delivered)), what));
    if (!QFileInfo(databaseOf(delivered)).isFile())
        return fail(QStringLiteral("The delivered folder %1 holds no database %2: build first (scripts/build.sh).")
                        .arg(quoted(delivered), kDatabase));
    if (const QString why = makeFolder(folder); !why.isEmpty()) return fail(why);
    // The files the program opens beside its database: plain files, or none.
    const QString database = databaseOf(folder);
    if (const QString why = plainfile::refusal(database, plainfile::Links::Followed); !why.isEmpty()) return fail(why);
    if (const QString why = db::notPlainBeside(database); !why.isEmpty()) return fail(why);

    for (const QString& rel : entriesBelow(delivered)) {
        const QString source = QDir(delivered).filePath(rel);
        const QString target = QDir(folder).filePath(rel);
        if (QFileInfo(source).isDir()) {
            if (const QString why = makeFolder(target); !why.isEmpty()) return fail(why);
        } else if (const QString why = plainfile::refusal(target, plainfile::Links::Followed); !why.isEmpty()) {
            return fail(why);
        } else if (rel != kDatabase && !(QFileInfo::exists(target) && sameBytes(source, target))) {
            if (const QString why = copyWhole(source, target); !why.isEmpty()) return fail(why);
        }
    }

    // The database, last, and only where the folder holds none: once the
    // program has run there, it is the candidate's.
    ProgramLock lock;  // kept off a move into the folder, or another run's copy
    QString why;
    const ProgramLock::Result taken = lock.take(folder, &why);
    // Something other than a file (or a link) under the lock file's name
    // stops the program as well: said here, though the folder holds a
    // database already.
    const QString lockFile = ProgramLock::lockFile(folder);
    if (taken == ProgramLock::Result::Failed && !QFileInfo(lockFile).isSymLink() &&
        !plainfile::notPlain(lockFile).isEmpty())
        return fail(lockRefusal(taken, folder, why));
    if (QFileInfo::exists(database)) return out;
    if (taken != ProgramLock::Result::Taken)
        return fail(QStringLiteral("The database cannot be put into %1: %2")
                        .arg(quoted(folder), lockRefusal(taken, folder, why)));
    // A log left by a database that is gone would be read into the new one.
    for (const QString& log : kLogs)
        if (QFileInfo::exists(database + log))
            return fail(QStringLiteral("%1 is left by a database that is no longer there, so the delivered database "
                                       "is not put beside it. Move it away if it is of no use, then run again.")
                            .arg(quoted(database + log)));
    if (const QString why = copyWhole(databaseOf(delivered), database); !why.isEmpty()) return fail(why);
    out.notices << QStringLiteral(
                       "Quorend keeps its data in %1. It held no database, so the delivered one (the sample question "
                       "bank, with its default account) has been put there.")
                       .arg(quoted(folder));
    return out;
}

Outcome prepare(const QString& delivered, const QString& legacy, const QString& folder) {
    if (const QString why = fileInPlaceOfFolder(folder); !why.isEmpty()) return {false, {}, why};
    if (const QString why = plainfile::unenterable(folder); !why.isEmpty()) return {false, {}, why};
    if (const QString why = makeFolder(folder); !why.isEmpty()) return {false, {}, why};
    if (const QString why = notOursToWrite(folder); !why.isEmpty()) return {false, {}, why};
    Outcome moved = moveLegacy(legacy, folder);
    if (!moved.ok) return moved;
    Outcome updated = update(delivered, folder);
    updated.notices = moved.notices + updated.notices;
    return updated;
}

}  // namespace programfolder
