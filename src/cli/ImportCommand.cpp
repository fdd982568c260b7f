// import: cards from comma-separated rows title,type,date,quantity,amount[,comment].
#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/Csv.h"
#include "cli/RecordSort.h"

#include "core/card/CardEditing.h"
#include "core/format/Cp1252.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/FileFormat.h"
#include "core/portfolio/FileOps.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/SafeIo.h"
#include "core/portfolio/WriteLock.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace nuvex::cli {

namespace {

// A row that passed every check that needs no other row of its card.
struct Row {
    LineType type = LineType::None;
    float qty = 0;
    std::int16_t year = 0; // 0 for a carry-over
    std::int8_t month = 0;
    std::int8_t day = 0;
    float amount = 0;
    QString comment;
};

// Values of a record: fixed-size ones in the machine's byte order, texts after their length.
class ByteWriter {
public:
    explicit ByteWriter(QByteArray& out)
        : m_out(out)
    {
    }
    template <typename T> void put(T v) { m_out.append(reinterpret_cast<const char*>(&v), sizeof v); }
    // A number that sorts as its bytes do.
    void putKey(qint64 v)
    {
        for (int shift = 56; shift >= 0; shift -= 8)
            m_out.append(char(quint64(v) >> shift));
    }
    void putText(QByteArrayView text)
    {
        put(std::uint32_t(text.size()));
        m_out.append(text);
    }

private:
    QByteArray& m_out;
};

class ByteReader {
public:
    explicit ByteReader(QByteArrayView in)
        : m_in(in)
    {
    }
    template <typename T> T get()
    {
        T v {};
        std::memcpy(&v, take(sizeof v).data(), sizeof v);
        return v;
    }
    qint64 getKey()
    {
        quint64 v = 0;
        for (char c : take(8))
            v = (v << 8) | quint8(c);
        return qint64(v);
    }
    QByteArrayView getText() { return take(get<std::uint32_t>()); }
    QByteArrayView take(std::size_t n)
    {
        const QByteArrayView part = m_in.first(qsizetype(n));
        m_in = m_in.sliced(qsizetype(n));
        return part;
    }
    QByteArrayView rest() const { return m_in; }

private:
    QByteArrayView m_in;
};

void putRow(ByteWriter& out, const Row& r)
{
    out.put(std::uint8_t(r.type));
    out.put(r.qty);
    out.put(r.year);
    out.put(r.month);
    out.put(r.day);
    out.put(r.amount);
    // Comments are checked to be Windows-1252 text, one byte a character.
    out.putText(cp1252::encode(r.comment));
}

Row getRow(ByteReader& in)
{
    Row r;
    r.type = LineType(in.get<std::uint8_t>());
    r.qty = in.get<float>();
    r.year = in.get<std::int16_t>();
    r.month = in.get<std::int8_t>();
    r.day = in.get<std::int8_t>();
    r.amount = in.get<float>();
    const QByteArrayView comment = in.getText();
    r.comment = cp1252::decode(comment.data(), int(comment.size()));
    return r;
}

// The rows are sorted by title and line, so that the rows of a card come together in file order
// however the source mixes them: the title in Windows-1252 (each character one byte, never 0),
// padded with zero bytes, then the line.
constexpr int RowKeyBytes = TitleLength + 8;

QByteArray rowKey(const QString& title, qint64 line)
{
    QByteArray key = cp1252::encode(title);
    key.resize(TitleLength, '\0');
    ByteWriter(key).putKey(line);
    return key;
}

QByteArrayView titleOfKey(QByteArrayView key)
{
    const qsizetype end = key.indexOf('\0');
    return end < 0 ? key : key.first(end);
}

// What the check of a row on its own leaves for the check with the rest of its card.
enum class RowKind : std::uint8_t {
    Good, // a Row follows
    Refused, // reported; the card is not written
    // A carry-over refused for a reason of its own, kept to be reported only when it is the
    // card's first: a second carry-over is reported as that. Its message follows.
    RefusedCarryOver,
};

// The cards are sorted by the line of their first row, each with its title and rows.
constexpr int CardKeyBytes = 8;

// The first errors by line, and how many there were: a source with millions of bad rows is
// reported in a screenful.
class ErrorLog {
public:
    static constexpr std::size_t Shown = 20;

