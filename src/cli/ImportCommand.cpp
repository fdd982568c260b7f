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

#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace nuvex::cli {

namespace {

struct Row {
    int line = 0;
    LineType type = LineType::None;
    float qty = 0;
    QDate date;
    float amount = 0;
    QString comment;
};

struct PendingCard {
    QString title;
    QList<Row> rows;
    bool bad = false;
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

class Importer {
public:
    Importer(Context& c, QString source)
        : m_c(c)
        , m_source(std::move(source))
    {
    }

    void rowError(int line, const QString& message)
    {
        fail(tx("%1, line %2: %3").arg(m_source).arg(line).arg(message));
        m_errors = true;
    }

    // Reads every record; false on a syntax error of the file itself.
    bool read(const QString& text)
    {
        CsvReader reader(text);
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
        PendingCard& card = cardFor(title);
        if (f.size() < 5 || f.size() > 6) {
            rowError(
                rec.line, tx("%1 fields; expected title,type,date,quantity,amount[,comment]").arg(f.size()));
            card.bad = true;
            return;
        }
        if (!parseRow(rec, card))
            card.bad = true;
    }

    bool parseRow(const CsvRecord& rec, PendingCard& card)
    {
        const QStringList& f = rec.fields;
        const Formats& fmt = m_c.s.formats;
        Row row;
        row.line = rec.line;
        row.type = typeFromLetter(f[1]);
        if (row.type == LineType::None) {
            rowError(
                rec.line, tx("\"%1\" is no line type (p, s, d, c or k, v, d, u or K, V, D, U)").arg(f[1]));
            return false;
        }
        if (row.type == LineType::CarryOver) {
            if (!f[2].isEmpty() || !f[3].isEmpty()) {
                rowError(rec.line, tx("a carry-over has no date and no quantity"));
                return false;
            }
            if (++card.carryOvers > 1) {
                rowError(rec.line, tx("a card has at most one carry-over"));
                return false;
            }
        } else {
            const auto date = fmt.parseDate(f[2]);
            if (!date) {
                rowError(rec.line, tx("\"%1\" is no date").arg(f[2]));
                return false;
            }
            row.date = *date;
            const auto qty = fmt.parseNumber(f[3]);
            if (!qty || float(*qty) == 0 || !std::isfinite(float(*qty))) {
                rowError(rec.line, tx("\"%1\" is no quantity (a number other than 0)").arg(f[3]));
                return false;
            }
            row.qty = float(*qty);
        }
        const auto amount = fmt.parseNumber(f[4]);
        if (!amount || !std::isfinite(float(*amount))) {
            rowError(rec.line, tx("\"%1\" is no amount").arg(f[4]));
            return false;
        }
        // Signs as the card editor sets them: purchases are payments, sales receipts.
        row.amount = signedByType(row.type, roundHalfAway(float(*amount), 2));
        row.comment = f.size() > 5 ? withoutTrailingBlanks(f[5]) : QString();
        if (const QString problem = fieldProblem(row.comment, CommentLength, tx("the comment"));
            !problem.isEmpty()) {
            rowError(rec.line, problem);
            return false;
        }
        if (card.rows.size() >= MaxLines) {
            rowError(rec.line, tx("a card has at most %1 lines").arg(MaxLines));
            return false;
        }
        card.rows << row;
        return true;
    }

    PendingCard& cardFor(const QString& title)
    {
        auto it = m_index.find(title);
        if (it == m_index.end()) {
            m_cards.push_back(PendingCard {title, {}, false, 0});
            it = m_index.emplace(title, m_cards.size() - 1).first;
        }
        return m_cards[it->second];
    }

    // Enters the lines of each good card as the card editor would and saves it.
    // false when saving failed.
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
            clearCard(card);
            card.cardTitle = pc.title;
            card.cardStart = 0;
            card.contSegments = 0;
            card.zend = 0;
            card.clearSaleDate();
            for (const Row& r : pc.rows) {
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
    std::vector<PendingCard> m_cards;
    std::map<QString, std::size_t> m_index;
    bool m_errors = false;
    int m_written = 0;
};

// Far more than any portfolio's rows; a source without end (a device) stops here.
constexpr qint64 MaxSourceBytes = qint64(512) << 20;

std::optional<QByteArray> readSource(const QString& path)
{
    try {
        return readRegularFile(path, MaxSourceBytes);
    } catch (const NuvexError& e) {
        fail(path + QLatin1Char('\n') + tx("cannot be read: ")
            + (e.number() == NuvexError::PathFileAccessError ? tx("not a regular file") : e.description()));
        return std::nullopt;
    }
}

std::optional<QByteArray> readStdin()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        fail(tx("standard input") + QLatin1Char('\n') + tx("cannot be read: ") + in.errorString());
        return std::nullopt;
    }
    QByteArray all;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty())
            break;
        if (all.size() + chunk.size() > MaxSourceBytes) {
            fail(tx("standard input") + QLatin1Char('\n') + tx("cannot be read: ")
                + tx("more than %1 MiB").arg(MaxSourceBytes >> 20));
            return std::nullopt;
        }
        all += chunk;
    }
    return all;
}

} // namespace

int cmdImport(Context& c, const CommandArgs& a)
{
    const QString csvPath = a.positional[1];
    const bool fromStdin = csvPath == QLatin1String("-");
    if (!c.openPortfolio(a.positional[0]))
        return 1;

    const auto bytes = fromStdin ? readStdin() : readSource(csvPath);
    if (!bytes)
        return 1;
    const QString text = QString::fromUtf8(*bytes);

    Importer importer(c, fromStdin ? tx("standard input") : csvPath);
    if (!importer.read(text))
        return 1; // the file itself is broken: nothing is written
    if (!importer.writeAll())
        return 1;
    writeOut(tx("%1 card(s) imported.\n").arg(importer.written()));
    return importer.hadErrors() ? 1 : 0;
}

} // namespace nuvex::cli
