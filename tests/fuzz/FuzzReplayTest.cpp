// Saved inputs of the fuzzers (faults they found, and hand-made hard cases) replayed through the
// same entry functions, so that a fixed reader stays fixed without a fuzzer at hand.
#include "fuzz/FuzzTargets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Target {
    const char* folder; // tests/data/fuzz/<folder>
    int (*entry)(const std::uint8_t*, std::size_t);
};

// Test names and CTest lines show the folder, not the bytes of the struct.
void PrintTo(const Target& t, std::ostream* os)
{
    *os << t.folder;
}

class FuzzReplay : public ::testing::TestWithParam<Target> { };

TEST_P(FuzzReplay, EverySavedInputIsReadWithoutFault)
{
    const QDir dir(
        QStringLiteral(NUVEX_SOURCE_DIR "/tests/data/fuzz/") + QString::fromLatin1(GetParam().folder));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(GetParam().entry(
                      reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())),
            0);
    }
    RecordProperty("inputs", int(names.size()));
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplay,
    ::testing::Values(Target {"portfolio_file", nuvex::fuzz::fuzzPortfolioFile},
        Target {"quotes_file", nuvex::fuzz::fuzzQuotesFile}, Target {"card_text", nuvex::fuzz::fuzzCardText},
        Target {"import_csv", nuvex::fuzz::fuzzImportCsv},
        Target {"quotes_source", nuvex::fuzz::fuzzQuotesSource}),
    [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.folder); });

} // namespace
