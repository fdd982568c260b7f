/*
 * Writes and reads the journal that takes back a half-finished change to a portfolio file.
 * headerBytes encodes the file's identity and seals it with its own hash, and commitBytes encodes
 * the ranges to change, the final size and a hash. parse decodes both and treats a record with a
 * wrong magic or hash as absent. recover checks through belongs that the file is the one described
 * and lies between its old and new states. It then deletes the journal when the change finished,
 * undoes the change otherwise, or renames the journal aside when it fits no state. Integers are
 * copied as raw host-order bytes, so the reader assumes the writer's byte layout.
 */
#include "core/portfolio/Journal.h"

#include "core/portfolio/NuvexError.h"
#include "core/portfolio/SafeIo.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvex::journal {

namespace {
constexpr char HeaderMagic[8] = {'N', 'V', 'X', 'J', 'R', 'N', 'L', '2'};
constexpr char CommitMagic[8] = {'N', 'V', 'X', 'C', 'O', 'M', 'I', 'T'};
// Header layout: 8 bytes of magic, then fields of 8, 8, 8, 4, 4 and 8 bytes, which end at 48. The
// 8-byte hash sits at 48, and zero padding fills the rest up to 64.
constexpr int HeaderSize = 64;
constexpr int HeaderHashAt = 48; // the header's own hash covers the bytes before it

template <class T> void put(QByteArray& out, T v)
{
    // Appends the raw bytes of v in host byte order.
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads fields in order; every read past the end leaves ok false.
class Reader {
public:
    // Keeps a reference to bytes, so the array must outlive the Reader.
    Reader(const QByteArray& bytes, qsizetype at)
        : m_b(bytes)
        , m_at(at)
    {
    }
    template <class T> T get()
    {
        T v {};
        // A read that fails returns a zeroed value and does not advance. ok stays false even if
        // later, shorter reads fit.
        if (m_at + qsizetype(sizeof v) > m_b.size()) {
            m_ok = false;
            return v;
        }
        std::memcpy(&v, m_b.constData() + m_at, sizeof v);
        m_at += qsizetype(sizeof v);
        return v;
    }
    QByteArray bytes(qsizetype n)
    {
        // A negative length, such as one from a corrupt record, fails the same way as one that is
        // too long.
        if (n < 0 || m_at + n > m_b.size()) {
            m_ok = false;
            return {};
        }
        const QByteArray out = m_b.mid(m_at, n);
        m_at += n;
        return out;
    }
    qsizetype at() const { return m_at; }
    bool ok() const { return m_ok; }

private:
    const QByteArray& m_b;
    qsizetype m_at;
    bool m_ok = true;
};

QByteArray readAt(int fd, std::int64_t offset, std::int64_t len)
{
    QByteArray out(qsizetype(std::max<std::int64_t>(len, 0)), '\0');
    // Cut to the count sysio::readAt reports, so a file that ends early gives fewer than len
    // bytes. A negative len gives an empty array.
    out.truncate(qsizetype(sysio::readAt(fd, out.data(), std::size_t(out.size()), offset)));
    return out;
}

QByteArray readAll(const QString& path)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO, and the fstat check below then rejects
    // anything that is not a regular file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw NuvexError::fromErrno(errno);
    struct stat st { };
    QByteArray all;
    try {
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
            throw NuvexError(NuvexError::PathFileAccessError, QStringLiteral("Path/File access error"));
        all = readAt(fd, 0, st.st_size);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return all;
}

struct Parsed {
    Identity id;
    bool committed = false;
    std::int64_t finalSize = 0;
    std::vector<Range> ranges;
};

// The header, or none when it never reached the disk whole (then nothing of the file was changed).
std::optional<Parsed> parse(const QByteArray& all)
{
    if (all.size() < HeaderSize || std::memcmp(all.constData(), HeaderMagic, 8) != 0)
        return std::nullopt;
    if (hashOf(all.constData(), HeaderHashAt) != Reader(all, HeaderHashAt).get<std::uint64_t>())
        return std::nullopt;
    Parsed p;
    Reader h(all, 8);
    p.id.device = h.get<std::uint64_t>();
    p.id.inode = h.get<std::uint64_t>();
    p.id.originalSize = h.get<std::int64_t>();
    p.id.headLength = h.get<std::int32_t>();
    // Reserved field: headerBytes always writes 0 here.
    h.get<std::int32_t>();
    p.id.headHash = h.get<std::uint64_t>();

    // The commit record counts only when it is whole: one cut short was never acted upon.
    Reader c(all, HeaderSize);
    // The commit record starts right after the 64-byte header.
    const QByteArray magic = c.bytes(8);
    if (!c.ok() || std::memcmp(magic.constData(), CommitMagic, 8) != 0)
        return p;
    p.finalSize = c.get<std::int64_t>();
    const std::int32_t count = c.get<std::int32_t>();
    // The loop stops at the first short read. A negative count runs the loop zero times and is
    // rejected below.
    for (std::int32_t i = 0; c.ok() && i < count; ++i) {
        Range r;
        r.offset = c.get<std::int64_t>();
        const std::int32_t beforeLen = c.get<std::int32_t>();
        const std::int32_t afterLen = c.get<std::int32_t>();
        r.before = c.bytes(beforeLen);
        r.after = c.bytes(afterLen);
        p.ranges.push_back(std::move(r));
    }
    const qsizetype end = c.at();
    const std::uint64_t sum = c.get<std::uint64_t>();
    // Any failure here drops the ranges, so recover's undo only cuts the file back to
    // originalSize.
    if (!c.ok() || count < 0 || sum != hashOf(all.constData() + HeaderSize, std::size_t(end - HeaderSize))) {
        p.ranges.clear();
        return p;
    }
    p.committed = true;
    return p;
}

bool eachByteOldOrNew(const QByteArray& now, const Range& r)
{
    // A power cut may leave any mix of old and new sectors; a byte that is neither was not ours.
    for (qsizetype i = 0; i < now.size(); ++i) {
        const bool old = i < r.before.size() && now[i] == r.before[i];
        const bool fresh = i < r.after.size() && now[i] == r.after[i];
        if (!old && !fresh)
            return false;
    }
    return true;
}

// Whether the file is the one the journal was written for, in a state the change can leave.
bool belongs(int fd, const Parsed& p, bool& complete)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        throw NuvexError::fromErrno(errno);
    complete = false;
    if (std::uint64_t(st.st_dev) != p.id.device || std::uint64_t(st.st_ino) != p.id.inode)
        return false;
    const std::int64_t size = st.st_size;
    // Without a commit record, only records past the old size can have been written, so the size
    // has no upper bound.
    const std::int64_t largest = p.committed ? std::max(p.finalSize, p.id.originalSize) : INT64_MAX;
    if (size < p.id.originalSize || size > largest)
        return false;
    // The head is read as it is now and then restored to its state before the change by laying
    // each range's before bytes over it. Its hash must then equal the identity's.
    QByteArray head = readAt(fd, 0, p.id.headLength);
    if (head.size() != p.id.headLength)
        return false;
    bool allNew = true;
    for (const Range& r : p.ranges) {
        const QByteArray now = readAt(fd, r.offset, std::max(r.before.size(), r.after.size()));
        // A read shorter than before means the file no longer reaches bytes the change had.
        if (now.size() < r.before.size() || !eachByteOldOrNew(now, r))
            return false;
        allNew = allNew && now == r.after;
        // The head as it was before the change.
        for (qsizetype i = 0; i < r.before.size(); ++i) {
            const std::int64_t at = r.offset + i;
            if (at < head.size())
                head[qsizetype(at)] = r.before[i];
        }
    }
    if (hashOf(head.constData(), std::size_t(head.size())) != p.id.headHash)
        return false;
    // The change counts as complete only when it was committed, every range holds its new bytes
    // and the size is the final one.
    complete = p.committed && allNew && size == p.finalSize;
    return true;
}

void undo(int fd, const Parsed& p)
{
    // Ranges are restored last to first, so where ranges overlap, the earliest range's old bytes
    // are the ones left. Truncating drops the appended records, and the sync comes before recover
    // deletes the journal.
    for (auto it = p.ranges.rbegin(); it != p.ranges.rend(); ++it)
        sysio::writeAt(fd, it->before.constData(), std::size_t(it->before.size()), off_t(it->offset));
    sysio::truncate(fd, off_t(p.id.originalSize));
    sysio::sync(fd);
}

QString setAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = path + QLatin1Char('-') + stamp;
    // The new name is the path plus "-" and a timestamp, and gets -2, -3 and so on when that name
    // is taken. Syncing the folder makes the rename last.
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = path + QLatin1Char('-') + stamp + QLatin1Char('-') + QString::number(n);
    sysio::rename(path, kept);
    sysio::syncFolderOf(kept);
    return kept;
}
} // namespace

