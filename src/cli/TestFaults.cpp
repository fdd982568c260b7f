/*
 * Reads the I/O fault setting from the environment once at start and arms iofault with it. At the
 * end, it writes the counted operations into the report file named there.
 */
#include "cli/TestFaults.h"

#include "core/portfolio/SafeIo.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace nuvex::cli {

namespace {
QByteArray g_report;
} // namespace

void armTestFaultsFromEnvironment()
{
    const char* value = std::getenv("NUVEX_TEST_IOFAULT");
    if (!value)
        return;
    const QStringList parts = QString::fromLocal8Bit(value).split(QLatin1Char(','));
    bool kOk = false, errOk = false;
    const qlonglong k = parts.value(0).toLongLong(&kOk);
    const int error = parts.value(1).toInt(&errOk);
    // A negative K, an error number of 0 or less, or an unreadable part leaves faults unarmed.
    // "3,28" arms the third call with error 28 and names no report.
    if (!kOk || !errOk || k < 0 || error <= 0)
        return;
    g_report = parts.value(2).toLocal8Bit();
    // K = 0 is handed on as -1, the way "no call fails" is given to iofault.
    iofault::arm({k > 0 ? k : -1, error, -1});
}

void reportTestFaultCount()
{
    if (g_report.isEmpty())
        return;
    // A report file that cannot be opened is skipped without a word.
    if (std::FILE* f = std::fopen(g_report.constData(), "w")) {
        std::fprintf(f, "%lld\n", static_cast<long long>(iofault::operations()));
        std::fclose(f);
    }
}

} // namespace nuvex::cli