    // Whether an error on this line would be among those shown.
    bool keeps(qint64 line) const { return m_first.size() < Shown || line < m_first.back().first; }
    void add(qint64 line, QString message)
    {
        ++m_count;
        if (!keeps(line))
            return;
        const auto at = std::upper_bound(m_first.begin(), m_first.end(), line,
            [](qint64 l, const std::pair<qint64, QString>& e) { return l < e.first; });
        m_first.insert(at, {line, std::move(message)});
        if (m_first.size() > Shown)
            m_first.pop_back();
    }
    void print(const QString& source) const
    {
        for (const auto& [line, message] : m_first)
            fail(tx("%1, line %2: %3").arg(source).arg(line).arg(message));
        if (m_count > qint64(m_first.size()))
            fail(tx("... and %1 more error(s)").arg(m_count - qint64(m_first.size())));
    }
    bool empty() const { return m_count == 0; }

private:
    std::vector<std::pair<qint64, QString>> m_first;
    qint64 m_count = 0;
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

QString cutFieldProblem(int index)
{
    return tx("field %1 has more than %2 bytes").arg(index + 1).arg(CsvReader::MaxFieldBytes);
}

// Why the first field cannot be a card title, or empty when it can.
QString titleProblem(const CsvRecord& rec, const QString& title)
{
    if (rec.cutField == 0)
        return cutFieldProblem(0);
    if (title.isEmpty())
        return tx("the title is empty");
    if (const int first = cp1252::codeOf(title.at(0)); first == 0xFE || first == 0xFF)
        return tx("a title cannot begin with '%1'").arg(title.at(0));
    return fieldProblem(title, TitleLength, tx("the title"));
}

bool isHeader(const CsvRecord& r)
{
    auto is = [](const QString& f, const char* en, const char* de) {
        return f.compare(QString::fromLatin1(en), Qt::CaseInsensitive) == 0
            || f.compare(QString::fromLatin1(de), Qt::CaseInsensitive) == 0;
    };
    return r.fields.size() >= 2 && is(r.fields[0], "title", "titel") && is(r.fields[1], "type", "typ");
}

// A row checked on its own: the row, or why it is refused.
struct CheckedRow {
    std::optional<Row> row;
    QString problem;
    bool carryOver = false; // a carry-over that counts towards its card's one, even when refused
};

// A card as its rows arrive in file order: the checks that need the rows before.
struct CardCheck {
    QByteArray key; // the title part of the row key
    qint64 firstLine = 0;
    bool bad = false;
    int rows = 0; // rows that passed every check of their own
    int carryOvers = 0;
    QByteArray goodRows; // while the card is good
};

// One pass over the source checks each row on its own and puts it into a sort by title. Reading
// the sort checks each card's rows together and puts the cards into a sort by their first line, from
// which they are entered and saved. Memory stays that of the sorts' buffers and one card, whatever the
// number of rows and titles.
class Importer {
public:
    Importer(Context& c, QString source)
        : m_c(c)
        , m_source(std::move(source))
    {
    }

    void rowError(qint64 line, const QString& message) { m_errors.add(line, message); }

    // Checks every record on its own; false on a syntax error of the file itself.
    bool read(CsvReader& reader, RecordSort& rows)
    {
        bool first = true;
        while (auto rec = reader.next()) {
            if (std::exchange(first, false) && isHeader(*rec))
                continue;
            addRecord(*rec, rows);
        }
        if (reader.error()) {
            rowError(reader.error()->line, reader.error()->message);
            return false;
        }
        return true;
    }

    void addRecord(const CsvRecord& rec, RecordSort& rows)
    {
        const QStringList& f = rec.fields;
        const QString title = withoutTrailingBlanks(f.value(0));
        if (const QString problem = titleProblem(rec, title); !problem.isEmpty()) {
            rowError(rec.line, problem);
            return;
        }
        QByteArray record = rowKey(title, rec.line);
        ByteWriter out(record);
        if (rec.fieldCount < 5 || rec.fieldCount > 6) {
            rowError(rec.line,
                tx("%1 fields; expected title,type,date,quantity,amount[,comment]").arg(rec.fieldCount));
            out.put(RowKind::Refused);
        } else if (rec.cutField > 0) {
            rowError(rec.line, cutFieldProblem(rec.cutField));
            out.put(RowKind::Refused);
        } else if (const CheckedRow checked = checkRow(rec); checked.row) {
            out.put(RowKind::Good);
            putRow(out, *checked.row);
        } else if (checked.carryOver) {
            out.put(RowKind::RefusedCarryOver);
            out.putText(checked.problem.toUtf8());
        } else {
            rowError(rec.line, checked.problem);
            out.put(RowKind::Refused);
        }
        rows.add(record);
    }

