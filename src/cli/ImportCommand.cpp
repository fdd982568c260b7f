// import: cards from comma-separated rows title,type,date,quantity,amount[,comment].
#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/Csv.h"

#include "core/card/CardEditing.h"
#include "core/portfolio/CardMath.h"
#include "core/format/Cp1252.h"
#include "core/portfolio/FileOps.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/SafeIo.h"
#include "core/portfolio/WriteLock.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace nuvex::cli {

namespace {

struct Row {
    LineType type = LineType::None;
    float qty = 0;
    QDate date;
    float amount = 0;
    QString comment;
};

// The checked rows wait in a spill file of fixed-size records until their card is written, so
// that memory stays flat whatever the size of the source. A run is a stretch of consecutive rows
// of one card there.
struct Run {
    qint64 first = 0; // row index in the spill file
    int rows = 0;
};

struct PendingCard {
    QString title;
    std::vector<Run> runs;
    bool bad = false;
    int rows = 0;
    int carryOvers = 0;
};

class RowSpill {
public:
    static constexpr qint64 RecordBytes = 1 + 4 + 6 + 4 + 1 + 2 * CommentLength;

    bool open() { return m_file.open(); }
    QString errorString() const { return m_file.errorString(); }
    qint64 count() const { return m_count; }

    void append(const Row& r)
    {
        std::array<char, RecordBytes> b {};
        char* p = b.data();
        const auto put = [&p](const auto& v) {
            std::memcpy(p, &v, sizeof v);
            p += sizeof v;
        };
        put(std::uint8_t(r.type));
        put(r.qty);
        put(std::int16_t(r.date.isValid() ? r.date.year() : 0));
        put(std::int16_t(r.date.isValid() ? r.date.month() : 0));
        put(std::int16_t(r.date.isValid() ? r.date.day() : 0));
        put(r.amount);
        const auto len = std::uint8_t(std::min<qsizetype>(r.comment.size(), CommentLength));
        put(len);
        std::memcpy(p, r.comment.constData(), std::size_t(len) * 2);
        if (m_file.write(b.data(), RecordBytes) != RecordBytes)
            throw NuvexError(NuvexError::DiskFull, QStringLiteral("Disk full"));
        ++m_count;
    }

    Row at(qint64 index)
    {
        std::array<char, RecordBytes> b {};
        // Rows of a card mostly follow each other: no seek then.
        const qint64 offset = index * RecordBytes;
        if ((m_file.pos() != offset && !m_file.seek(offset)) || m_file.read(b.data(), RecordBytes) != RecordBytes)
            throw NuvexError(NuvexError::PathFileAccessError, QStringLiteral("Path/File access error"));
        const char* p = b.data();
        const auto get = [&p](auto& v) {
            std::memcpy(&v, p, sizeof v);
            p += sizeof v;
        };
        std::uint8_t type = 0, len = 0;
        std::int16_t y = 0, m = 0, d = 0;
        Row r;
        get(type);
        get(r.qty);
        get(y);
        get(m);
        get(d);
        get(r.amount);
        get(len);
        r.type = LineType(type);
        if (y != 0)
            r.date = QDate(y, m, d);
        r.comment = QString(reinterpret_cast<const QChar*>(p), std::min<int>(len, CommentLength));
        return r;
    }

private:
    QTemporaryFile m_file;
    qint64 m_count = 0;
};

// What the rows of a card read so far allow for the next one.
struct RowCounts {
    int rows = 0;
    int carryOvers = 0;
};

LineType typeFromLetter(const QString& text)
{
    if (text.size() != 1)
        return LineType::None;
    switch (text.at(0).toLower().unicode()) {
    case 'p':
    case 'k': return LineType::Purchase;
    case 's':
    case 'v': return LineType::Sale;
    case 'd': return LineType::DivFee;
    case 'c':
    case 'u': return LineType::CarryOver;
    default: return LineType::None;
    }
}

// Empty when the text fits a fixed-width field of the file, else why not.
QString fieldProblem(const QString& text, int width, const QString& what)
{
    if (text.size() > width)
        return tx("%1 has %2 characters; at most %3 fit").arg(what).arg(text.size()).arg(width);
    for (QChar ch : text) {
        if (cp1252::codeOf(ch) < 0x20)
            return tx("the character '%1' cannot be stored in a portfolio file").arg(ch);
    }
    return {};
}

bool isHeader(const CsvRecord& r)
{
    auto is = [](const QString& f, const char* en, const char* de) {
        return f.compare(QString::fromLatin1(en), Qt::CaseInsensitive) == 0
            || f.compare(QString::fromLatin1(de), Qt::CaseInsensitive) == 0;
    };
    return r.fields.size() >= 2 && is(r.fields[0], "title", "titel") && is(r.fields[1], "type", "typ");
}

// One pass over the source checks every row and spills the good ones; then each card without a
// bad row is entered from the spill and saved. Memory stays that of one card and the index of the
// cards, whatever the size of the source.
class Importer {
public:
    Importer(Context& c, QString source, RowSpill& spill)
        : m_c(c)
        , m_source(std::move(source))
        , m_spill(spill)
    {
    }

