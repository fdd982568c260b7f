#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

namespace nuvex {

struct AppState;

// Path of the quotes file that belongs to a portfolio: the extension of the file name (a dot in
// its last four characters) replaced by ".txt", or ".txt" appended.
QString quotesFileName(const QString& portfolioPath);
QString quotesFileName(const AppState& s);

// A card's entry in the quotes file.
struct Quote {
    double price = 0;
    double factor = 1; // exchange factor, never 0 or negative
    double todaysQuote() const { return price * factor; }
};

// Numeric value of a quotes-file field: "." as decimal sign, blanks ignored, read up to the first
// character that cannot belong to the number; 0 when there is none.
double quoteNumber(QByteArrayView field);

// The entry of one quotes-file line (its bytes without the line end).
Quote parseQuotesLine(QByteArrayView line);

// The quotes file read once: the first line for every 26-character title.
class QuotesTable {
public:
    // A missing or unreadable file gives an empty table with exists() false.
    static QuotesTable read(const QString& path);

    bool exists() const { return m_exists; }
    // The line whose first 26 characters equal the title exactly (case and blanks count).
    std::optional<Quote> lookup(const QString& title26) const;
    std::optional<Quote> lookupBytes(const QByteArray& title26) const;

private:
    bool m_exists = false;
    QHash<QByteArray, Quote> m_lines;
};

// Quotes tables kept by path, re-read when the file's size or time stamp changes, so a run over
// all cards reads the file once.
class QuotesCache {
public:
    const QuotesTable& table(const QString& path);
    void clear() { m_path.clear(); }

private:
    QString m_path;
    qint64 m_size = -1;
    QDateTime m_modified;
    bool m_existed = false;
    QuotesTable m_table;
};

// Price and exchange factor of a card title (26 characters) in the open portfolio's quotes file.
std::optional<Quote> lookupQuote(AppState& s, const QString& title26);

} // namespace nuvex