    // The checks of a row that need no other row of its card.
    CheckedRow checkRow(const CsvRecord& rec)
    {
        CheckedRow c;
        const auto problem = [&](const QString& message) {
            c.problem = message;
            return c;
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
            c.carryOver = true;
        } else {
            const auto date = fmt.parseDate(f[2]);
            if (!date)
                return problem(tx("\"%1\" is no date").arg(f[2]));
            row.year = std::int16_t(date->year());
            row.month = std::int8_t(date->month());
            row.day = std::int8_t(date->day());
            const auto qty = fmt.parseNumber(f[3]);
            if (!qty || float(*qty) == 0 || !std::isfinite(float(*qty)))
                return problem(tx("\"%1\" is no quantity (a number other than 0)").arg(f[3]));
            if (const QString p = quantityRefusal(fmt, f[3]); !p.isEmpty())
                return problem(p);
            row.qty = float(*qty);
        }
        const auto amount = fmt.parseNumber(f[4]);
        if (!amount || !std::isfinite(float(*amount)))
            return problem(tx("\"%1\" is no amount").arg(f[4]));
        if (const QString p = amountRefusal(fmt, f[4]); !p.isEmpty())
            return problem(p);
        // Signs as the card editor sets them: purchases are payments, sales receipts.
        row.amount = signedByType(row.type, roundHalfAway(float(*amount), 2));
        row.comment = f.size() > 5 ? withoutTrailingBlanks(f[5]) : QString();
        if (const QString p = fieldProblem(row.comment, CommentLength, tx("the comment")); !p.isEmpty())
            return problem(p);
        c.row = std::move(row);
        return c;
    }

    // The rows of each card together in file order: what allows a row depends on the rows before
    // it (one carry-over, at most MaxLines lines). Each card goes on to `cards`.
    void checkCards(RecordSort& rows, RecordSort& cards)
    {
        CardCheck card;
        while (const auto record = rows.next()) {
            ByteReader in(*record);
            const QByteArrayView title = in.take(TitleLength);
            const qint64 line = in.getKey();
            if (card.key != title) {
                if (!card.key.isEmpty())
                    addCard(card, cards);
                card = CardCheck {};
                card.key = title.toByteArray();
                card.firstLine = line;
            }
            addRow(card, line, in);
        }
        if (!card.key.isEmpty())
            addCard(card, cards);
    }

    void addRow(CardCheck& card, qint64 line, ByteReader& in)
    {
        const auto kind = in.get<RowKind>();
        if (kind == RowKind::Refused) {
            card.bad = true;
            return;
        }
        const bool carryOver
            = kind == RowKind::RefusedCarryOver || LineType(in.rest().front()) == LineType::CarryOver;
        if (carryOver && ++card.carryOvers > 1) {
            rowError(line, tx("a card has at most one carry-over"));
            card.bad = true;
            return;
        }
        if (kind == RowKind::RefusedCarryOver) {
            rowError(line, QString::fromUtf8(in.getText()));
            card.bad = true;
            return;
        }
        if (card.rows >= MaxLines) {
            rowError(line, tx("a card has at most %1 lines").arg(MaxLines));
            card.bad = true;
            return;
        }
        ++card.rows;
        if (!card.bad)
            card.goodRows.append(in.rest());
    }

    void addCard(const CardCheck& card, RecordSort& cards)
    {
        QByteArray record;
        ByteWriter out(record);
        out.putKey(card.firstLine);
        out.put(std::uint8_t(card.bad));
        out.putText(titleOfKey(card.key));
        if (!card.bad) {
            out.put(std::uint8_t(card.rows));
            record.append(card.goodRows);
            m_segments += segmentsForLines(card.rows);
        }
        cards.add(record);
    }

