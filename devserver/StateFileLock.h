#pragma once

#include <QString>

// Makes one process the only server of a state file, by a lock on the file
// itself held as long as this object: every name of the file (a hard link,
// a symbolic link, a path through linked folders) reaches the same lock,
// the kernel drops it when the process ends however it ends, and no
// process id is kept anywhere that could be taken for a live one.
//
//   StateFileLock lock;
//   if (!lock.acquire(StateFileLock::resolve(file, &error), &error)) …
//   // open the database through the same path, close it before the lock
class StateFileLock
{
public:
    StateFileLock() = default;
    ~StateFileLock();
    StateFileLock(const StateFileLock &) = delete;
    StateFileLock &operator=(const StateFileLock &) = delete;

    // The file `file` names, as the kernel reaches it: an absolute path
    // without symbolic links, "." or "..", where ".." leaves the folder a
    // link led to (as realpath(3) does). A file not made yet is resolved
    // through its folder, also through a symbolic link made before it;
    // missing folders are created. Empty, with `error` set, for an empty
    // name, a folder, something that is not a regular file, a file or
    // folder that cannot be read and written, or a path that cannot be
    // walked.
    static QString resolve(const QString &file, QString *error);

    // Opens (creating it) and locks the file at `path`, a path resolve()
    // answered. False with `error` naming the file when another server
    // holds it, in this process or another.
    bool acquire(const QString &path, QString *error);
    bool isHeld() const { return m_fd >= 0; }
    // Whether `path` names the file held (another name of it, a hard link).
    bool isFile(const QString &path) const;
    // Cuts the file to nothing (a fresh state: no page of the old one
    // stays). Only while held.
    bool truncate(QString *error);
    // Gives the lock up. Closing the descriptor also drops every lock
    // SQLite holds on the file in this process (POSIX locks end with any
    // descriptor of the file): release only after the database is closed.
    void release();

private:
    int m_fd = -1;
    quint64 m_device = 0;
    quint64 m_inode = 0;
};
