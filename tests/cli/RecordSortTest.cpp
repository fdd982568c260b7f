// Records sorted in bounded memory: the runs written to disk and their merge give the order of a
// plain stable sort, however many runs there are and however long a record is.
#include "cli/RecordSort.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace nuvex::cli {
namespace {

TEST(RecordSort, RunsAndTheirMergeGiveTheOrderOfAStableSort)
{
    constexpr int KeyBytes = 3;
    const struct {
        const char* name;
        int records;
        qsizetype budget;
        int longBytes; // 0: records of a few bytes
        int runsAtLeast;
    } cases[] = {
        {"nothing", 0, 1 << 20, 0, 0},
        {"all in memory", 2000, 1 << 20, 0, 0},
        {"a few runs", 2000, 8192, 0, 3},
        {"more runs than one merge reads", 3000, 256, 0, 100},
        {"records longer than a read block", 30, 256, 100000, 29},
    };
    std::mt19937 random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys from few byte values, high bit set or not, so that many are equal and the order of
        // equal keys shows; each record carries its number after the key.
        const char bytes[] = {'\0', '\x7F', '\x80', '\xFF'};
        std::vector<QByteArray> records;
        for (int i = 0; i < c.records; ++i) {
            QByteArray r;
            for (int k = 0; k < KeyBytes; ++k)
                r += bytes[random() % 4];
            r += QByteArray::number(i) + ':';
            r += QByteArray(
                c.longBytes ? c.longBytes + int(random() % 1000) : int(random() % 20), char('a' + i % 26));
            records.push_back(r);
        }
        RecordSort sort(KeyBytes, c.budget);
        for (const QByteArray& r : records)
            sort.add(r);
        EXPECT_GE(sort.runs(), c.runsAtLeast);

        std::stable_sort(records.begin(), records.end(), [](const QByteArray& a, const QByteArray& b) {
            return std::memcmp(a.data(), b.data(), KeyBytes) < 0;
        });
        std::vector<QByteArray> read;
        while (const auto r = sort.next())
            read.push_back(r->toByteArray());
        ASSERT_EQ(read.size(), records.size());
        for (std::size_t i = 0; i < read.size(); ++i)
            ASSERT_EQ(read[i], records[i]) << "record " << i;
        EXPECT_FALSE(sort.next());
    }
}

} // namespace
} // namespace nuvex::cli