    // Enters the rows of a good card as the card editor would.
    void enterRows(const QString& title, ByteReader& in, bool& commentsDropped)
    {
        AppState& s = m_c.s;
        CurrentCard& card = s.card;
        clearCard(card);
        card.cardTitle = title;
        card.cardStart = 0;
        card.contSegments = 0;
        card.zend = 0;
        card.clearSaleDate();
        const int rows = in.get<std::uint8_t>();
        for (int k = 0; k < rows; ++k) {
            const Row r = getRow(in);
            CardLine& l = card.line[card.zend + 1];
            l = CardLine {};
            l.type = r.type;
            if (r.type != LineType::CarryOver) {
                l.qty = r.qty;
                l.day = r.day;
                l.month = r.month;
                l.year = r.year;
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

    // Saves each good card. false when saving failed.
    bool write(RecordSort& cards)
    {
        AppState& s = m_c.s;
        CurrentCard& card = s.card;
        bool commentsDropped = false;
        qint64 notImported = 0;
        while (const auto record = cards.next()) {
            ByteReader in(*record);
            in.getKey();
            const bool bad = in.get<std::uint8_t>() != 0;
            const QString title = cp1252::decode(in.getText().toByteArray());
            if (bad) {
                if (++notImported <= qint64(ErrorLog::Shown))
                    fail(tx("Card \"%1\" was not imported.").arg(title));
                continue;
            }
            enterRows(title, in, commentsDropped);
            checkQtyLayout(s);
            card.yieldPa = 0;
            card.yieldShown = false;
            card.cardChanged = true;
            if (!speichern(s))
                return false;
            ++m_written;
        }
        if (notImported > qint64(ErrorLog::Shown))
            fail(tx("... and %1 more card(s) not imported.").arg(notImported - qint64(ErrorLog::Shown)));
        if (commentsDropped)
            fail(tx("Comments were left out: files of the older format 2.xx have no comment column."));
        return true;
    }

    // Whether the good cards fit into the file as it is now; a message when not.
    bool roomForCards()
    {
        AppState& s = m_c.s;
        reopenPortfolio(s, 'r');
        const std::int64_t room = segmentsAfter(fileformat::readLesatz(s.file), s.portfolio.segmentSize);
        if (m_segments <= room)
            return true;
        fail(tx(
            "The cards do not fit into the portfolio: they need %1 segments, but there is room for only %2 "
            "more, as record numbers end at %3.")
                 .arg(m_segments)
                 .arg(room)
                 .arg(LastRecord));
        return false;
    }

    // All cards or none: a failed save undoes the cards saved before it.
    bool writeAll(RecordSort& cards)
    {
        AppState& s = m_c.s;
        try {
            WriteLock lock(s, s.portfolio.filePath);
            if (!roomForCards()) {
                fail(tx("No card was imported."));
                return false;
            }
            RecordTransaction all(s.file);
            if (!write(cards)) {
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

    void printErrors() const { m_errors.print(m_source); }
    bool hadErrors() const { return !m_errors.empty(); }
    int written() const { return m_written; }

private:
    Context& m_c;
    QString m_source;
    ErrorLog m_errors;
    std::int64_t m_segments = 0; // taken by the good cards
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

// Reads the source into the sort; empty when it was read to its end, else why it stopped.
std::optional<QString> readSource(Importer& importer, int fd, bool fromStdin, RecordSort& rows)
{
    try {
        CsvReader reader(fd, fromStdin ? MaxStdinBytes : -1);
        if (!importer.read(reader, rows))
            return QString(); // the file itself is broken: reported among the rows
    } catch (const CsvReader::TooLong&) {
        return tx("more than %1 MiB").arg(MaxStdinBytes >> 20);
    } catch (const NuvexError& e) {
        return e.description();
    }
    return std::nullopt;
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
    Importer importer(c, source);
    RecordSort rows(RowKeyBytes);
    const std::optional<QString> stopped = readSource(importer, fd, fromStdin, rows);
    // Reported even when the source stopped short: the errors up to there.
    RecordSort cards(CardKeyBytes);
    importer.checkCards(rows, cards);
    importer.printErrors();
    if (stopped) {
        if (!stopped->isEmpty())
            fail(source + QLatin1Char('\n') + tx("cannot be read: ") + *stopped);
        return 1; // nothing is written
    }
    if (!importer.writeAll(cards))
        return 1;
    writeOut(tx("%1 card(s) imported.\n").arg(importer.written()));
    return importer.hadErrors() ? 1 : 0;
}

} // namespace nuvex::cli
