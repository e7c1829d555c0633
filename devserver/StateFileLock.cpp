#include "StateFileLock.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QPair>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lock is an open-file-description lock (F_OFD_SETLK) on one byte
// SQLite never locks. SQLite locks its file with POSIX byte-range locks
// from 1 GiB on (the pending byte, the reserved byte and 510 shared
// bytes, up to 0x40000200); this byte lies below them, so the two never
// meet. Not flock(): on Linux it is independent of fcntl locks only on
// local filesystems, while NFS (and some FUSE filesystems) turn it into a
// whole-file fcntl lock that would then collide with SQLite's own. Not a
// classic POSIX lock either: those belong to the process, so a second
// server in the same process would not be refused. An OFD lock belongs to
// the open file description, conflicts with every other description of
// the file (also in this process), and ends when its last descriptor
// closes, so at the latest when the process dies.
constexpr off_t kOwnerByte = 0x3fff0000;

// Symbolic links followed in one path before it is refused (as the
// kernel's ELOOP).
constexpr int kMaxLinks = 40;

// Files locked by this process: a second acquire() of one is refused
// before it opens a descriptor, since closing that descriptor again would
// drop SQLite's locks on the file (see StateFileLock::release()).
QMutex &heldFilesMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<QPair<quint64, quint64>> &heldFiles()
{
    static QSet<QPair<quint64, quint64>> files;
    return files;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray parentOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray() : path.left(slash);
}

QString shown(const QByteArray &path)
{
    return QFile::decodeName(path.isEmpty() ? QByteArray("/") : path);
}

// Walks `path` name by name as the kernel does (see resolve()); `missing`
// tells whether the last name does not exist yet. The answer has no
// trailing '/', and is empty for the root.
bool walk(const QByteArray &path, QByteArray *out, bool *missing, QString *error)
{
    QByteArray current;
    if (!path.startsWith('/')) {
        char cwd[PATH_MAX];
        if (!::getcwd(cwd, sizeof cwd)) {
            *error = QStringLiteral("cannot read the current folder: %1").arg(systemError(errno));
            return false;
        }
        current = cwd;
        if (current == "/")
            current.clear();
    }
    // Names still to walk, the next one last.
    QByteArrayList pending = path.split('/');
    std::reverse(pending.begin(), pending.end());
    int links = 0;
    *missing = false;
    while (!pending.isEmpty()) {
        const QByteArray name = pending.takeLast();
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            if (*missing) {
                *error = QStringLiteral("the folder %1 does not exist").arg(shown(current));
                return false;
            }
            current = parentOf(current);
            continue;
        }
        const QByteArray candidate = current + '/' + name;
        if (*missing) {
            current = candidate;
            continue;
        }
        struct stat st {};
        if (::lstat(candidate.constData(), &st) != 0) {
            if (errno != ENOENT) {
                *error = QStringLiteral("cannot reach %1: %2").arg(shown(candidate), systemError(errno));
                return false;
            }
            *missing = true;
            current = candidate;
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > kMaxLinks) {
                *error = QStringLiteral("too many symbolic links in %1").arg(QFile::decodeName(path));
                return false;
            }
            QByteArray target(PATH_MAX, '\0');
            const ssize_t size = ::readlink(candidate.constData(), target.data(), size_t(target.size()));
            if (size < 0 || size >= target.size()) {
                *error = QStringLiteral("cannot read the link %1").arg(shown(candidate));
                return false;
            }
            target.truncate(size);
            if (target.startsWith('/'))
                current.clear();
            QByteArrayList names = target.split('/');
            for (auto it = names.rbegin(); it != names.rend(); ++it)
                pending.append(*it);
            continue;
        }
        const bool more = std::any_of(pending.cbegin(), pending.cend(), [](const QByteArray &n) { return !n.isEmpty(); });
        if (!S_ISDIR(st.st_mode) && more) {
            *error = QStringLiteral("%1 is not a folder").arg(shown(candidate));
            return false;
        }
        current = candidate;
    }
    *out = current;
    return true;
}

} // namespace

