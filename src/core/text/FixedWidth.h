#pragma once

#include <QString>

#include <algorithm>

// The fixed-width text of the file header, the cards and the report rows: blank-padded fields
// that keep their first characters when a text is too long.
namespace nuvex {

inline QString blanks(qsizetype n)
{
    return QString(std::max<qsizetype>(n, 0), QLatin1Char(' '));
}

inline QString withoutTrailingBlanks(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    return text.left(n);
}

inline QString trimBlanks(const QString& text)
{
    qsizetype a = 0;
    qsizetype b = text.size();
    while (a < b && text[a] == QLatin1Char(' '))
        ++a;
    while (b > a && text[b - 1] == QLatin1Char(' '))
        --b;
    return text.mid(a, b - a);
}

inline QString leftAligned(const QString& text, qsizetype width)
{
    if (text.size() >= width)
        return text.left(width);
    return text + blanks(width - text.size());
}

inline QString rightAligned(const QString& text, qsizetype width)
{
    if (text.size() >= width)
        return text.left(width);
    return blanks(width - text.size()) + text;
}

// leftAligned / rightAligned appended to a row under construction (a QString or a RowBuffer),
// without a text in between.
template <class Row> void appendLeftAligned(Row& row, QStringView text, qsizetype width)
{
    const qsizetype n = std::min(text.size(), width);
    row.append(text.first(n));
    row.resize(row.size() + (width - n), QLatin1Char(' '));
}

template <class Row> void appendRightAligned(Row& row, QStringView text, qsizetype width)
{
    const qsizetype n = std::min(text.size(), width);
    row.resize(row.size() + (width - n), QLatin1Char(' '));
    row.append(text.first(n));
}

// A row of fields under construction in a buffer of its own: appending calls nothing, and one
// string is made of the finished row. A row never grows beyond Capacity; what would is cut.
class RowBuffer {
public:
    static constexpr qsizetype Capacity = 160;

    qsizetype size() const { return m_size; }
    void append(QStringView text)
    {
        const qsizetype n = std::min(text.size(), Capacity - m_size);
        std::copy_n(text.utf16(), n, m_text + m_size);
        m_size += n;
    }
    void append(QLatin1Char c)
    {
        if (m_size < Capacity)
            m_text[m_size++] = char16_t(c.unicode());
    }
    // As QString::resize: longer filled with `fill`, shorter cut.
    void resize(qsizetype n, QLatin1Char fill)
    {
        n = std::clamp<qsizetype>(n, 0, Capacity);
        if (n > m_size)
            std::fill(m_text + m_size, m_text + n, char16_t(fill.unicode()));
        m_size = n;
    }
    void truncate(qsizetype n) { m_size = std::clamp<qsizetype>(n, 0, m_size); }
    QString toString() const { return QString(reinterpret_cast<const QChar*>(m_text), m_size); }

private:
    char16_t m_text[Capacity];
    qsizetype m_size = 0;
};

} // namespace nuvex
