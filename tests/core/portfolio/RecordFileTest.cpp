/*
 * Checks a file addressed in 40-byte records numbered from 1: where records lie, zero-filled
 * growth, zeros read past the end, and the error numbers of failing opens and writes. Reads are
 * served from a window that must show every write, growth and truncation at once. The largest
 * window is a process-wide setting, which one test varies and then restores.
 */
#include "core/portfolio/RecordFile.h"
#include "core/portfolio/NuvexError.h"
#include "support/CoreFixture.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace nuvex;
using namespace nuvex::test;

namespace {

// A record whose 40 bytes all equal b.
RecordFile::Record filled(std::uint8_t b)
{
    RecordFile::Record r;
    r.fill(b);
    return r;
}

class RecordFileTest : public CoreFixture {
protected:
    QString file = path(QStringLiteral("r.bin"));
    QByteArray bytes() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(RecordFileTest, RecordNStartsAtByte40TimesNMinusOne)
{
    RecordFile f;
    f.open(file, RecordFile::Mode::Create);
    // Written out of order; record 1 fills the space in front of record 2.
    f.write(2, filled('b'));
    f.write(1, filled('a'));
    EXPECT_EQ(bytes(), QByteArray(40, 'a') + QByteArray(40, 'b'));

    // Only the first byte changes; a record that does not exist yet is created zero-filled.
    f.writeFirstByte(2, 0xFF);
    // Record 4 lies past the two-record end, so record 3 and the rest of 4 become zeros and the
    // file is 160 bytes.
    f.writeFirstByte(4, 0xFE);
    QByteArray expected = QByteArray(40, 'a') + QByteArray(40, 'b') + QByteArray(80, '\0');
    expected[40] = char(0xFF);
    expected[120] = char(0xFE);
    EXPECT_EQ(bytes(), expected);
    EXPECT_EQ(f.sizeBytes(), 160);

    EXPECT_EQ(f.read(2)[0], 0xFF);
    EXPECT_EQ(f.read(2)[1], 'b');
    EXPECT_EQ(f.readFirstByte(4), 0xFE);
    // Past the end: zeros.
    EXPECT_EQ(f.read(9), filled(0));
    EXPECT_EQ(f.readFirstByte(9), 0);
}

struct FailureRow {
    const char* name;
    std::function<void(RecordFile&, const QString&)> act;
    int number;
};

TEST_F(RecordFileTest, FailuresCarryTheClassicNumbers)
{
    const FailureRow cases[] = {
        {"missing file", [](RecordFile& f, const QString& p) { f.open(p + QStringLiteral(".none")); },
            NuvexError::FileNotFound},
        {"directory", [](RecordFile& f, const QString& p) { f.open(QFileInfo(p).absolutePath()); },
            NuvexError::PathFileAccessError},
        {"a file used as a folder",
            [](RecordFile& f, const QString& p) {
                // A path below a regular file, whose folder part is therefore no directory.
                f.open(p + QStringLiteral("/x"), RecordFile::Mode::Create);
            },
            NuvexError::PathNotFound},
        {"record 0",
            [](RecordFile& f, const QString& p) {
                f.open(p);
                // Records are numbered from 1, so 0 is rejected.
                f.read(0);
            },
            NuvexError::BadFileNameOrNumber},
        {"not open", [](RecordFile& f, const QString&) { f.write(1, filled(' ')); },
            NuvexError::BadFileNameOrNumber},
        {"write to a read-only file",
            [](RecordFile& f, const QString& p) {
                f.open(p, RecordFile::Mode::ReadOnly);
                f.write(1, filled(' '));
            },
            NuvexError::PermissionDenied},
        {"marker on a read-only file",
            [](RecordFile& f, const QString& p) {
                f.open(p, RecordFile::Mode::ReadOnly);
                f.writeFirstByte(1, 0xFF);
            },
            NuvexError::PermissionDenied},
    };
    {
        // One record of 'x' that several cases open; no case may change it.
        RecordFile f;
        f.open(file, RecordFile::Mode::Create);
        f.write(1, filled('x'));
    }
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        RecordFile f;
        try {
            row.act(f, file);
            ADD_FAILURE() << "no error";
        } catch (const NuvexError& e) {
            EXPECT_EQ(e.number(), row.number) << e.description().toStdString();
        }
    }
    EXPECT_EQ(bytes(), QByteArray(40, 'x'));
}

TEST(ErrorMessage, SubNameErrorNumberAndDescription)
{
    // The prefix, a space, the number, a comma, two spaces and the description in single quotes.
    EXPECT_EQ(
        errorMessage(QStringLiteral("Sub_speichern:  Error"), NuvexError(61, QStringLiteral("Disk full"))),
        QStringLiteral("Sub_speichern:  Error 61,  'Disk full'"));
}

} // namespace