    void rowError(int line, const QString& message)
    {
        fail(tx("%1, line %2: %3").arg(m_source).arg(line).arg(message));
        m_errors = true;
    }

    // Checks every record; false on a syntax error of the file itself.
    bool read(CsvReader& reader)
    {
        bool first = true;
        while (auto rec = reader.next()) {
            if (std::exchange(first, false) && isHeader(*rec))
                continue;
            addRecord(*rec);
        }
        if (reader.error()) {
            rowError(reader.error()->line, reader.error()->message);
            return false;
        }
        return true;
    }

    void addRecord(const CsvRecord& rec)
    {
        const QStringList& f = rec.fields;
        const QString title = withoutTrailingBlanks(f.value(0));
        QString problem = fieldProblem(title, TitleLength, tx("the title"));
        if (title.isEmpty())
            problem = tx("the title is empty");
        else if (const int first = cp1252::codeOf(title.at(0)); first == 0xFE || first == 0xFF)
            problem = tx("a title cannot begin with '%1'").arg(title.at(0));
        if (!problem.isEmpty()) {
            rowError(rec.line, problem);
            return;
        }
        const std::size_t index = cardFor(title);
        PendingCard& card = m_cards[index];
        if (f.size() < 5 || f.size() > 6) {
            rowError(
                rec.line, tx("%1 fields; expected title,type,date,quantity,amount[,comment]").arg(f.size()));
            card.bad = true;
            return;
        }
        // A carry-over counts even in a row that fails later.
        RowCounts counts {card.rows, card.carryOvers};
        const std::optional<Row> row = parseRow(rec, counts);
        card.rows = counts.rows;
        card.carryOvers = counts.carryOvers;
        if (!row) {
            card.bad = true;
            return;
        }
        if (card.bad)
            return; // never written: its rows need not wait
        const qint64 at = m_spill.count();
        m_spill.append(*row);
        if (!card.runs.empty() && card.runs.back().first + card.runs.back().rows == at)
            ++card.runs.back().rows;
        else
            card.runs.push_back({at, 1});
    }

    // The row of a record; none (reported) when it is not one.
    std::optional<Row> parseRow(const CsvRecord& rec, RowCounts& counts)
    {
        const auto problem = [&](const QString& message) -> std::optional<Row> {
            rowError(rec.line, message);
            return std::nullopt;
        };
        const QStringList& f = rec.fields;
        const Formats& fmt = m_c.s.formats;
        Row row;
        row.type = typeFromLetter(f[1]);
        if (row.type == LineType::None)
            return problem(tx("\"%1\" is no line type (p, s, d, c or k, v, d, u or K, V, D, U)").arg(f[1]));
        if (row.type == LineType::CarryOver) {
            if (!f[2].isEmpty() || !f[3].isEmpty())
                return problem(tx("a carry-over has no date and no quantity"));
            if (++counts.carryOvers > 1)
                return problem(tx("a card has at most one carry-over"));
        } else {
            const auto date = fmt.parseDate(f[2]);
            if (!date)
                return problem(tx("\"%1\" is no date").arg(f[2]));
            row.date = *date;
            const auto qty = fmt.parseNumber(f[3]);
            if (!qty || float(*qty) == 0 || !std::isfinite(float(*qty)))
                return problem(tx("\"%1\" is no quantity (a number other than 0)").arg(f[3]));
            row.qty = float(*qty);
        }
        const auto amount = fmt.parseNumber(f[4]);
        if (!amount || !std::isfinite(float(*amount)))
            return problem(tx("\"%1\" is no amount").arg(f[4]));
        // Signs as the card editor sets them: purchases are payments, sales receipts.
        row.amount = signedByType(row.type, roundHalfAway(float(*amount), 2));
        row.comment = f.size() > 5 ? withoutTrailingBlanks(f[5]) : QString();
        if (const QString p = fieldProblem(row.comment, CommentLength, tx("the comment")); !p.isEmpty())
            return problem(p);
        if (counts.rows >= MaxLines)
            return problem(tx("a card has at most %1 lines").arg(MaxLines));
        ++counts.rows;
        return row;
    }

    std::size_t cardFor(const QString& title)
    {
        auto it = m_index.find(title);
        if (it == m_index.end()) {
            m_cards.push_back(PendingCard {title, {}, false, 0, 0});
            it = m_index.emplace(title, m_cards.size() - 1).first;
        }
        return it->second;
    }

