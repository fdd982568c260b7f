/*
 * Parses comma-separated records from a file descriptor or from memory, pulling input in 64 KiB
 * blocks through have(), which drops the bytes already read and enforces the byte limit. next()
 * passes over blank and '#' lines and then reads fields one at a time: a quoted field byte by
 * byte, so that doubled quotes and line breaks are handled, an unquoted one by scanning the buffer
 * up to a comma or line end. keep and addField cap each field's size and the number of fields kept
 * while still counting every field. A parse error is stored, and after it every call returns none.
 */
#include "cli/Csv.h"

#include "cli/Console.h"
#include "core/portfolio/NuvexError.h"

#include <cerrno>
#include <unistd.h>

namespace nuvex::cli {

namespace {
constexpr qsizetype Block = 64 * 1024;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
} // namespace

CsvReader::CsvReader(int fd, qint64 maxBytes)
    : m_fd(fd)
    , m_maxBytes(maxBytes)
{
    // Checking for the mark already reads the first block, so constructing a reader may throw
    // NuvexError or TooLong.
    skipByteOrderMark();
}

CsvReader::CsvReader(QByteArray utf8)
    : m_buf(std::move(utf8))
    , m_eof(true)
{
    skipByteOrderMark();
}

CsvReader::CsvReader(const QString& text)
    : CsvReader(text.toUtf8())
{
}

void CsvReader::skipByteOrderMark()
{
    if (have(3) && at(0) == '\xEF' && at(1) == '\xBB' && at(2) == '\xBF')
        m_pos += 3;
}

bool CsvReader::have(qsizetype k)
{
    while (m_buf.size() - m_pos < k) {
        if (m_fd < 0 || m_eof)
            return false;
        // Only what is not read yet stays.
        if (m_pos > 0) {
            m_buf.remove(0, m_pos);
            m_pos = 0;
        }
        const qsizetype old = m_buf.size();
        m_buf.resize(old + Block);
        ssize_t n;
        do
            n = ::read(m_fd, m_buf.data() + old, std::size_t(Block));
        while (n < 0 && errno == EINTR);
        if (n < 0) {
            const int err = errno;
            // The buffer is cut back to its earlier size before throwing, so no unread garbage
            // stays behind.
            m_buf.resize(old);
            throw NuvexError::fromErrno(err);
        }
        m_buf.resize(old + n);
        // A read of zero bytes is the end of input; m_eof stops any further read.
        m_eof = n == 0;
        m_total += n;
        // The limit counts all bytes read, not those used: with maxBytes 100, the first block of
        // more than 100 bytes throws.
        if (m_maxBytes >= 0 && m_total > m_maxBytes)
            throw TooLong {};
    }
    return true;
}

bool CsvReader::atLineEnd()
{
    if (atEnd())
        return true;
    const char c = at(0);
    // CR ends a line only before LF or at the end of input; in "a\rb" the CR is text of the field.
    return c == '\n' || (c == '\r' && (!have(2) || at(1) == '\n'));
}

void CsvReader::consumeLineEnd()
{
    if (atEnd())
        return;
    if (at(0) == '\r')
        ++m_pos;
    if (!atEnd() && at(0) == '\n')
        ++m_pos;
    // One line per line end, CR LF included; at the end of input no line is counted.
    ++m_line;
}

void CsvReader::skipRestOfLine()
{
    while (!atLineEnd())
        ++m_pos;
    consumeLineEnd();
}

void CsvReader::skipBlanks()
{
    while (have(1) && isBlank(at(0)))
        ++m_pos;
}

void CsvReader::keep(QByteArray& field, const char* data, qsizetype n, bool& cut)
{
    // room may be zero: a field of 4090 bytes given 10 more keeps 6 and sets cut.
    const qsizetype room = MaxFieldBytes - field.size();
    if (n > room) {
        n = room;
        cut = true;
    }
    if (n > 0)
        field.append(data, n);
}

void CsvReader::addField(CsvRecord& rec, const QByteArray& field, bool cut, bool quoted)
{
    ++rec.fieldCount;
    // Fields after the sixteenth are counted in fieldCount but not kept; cutField indexes the kept
    // list.
    if (rec.fields.size() >= MaxFields)
        return;
    const QString text = QString::fromUtf8(field);
    // QString::trimmed removes all whitespace at both ends, not only the spaces and tabs that
    // skipBlanks passes over.
    rec.fields << (quoted ? text : text.trimmed());
    if (cut && rec.cutField < 0)
        rec.cutField = int(rec.fields.size() - 1);
}

std::optional<CsvRecord> CsvReader::next()
{
    if (m_error)
        return std::nullopt;
    // Blank and comment lines.
    for (;;) {
        if (atEnd())
            return std::nullopt;
        skipBlanks();
        // A '#' after leading blanks also makes a comment line; the line is passed over without
        // regard to quotes.
        if (atLineEnd() || at(0) == '#') {
            skipRestOfLine();
            continue;
        }
        break;
    }

    CsvRecord rec;
    // The record's line is taken before quoted line breaks move m_line on.
    rec.line = m_line;
    QByteArray field;
    for (;;) {
        // One field.
        skipBlanks();
        field.clear();
        bool cut = false;
        if (have(1) && at(0) == '"') {
            ++m_pos;
            // An unclosed quote is reported on the line where it opened, not at the end of input.
            const qint64 startLine = m_line;
            for (;;) {
                if (atEnd()) {
                    m_error = CsvError {startLine, tx("closing quote missing")};
                    return std::nullopt;
                }
                const char c = at(0);
                ++m_pos;
                if (c == '"') {
                    if (!atEnd() && at(0) == '"') {
                        keep(field, &c, 1, cut);
                        ++m_pos;
                        continue;
                    }
                    break;
                }
                // Only LF advances the count, so a quoted CR LF counts once and later records keep
                // their right line numbers.
                if (c == '\n')
                    ++m_line;
                keep(field, &c, 1, cut);
            }
            skipBlanks();
            // Only blanks may follow a closing quote before the comma or line end: "ab"c is an
            // error.
            if (!atLineEnd() && at(0) != ',') {
                m_error = CsvError {m_line, tx("text after a closing quote")};
                return std::nullopt;
            }
            addField(rec, field, cut, true);
        } else {
            // Up to a comma or a line end, a buffer at a time.
            while (have(1)) {
                // The pointers are taken again each round because have() may move or grow the
                // buffer.
                const char* p = m_buf.constData() + m_pos;
                const char* e = m_buf.constData() + m_buf.size();
                const char* q = p;
                while (q < e && *q != ',' && *q != '\n' && *q != '\r')
                    ++q;
                keep(field, p, q - p, cut);
                m_pos += q - p;
                // Reaching the end of the buffer means the field may go on in the next block;
                // have(1) refills it.
                if (q == e)
                    continue;
                if (*q == '\r' && !atLineEnd()) {
                    keep(field, "\r", 1, cut); // a lone CR is text
                    ++m_pos;
                    continue;
                }
                break;
            }
            addField(rec, field, cut, false);
        }
        // A comma is always followed by another field, so "a," gives two fields, the second empty;
        // input ending without a line break still ends the record.
        if (atLineEnd()) {
            consumeLineEnd();
            return rec;
        }
        ++m_pos; // the comma
    }
}

} // namespace nuvex::cli
