#include "cli/RecordSort.h"

#include "core/portfolio/NuvexError.h"
#include "core/portfolio/SafeIo.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace nuvex::cli {

namespace {
// Runs are written and read a block at a time; a merge reads at most FanIn runs at once, so that
// its buffers stay within FanIn blocks however many runs there are.
constexpr std::size_t Block = 64 * 1024;
constexpr std::size_t FanIn = 64;
// Each record in a run follows its length.
constexpr std::size_t LengthBytes = sizeof(std::uint32_t);

NuvexError brokenRun()
{
    return NuvexError(NuvexError::PathFileAccessError, QStringLiteral("Path/File access error"));
}

void writeAt(int fd, const char* data, std::size_t len, qint64 offset)
{
    while (len > 0) {
        const ssize_t n = ::pwrite(fd, data, len, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw NuvexError::fromErrno(errno);
        data += n;
        len -= std::size_t(n);
        offset += n;
    }
}

// Appends records to the end of the file a block at a time.
class RunWriter {
public:
    RunWriter(int fd, qint64 at)
        : m_fd(fd)
        , m_at(at)
    {
        m_buf.reserve(Block);
    }
    void add(QByteArrayView record)
    {
        const auto size = std::uint32_t(record.size());
        if (m_buf.size() + LengthBytes + record.size() > Block)
            flush();
        const auto* length = reinterpret_cast<const char*>(&size);
        m_buf.insert(m_buf.end(), length, length + LengthBytes);
        m_buf.insert(m_buf.end(), record.begin(), record.end());
    }
    // Where the run ends.
    qint64 finish()
    {
        flush();
        return m_at;
    }

private:
    void flush()
    {
        writeAt(m_fd, m_buf.data(), m_buf.size(), m_at);
        m_at += qint64(m_buf.size());
        m_buf.clear();
    }
    int m_fd;
    qint64 m_at;
    std::vector<char> m_buf;
};

// One run read record by record.
class RunReader {
public:
    RunReader(int fd, qint64 begin, qint64 end)
        : m_fd(fd)
        , m_pos(begin)
        , m_end(end)
    {
    }
    // Moves to the next record; false at the end of the run.
    bool advance()
    {
        m_at += m_used;
        m_used = 0;
        if (!fill(LengthBytes)) {
            if (m_len > m_at)
                throw brokenRun();
            return false;
        }
        std::uint32_t size = 0;
        std::memcpy(&size, m_buf.data() + m_at, LengthBytes);
        if (!fill(LengthBytes + size))
            throw brokenRun();
        m_used = LengthBytes + size;
        return true;
    }
    QByteArrayView current() const
    {
        return QByteArrayView(m_buf.data() + m_at + LengthBytes, qsizetype(m_used - LengthBytes));
    }

private:
    // At least `need` unread bytes in the buffer, unless the run ends sooner.
    bool fill(std::size_t need)
    {
        if (m_len - m_at >= need)
            return true;
        std::memmove(m_buf.data(), m_buf.data() + m_at, m_len - m_at);
        m_len -= m_at;
        m_at = 0;
        if (m_buf.size() < std::max(need, Block))
            m_buf.resize(std::max(need, Block));
        const auto want = std::size_t(std::min<qint64>(qint64(m_buf.size() - m_len), m_end - m_pos));
        const std::size_t got = sysio::readAt(m_fd, m_buf.data() + m_len, want, m_pos);
        if (got != want)
            throw brokenRun();
        m_pos += qint64(got);
        m_len += got;
        return m_len >= need;
    }

    int m_fd;
    qint64 m_pos;
    qint64 m_end;
    std::vector<char> m_buf;
    std::size_t m_at = 0; // the current record in m_buf
    std::size_t m_len = 0; // bytes in m_buf
    std::size_t m_used = 0; // bytes of the current record with its length
};
} // namespace

// The smallest record of its runs at every step.
class RecordSort::Merge {
public:
    Merge(const RecordSort& sort, int fd, const std::vector<Run>& runs)
        : m_sort(sort)
    {
        m_readers.reserve(runs.size());
        for (const Run& r : runs)
            m_readers.emplace_back(fd, r.begin, r.end);
        for (std::size_t i = 0; i < m_readers.size(); ++i)
            if (m_readers[i].advance())
                push(i);
    }