std::uint64_t hashOf(const char* data, std::size_t len)
{
    // This is the 64-bit FNV-1a hash: each byte is XORed in, then the value is multiplied by the
    // prime.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < len; ++i) {
        h ^= std::uint8_t(data[i]);
        h *= 0x100000001b3ULL;
    }
    return h;
}

Identity identityOf(int fd)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        throw NuvexError::fromErrno(errno);
    Identity id;
    id.device = std::uint64_t(st.st_dev);
    id.inode = std::uint64_t(st.st_ino);
    id.originalSize = st.st_size;
    // The head is min(size, HeadBytes) bytes, so a file shorter than a header hashes whatever it
    // has.
    const QByteArray head = readAt(fd, 0, std::min<std::int64_t>(st.st_size, HeadBytes));
    id.headLength = std::int32_t(head.size());
    id.headHash = hashOf(head.constData(), std::size_t(head.size()));
    return id;
}

QByteArray headerBytes(const Identity& id)
{
    QByteArray out(HeaderMagic, 8);
    put(out, id.device);
    put(out, id.inode);
    put(out, id.originalSize);
    put(out, id.headLength);
    put(out, std::int32_t(0));
    put(out, id.headHash);
    Q_ASSERT(out.size() == HeaderHashAt);
    put(out, hashOf(out.constData(), std::size_t(out.size())));
    // Zero padding brings the header up to HeaderSize.
    out.append(HeaderSize - out.size(), '\0');
    return out;
}

