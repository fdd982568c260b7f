#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace nuvex::journal {

// The journal of a change beside a portfolio ("FILE.nvx-journal") undoes the change when a crash or a
// power cut stops it half-way. It names the file it was written for, so that it is never applied to
// another file that has taken the name since (a restored backup, a new portfolio):
//
//   header   the file's device and inode, its size before the change and a hash of its first
//            records; reaches the disk before any byte of the file is changed.
//   commit   the records about to be changed in place, each with its old and its new bytes, and the
//            size after the change; reaches the disk before the first of them is written.
//
// Records past the old size are written straight to the file; undoing them is cutting the file to
// its old size.

// How many bytes at the start of the file the header's hash covers (a 3.xx header).
inline constexpr int HeadBytes = 18 * 40;

struct Identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t originalSize = 0;
    std::int32_t headLength = 0; // min(originalSize, HeadBytes)
    std::uint64_t headHash = 0;
};

// Bytes changed in place: before (as far as the file reached) and after.
struct Range {
    std::int64_t offset = 0;
    QByteArray before;
    QByteArray after;
};

std::uint64_t hashOf(const char* data, std::size_t len);
// The identity of the open file as it is now.
Identity identityOf(int fd);

QByteArray headerBytes(const Identity& id);
QByteArray commitBytes(std::int64_t finalSize, const std::vector<Range>& ranges);

enum class Outcome {
    None, // no journal
    Undone, // the interrupted change was taken back
    Completed, // the change had reached the disk whole; only the journal was left
    SetAside, // the journal belongs to no state of this file: renamed and kept, not applied
};
struct Recovery {
    Outcome outcome = Outcome::None;
    QString keptAs; // SetAside: the journal's new name
};

QString journalPath(const QString& portfolioPath);
// Applies the journal beside the file, if any, when it belongs to it. The caller holds the file's
// exclusive lock. Throws NuvexError when the file cannot be read or written.
Recovery recover(const QString& portfolioPath);

} // namespace nuvex::journal
