#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nuvex::cli {

// One record of a comma-separated file: the line it starts on and its fields.
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

struct CsvError {
    int line = 0;
    QString message;
};

// RFC 4180 with a few comforts: fields are separated by commas; a field in double quotes may hold
// commas, line breaks and doubled quotes (""); unquoted fields are trimmed, quoted ones kept as
// they are; LF or CR LF line ends; a UTF-8 byte-order mark is skipped; blank lines and lines
// beginning with '#' are skipped.
class CsvReader {
public:
    explicit CsvReader(QString text);
    // The next record, or none at the end (or after an error).
    std::optional<CsvRecord> next();
    const std::optional<CsvError>& error() const { return m_error; }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return m_text.at(m_pos); }
    void skipRestOfLine();
    bool atLineEnd() const;
    void consumeLineEnd();

    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    std::optional<CsvError> m_error;
};

} // namespace nuvex::cli
