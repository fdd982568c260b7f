/*
 * Runs the 'Today's Quotes' step for an open portfolio. pv5 creates the quotes file from the cards
 * that hold shares, completes it with the prices it already has, or imports prices from a source
 * text matched set by set. Helpers build the file text as a header, a ruler and entry lines sorted
 * by a collator. The file is then replaced whole under a write lock, and the cached quotes are
 * cleared. Cancelling is signalled by s.card.cardStart being -1, which importQuotes and pv5 check
 * after each walk or read.
 */
#include "core/quotes/QuotesRun.h"

#include "core/quotes/QuotesContext.h"
#include "core/portfolio/CardMath.h"
#include "core/format/Cp1252.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/OutputTarget.h"
#include "core/portfolio/SafeIo.h"
#include "core/portfolio/WriteLock.h"
#include "core/quotes/QuotesFile.h"
#include "core/quotes/QuotesSource.h"
#include "core/text/Texts.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvex {

QCollator quotesCollator(const QLocale& regional)
{
    // The C locale is swapped for US English, so titles still sort by language rules when no
    // region is set.
    const QLocale locale
        = regional.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : regional;
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

namespace {

// The whole file, or the error that kept it from being read (a FIFO or device is refused).
QByteArray readWholeFile(const QString& path)
{
    // An empty path is reported as a missing file before any read is tried.
    if (path.isEmpty())
        throw NuvexError(NuvexError::FileNotFound, QStringLiteral("File not found"));
    return readRegularFile(path);
}

// Replaces the file as a whole: until the new text is complete and on disk the old file stays.
void replaceFile(const QString& path, const QByteArray& bytes)
{
    AtomicFile out(path);
    out.write(bytes);
    out.commit();
}

struct OutLine {
    // Decoded from the same CP1252 bytes that are written, so sorting follows the text of each
    // written line.
    QString key; // the line as text, for sorting
    QByteArray bytes;
};

void sortLines(std::vector<OutLine>& lines, const QLocale& regional)
{
    const QCollator collator = quotesCollator(regional);
    std::stable_sort(lines.begin(), lines.end(),
        [&](const OutLine& a, const OutLine& b) { return collator.compare(a.key, b.key) < 0; });
}

} // namespace

QByteArray quotesFileText(const QuotesContext& s, const std::vector<QuotesEntry>& entries, bool imported)
{
    std::vector<OutLine> lines;
    lines.reserve(entries.size());
    for (const QuotesEntry& q : entries) {
        QByteArray bytes = formatQuotesLine(q.title, q.price, q.factor, q.remark);
        lines.push_back({cp1252::decode(bytes), std::move(bytes)});
    }
    sortLines(lines, s.formats.locale());
    const QByteArray crlf("\r\n");
    // Each line, header and ruler included, ends in CR LF; the ruler differs for an imported file.
    QByteArray text = cp1252::encode(quotesHeaderLine(s.formats.dateText(s.today()))) + crlf
        + cp1252::encode(quotesRulerLine(imported)) + crlf;
    for (const OutLine& l : lines)
        text += l.bytes + crlf;
    return text;
}

void writeQuotesFile(QuotesContext& s, const QByteArray& text)
{
    WriteLock lock(s, s.portfolio.filePath);
    replaceFile(quotesFileName(s), text);
    // Cleared after the write so the old file's lines are not used again.
    s.quotes.clear();
}

QStringList heldCardTitles(QuotesContext& s, bool withProgress)
{
    QStringList titles;
    // Progress is cardStart divided by lesatz; pv5 returns before any walk when lesatz is 0.
    const double lesatz = s.portfolio.lesatz;
    walkCards(s, [&] {
        // Totals are taken over the whole date range; any non-zero share total, negative too,
        // counts as held.
        readCardTotals(s, earliestDate(), latestDate(), CardText::FiguresOnly);
        const CurrentCard& c = s.card;
        if (c.sharesTotal != 0)
            titles << c.cardTitle;
        if (withProgress)
            s.dialogs->progress(double(c.cardStart) / lesatz, c.cardTitle);
    });
    return titles;
}

namespace {
// Matches every card against the source in one pass over it; stops where the run is cancelled
// (cardStart -1).
void importQuotes(QuotesContext& s, QuotesSource& source, const QString& path, const ImportSettings& settings,
    std::vector<QuotesEntry>& cards)
{
    QStringList titles;
    for (const QuotesEntry& c : cards)
        titles << c.title;
    SourceMatcher matcher(titles, settings);
    SetSplitter split(settings.lines(), matcher);
    // At least 1, so an empty source never divides by zero; the fraction is capped at 1.
    const double size = double(std::max<qint64>(source.size(), 1));
    const bool done = source.read(split, [&](qint64 bytes) {
        s.dialogs->progress(std::min(double(bytes) / size, 1.0), path);
        // Returning false stops the read; importQuotes then leaves every card's price and remark
        // untouched.
        return s.card.cardStart != -1;
    });
    if (!done)
        return;
    // Result index i is card i, because titles were built in the order of cards.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const MatchResult m = matcher.result(qsizetype(i));
        cards[i].price = m.price;
        cards[i].remark = m.remark;
    }
}
} // namespace

