#include "cli/Csv.h"

#include "cli/Console.h"

namespace nuvex::cli {

CsvReader::CsvReader(QString text)
    : m_text(std::move(text))
{
    if (m_text.startsWith(QChar(0xFEFF)))
        m_pos = 1;
}

bool CsvReader::atLineEnd() const
{
    if (atEnd())
        return true;
    const QChar c = peek();
    return c == QLatin1Char('\n')
        || (c == QLatin1Char('\r')
            && (m_pos + 1 >= m_text.size() || m_text.at(m_pos + 1) == QLatin1Char('\n')));
}

void CsvReader::consumeLineEnd()
{
    if (atEnd())
        return;
    if (peek() == QLatin1Char('\r'))
        ++m_pos;
    if (!atEnd() && peek() == QLatin1Char('\n'))
        ++m_pos;
    ++m_line;
}

void CsvReader::skipRestOfLine()
{
    while (!atLineEnd())
        ++m_pos;
    consumeLineEnd();
}

std::optional<CsvRecord> CsvReader::next()
{
    if (m_error)
        return std::nullopt;
    // Blank and comment lines.
    for (;;) {
        if (atEnd())
            return std::nullopt;
        qsizetype p = m_pos;
        while (p < m_text.size() && (m_text.at(p) == QLatin1Char(' ') || m_text.at(p) == QLatin1Char('\t')))
            ++p;
        const bool blank = p >= m_text.size() || m_text.at(p) == QLatin1Char('\n')
            || (m_text.at(p) == QLatin1Char('\r')
                && (p + 1 >= m_text.size() || m_text.at(p + 1) == QLatin1Char('\n')));
        if (blank || m_text.at(p) == QLatin1Char('#')) {
            m_pos = p;
            skipRestOfLine();
            continue;
        }
        break;
    }

    CsvRecord rec;
    rec.line = m_line;
    for (;;) {
        // One field.
        qsizetype p = m_pos;
        while (p < m_text.size() && (m_text.at(p) == QLatin1Char(' ') || m_text.at(p) == QLatin1Char('\t')))
            ++p;
        QString field;
        if (p < m_text.size() && m_text.at(p) == QLatin1Char('"')) {
            m_pos = p + 1;
            const int startLine = m_line;
            for (;;) {
                if (atEnd()) {
                    m_error = CsvError {startLine, tx("closing quote missing")};
                    return std::nullopt;
                }
                const QChar c = peek();
                ++m_pos;
                if (c == QLatin1Char('"')) {
                    if (!atEnd() && peek() == QLatin1Char('"')) {
                        field += c;
                        ++m_pos;
                        continue;
                    }
                    break;
                }
                if (c == QLatin1Char('\n'))
                    ++m_line;
                field += c;
            }
            while (!atEnd() && (peek() == QLatin1Char(' ') || peek() == QLatin1Char('\t')))
                ++m_pos;
            if (!atLineEnd() && peek() != QLatin1Char(',')) {
                m_error = CsvError {m_line, tx("text after a closing quote")};
                return std::nullopt;
            }
        } else {
            while (!atLineEnd() && peek() != QLatin1Char(','))
                field += m_text.at(m_pos++);
            field = field.trimmed();
        }
        rec.fields << field;
        if (atLineEnd()) {
            consumeLineEnd();
            return rec;
        }
        ++m_pos; // the comma
    }
}

} // namespace nuvex::cli
