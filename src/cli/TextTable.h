#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace nuvex::cli {

// Rows of text cells in aligned columns, two blanks apart.
class TextTable {
public:
    enum class Align { Left, Right };
    explicit TextTable(QList<Align> aligns)
        : m_aligns(std::move(aligns))
    {
    }

    void addRow(const QStringList& cells) { m_rows << cells; }
    // Every row ends with a line break; trailing blanks are cut.
    QString text() const;

private:
    QList<Align> m_aligns;
    QList<QStringList> m_rows;
};

// "Label:   value" lines with the values starting in one column.
QString labelled(const QList<QPair<QString, QString>>& rows);

} // namespace nuvex::cli
