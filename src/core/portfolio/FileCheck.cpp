#include "core/portfolio/FileCheck.h"

#include "core/portfolio/PortfolioContext.h"
#include "core/portfolio/CardMath.h"
#include "core/format/Formats.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/ConvertedPrice.h"
#include "core/portfolio/FileFormat.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/SafeIo.h"
#include "core/portfolio/WriteLock.h"
#include "core/text/Texts.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace nuvex {

using namespace fileformat;

namespace {
constexpr int R = RecordFile::RecordSize;
using Kind = CheckFinding::Kind;
// Each round of a repair mends what the one before brought to light (the totals of a card whose
// last line was cut in half and dropped); the limit only guards against mends that never settle.
constexpr int MaxRepairRounds = 4;

// How a repair rewrites the file: records 1..copyRecords taken over (with the patched ones
// replaced), then unused line records up to totalRecords.
struct Plan {
    bool format3 = true;
    std::int64_t copyRecords = 0;
    std::int64_t totalRecords = 0;
    std::map<std::int64_t, RecordFile::Record> patches;

    bool changes(std::int64_t fileRecords, std::int64_t bytes) const
    {
        return !patches.empty() || totalRecords != fileRecords || bytes % R != 0;
    }
};

QString floatText(float v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString hexBytes(const std::uint8_t* p, int n)
{
    QString t = QStringLiteral("0x");
    for (int i = 0; i < n; ++i)
        t += QStringLiteral("%1").arg(p[i], 2, 16, QLatin1Char('0')).toUpper();
    return t;
}

// As Formats::makeDate decides it, whatever the order of the regional date format.
bool formsDate(int day, int month, int year)
{
    if (day < 0 || month < 0 || year < 0 || year > 9999)
        return false;
    return QDate::isValid(completeYear(year), month, day);
}

// A line slot as stored: the fields the check looks at.
struct Slot {
    std::uint8_t code;
    float qty;
    int day, month, year;
    float amount;
};

// The same decoding as the card reader's: day x 100 + month with the day rounded.
Slot slot3(const std::uint8_t* rec)
{
    const int dm = getInt16(rec + 5);
    const int day = int(std::nearbyint(dm / 100.0));
    return {rec[0], getSingle(rec + 1), day, dm - day * 100, getInt16(rec + 7), getSingle(rec + 9)};
}

Slot slot2(const std::uint8_t* p, bool wide)
{
    if (wide) {
        const int dm = getInt16(p + 5);
        const int day = int(std::nearbyint(dm / 100.0));
        return {p[0], getSingle(p + 1), day, dm - day * 100, getInt16(p + 7), getSingle(p + 9)};
    }
    return {
        p[0], float(getInt16(p + 1)), getInt16(p + 3), getInt16(p + 5), getInt16(p + 7), getSingle(p + 9)};
}

// The line record of an unused slot as a save writes it.
RecordFile::Record unusedLineRecord(bool format3)
{
    RecordFile::Record r {};
    if (format3) {
        r[0] = ' ';
        std::memset(r.data() + 13, ' ', 26);
    } else {
        r[0] = r[13] = r[26] = ' ';
    }
    return r;
}

bool allZero(const std::uint8_t* p, std::size_t n)
{
    return std::all_of(p, p + n, [](std::uint8_t b) { return b == 0; });
}

// The version text a write leaves in a file of that format.
QString versionOfFormat(int segmentSize)
{
    const QString program = QString::fromLatin1(ProgramVersion);
    return segmentSize == SegmentSize3 ? program : QStringLiteral("2.") + program;
}

bool hasEndMarker(const RecordFile& f, int segmentSize)
{
    return std::memcmp(f.read(segmentSize - 1).data(), "initok", 6) == 0;
}

// A used line as two copies of a card are compared: its figures and, in 3.xx, its comment.
QByteArray lineKey(const Slot& sl, const std::uint8_t* comment)
{
    const std::int32_t fields[] = {sl.code, std::bit_cast<std::int32_t>(sl.qty), sl.day, sl.month, sl.year,
        std::bit_cast<std::int32_t>(sl.amount)};
    QByteArray key(reinterpret_cast<const char*>(fields), sizeof fields);
    if (comment)
        key.append(reinterpret_cast<const char*>(comment), CommentLength);
    return key;
}

bool isLineCode(std::uint8_t code)
{
    return code == 'K' || code == 'V' || code == 'D' || code == 'U';
}

// The state's portfolio fields and record file set up for reading one file, and cleared again.
class ReadSession {
public:
    ReadSession(PortfolioContext& s, const QString& path)
        : m_s(s)
    {
        m_s.file.open(path, RecordFile::Mode::ReadOnly);
        m_s.portfolio.filePath = path;
    }
    ~ReadSession()
    {
        m_s.file.close();
        m_s.portfolio = PortfolioState {};
        clearCard(m_s.card);
        m_s.card.cardStart = 0;
    }
    ReadSession(const ReadSession&) = delete;
    ReadSession& operator=(const ReadSession&) = delete;

private:
    PortfolioContext& m_s;
};

class Scan {
public:
    Scan(PortfolioContext& s, CheckReport& report, Plan& plan)
        : m_s(s)
        , m_r(report)
        , m_plan(plan)
    {
    }

    void run();

private:
    void add(Kind kind, std::int64_t segment, int line, bool repairable, const QString& text)
    {
        m_r.findings.append({kind, segment, line, repairable, text});
    }
    void fileFinding(Kind kind, bool repairable, const QString& text)
    {
        add(kind, 0, 0, repairable, tx("file: %1").arg(text));
    }
    void segmentFinding(Kind kind, std::int64_t segment, bool repairable, const QString& text)
    {
        add(kind, segment, 0, repairable, tx("segment %1: %2").arg(QString::number(segment / m_S), text));
    }
    void lineFinding(Kind kind, std::int64_t segment, int line, const QString& text)
    {
        add(kind, segment, line, false,
            tx("segment %1, line %2: %3").arg(QString::number(segment / m_S), QString::number(line), text));
    }

    // The segment size the header's layout gives.
    int checkHeader();
    // Sets m_last, the last segment head as the file can hold it.
    void checkLesatz();
    void checkEnd();
    void walkSegments();
    void checkCard(std::int64_t start, int segments);
    // false when a line is damaged.
    bool checkLines(std::int64_t start, int segments);
    void checkHeads(std::int64_t start, int segments);
    struct CardSpan {
        std::int64_t start;
        int segments;
    };
    // A card as two copies are compared.
    struct Copy {
        CardSpan span;
        std::vector<std::uint8_t> bytes; // every record as the repair leaves it
        std::vector<QByteArray> lines; // sorted
    };

    void findCopies();
    Copy loadCopy(const CardSpan& span);
    // Copies with the same lines; marks them in `reported`.
    void sameLines(const std::vector<Copy>& copies, const QString& title, std::vector<bool>& reported);
    void olderCopies(
        const std::vector<Copy>& copies, const QString& title, const std::vector<bool>& reported);
    // Frees a card as deleting it does.

    RecordFile::Record patched(std::int64_t n)
    {
        const auto it = m_plan.patches.find(n);
        return it != m_plan.patches.end() ? it->second : m_s.file.read(n);
    }

    QString segmentText(std::int64_t segment) const { return QString::number(segment / m_S); }

    PortfolioContext& m_s;
    CheckReport& m_r;
    Plan& m_plan;
    int m_S = 0;
    std::int64_t m_fileRecords = 0;
    std::int64_t m_partialRecord = 0; // the record the file ends inside, 0 when none
    std::int64_t m_last = 0;
    std::vector<CardSpan> m_cards;
};

void Scan::run()
{
    RecordFile& f = m_s.file;
    m_r.bytes = f.sizeBytes();
    m_fileRecords = m_r.bytes / R;
    m_plan.copyRecords = m_plan.totalRecords = m_fileRecords;
    m_partialRecord = m_r.bytes % R != 0 ? m_fileRecords + 1 : 0;
    m_r.portfolio = isPortfolioFile(f);
    if (!m_r.portfolio)
        return;
    m_r.version = parseFileVersion(f.read(3));
    m_r.lesatz = readLesatz(f);

    if (QFileInfo::exists(RecordFile::journalPath(m_r.path)))
        fileFinding(Kind::Interrupted, true,
            tx("an interrupted write left its journal %1; the next writing operation undoes it")
                .arg(RecordFile::journalPath(m_r.path)));

    m_S = checkHeader();
    m_r.segmentSize = m_S;
    m_plan.format3 = m_S == SegmentSize3;
    checkLesatz();
    m_s.portfolio.segmentSize = m_S;
    m_s.portfolio.fileVersion = versionOfFormat(m_S);
    m_s.portfolio.lesatz = std::int32_t(m_last);
    checkEnd();
    walkSegments();
    findCopies();

    std::stable_sort(m_r.findings.begin(), m_r.findings.end(),
        [](const CheckFinding& a, const CheckFinding& b) { return a.segment < b.segment; });
}

int Scan::checkHeader()
{
    const int byVersion = leadingNumber(m_r.version) >= 3.0 ? SegmentSize3 : SegmentSize2;
    if (hasEndMarker(m_s.file, byVersion))
        return byVersion;
    // The file is a portfolio file, so the end marker is where the other format has it. The
    // program reads by the version and would find every segment at the wrong place; the currency
    // conversion goes by the marker. The layout decides: the version text is set from it.
    const int S = byVersion == SegmentSize3 ? SegmentSize2 : SegmentSize3;
    add(Kind::HeaderMismatch, 0, 0, true,
        tx("header: %1")
            .arg(tx("the end marker is in record %1, but the version text \"%2\" stands for format %3")
                     .arg(QString::number(S - 1), m_r.version, formatName(byVersion))));
    m_plan.patches[3] = textRecord(versionText(versionOfFormat(S)));
    return S;
}

void Scan::checkLesatz()
{
    const std::int64_t S = m_S;
    const std::int64_t lesatz = m_r.lesatz;
    // The last head actually in the file.
    const std::int64_t inFile = m_fileRecords >= S ? m_fileRecords / S * S : 0;
    auto finding = [&](Kind kind, const QString& text) {
        add(kind, 0, 0, true, tx("record 1: %1").arg(text));
        m_last = inFile;
        RecordFile::Record r1 = m_s.file.read(1);
        putInt32(r1.data(), std::int32_t(inFile));
        m_plan.patches[1] = r1;
    };
    if (lesatz < 0)
        finding(Kind::LesatzNegative, tx("the last segment head %1 is negative").arg(lesatz));
    else if (lesatz % S != 0)
        finding(Kind::LesatzOffBoundary,
            tx("the last segment head %1 is not on a segment boundary (a multiple of %2)")
                .arg(lesatz)
                .arg(S));
    else if (lesatz > inFile)
        finding(Kind::LesatzPastEnd,
            tx("the last segment head %1 lies %2 records past the end of the file; the last head in the "
               "file is %3")
                .arg(lesatz)
                .arg(lesatz - m_fileRecords)
                .arg(inFile));
    else
        m_last = lesatz;
}

void Scan::checkEnd()
{
    const std::int64_t S = m_S;
    const std::int64_t end = m_last > 0 ? m_last + S - 1 : S - 1;
    if (const std::int64_t partial = m_r.bytes % R)
        fileFinding(Kind::PartialRecord, true,
            tx("%1 bytes are no whole number of 40-byte records; the last %2 bytes are a partial record")
                .arg(m_r.bytes)
                .arg(partial));
    if (m_last > 0 && end > m_fileRecords) {
        segmentFinding(Kind::SegmentCutShort, m_last, true,
            tx("the file ends inside this segment: %1 of its %2 records are there")
                .arg(m_fileRecords - m_last + 1)
                .arg(S));
        m_plan.totalRecords = end;
    } else if (m_fileRecords > end) {
        // The program never reads them, and its next new card is written over them; a card start
        // among them may still be a card whose saving was cut short, so those are kept.
        std::int64_t cardStarts = 0;
        std::vector<std::uint8_t> buf(std::size_t(S) * R);
        for (std::int64_t h = end + 1; h <= m_fileRecords; h += S) {
            const int n = int(std::min<std::int64_t>(S, m_fileRecords - h + 1));
            m_s.file.readRecords(h, n, buf.data());
            if (buf[0] != FreeMark && buf[0] != ContinuationMark && !allZero(buf.data(), std::size_t(n) * R))
                ++cardStarts;
        }
        const std::int64_t after = m_fileRecords - end;
        QString text = tx("%1 records follow the last segment (head %2)").arg(after).arg(m_last);
        if (cardStarts > 0)
            text = tx("%1 records follow the last segment (head %2); card starts among them: %3")
                       .arg(after)
                       .arg(m_last)
                       .arg(cardStarts);
        add(Kind::RecordsAfterEnd, end + 1, 0, cardStarts == 0, tx("file: %1").arg(text));
        if (cardStarts == 0)
            m_plan.copyRecords = m_plan.totalRecords = end;
    }
}

void Scan::walkSegments()
{
    const std::int64_t S = m_S;
    std::int64_t start = 0; // card whose chain is open
    int chain = 0;
    auto close = [&] {
        if (start > 0) {
            checkCard(start, chain);
            m_cards.push_back({start, chain});
        }
        start = 0;
        chain = 0;
    };
    for (std::int64_t h = S; h <= m_last; h += S) {
        ++m_r.segments;
        const std::uint8_t first = m_s.file.readFirstByte(h);
        if (first == FreeMark) {
            ++m_r.freeSegments;
            close();
        } else if (first == ContinuationMark) {
            ++m_r.continuations;
            if (start > 0) {
                ++chain;
                continue;
            }
            segmentFinding(
                Kind::OrphanedContinuation, h, true, tx("continuation segment without a card before it"));
            RecordFile::Record r = m_s.file.read(h);
            r[0] = FreeMark;
            m_plan.patches[h] = r;
        } else {
            ++m_r.cards;
            close();
            start = h;
            chain = 1;
        }
    }
    close();
}

void Scan::checkCard(std::int64_t start, int segments)
{
    if (segments > MaxSegments)
        segmentFinding(Kind::ChainTooLong, start, false,
            tx("the card continues over %1 segments; at most 5 are possible").arg(segments));
    const bool linesSound = checkLines(start, segments);
    // Without sound lines the right totals depend on how the damage is mended: left as they are.
    if (segments <= MaxSegments && linesSound)
        checkHeads(start, segments);
}

bool Scan::checkLines(std::int64_t start, int segments)
{
    const std::int64_t S = m_S;
    const bool two = S == SegmentSize2;
    const bool wide = two && getInt16(m_s.file.read(start).data() + 34) == 1;
    bool sound = true;
    int firstUnused = 0;
    bool holeShown = false;
    std::vector<std::uint8_t> buf(std::size_t(S) * R);
    for (int j = 0; j < segments; ++j) {
        const std::int64_t h = start + j * S;
        // Records the file does not hold read as unused lines. A line cut short is neither: the
        // totals depend on whether the repair drops it.
        if (m_partialRecord > h && m_partialRecord < h + S)
            sound = false;
        const int records = int(std::min<std::int64_t>(S, m_fileRecords - h + 1));
        m_s.file.readRecords(h, records, buf.data());
        for (int r = 1; r < records; ++r) {
            for (int k = 0; k < (two ? 3 : 1); ++k) {
                const std::uint8_t* rec = buf.data() + std::size_t(r) * R;
                const Slot sl = two ? slot2(rec + 13 * k, wide) : slot3(rec);
                const int line = j * LinesPerSegment + (two ? 3 * (r - 1) + k + 1 : r);
                if (sl.code == ' ') {
                    if (firstUnused == 0)
                        firstUnused = line;
                    continue;
                }
                if (sl.code != 'K' && sl.code != 'V' && sl.code != 'D' && sl.code != 'U') {
                    QString byte = hexBytes(&sl.code, 1);
                    if (sl.code > 0x20 && sl.code < 0x7F)
                        byte += QStringLiteral(" '%1'").arg(QLatin1Char(char(sl.code)));
                    lineFinding(Kind::BadLineType, h, line, tx("type byte %1 is no line type").arg(byte));
                    sound = false;
                    continue;
                }
                if (firstUnused > 0 && !holeShown) {
                    lineFinding(
                        Kind::Hole, h, line, tx("used line after the unused line %1").arg(firstUnused));
                    holeShown = true;
                    sound = false;
                }
                // A carry-over has no date of its own.
                if (sl.code != 'U' && !formsDate(sl.day, sl.month, sl.year)) {
                    lineFinding(Kind::ImpossibleDate, h, line,
                        tx("day %1, month %2, year %3 form no date").arg(sl.day).arg(sl.month).arg(sl.year));
                    sound = false;
                }
                if (!std::isfinite(sl.qty)) {
                    lineFinding(Kind::NotFinite, h, line, tx("the quantity is not a finite number"));
                    sound = false;
                }
                if (!std::isfinite(sl.amount)) {
                    lineFinding(Kind::NotFinite, h, line, tx("the amount is not a finite number"));
                    sound = false;
                }
            }
        }
    }
    return sound;
}

void Scan::checkHeads(std::int64_t start, int segments)
{
    const int S = m_S;
    CurrentCard& c = m_s.card;
    c.cardStart = std::int32_t(start);
    readCard(m_s);
    const StoredAmounts amounts = storedAmounts(c);
    computeTotals(m_s);
    if (c.contSegments != segments - 1)
        return;
    // The fields of bytes 26-39 in the card's layout.
    struct Field {
        QString name;
        int from, to;
        bool isInt;
    };
    const bool narrow = S == SegmentSize2 && !c.wideQtyLayout;
    const QString shares = tx("shares"), price = tx("price/balance"), flag = tx("layout flag"),
                  yield = tx("yield");
    // Narrow 2.xx heads: shares as Int16, bytes 32-35 a Single 0 whose upper half is the flag.
    const Field narrowFields[]
        = {{shares, 26, 28, true}, {price, 28, 32, false}, {flag, 32, 36, true}, {yield, 36, 40, false}};
    const Field fields[]
        = {{shares, 26, 30, false}, {price, 30, 34, false}, {flag, 34, 36, true}, {yield, 36, 40, false}};
    const int priceAt = narrow ? 28 : 30;
    // A conversion changes the price or balance alone.
    auto converted = [&](const std::uint8_t* head, const std::uint8_t* want) {
        return std::memcmp(head + 26, want + 26, std::size_t(priceAt - 26)) == 0
            && std::memcmp(head + priceAt + 4, want + priceAt + 4, std::size_t(36 - priceAt)) == 0
            && conversionCanLeave(amounts, c.sharesTotal, getSingle(head + priceAt));
    };
    auto valueText = [](const std::uint8_t* head, const Field& f) {
        if (f.isInt)
            return QString::number(getInt16(head + f.to - 2));
        return floatText(getSingle(head + f.from));
    };

    std::vector<std::uint8_t> expected(std::size_t(S) * R);
    for (int j = 0; j < segments; ++j) {
        const std::int64_t h = start + std::int64_t(j) * S;
        encodeSegment(m_s, j, expected.data());
        RecordFile::Record head = patched(h);
        if (std::memcmp(head.data() + 26, expected.data() + 26, 14) == 0
            || converted(head.data(), expected.data()))
            continue;
        QStringList parts;
        for (const Field& f : narrow ? narrowFields : fields) {
            const int n = f.to - f.from;
            if (std::memcmp(head.data() + f.from, expected.data() + f.from, std::size_t(n)) == 0)
                continue;
            QString was = valueText(head.data(), f);
            QString want = valueText(expected.data(), f);
            if (was == want) {
                was = hexBytes(head.data() + f.from, n);
                want = hexBytes(expected.data() + f.from, n);
            }
            parts << tx("%1 %2 instead of %3").arg(f.name, was, want);
        }
        segmentFinding(Kind::HeadValues, h, true,
            tx("cached values differ from the lines: %1").arg(parts.join(QStringLiteral(", "))));
        std::memcpy(head.data() + 26, expected.data() + 26, 14);
        m_plan.patches[h] = head;
    }
}

// A card saved at a new place whose old place was not freed, or written over another card, is in
// the file twice. Cards may share a title (neither a new card nor an import refuses one), so only
// copies with the same lines, or with all lines of one in the other, count.
void Scan::findCopies()
{
    std::vector<std::pair<QByteArray, std::size_t>> byTitle;
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        if (m_cards[i].segments > MaxSegments)
            continue;
        const RecordFile::Record head = patched(m_cards[i].start);
        byTitle.emplace_back(QByteArray(reinterpret_cast<const char*>(head.data()), TitleLength), i);
    }
    // By title, then in file order.
    std::sort(byTitle.begin(), byTitle.end());
    for (std::size_t first = 0; first < byTitle.size();) {
        std::size_t end = first + 1;
        while (end < byTitle.size() && byTitle[end].first == byTitle[first].first)
            ++end;
        if (end - first > 1) {
            std::vector<Copy> group;
            for (std::size_t i = first; i < end; ++i)
                group.push_back(loadCopy(m_cards[byTitle[i].second]));
            const QString title = getText(group.front().bytes.data(), TitleLength).trimmed();
            std::vector<bool> reported(group.size(), false);
            sameLines(group, title, reported);
            olderCopies(group, title, reported);
        }
        first = end;
    }
}

Scan::Copy Scan::loadCopy(const CardSpan& span)
{
    const int S = m_S;
    const bool two = S == SegmentSize2;
    Copy c {span, {}, {}};
    const int records = S * span.segments;
    c.bytes.resize(std::size_t(records) * R);
    for (int n = 0; n < records; ++n) {
        const RecordFile::Record r = patched(span.start + n);
        std::memcpy(c.bytes.data() + std::size_t(n) * R, r.data(), R);
    }
    const bool wide = two && getInt16(c.bytes.data() + 34) == 1;
    for (int n = 0; n < records; ++n) {
        if (n % S == 0)
            continue;
        const std::uint8_t* rec = c.bytes.data() + std::size_t(n) * R;
        for (int k = 0; k < (two ? 3 : 1); ++k) {
            const Slot sl = two ? slot2(rec + 13 * k, wide) : slot3(rec);
            if (isLineCode(sl.code))
                c.lines.push_back(lineKey(sl, two ? nullptr : rec + 13));
        }
    }
    std::sort(c.lines.begin(), c.lines.end());
    return c;
}

// Each later copy is named with the first one that has its lines. None is deleted, not even one
// the same byte for byte: a card pasted unchanged beside its original looks just like that.
void Scan::sameLines(const std::vector<Copy>& copies, const QString& title, std::vector<bool>& reported)
{
    for (std::size_t j = 1; j < copies.size(); ++j) {
        const Copy& copy = copies[j];
        const auto first = std::find_if(copies.begin(), copies.begin() + std::ptrdiff_t(j),
            [&](const Copy& c) { return c.lines == copy.lines; });
        if (first == copies.begin() + std::ptrdiff_t(j))
            continue;
        const bool same = first->bytes == copy.bytes;
        const QString other = segmentText(first->span.start);
        segmentFinding(Kind::DuplicateCard, copy.span.start, false,
            same ? tx("the card \"%1\" is a copy of segment %2, byte for byte").arg(title, other)
                 : tx("the card \"%1\" has the same lines as segment %2").arg(title, other));
        reported[j] = true;
    }
}

// A card that grew is saved at a new place: lines added to its old state.
void Scan::olderCopies(
    const std::vector<Copy>& copies, const QString& title, const std::vector<bool>& reported)
{
    for (std::size_t a = 0; a < copies.size(); ++a) {
        const auto& lines = copies[a].lines;
        if (reported[a] || lines.empty())
            continue;
        const auto newer = std::find_if(copies.begin(), copies.end(), [&](const Copy& c) {
            return c.lines.size() > lines.size()
                && std::includes(c.lines.begin(), c.lines.end(), lines.begin(), lines.end());
        });
        if (newer == copies.end())
            continue;
        segmentFinding(Kind::OlderCopy, copies[a].span.start, false,
            tx("the card \"%1\" may be an older copy of segment %2: its %3 lines are all there, among %4")
                .arg(title, segmentText(newer->span.start))
                .arg(lines.size())
                .arg(newer->lines.size()));
    }
}

CheckReport scanFile(PortfolioContext& s, const QString& path, Plan& plan)
{
    CheckReport report;
    report.path = path;
    ReadSession session(s, path);
    Scan(s, report, plan).run();
    return report;
}

// "FILE.bak", or the first of .bak1, .bak2, ... that is free or already holds the same bytes. A
// link (even one to nothing) or anything but a plain file is never written through or read.
QString backupName(const QString& file)
{
    const QString base = file + QStringLiteral(".bak");
    for (int n = 0;; ++n) {
        const QString name = n == 0 ? base : base + QString::number(n);
        const QFileInfo info(name);
        if (info.isSymLink())
            continue;
        if (!info.exists() || (info.isFile() && sameFileContent(file, name)))
            return name;
    }
}

void writeRepaired(PortfolioContext& s, const QString& file, const Plan& plan, AtomicFile& out)
{
    ReadSession session(s, file);
    constexpr int Chunk = 1024;
    std::vector<std::uint8_t> buf(std::size_t(Chunk) * R);
    for (std::int64_t n = 1; n <= plan.copyRecords; n += Chunk) {
        const int count = int(std::min<std::int64_t>(Chunk, plan.copyRecords - n + 1));
        s.file.readRecords(n, count, buf.data());
        for (auto it = plan.patches.lower_bound(n); it != plan.patches.end() && it->first < n + count; ++it)
            std::memcpy(buf.data() + std::size_t(it->first - n) * R, it->second.data(), R);
        out.write(reinterpret_cast<const char*>(buf.data()), std::size_t(count) * R);
    }
    const auto unused = unusedLineRecord(plan.format3);
    for (std::int64_t n = plan.copyRecords + 1; n <= plan.totalRecords; ++n) {
        const auto it = plan.patches.find(n);
        out.write(
            reinterpret_cast<const char*>(it != plan.patches.end() ? it->second.data() : unused.data()), R);
    }
}

// Adds what a later look found to the findings of the first one.
void addFindings(CheckReport& to, const CheckReport& from)
{
    for (const CheckFinding& f : from.findings) {
        const bool known = std::any_of(to.findings.begin(), to.findings.end(), [&](const CheckFinding& g) {
            return g.kind == f.kind && g.segment == f.segment && g.line == f.line;
        });
        if (!known)
            to.findings.append(f);
    }
    std::stable_sort(to.findings.begin(), to.findings.end(),
        [](const CheckFinding& a, const CheckFinding& b) { return a.segment < b.segment; });
}
} // namespace

