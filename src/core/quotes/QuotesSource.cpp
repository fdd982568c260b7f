#include "core/quotes/QuotesSource.h"

#include "core/format/Cp1252.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/SafeIo.h"
#include "core/quotes/QuotesImport.h"

#include <QStringDecoder>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace nuvex {

namespace {
// The bytes at the end of a chunk that begin a UTF-8 sequence not complete in it: they wait for the
// next chunk, so that every sequence is decoded whole, as in the whole file.
qsizetype incompleteTail(QByteArrayView data)
{
    const qsizetype n = data.size();
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, n); ++back) {
        const auto b = static_cast<unsigned char>(data[n - back]);
        if ((b & 0xC0) == 0x80)
            continue;
        const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// UTF-8 decoded chunk by chunk as the whole text would be: a byte-order mark is dropped only at
// the very start.
class Utf8Chunks {
public:
    // The text of the complete sequences so far.
    QString add(QByteArrayView bytes, bool last)
    {
        m_pending.append(bytes);
        const qsizetype keep = last ? 0 : incompleteTail(m_pending);
        const QByteArrayView ready = QByteArrayView(m_pending).first(m_pending.size() - keep);
        QString text;
        if (!ready.isEmpty()) {
            QStringDecoder::Flags flags = QStringDecoder::Flag::Stateless;
            if (std::exchange(m_started, true))
                flags |= QStringDecoder::Flag::ConvertInitialBom;
            QStringDecoder decoder(QStringDecoder::Utf8, flags);
            text = decoder.decode(ready);
            m_error = m_error || decoder.hasError();
        }
        m_pending.remove(0, ready.size());
        return text;
    }
    bool hadError() const { return m_error; }

private:
    QByteArray m_pending;
    bool m_started = false;
    bool m_error = false;
};

bool hasHighBytes(QByteArrayView bytes)
{
    return std::any_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}
} // namespace

QuotesSource::QuotesSource(const QString& path, qint64 maxBytes, qsizetype chunkBytes)
    : m_maxBytes(maxBytes)
    , m_buf(std::max<qsizetype>(chunkBytes, 1), Qt::Uninitialized)
{
    if (path.isEmpty())
        throw NuvexError(NuvexError::FileNotFound, QStringLiteral("File not found"));
    m_fd = openRegularForReading(path);
    try {
        struct stat st { };
        if (::fstat(m_fd, &st) == 0)
            m_size = qint64(st.st_size);
        if (m_size > m_maxBytes)
            throw TooLarge {};
        chooseEncoding();
    } catch (...) {
        ::close(m_fd);
        throw;
    }
}

QuotesSource::~QuotesSource()
{
    ::close(m_fd);
}

QByteArrayView QuotesSource::chunk(qint64 offset)
{
    const std::size_t n = sysio::readAt(m_fd, m_buf.data(), std::size_t(m_buf.size()), offset);
    if (offset + qint64(n) > m_maxBytes)
        throw TooLarge {};
    return QByteArrayView(m_buf.constData(), qsizetype(n));
}

// As decodeSource: UTF-8 after a byte-order mark, or when there are bytes beyond ASCII and they
// are valid UTF-8; Windows-1252 otherwise.
void QuotesSource::chooseEncoding()
{
    char head[3] = {};
    if (sysio::readAt(m_fd, head, sizeof head, 0) == sizeof head && QByteArrayView(head, 3) == "\xEF\xBB\xBF") {
        m_encoding = Encoding::Utf8;
        m_start = 3;
        return;
    }
    QByteArrayView part = chunk(0);
    Utf8Chunks utf8;
    bool high = false;
    for (qint64 offset = 0; !part.isEmpty(); part = chunk(offset)) {
        offset += part.size();
        high = high || hasHighBytes(part);
        if (high)
            utf8.add(part, false);
        if (utf8.hadError())
            return;
    }
    utf8.add({}, true);
    if (high && !utf8.hadError())
        m_encoding = Encoding::Utf8;
}

bool QuotesSource::read(SetSplitter& split, const std::function<bool(qint64)>& going)
{
    Utf8Chunks utf8;
    qint64 offset = m_start;
    for (QByteArrayView part = chunk(offset); !part.isEmpty(); part = chunk(offset)) {
        offset += part.size();
        split.add(m_encoding == Encoding::Utf8 ? utf8.add(part, false)
                                               : cp1252::decode(part.data(), int(part.size())));
        if (!going(offset))
            return false;
    }
    if (m_encoding == Encoding::Utf8)
        split.add(utf8.add({}, true));
    split.finish();
    return true;
}

} // namespace nuvex