QuotesRunResult pv5(
    QuotesContext& s, QuotesOption option, ImportSettings& settings, const std::optional<QString>& source)
{
    // Done before anything else because settings is passed by reference: the caller keeps the
    // normalised texts, and lines() relies on them.
    settings.normalise();
    QuotesRunResult r;
    if (!s.portfolio.isOpen())
        return r;
    r.path = quotesFileName(s);
    // A portfolio named like its own quotes file ("x.txt"), or one in the quotes file's place,
    // must never be overwritten by it.
    if (const QString refused = outputRefusal(r.path, s.portfolio.filePath); !refused.isEmpty()) {
        s.dialogs->message(refused, Icon::Exclamation);
        r.failed = true;
        return r;
    }
    QString sourcePath;
    try {
        // With lesatz 0 nothing is walked or written; only a completion shows the file.
        if (s.portfolio.lesatz == 0) {
            r.show = option == QuotesOption::Complete;
            return r;
        }

        QuotesTable existing;
        // With no file, the table is empty, so every held title misses a line and a completion
        // writes.
        if (option == QuotesOption::Complete && QFileInfo::exists(r.path))
            existing = QuotesTable::fromBytes(readWholeFile(r.path));

        std::optional<QuotesSource> sourceFile;
        if (option == QuotesOption::Import) {
            if (source) {
                sourcePath = *source;
            } else {
                sourcePath = s.dialogs->chooseFile(FileChoice::Open, tx("Indicate Source Text File"),
                    tx("Text Files (*.txt, *.asc, *.csv)|*.txt;*.asc;*.csv|All Files (*.*)|*.*"),
                    QFileInfo(s.portfolio.filePath).absolutePath());
                if (sourcePath.isEmpty()) {
                    r.cancelled = true;
                    return r;
                }
            }
            // Opened before the walk, so that a source that cannot be used stops the run at once.
            sourceFile.emplace(sourcePath);
        }

        // Create always writes. Complete writes when some held title has no line. Import writes
        // once the import has finished.
        bool toWrite = option == QuotesOption::Create;
        std::vector<QuotesEntry> cards;
        {
            BusyPointer busy(*s.dialogs);
            for (const QString& title : heldCardTitles(s)) {
                QuotesEntry q;
                q.title = title;
                if (option == QuotesOption::Complete) {
                    if (const auto found = existing.lookup(title)) {
                        q.price = found->price;
                        q.factor = found->factor;
                    } else {
                        toWrite = true;
                    }
                }
                cards.push_back(std::move(q));
            }
            // Skipped when the walk was cancelled or no card holds shares; an import with no held
            // cards writes nothing.
            if (s.card.cardStart != -1 && sourceFile && !cards.empty()) {
                importQuotes(s, *sourceFile, sourcePath, settings, cards);
                toWrite = true;
            }
        }
        if (s.card.cardStart == -1) {
            r.cancelled = true;
            return r;
        }
        // A completion drops these lines, or keeps them unread.
        if (option == QuotesOption::Complete)
            r.unmatched = existing.unmatched(allCardTitles(s));

        if (toWrite) {
            writeQuotesFile(s, quotesFileText(s, cards, option == QuotesOption::Import));
            r.written = true;
        }
        // A completion shows the file even when it was left as it was.
        r.show = r.written || option == QuotesOption::Complete;
    } catch (const NuvexError& e) {
        s.dialogs->message(errorMessage(tx("Sub_pv5:  Error"), e), Icon::Exclamation);
        r.failed = true;
        r.show = false;
    } catch (const QuotesSource::TooLarge&) {
        s.dialogs->message(sourcePath + QLatin1Char('\n')
                + tx("is larger than %1 MiB: too large for a source of quotes. The quotes file was left as "
                     "it was.")
                      .arg(QuotesSource::MaxBytes >> 20),
            Icon::Exclamation);
        r.failed = true;
        r.show = false;
    }
    return r;
}

QString quotesInfoMessage()
{
    const QString gap = QStringLiteral("\n\n");
    return tx("Nuvex will now display the 'Today's Quotes' file in a text editor window.") + gap
        + tx("-> You may simply close that window before you proceed.") + gap
        + tx("-> If you change quotes manually, please save the file when closing the window.");
}

QString quotesRunUnmatchedText(const QuotesRunResult& r)
{
    if (r.unmatched.count == 0)
        return {};
    // Whether the file was written decides which of the two sentences follows the count.
    return unmatchedLinesText(r.unmatched) + QLatin1Char(' ')
        + (r.written ? tx("They were left out of the new file.") : tx("They stay in the file, but no report reads them."));
}

QString quotesRunMessage(const QuotesRunResult& r)
{
    const QString unmatched = quotesRunUnmatchedText(r);
    return unmatched.isEmpty() ? quotesInfoMessage() : quotesInfoMessage() + QStringLiteral("\n\n") + unmatched;
}

QString quotesWindowTitle(const QuotesContext& s)
{
    return tx("Nuvex-Today's Quotes File - ") + s.portfolio.filePath;
}

QString quotesFileStateText(const QuotesContext& s)
{
    const QFileInfo info(quotesFileName(s));
    if (info.exists())
        return tx("Accompanying file of 'Today's Quotes' is of ")
            + s.formats.dateTimeText(info.lastModified()) + QStringLiteral(" :");
    QString text = tx("Accompanying file of 'Today's Quotes' not present.");
    // Replaces the translation's last character with ':', so "not present." becomes "not
    // present:", ending like the other case; an empty translation is left as it is.
    if (!text.isEmpty())
        text[text.size() - 1] = QLatin1Char(':');
    return text;
}

} // namespace nuvex