// Reads are served from a window of the file; whatever this file writes must be seen at once.
TEST_F(RecordFileTest, ReadsSeeEveryWriteAtOnce)
{
    RecordFile f;
    f.open(file, RecordFile::Mode::Create);
    for (int n = 1; n <= 4; ++n)
        f.write(n, filled(std::uint8_t('0' + n)));
    EXPECT_EQ(f.readFirstByte(2), '2'); // the window now holds the whole file
    // -1 where read gives zeros: record 5 does not exist.
    EXPECT_EQ(f.readFirstByteIfAny(5), -1);

    f.writeFirstByte(2, 0xFF);
    f.write(3, filled('x'));
    f.write(5, filled('y')); // the file grows
    EXPECT_EQ(f.readFirstByte(2), 0xFF);
    EXPECT_EQ(f.read(3), filled('x'));
    EXPECT_EQ(f.readFirstByteIfAny(5), 'y');
    EXPECT_EQ(f.readFirstByteIfAny(6), -1);

    // Keeps records 1 and 2; the window must drop the rest.
    f.truncate(2);
    EXPECT_EQ(f.readFirstByteIfAny(3), -1);
    EXPECT_EQ(f.read(3), RecordFile::Record {});

    // Far reads beyond one window and reads larger than it.
    std::vector<std::uint8_t> big(40 * 5000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = std::uint8_t(i / 40);
    f.writeRecords(1, 5000, big.data());
    EXPECT_EQ(f.readFirstByte(4000), std::uint8_t(3999));
    std::vector<std::uint8_t> back(big.size());
    f.readRecords(1, 5000, back.data());
    EXPECT_EQ(back, big);
    // Back to an early record after the far reads.
    EXPECT_EQ(f.readFirstByte(17), std::uint8_t(16));
}

// Walks forward through windows of every largest size; the view that runs past the end shows
// zeros there although the window's memory held other records before.
TEST_F(RecordFileTest, ViewsAgreeWithTheFileWhateverTheLargestWindow)
{
    constexpr int Records = 30011; // not a multiple of any window
    std::vector<std::uint8_t> all(std::size_t(Records) * RecordFile::RecordSize);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = std::uint8_t(1 + (i * 7 + i / 40) % 251);
    {
        RecordFile w;
        w.open(file, RecordFile::Mode::Create);
        w.writeRecords(1, Records, all.data());
    }
    for (const std::size_t largest : {std::size_t(8 * 1024), std::size_t(128 * 1024), std::size_t(512 * 1024)}) {
        SCOPED_TRACE(largest);
        RecordFile::setLargestReadWindow(largest);
        RecordFile f;
        f.open(file, RecordFile::Mode::ReadOnly);
        // Views of 64 records in steps of 19 overlap, and the last ones run past record 30011.
        for (std::int64_t n = 1; n <= Records + 19; n += 19) {
            const std::uint8_t* v = f.view(n, 64);
            for (std::int64_t k = 0; k < 64 * RecordFile::RecordSize; ++k) {
                const std::int64_t at = (n - 1) * RecordFile::RecordSize + k;
                const std::uint8_t want = at < std::int64_t(all.size()) ? all[std::size_t(at)] : 0;
                ASSERT_EQ(v[k], want) << "record " << n << " byte " << k;
            }
        }
        // Back to the start, and a first byte far ahead.
        EXPECT_EQ(f.readFirstByte(1), all[0]);
        EXPECT_EQ(f.readFirstByteIfAny(Records), all[std::size_t(Records - 1) * RecordFile::RecordSize]);
        EXPECT_EQ(f.readFirstByteIfAny(Records + 1), -1);
    }
    // The setting applies to every RecordFile, so 512 KiB is restored for later tests.
    RecordFile::setLargestReadWindow(512 * 1024);
}
