#include "core/portfolio/RecordFile.h"
#include "core/portfolio/NuvexError.h"
#include "support/CoreFixture.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace nuvex;
using namespace nuvex::test;

namespace {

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
    f.write(2, filled('b'));
    f.write(1, filled('a'));
    EXPECT_EQ(bytes(), QByteArray(40, 'a') + QByteArray(40, 'b'));

    // Only the first byte changes; a record that does not exist yet is created zero-filled.
    f.writeFirstByte(2, 0xFF);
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
                f.open(p + QStringLiteral("/x"), RecordFile::Mode::Create);
            },
            NuvexError::PathNotFound},
        {"record 0",
            [](RecordFile& f, const QString& p) {
                f.open(p);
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
    EXPECT_EQ(
        errorMessage(QStringLiteral("Sub_speichern:  Error"), NuvexError(61, QStringLiteral("Disk full"))),
        QStringLiteral("Sub_speichern:  Error 61,  'Disk full'"));
}

} // namespace
