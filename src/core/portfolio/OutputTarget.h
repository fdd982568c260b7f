#pragma once

#include <QString>

namespace nuvex {

// No output (a picture, a PDF print-out, the quotes file, anything a command writes) ever lands
// on a portfolio. Why `path` is refused as an output, as a message naming it, or empty when it may
// be written: it is the open portfolio `openPortfolio` itself (the same file by device and inode,
// whatever the links or names that lead to it), or any file whose header marks it as a portfolio.
// A file that does not exist yet is allowed. The backups an operation keeps on purpose (".nv2",
// "~", ".bak") are portfolios by nature and follow their own rules.
QString outputRefusal(const QString& path, const QString& openPortfolio = {});

// The same for an output already open as a descriptor (standard output sent to a file).
QString outputRefusal(int fd, const QString& shownName, const QString& openPortfolio = {});

} // namespace nuvex
