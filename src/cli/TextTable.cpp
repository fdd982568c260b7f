/*
 * Rows are laid out by first measuring each column's widest cell, then padding every cell to that
 * width by its column's alignment. labelled builds a two-column, left-aligned table from
 * label/value pairs.
 */
#include "cli/TextTable.h"

#include <algorithm>

namespace nuvex::cli {

QString TextTable::text() const
{
    // The column count comes from the alignments: cells beyond it are dropped, and missing cells
    // are padded as empty.
    QList<qsizetype> widths(m_aligns.size(), 0);
    for (const auto& row : m_rows)
        for (qsizetype c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    QString out;
    for (const auto& row : m_rows) {
        QString line;
        for (qsizetype c = 0; c < widths.size(); ++c) {
            const QString cell = c < row.size() ? row[c] : QString();
            if (c > 0)
                line += QLatin1String("  ");
            line += m_aligns[c] == Align::Right ? cell.rightJustified(widths[c])
                                                : cell.leftJustified(widths[c]);
        }
        // Padding can leave trailing blanks: "ab" in a left-aligned last column of width 4 becomes
        // "ab  ", and chopping gives back "ab".
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out += line + QLatin1Char('\n');
    }
    return out;
}

QString labelled(const QList<QPair<QString, QString>>& rows)
{
    TextTable t({TextTable::Align::Left, TextTable::Align::Left});
    for (const auto& [label, value] : rows)
        t.addRow({label, value});
    return t.text();
}

} // namespace nuvex::cli