    // Enters the rows of a good card as the card editor would.
    void enterRows(const PendingCard& pc, bool& commentsDropped)
    {
        AppState& s = m_c.s;
        CurrentCard& card = s.card;
        clearCard(card);
        card.cardTitle = pc.title;
        card.cardStart = 0;
        card.contSegments = 0;
        card.zend = 0;
        card.clearSaleDate();
        for (const Run& run : pc.runs) {
            for (qint64 k = run.first; k < run.first + run.rows; ++k) {
                const Row r = m_spill.at(k);
                CardLine& l = card.line[card.zend + 1];
                l = CardLine {};
                l.type = r.type;
                if (r.type != LineType::CarryOver) {
                    l.qty = r.qty;
                    l.day = std::int16_t(r.date.day());
                    l.month = std::int16_t(r.date.month());
                    l.year = std::int16_t(r.date.year());
                }
                l.amount = r.amount;
                if (s.portfolio.isFormat3())
                    l.comment = r.comment;
                else
                    commentsDropped = commentsDropped || !r.comment.isEmpty();
                countLines(s);
                sortLines(s);
                computeTotals(s);
            }
        }
    }

    // Saves each good card. false when saving failed.
    bool write()
    {
        AppState& s = m_c.s;
        CurrentCard& card = s.card;
        bool commentsDropped = false;
        for (const PendingCard& pc : m_cards) {
            if (pc.bad) {
                fail(tx("Card \"%1\" was not imported.").arg(pc.title));
                continue;
            }
            enterRows(pc, commentsDropped);
            checkQtyLayout(s);
            card.yieldPa = 0;
            card.yieldShown = false;
            card.cardChanged = true;
            if (!speichern(s))
                return false;
            ++m_written;
        }
        if (commentsDropped)
            fail(tx("Comments were left out: files of the older format 2.xx have no comment column."));
        return true;
    }

    // All cards or none: a failed save undoes the cards saved before it.
    bool writeAll()
    {
        AppState& s = m_c.s;
        try {
            WriteLock lock(s, s.portfolio.filePath);
            RecordTransaction all(s.file);
            if (!write()) {
                m_written = 0;
                fail(tx("No card was imported."));
                return false;
            }
            all.commit();
        } catch (const NuvexError& e) {
            m_written = 0;
            fail(errorMessage(s.portfolio.filePath, e) + QLatin1Char('\n') + tx("No card was imported."));
            return false;
        }
        return true;
    }

    bool hadErrors() const { return m_errors; }
    int written() const { return m_written; }

private:
    Context& m_c;
    QString m_source;
    RowSpill& m_spill;
    std::vector<PendingCard> m_cards;
    std::map<QString, std::size_t> m_index;
    bool m_errors = false;
    int m_written = 0;
};

// Far more than any portfolio's rows; standard input without end (a device) stops here.
constexpr qint64 MaxStdinBytes = qint64(512) << 20;

// The source opened for reading; a message and none when it cannot be.
std::optional<int> openSource(const QString& path)
{
    try {
        return openRegularForReading(path);
    } catch (const NuvexError& e) {
        fail(path + QLatin1Char('\n') + tx("cannot be read: ")
            + (e.number() == NuvexError::PathFileAccessError ? tx("not a regular file") : e.description()));
        return std::nullopt;
    }
}

} // namespace

int cmdImport(Context& c, const CommandArgs& a)
{
    const QString csvPath = a.positional[1];
    const bool fromStdin = csvPath == QLatin1String("-");
    if (!c.openPortfolio(a.positional[0], Context::Access::Write))
        return 1;

    int fd = STDIN_FILENO;
    if (!fromStdin) {
        const auto opened = openSource(csvPath);
        if (!opened)
            return 1;
        fd = *opened;
    }
    const auto closeSource = qScopeGuard([&] {
        if (!fromStdin)
            ::close(fd);
    });
    const QString source = fromStdin ? tx("standard input") : csvPath;
    RowSpill spill;
    if (!spill.open()) {
        fail(source + QLatin1Char('\n') + tx("cannot be read: ") + spill.errorString());
        return 1;
    }
    Importer importer(c, source, spill);
    try {
        CsvReader reader(fd, fromStdin ? MaxStdinBytes : -1);
        if (!importer.read(reader))
            return 1; // the file itself is broken: nothing is written
    } catch (const CsvReader::TooLong&) {
        fail(source + QLatin1Char('\n') + tx("cannot be read: ") + tx("more than %1 MiB").arg(MaxStdinBytes >> 20));
        return 1;
    } catch (const NuvexError& e) {
        fail(source + QLatin1Char('\n') + tx("cannot be read: ") + e.description());
        return 1;
    }
    if (!importer.writeAll())
        return 1;
    writeOut(tx("%1 card(s) imported.\n").arg(importer.written()));
    return importer.hadErrors() ? 1 : 0;
}

} // namespace nuvex::cli
