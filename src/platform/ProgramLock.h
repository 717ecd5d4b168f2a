#pragma once
// Keeps a second copy of the program off a program folder. The working tables
// of the database are shared by whoever opens it, so two copies on one folder
// would mix their exams. A copy holds an exclusive lock on the lock file
// beside the database for as long as it runs; the operating system lets go
// of the lock when the process ends in any way, a crash or a kill included,
// so a stale lock file stops nobody.

#include <QString>

class ProgramLock {
public:
    enum class Result { Taken, HeldElsewhere, Failed };

    ProgramLock() = default;
    ~ProgramLock() { release(); }
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // Takes the lock of `folder` without waiting. HeldElsewhere when another
    // holder (another process, or another ProgramLock) has it; Failed, with
    // `error` saying why, when the lock file cannot be opened, or is not a
    // plain file (a link, a named pipe, a socket: refused, never waited on).
    Result take(const QString& folder, QString* error = nullptr);
    void release();
    bool held() const { return m_fd >= 0; }
    QString folder() const { return m_folder; }

    // The lock file of a program folder.
    static QString lockFile(const QString& folder);

private:
    int m_fd = -1;
    QString m_folder;
};

// The lock this process holds on its program folder, taken by the start-up
// procedure (a process on one folder at a time: taking it for another folder
// lets go of the first).
ProgramLock& programLock();
