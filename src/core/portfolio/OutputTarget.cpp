/*
 * Decides whether an output target, given as a path or as an open descriptor, must be refused
 * because it is a portfolio. Both outputRefusal overloads stat the target and pass the result to
 * refusal. refusal first compares device and inode with the open portfolio, then reads the header
 * of regular files only. An empty result means the target may be written.
 */
#include "core/portfolio/OutputTarget.h"

#include "core/portfolio/FileFormat.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/RecordFile.h"
#include "core/text/Texts.h"

#include <QFile>

#include <sys/stat.h>

namespace nuvex {

namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isOpenPortfolio(const struct stat& out, const QString& openPortfolio)
{
    struct stat pf { };
    return !openPortfolio.isEmpty() && ::stat(QFile::encodeName(openPortfolio).constData(), &pf) == 0
        && sameFile(out, pf);
}

// Read through a path of its own: an output descriptor may be open for writing only.
bool hasPortfolioHeader(const QString& path)
{
    try {
        RecordFile f;
        f.open(path, RecordFile::Mode::ReadOnly);
        return fileformat::isPortfolioFile(f);
    } catch (const NuvexError&) {
        return false; // unreadable: no header to go by
    }
}

QString refusal(
    const struct stat& out, const QString& readPath, const QString& shownName, const QString& openPortfolio)
{
    if (isOpenPortfolio(out, openPortfolio))
        return shownName + QLatin1Char('\n')
            + tx("is the open portfolio file itself: no output is written onto it.");
    // Only regular files are opened for the header check, so a pipe or device given as output is
    // never read.
    if (S_ISREG(out.st_mode) && hasPortfolioHeader(readPath))
        return shownName + QLatin1Char('\n') + tx("is a Nuvex portfolio file: no output is written onto it.");
    return {};
}

} // namespace

QString outputRefusal(const QString& path, const QString& openPortfolio)
{
    struct stat out { };
    // A path that cannot be stat'ed, such as a file not created yet, gets no refusal.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &out) != 0)
        return {};
    return refusal(out, path, path, openPortfolio);
}

QString outputRefusal(int fd, const QString& shownName, const QString& openPortfolio)
{
    struct stat out { };
    if (::fstat(fd, &out) != 0)
        return {};
    // The /proc/self/fd path lets a fresh read-only open reach the same file even when fd is open
    // for writing only.
    return refusal(out, QStringLiteral("/proc/self/fd/") + QString::number(fd), shownName, openPortfolio);
}

} // namespace nuvex