StateFileLock::~StateFileLock()
{
    release();
}

QString StateFileLock::resolve(const QString &file, QString *error)
{
    if (file.isEmpty()) {
        *error = QStringLiteral("the state file needs a name");
        return {};
    }
    const QByteArray given = QFile::encodeName(file);
    if (given.endsWith('/')) {
        *error = QStringLiteral("%1 names a folder, not a file").arg(file);
        return {};
    }
    QByteArray path;
    bool missing = false;
    if (!walk(given, &path, &missing, error))
        return {};
    const QString resolved = shown(path);
    if (!missing) {
        struct stat st {};
        if (::stat(path.constData(), &st) != 0) {
            *error = QStringLiteral("cannot reach %1: %2").arg(resolved, systemError(errno));
            return {};
        }
        if (S_ISDIR(st.st_mode)) {
            *error = QStringLiteral("%1 is a folder, not a file").arg(resolved);
            return {};
        }
        if (!S_ISREG(st.st_mode)) {
            *error = QStringLiteral("%1 is not a regular file").arg(resolved);
            return {};
        }
        if (::access(path.constData(), R_OK | W_OK) != 0) {
            *error = QStringLiteral("%1 cannot be read and written: %2").arg(resolved, systemError(errno));
            return {};
        }
        return resolved;
    }
    const QByteArray folder = parentOf(path);
    if (!QDir().mkpath(shown(folder))) {
        *error = QStringLiteral("cannot create the folder %1").arg(shown(folder));
        return {};
    }
    if (::access(folder.isEmpty() ? "/" : folder.constData(), W_OK | X_OK) != 0) {
        *error = QStringLiteral("cannot create %1: %2").arg(resolved, systemError(errno));
        return {};
    }
    return resolved;
}

bool StateFileLock::acquire(const QString &path, QString *error)
{
    release();
    const QByteArray name = QFile::encodeName(path);
    const QString inUse = QStringLiteral("%1 is in use by another server; stop it or choose another --db file").arg(path);
    QMutexLocker locked(&heldFilesMutex());
    struct stat st {};
    if (::stat(name.constData(), &st) == 0 && heldFiles().contains({quint64(st.st_dev), quint64(st.st_ino)})) {
        *error = inUse;
        return false;
    }
    // Not inherited by programs the server starts: the lock must end with
    // this process.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, systemError(errno));
        return false;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = QStringLiteral("%1 is not a regular file").arg(path);
        ::close(fd);
        return false;
    }
    if (heldFiles().contains({quint64(st.st_dev), quint64(st.st_ino)})) {
        // Put in place of the path since the check above.
        ::close(fd);
        *error = inUse;
        return false;
    }
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = kOwnerByte;
    range.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
        const int cause = errno;
        ::close(fd);
        *error = cause == EAGAIN || cause == EACCES
                     ? inUse
                     : QStringLiteral("cannot lock %1: %2").arg(path, systemError(cause));
        return false;
    }
    m_fd = fd;
    m_device = quint64(st.st_dev);
    m_inode = quint64(st.st_ino);
    heldFiles().insert({m_device, m_inode});
    return true;
}

bool StateFileLock::isFile(const QString &path) const
{
    struct stat st {};
    return m_fd >= 0 && ::stat(QFile::encodeName(path).constData(), &st) == 0 && quint64(st.st_dev) == m_device
           && quint64(st.st_ino) == m_inode;
}

bool StateFileLock::truncate(QString *error)
{
    if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0) {
        *error = QStringLiteral("cannot empty the state file: %1").arg(systemError(m_fd < 0 ? EBADF : errno));
        return false;
    }
    return true;
}

void StateFileLock::release()
{
    if (m_fd < 0)
        return;
    QMutexLocker locked(&heldFilesMutex());
    heldFiles().remove({m_device, m_inode});
    ::close(m_fd);
    m_fd = -1;
}
