#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QString>

#include <optional>

namespace nuvex {

struct QuotesContext;

// Path of the quotes file that belongs to a portfolio: the extension of the file name (a dot in
// its last four characters) replaced by ".txt", or ".txt" appended.
QString quotesFileName(const QString& portfolioPath);
QString quotesFileName(const QuotesContext& s);

// A card's entry in the quotes file.
struct Quote {
    double price = 0;
    double factor = 1; // exchange factor, never 0 or negative
    double todaysQuote() const { return price * factor; }
};

// Numeric value of a quotes-file field: "." as decimal sign, blanks ignored, read up to the first
// character that cannot belong to the number; 0 when there is none.
double quoteNumber(QByteArrayView field);
double quoteNumber(const QString& field);

// The entry of one quotes-file line (its bytes without the line end).
Quote parseQuotesLine(QByteArrayView line);

// Column widths of a quotes line: title, price, exchange rate; the remark follows.
inline constexpr int QuotesTitleWidth = 26;
inline constexpr int QuotesNumberWidth = 11;

// Short text of a single-precision number as the file holds it: a leading blank unless negative,
// at most 7 significant digits, no zero before the point (" 45.3", " .5", "-2", " 1.234568E+07").
QByteArray quotesNumberText(float v);

// One line without its line end: the title padded (or cut) to 26 characters, the price right-
// aligned in 11 ("-.--" when 0), the exchange factor right-aligned in 11 (blank when 1), then the
// remark. Throws NuvexError (overflow) when a number does not fit its field.
QByteArray formatQuotesLine(const QString& title, double price, double factor, const QString& remark = {});

// Line 1 with the given date text, and line 2 (the column ruler, with the import heading when the
// file comes from an import), in the display language.
QString quotesHeaderLine(const QString& dateText);
QString quotesRulerLine(bool imported);

// Whether a line (without its line end) carries a quote: a title and, in the price column, a
// number or "-.--". The heading, the ruler and notes of one's own carry none.
bool isQuoteLine(QByteArrayView line);

// Quote lines that belong to no card: how many, and the titles of the first few.
struct UnmatchedLines {
    static constexpr int Shown = 5;
    qsizetype count = 0;
    QStringList first; // at most Shown titles, without their trailing blanks
};
// Says how many lines match no card and names the first; empty when there are none.
QString unmatchedLinesText(const UnmatchedLines& u);

// Where a walk's last look-up found its line. Quotes files mostly list the cards in the order
// of the portfolio, so the next card's line is usually the one after it; a walk that keeps the
// hint reads the file in order instead of jumping about its index.
struct QuotesHint {
    qsizetype next = -1; // offset of the line after the last one found
};

// The quotes file read once: the first line for every 26-character title.
class QuotesTable {
public:
    // A missing or unreadable file gives an empty table with exists() false.
    static QuotesTable read(const QString& path);
    // The table of a file's bytes (exists() true): UTF-8 or Windows-1252, as cp1252::isUtf8Text
    // tells them apart.
    static QuotesTable fromBytes(const QByteArray& file);

    bool exists() const { return m_exists; }
    // The line whose first 26 characters equal the title exactly (case and blanks count). A
    // shorter title stands for itself padded with blanks.
    std::optional<Quote> lookup(const QString& title26, QuotesHint* hint = nullptr) const;
    std::optional<Quote> lookupBytes(const QByteArray& title26, QuotesHint* hint = nullptr) const;

    // The quote lines (isQuoteLine) whose title is none of `titles26`, the cards' titles of 26
    // bytes each, one after the other.
    UnmatchedLines unmatched(QByteArrayView titles26) const;

private:
    const char* find(const char* title26, const QuotesHint* hint) const;
    // The index slot of the first line with the title, or -1.
    qsizetype slotOf(const char* title26) const;

    bool m_exists = false;
    // No title on two lines: every line with a title is the one the index holds for it.
    bool m_uniqueTitles = true;
    // The file's bytes and an open-addressing index over their lines: 1 + the offset of the first
    // line with a title, 0 for an empty slot. Both are shared by copies; a line is parsed when it
    // is looked up.
    QByteArray m_bytes;
    QList<quint32> m_slots;
};

// Quotes tables kept by path, re-read when the file's size or time stamp changes, so a run over
// all cards reads the file once.
class QuotesCache {
public:
    const QuotesTable& table(const QString& path);
    void clear() { m_path.clear(); }

    // What identifies one version of the file: a rewrite in place changes the change time, a
    // replacement by rename the inode.
    struct Stamp {
        bool exists = false;
        quint64 device = 0, inode = 0;
        qint64 size = -1, modifiedNs = 0, changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    QString m_path;
    Stamp m_stamp;
    QuotesTable m_table;
};

// The titles of every card of the open portfolio as stored, 26 bytes each, one after the other.
QByteArray allCardTitles(QuotesContext& s);
// The lines of the open portfolio's quotes file that match no card.
UnmatchedLines unmatchedQuotesLines(QuotesContext& s);

// Price and exchange factor of a card title (26 characters) in the open portfolio's quotes file.
std::optional<Quote> lookupQuote(QuotesContext& s, const QString& title26);

// The sale price the card editor proposes: today's quote times its exchange factor when the quotes
// file has the card, else |avgPrice|.
struct PriceProposal;
PriceProposal proposedSalePrice(QuotesContext& s);

} // namespace nuvex
