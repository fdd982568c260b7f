#include "cli/Console.h"

#include "core/portfolio/NuvexError.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdio>

namespace nuvex::cli {

namespace {
// Once the output failed, nothing more is written to it and the failure is told only once.
bool g_outputFailed = false;

bool writeTo(std::FILE* f, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    errno = 0;
    const bool written
        = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), f) == std::size_t(bytes.size());
    return std::fflush(f) == 0 && written;
}

int lastError()
{
    return errno != 0 ? errno : EIO;
}
} // namespace

void writeOut(const QString& text)
{
    if (g_outputFailed)
        throw OutputError {EIO};
    if (!writeTo(stdout, text)) {
        g_outputFailed = true;
        throw OutputError {lastError()};
    }
}

void keepQtMessagesOffTheConsole()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

void writeErr(const QString& text)
{
    writeTo(stderr, text);
}

void reportOutputError(const OutputError& e)
{
    if (e.error == EPIPE)
        return;
    writeErr(tx("standard output") + QLatin1Char('\n') + tx("cannot be written: ")
        + NuvexError::fromErrno(e.error).description() + QLatin1Char('\n'));
}

bool closeOutput()
{
    if (g_outputFailed) {
        std::fclose(stdout);
        return false;
    }
    errno = 0;
    // Some file systems report a failed delayed write only when the file is closed.
    const bool flushed = std::fflush(stdout) == 0;
    const int flushError = lastError();
    // A standard output closed before the start is no failure when nothing was written to it.
    const bool closed = std::fclose(stdout) == 0 || (flushed && errno == EBADF);
    if (flushed && closed)
        return true;
    g_outputFailed = true;
    reportOutputError({flushed ? lastError() : flushError});
    return false;
}

QString consoleLines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace nuvex::cli