    std::optional<QByteArrayView> next()
    {
        if (m_last < m_readers.size() && m_readers[m_last].advance())
            push(m_last);
        m_last = m_readers.size();
        if (m_heap.empty())
            return std::nullopt;
        std::pop_heap(m_heap.begin(), m_heap.end(), After {this});
        m_last = m_heap.back();
        m_heap.pop_back();
        return m_readers[m_last].current();
    }

private:
    // Whether run a's record comes after run b's; equal keys in the order of the runs.
    struct After {
        const Merge* m;
        bool operator()(std::size_t a, std::size_t b) const
        {
            const char* x = m->m_readers[a].current().data();
            const char* y = m->m_readers[b].current().data();
            return m->m_sort.less(y, x) || (!m->m_sort.less(x, y) && b < a);
        }
    };
    void push(std::size_t i)
    {
        m_heap.push_back(i);
        std::push_heap(m_heap.begin(), m_heap.end(), After {this});
    }

    const RecordSort& m_sort;
    std::vector<RunReader> m_readers;
    std::vector<std::size_t> m_heap;
    std::size_t m_last = std::size_t(-1);
};

RecordSort::RecordSort(int keyBytes, qsizetype budget)
    : m_keyBytes(keyBytes)
    , m_budget(budget)
{
}

RecordSort::~RecordSort() = default;

bool RecordSort::less(const char* a, const char* b) const
{
    return std::memcmp(a, b, std::size_t(m_keyBytes)) < 0;
}

void RecordSort::add(QByteArrayView record)
{
    Q_ASSERT(!m_reading && record.size() >= m_keyBytes);
    const auto size = std::size_t(record.size());
    if (!m_index.empty()
        && m_data.size() + size + (m_index.size() + 1) * sizeof(Entry) > std::size_t(m_budget))
        spillBuffer();
    if (m_data.capacity() == 0)
        m_data.reserve(std::size_t(m_budget));
    m_index.push_back({std::uint32_t(m_data.size()), std::uint32_t(size)});
    m_data.insert(m_data.end(), record.begin(), record.end());
}

void RecordSort::sortBuffer()
{
    const char* data = m_data.data();
    const auto before = [this, data](const Entry& a, const Entry& b) {
        const int c = std::memcmp(data + a.offset, data + b.offset, std::size_t(m_keyBytes));
        return c < 0 || (c == 0 && a.offset < b.offset);
    };
    // Sources often come in order already (an export read back): then checking is all it costs.
    if (!std::is_sorted(m_index.begin(), m_index.end(), before))
        std::sort(m_index.begin(), m_index.end(), before);
}

int RecordSort::fd()
{
    if (!m_file.isOpen()) {
        m_file.setFileTemplate(QDir::tempPath() + QStringLiteral("/nuvex-sort-XXXXXX"));
        if (!m_file.open())
            throw NuvexError(NuvexError::PathFileAccessError, m_file.errorString());
        // Gone from the folder at once: even a killed run leaves no gigabytes behind.
        m_file.setAutoRemove(false);
        ::unlink(QFile::encodeName(m_file.fileName()).constData());
    }
    return m_file.handle();
}

void RecordSort::spillBuffer()
{
    sortBuffer();
    RunWriter out(fd(), m_fileEnd);
    for (const Entry& e : m_index)
        out.add(QByteArrayView(m_data.data() + e.offset, qsizetype(e.size)));
    const qint64 end = out.finish();
    m_runs.push_back({m_fileEnd, end});
    m_fileEnd = end;
    m_data.clear();
    m_index.clear();
}

RecordSort::Run RecordSort::mergeIntoRun(std::vector<Run> runs)
{
    Merge merge(*this, fd(), runs);
    RunWriter out(fd(), m_fileEnd);
    while (const auto r = merge.next())
        out.add(*r);
    const Run run {m_fileEnd, out.finish()};
    m_fileEnd = run.end;
    return run;
}

void RecordSort::startReading()
{
    m_reading = true;
    if (m_runs.empty()) {
        sortBuffer();
        return;
    }
    if (!m_index.empty())
        spillBuffer();
    std::vector<char>().swap(m_data);
    std::vector<Entry>().swap(m_index);
    // The oldest runs first, and their merge in their place, so that equal keys keep their order.
    while (m_runs.size() > FanIn) {
        const std::vector<Run> first(m_runs.begin(), m_runs.begin() + FanIn);
        const Run merged = mergeIntoRun(first);
        m_runs.erase(m_runs.begin(), m_runs.begin() + FanIn);
        m_runs.insert(m_runs.begin(), merged);
    }
    m_merge = std::make_unique<Merge>(*this, fd(), m_runs);
}

std::optional<QByteArrayView> RecordSort::next()
{
    if (!m_reading)
        startReading();
    if (m_merge)
        return m_merge->next();
    if (m_next >= m_index.size())
        return std::nullopt;
    const Entry& e = m_index[m_next++];
    return QByteArrayView(m_data.data() + e.offset, qsizetype(e.size));
}

} // namespace nuvex::cli
