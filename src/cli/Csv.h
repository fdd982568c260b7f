#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nuvex::cli {

// One record of a comma-separated file: the line it starts on and its fields.
struct CsvRecord {
    qint64 line = 0;
    QStringList fields; // the first MaxFields fields, each cut after MaxFieldBytes bytes
    qsizetype fieldCount = 0; // all fields, also those not kept
    int cutField = -1; // the first field that was cut, or -1
};

struct CsvError {
    qint64 line = 0;
    QString message;
};

// RFC 4180 with a few comforts: fields are separated by commas; a field in double quotes may hold
// commas, line breaks and doubled quotes (""); unquoted fields are trimmed, quoted ones kept as
// they are; LF or CR LF line ends; a UTF-8 byte-order mark is skipped; blank lines and lines
// beginning with '#' are skipped.
//
// A file is read in blocks and a record is held only up to the limits below, so memory stays flat
// whatever the input: one line of a gigabyte or a million commas.
class CsvReader {
public:
    static constexpr int MaxFields = 16;
    static constexpr qsizetype MaxFieldBytes = 4096;

    // Reads the open file or pipe from where it stands to its end; the descriptor stays the
    // caller's. A failed read throws NuvexError; more than maxBytes (when not negative) in all
    // throws TooLong.
    explicit CsvReader(int fd, qint64 maxBytes = -1);
    // Text in memory.
    explicit CsvReader(QByteArray utf8);
    explicit CsvReader(const QString& text);
    struct TooLong { };

    // The next record, or none at the end (or after an error).
    std::optional<CsvRecord> next();
    const std::optional<CsvError>& error() const { return m_error; }

private:
    // At least k bytes from the current one are in the buffer, unless the input ends sooner.
    bool have(qsizetype k);
    char at(qsizetype k) const { return m_buf.at(m_pos + k); }
    bool atEnd() { return !have(1); }
    bool atLineEnd();
    void consumeLineEnd();
    void skipRestOfLine();
    void skipByteOrderMark();
    void skipBlanks();
    // Appends to a field what still fits; the rest of it is passed over.
    void keep(QByteArray& field, const char* data, qsizetype n, bool& cut);
    // The field to the record: kept when there is room, counted in any case.
    void addField(CsvRecord& rec, const QByteArray& field, bool cut, bool quoted);

    int m_fd = -1; // -1: the whole input is in m_buf
    qint64 m_maxBytes = -1;
    qint64 m_total = 0; // bytes read so far
    QByteArray m_buf;
    qsizetype m_pos = 0; // the current byte in m_buf
    bool m_eof = false;
    qint64 m_line = 1;
    std::optional<CsvError> m_error;
};

} // namespace nuvex::cli
