/*
 * Test fixture for the summary list. SummaryTest adds to CoreFixture a portfolio p.nvx and its
 * quotes file p.txt in the test directory. A test writes a FileBuilder's file with open, which
 * also opens it the way the program does, and may add quotes with writeQuotes. It then picks the
 * flexi columns with setFlexi, calls pv1, and reads rows, totals and header through titles, texts
 * and field. GermanSummaryTest repeats this under the German locale and language, and PrintTo lets
 * gtest print QString values as readable text.
 */
#pragma once

#include "core/portfolio/FileBuilder.h"
#include "core/portfolio/FileOps.h"
#include "core/summary/Summary.h"
#include "support/CoreFixture.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <ostream>
#include <string>
#include <vector>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace nuvex::test {

// One line of a quotes file: title, price and exchange factor in their fixed columns.
struct QuoteLine {
    // Left-aligned and cut to 26 characters by writeQuotes.
    std::string title;
    // Right-aligned in 11 characters; a longer text is written whole and widens the line.
    std::string price;
    // Empty: the line ends after the price, with no factor field.
    std::string factor = {};
};

class SummaryTest : public CoreFixture {
protected:
    explicit SummaryTest(const QLocale& locale = usLocale())
        : CoreFixture(locale)
    {
    }

    // The portfolio and its quotes file share a base name and differ only in the ending.
    QString pf = path(QStringLiteral("p.nvx"));
    QString quotesPath = path(QStringLiteral("p.txt"));

    // Writes the portfolio and opens it as the program does; the currency symbol is detected
    // from the locale as at start-up.
    void open(const FileBuilder& b)
    {
        b.writeTo(pf);
        state.portfolio.filePath = pf;
        valdatei(state, OpenMode::Open);
        // On failure, prints the dialog texts joined by '|', which shows why the file did not
        // open.
        ASSERT_TRUE(state.portfolio.isOpen()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        // Done after opening, as at start-up, so headers and values use the locale's currency
        // symbol.
        detectCurrencySymbol(state.formats, dialogs);
        // Cleared, so tests see only the dialogs of their own calls.
        dialogs.clear();
    }

    void writeQuotes(const std::vector<QuoteLine>& lines)
    {
        QByteArray text;
        for (const QuoteLine& l : lines) {
            // Padding first and then cutting to 26 gives a fixed-width title field for any title
            // length.
            std::string line = l.title + std::string(26, ' ');
            line.resize(26);
            // The min keeps the padding count from underflowing when the price has more than 11
            // characters; "20" gets 9 spaces.
            line += std::string(11 - std::min<std::size_t>(11, l.price.size()), ' ') + l.price;
            // Only a given factor gets its 11-column field.
            if (!l.factor.empty())
                line += std::string(11 - std::min<std::size_t>(11, l.factor.size()), ' ') + l.factor;
            // Each line ends in CRLF.
            text += QByteArray::fromStdString(line) + "\r\n";
        }
        QFile f(quotesPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
    }

    // Sets a file's modification time, which the info line shows; setFileTime needs the file open.
    static void setModified(const QString& file, const QDateTime& when)
    {
        QFile f(file);
        // ReadWrite leaves the content as it is.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }

    // A k2 below 0 means one column: the one-column font size, and 0 as the second choice. Any k2
    // of 0 or more chooses the two-column size.
    void setFlexi(int k1, int k2 = -1)
    {
        applySummaryFontSize(
            state.summary, k2 < 0 ? SummarySettings::OneColumnSize : SummarySettings::TwoColumnSize);
        state.summary.flexiChoice = {k1, k2 < 0 ? 0 : k2};
    }

    // The first 26 characters of a row, trimmed, are its title.
    static QStringList titles(const SummaryList& list)
    {
        QStringList out;
        for (const SummaryRow& r : list.rows)
            out << r.text.left(26).trimmed();
        return out;
    }

    static QStringList texts(const SummaryList& list)
    {
        QStringList out;
        for (const SummaryRow& r : list.rows)
            out << r.text;
        return out;
    }

    // Flexi field k (0 or 1) of a row, trimmed.
    static QString field(const SummaryRow& r, int k) { return r.text.mid(45 + 13 * k, 13).trimmed(); }
};

// The summary under the German locale, with German texts.
class GermanSummaryTest : public SummaryTest {
protected:
    GermanSummaryTest()
        : SummaryTest(germanLocale())
    {
        setLanguage(1);
    }
};

// Short form for QString::fromUtf8, so literals with umlauts read naturally.
inline QString qs(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace nuvex::test
