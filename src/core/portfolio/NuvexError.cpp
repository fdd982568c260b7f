/*
 * Maps the C errno of a failed file operation to a NuvexError number and description, and formats
 * an error as a prefixed message.
 */
#include "core/portfolio/NuvexError.h"

#include <cerrno>

namespace nuvex {

NuvexError NuvexError::fromErrno(int err)
{
    switch (err) {
    case ENOENT: return {FileNotFound, QStringLiteral("File not found")};
    case ENOTDIR: return {PathNotFound, QStringLiteral("Path not found")};
    // ENOSPC, EDQUOT and EFBIG all report DiskFull; any errno not listed falls to
    // PathFileAccessError (75).
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return {DiskFull, QStringLiteral("Disk full")};
    case EACCES:
    case EPERM:
    case EROFS: return {PermissionDenied, QStringLiteral("Permission denied")};
    case EIO: return {DeviceIoError, QStringLiteral("Device I/O error")};
    case EBADF: return {BadFileNameOrNumber, QStringLiteral("Bad file name or number")};
    default: return {PathFileAccessError, QStringLiteral("Path/File access error")};
    }
}

QString errorMessage(const QString& prefix, const NuvexError& e)
{
    // With prefix "Sub_x:  Error" and FileNotFound this gives "Sub_x:  Error 53,  'File not
    // found'".
    return prefix + QLatin1Char(' ') + QString::number(e.number()) + QStringLiteral(",  '") + e.description()
        + QLatin1Char('\'');
}

} // namespace nuvex
