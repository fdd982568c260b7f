#pragma once

#include <QByteArrayView>
#include <QTemporaryFile>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace nuvex::cli {

// Puts records of bytes in the order of their first keyBytes bytes (unsigned, as memcmp compares
// them; equal keys keep the order they came in) in bounded memory: records collect in a buffer of
// `budget` bytes, a full buffer goes sorted into a temporary file as a run, and reading merges the
// runs. A few records never touch the disk. Disk errors throw NuvexError.
class RecordSort {
public:
    static constexpr qsizetype DefaultBudget = qsizetype(4) << 20;

    explicit RecordSort(int keyBytes, qsizetype budget = DefaultBudget);
    ~RecordSort();
    RecordSort(const RecordSort&) = delete;
    RecordSort& operator=(const RecordSort&) = delete;

    // A record of at least keyBytes bytes.
    void add(QByteArrayView record);
    // After the last add: the records in order, one per call; a view holds until the next call.
    std::optional<QByteArrayView> next();

    // Runs written so far (0 while everything fits in memory).
    int runs() const { return int(m_runs.size()); }

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t size;
    };
    struct Run {
        qint64 begin;
        qint64 end;
    };
    class Merge;

    bool less(const char* a, const char* b) const;
    void sortBuffer();
    void spillBuffer();
    void startReading();
    Run mergeIntoRun(std::vector<Run> runs);
    int fd();

    int m_keyBytes;
    qsizetype m_budget;
    std::vector<char> m_data;
    std::vector<Entry> m_index;
    std::vector<Run> m_runs;
    QTemporaryFile m_file;
    qint64 m_fileEnd = 0;
    bool m_reading = false;
    std::size_t m_next = 0; // in-memory reading: the next entry
    std::unique_ptr<Merge> m_merge;
};

} // namespace nuvex::cli