QString formatName(int segmentSize)
{
    return segmentSize == SegmentSize3 ? QStringLiteral("3.xx") : QStringLiteral("2.xx");
}

const char* findingName(CheckFinding::Kind kind)
{
    switch (kind) {
    case Kind::Interrupted: return "interrupted";
    case Kind::HeaderMismatch: return "headerMismatch";
    case Kind::PartialRecord: return "partialRecord";
    case Kind::LesatzNegative: return "lesatzNegative";
    case Kind::LesatzOffBoundary: return "lesatzOffBoundary";
    case Kind::LesatzPastEnd: return "lesatzPastEnd";
    case Kind::SegmentCutShort: return "segmentCutShort";
    case Kind::RecordsAfterEnd: return "recordsAfterEnd";
    case Kind::OrphanedContinuation: return "orphanedContinuation";
    case Kind::ChainTooLong: return "chainTooLong";
    case Kind::BadLineType: return "badLineType";
    case Kind::ImpossibleDate: return "impossibleDate";
    case Kind::NotFinite: return "notFinite";
    case Kind::Hole: return "hole";
    case Kind::HeadValues: return "headValues";
    case Kind::DuplicateCard: return "duplicateCard";
    case Kind::OlderCopy: return "olderCopy";
    }
    return "";
}

