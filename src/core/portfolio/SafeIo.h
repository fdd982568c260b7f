#pragma once

#include "core/portfolio/NuvexError.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <sys/types.h>

namespace nuvex {

// Every system call of the core that changes a file goes through here, so that the tests can make
// any one of them fail (as a full disk or a broken drive would) or end the process just before it
// (as a crash or kill -9 would), and sweep every such point of an operation in turn.
namespace iofault {
enum class Op { Write, Sync, Close, Rename, Truncate, Remove, Create, SyncFolder, Link };

struct Plan {
    std::int64_t failAt = -1; // the k-th operation (1-based) reports `error` instead of running
    int error = ENOSPC;
    std::int64_t stopAt = -1; // the process ends (_exit(StopExitCode)) before the k-th operation
};
inline constexpr int StopExitCode = 86;

void arm(const Plan& plan);
void disarm();
// Operations counted since arm().
std::int64_t operations();
// 0 when the operation may run, else the errno it must report. May end the process.
int check(Op op);
// A second copy of this code in the process (a library loaded later that links its own) counts
// and fails its operations through the given check, so one plan covers the whole process.
using CheckFunction = int (*)(Op);
void forwardTo(CheckFunction check);

// A change that reached the file system, as a crash-state test replays it: a write of `data` at
// `offset` (Write), a new size (Truncate), a file made durable (Sync; fd), a new name (Create; fd and
// path), a folder made durable (SyncFolder; path), a name moved or added (Rename, Link; path, to), a
// name removed (Remove; path).
struct Event {
    Op op;
    int fd = -1;
    QString path;
    QString to;
    std::int64_t offset = 0;
    QByteArray data;

    Event(Op o, int f = -1, QString p = {}, QString t = {}, std::int64_t at = 0, QByteArray d = {})
        : op(o)
        , fd(f)
        , path(std::move(p))
        , to(std::move(t))
        , offset(at)
        , data(std::move(d))
    {
    }
};
using Recorder = std::function<void(const Event&)>;
// Every change from now on goes to the recorder as it happens; an empty one stops recording.
void record(Recorder recorder);
bool recording();
void recorded(const Event& e);
} // namespace iofault

// The writing system calls, checked; each throws NuvexError on failure.
namespace sysio {
void writeAt(int fd, const void* data, std::size_t len, off_t offset);
void writeAll(int fd, const void* data, std::size_t len);
void sync(int fd);
void close(int fd);
void rename(const QString& from, const QString& to);
// A second name for a file; fails when `to` exists.
void link(const QString& from, const QString& to);
void truncate(int fd, off_t size);
// A missing file counts as removed.
void remove(const QString& path);
// Up to len bytes at offset; fewer only where the file ends. Throws on a read error.
std::size_t readAt(int fd, void* out, std::size_t len, std::int64_t offset);
// A new empty file, opened for reading and writing; an existing one is emptied unless `exclusive`.
int create(const QString& path, bool exclusive, mode_t mode = 0666);
// A new file of a unique name from `pattern` (ending in XXXXXX, replaced), opened read-write.
int createUnique(QByteArray& pattern);
// Makes the names in the folder of `file` durable: a new, renamed or removed name survives a power
// cut only after this. A file system that cannot sync a folder, or a folder we may write but not
// read, is no error.
void syncFolderOf(const QString& file);
} // namespace sysio

// The new file is in place, but making that durable failed: a crash could still bring back the
// old one. Thrown by AtomicFile's commits after the target was replaced.
class NotDurableError : public NuvexError {
public:
    explicit NotDurableError(const NuvexError& e)
        : NuvexError(e)
    {
    }
};

// The file a path names, links followed; the path itself when it does not exist yet.
QString resolvedPath(const QString& path);

// Opens a file for reading only when it is a regular file: a FIFO, a device or a folder is refused
// (error 75) instead of blocking or reading without end. Returns the descriptor.
int openRegularForReading(const QString& path);
// The whole of a regular file; more than maxBytes is refused (error 7, "Out of memory").
QByteArray readRegularFile(const QString& path, qint64 maxBytes = qint64(1) << 31);

// A whole file written beside its target and put in its place by one rename: the target is the old
// or the new file whatever happens meanwhile. A symbolic link is followed, so the file it points to
// is replaced and the link stays. The work file has a unique hidden name in the same folder (never a
// name a backup uses) and is removed on every way out that does not commit. While it exists its
// maker holds a lock on it, so that work files a crash left behind (no lock) can be told from those
// of a live program: each new work file for a target removes the leftovers for that target.
class AtomicFile {
public:
    // A new target takes the access rights of `rightsFrom` when given (a copy keeps its
    // original's), else those a new file gets.
    explicit AtomicFile(const QString& target, const QString& rightsFrom = {});
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    const QString& targetPath() const { return m_target; }
    const QString& workPath() const { return m_work; }
    // Open for writing until commit(); callers may also open workPath() themselves.
    int fd() const { return m_fd; }

    void write(const char* data, std::size_t len);
    void write(const QByteArray& bytes) { write(bytes.constData(), std::size_t(bytes.size())); }
    // Overwrites bytes already written (a count in the first record, known only at the end).
    void writeAt(std::int64_t offset, const void* data, std::size_t len);
    // Gives the work file the access rights of the target (or of a new file) and puts it in place
    // after it reached the disk. NotDurableError when only the last step, making the rename
    // durable, failed.
    void commit();
    // The same for a target that must not exist yet: it appears complete or not at all, and an
    // existing one is never replaced (error 58, "File already exists").
    void commitNew();
    // After commit(): the descriptor of the new target, still locked exclusively, for a caller that
    // must keep the target locked across the replacement; -1 when taken or not committed.
    int takeLockedTarget();
    // Removes the work file; the target is untouched.
    void discard();

    // Work files of earlier runs for `target` that no live program holds and that are older than
    // `minAgeSeconds` are removed; returns how many.
    static int removeLeftovers(const QString& target, int minAgeSeconds = LeftoverAgeSeconds);
    static constexpr int LeftoverAgeSeconds = 2;

private:
    void finishWriting();
    QString m_target;
    QString m_rightsFrom;
    QString m_work;
    int m_fd = -1;
    int m_targetFd = -1; // after commit: the new target, locked
    bool m_done = false;
};

// Copies a file through an AtomicFile: an older copy at `to` stays until the new one is complete.
// A copy that may not be durable is reported as a plain NuvexError.
void copyFileAtomically(const QString& from, const QString& to);
// What became of an operation's file after it failed with `e`: unchanged, or (NotDurableError)
// replaced by the new one, which may not have reached the disk.
QString fileOutcomeText(const NuvexError& e);
// Both files exist and hold the same bytes.
bool sameFileContent(const QString& a, const QString& b);

} // namespace nuvex