QByteArray commitBytes(std::int64_t finalSize, const std::vector<Range>& ranges)
{
    QByteArray out(CommitMagic, 8);
    put(out, finalSize);
    put(out, std::int32_t(ranges.size()));
    for (const Range& r : ranges) {
        put(out, r.offset);
        put(out, std::int32_t(r.before.size()));
        put(out, std::int32_t(r.after.size()));
        out += r.before;
        out += r.after;
    }
    // The hash covers the whole commit record from its magic on, as parse checks it.
    put(out, hashOf(out.constData(), std::size_t(out.size())));
    return out;
}

QString journalPath(const QString& portfolioPath)
{
    return resolvedPath(portfolioPath) + QStringLiteral("-journal");
}

Recovery recover(const QString& portfolioPath)
{
    const QString jp = journalPath(portfolioPath);
    // No journal means Outcome::None.
    if (!QFileInfo::exists(jp))
        return {};
    const std::optional<Parsed> p = parse(readAll(jp));
    if (!p) {
        // Its header never reached the disk whole, so nothing of the file was changed yet; an old
        // journal of another layout is never applied.
        const QByteArray start = readAll(jp).left(8);
        // "NVXJRNL" followed by a character other than '2' marks an older layout, which is kept
        // aside. Any other unreadable header is deleted, because nothing in the file was changed
        // yet.
        if (start.size() == 8 && std::memcmp(start.constData(), "NVXJRNL", 7) == 0 && start[7] != '2')
            return {Outcome::SetAside, setAside(jp)};
        sysio::remove(jp);
        return {Outcome::Undone, {}};
    }
    const int fd = ::open(QFile::encodeName(resolvedPath(portfolioPath)).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        throw NuvexError::fromErrno(errno);
    Recovery result;
    try {
        bool complete = false;
        // A file that does not fit is left alone and the journal is set aside. A finished change
        // only needs the journal deleted. Otherwise the change is undone before the journal is
        // deleted.
        if (!belongs(fd, *p, complete)) {
            result = {Outcome::SetAside, setAside(jp)};
        } else if (complete) {
            sysio::remove(jp);
            result = {Outcome::Completed, {}};
        } else {
            undo(fd, *p);
            sysio::remove(jp);
            result = {Outcome::Undone, {}};
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return result;
}

} // namespace nuvex::journal