bool CheckReport::anyRepairable() const
{
    return std::any_of(findings.begin(), findings.end(), [](const CheckFinding& f) { return f.repairable; });
}

CheckReport checkPortfolioFile(PortfolioContext& s, const QString& path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    // Read as no other program's change is half done; a journal a crash left is reported, not applied.
    ReadLock lock(s, file, InterruptedChange::Leave);
    Plan plan;
    return scanFile(s, file, plan);
}

RepairResult repairPortfolioFile(PortfolioContext& s, const QString& path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    RepairResult result;
    const bool journal = QFileInfo::exists(RecordFile::journalPath(file));
    // Taking the lock undoes a write that a crash cut short, before anything is looked at.
    WriteLock lock(s, file);
    Plan plan;
    result.before = scanFile(s, file, plan);
    if (journal && result.before.portfolio)
        result.before.findings.prepend({Kind::Interrupted, 0, 0, true,
            tx("file: %1").arg(tx("an interrupted write was undone from its journal"))});
    if (result.before.portfolio && plan.changes(result.before.bytes / R, result.before.bytes)) {
        // Refuses a file the user may not write before any backup is made.
        auto out = std::make_unique<AtomicFile>(file);
        result.backupPath = backupName(file);
        if (!QFileInfo::exists(result.backupPath)) {
            copyFileAtomically(file, result.backupPath);
            // The copy is made with the default rights; it must not be readable by more people.
            QFile::setPermissions(result.backupPath, QFile::permissions(file));
        }
        writeRepaired(s, file, plan, *out);
        // A mend can bring more to light (a line cut short gone, the totals of its card change):
        // the mended copy is looked at again until nothing repairable is left.
        for (int round = 1; round < MaxRepairRounds; ++round) {
            Plan next;
            const CheckReport found = scanFile(s, out->workPath(), next);
            if (!next.changes(found.bytes / R, found.bytes))
                break;
            addFindings(result.before, found);
            auto again = std::make_unique<AtomicFile>(file);
            writeRepaired(s, out->workPath(), next, *again);
            out = std::move(again);
        }
        replaceLockedPortfolio(s, *out);
    }
    Plan unusedPlan;
    result.after = scanFile(s, file, unusedPlan);
    return result;
}

} // namespace nuvex
