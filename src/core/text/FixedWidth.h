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

// leftAligned / rightAligned appended to a row under construction, without a text in between.
inline void appendLeftAligned(QString& row, QStringView text, qsizetype width)
{
    const qsizetype n = std::min(text.size(), width);
    row.append(text.first(n));
    row.resize(row.size() + (width - n), QLatin1Char(' '));
}

inline void appendRightAligned(QString& row, QStringView text, qsizetype width)
{
    const qsizetype n = std::min(text.size(), width);
    row.resize(row.size() + (width - n), QLatin1Char(' '));
    row.append(text.first(n));
}

} // namespace nuvex
