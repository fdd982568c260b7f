#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace nuvex {

class SetSplitter;

// A source of quotes read as a stream: the text decodeSource would make of the whole file, a chunk
// at a time, so that a source of any size takes the same memory.
class QuotesSource {
public:
    // Far more than any list of quotes; matching every card against every line of a larger file
    // would take too long to wait for.
    static constexpr qint64 MaxBytes = qint64(256) << 20;
    struct TooLarge { };

    // Opens the file and reads it once to choose its encoding. Throws NuvexError (a missing file, a
    // folder, a device, a failed read) or TooLarge.
    explicit QuotesSource(const QString& path, qint64 maxBytes = MaxBytes, qsizetype chunkBytes = 64 * 1024);
    ~QuotesSource();
    QuotesSource(const QuotesSource&) = delete;
    QuotesSource& operator=(const QuotesSource&) = delete;

    qint64 size() const { return m_size; }
    // Reads the text from the start into `split` and finishes it. `going` is told the bytes read so
    // far after every chunk; when it returns false the reading stops, and so does this (false).
    bool read(SetSplitter& split, const std::function<bool(qint64)>& going);

private:
    enum class Encoding { Utf8, Windows1252 };
    // Reads the next chunk at `offset`; empty at the end. More than maxBytes in all throws TooLarge.
    QByteArrayView chunk(qint64 offset);
    void chooseEncoding();

    int m_fd = -1;
    qint64 m_maxBytes;
    qint64 m_size = 0;
    QByteArray m_buf;
    Encoding m_encoding = Encoding::Windows1252;
    qint64 m_start = 0; // the text begins after a byte-order mark
};

} // namespace nuvex
