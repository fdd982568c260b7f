/*
 * Reads and writes the fixed-size records of a portfolio file: blank-padded Windows-1252 text
 * fields, the header block of a new file, the "initok" signature test, the version text in record
 * 3, the lesatz in bytes 0-3 of record 1, and the values cached in a segment head. The version
 * text decides the segment size through segmentSizeOf.
 */
#include "core/portfolio/FileFormat.h"

#include "core/format/Cp1252.h"
#include "core/portfolio/PortfolioState.h"
#include "core/text/Texts.h"

#include <algorithm>
#include <cstring>

namespace nuvex::fileformat {

void putText(std::uint8_t* p, int width, const QString& text)
{
    const QByteArray bytes = cp1252::encode(text.left(width));
    // Blanks first, so a shorter text ends in spaces; the min keeps the copy inside width bytes.
    std::memset(p, ' ', width);
    std::memcpy(p, bytes.constData(), std::min<qsizetype>(bytes.size(), width));
}

QString getText(const std::uint8_t* p, int width)
{
    return cp1252::decode(reinterpret_cast<const char*>(p), width);
}

RecordFile::Record textRecord(const QString& text)
{
    RecordFile::Record r;
    putText(r.data(), RecordFile::RecordSize, text);
    return r;
}

RecordFile::Record blankRecord()
{
    RecordFile::Record r;
    r.fill(' ');
    return r;
}

std::vector<RecordFile::Record> headerRecords(
    int segmentSize, std::int32_t lesatz, const QString& version, const QString& annotation)
{
    // At least six records, so the fixed records at indices 0-4 never share a slot with the end
    // marker in back(): segment size 19 gives 18 records with the marker in record 18, size 7
    // gives 6 with it in record 6.
    std::vector<RecordFile::Record> header(std::size_t(std::max(segmentSize - 1, 6)), blankRecord());
    putInt32(header[0].data(), lesatz);
    header[1] = textRecord(versionText(version));
    header[2] = header[1];
    // Padded to 80 characters so both 40-character halves exist even for a short or empty
    // annotation.
    const QString a = annotation.leftJustified(80, QLatin1Char(' '));
    header[3] = textRecord(a.mid(0, 40));
    header[4] = textRecord(a.mid(40, 40));
    header.back() = textRecord(QString::fromLatin1(EndMarker));
    return header;
}

QString versionText(const QString& fileVersion)
{
    return productWord() + QLatin1Char(' ') + tx("Version ") + fileVersion;
}

bool isPortfolioFile(const RecordFile& file)
{
    // The end marker of a 2.xx header (segment size 7) lies in record 6, that of a 3.xx header
    // (size 19) in record 18.
    for (int n : {6, 18}) {
        const auto r = file.read(n);
        if (std::memcmp(r.data(), "initok", 6) == 0)
            return true;
    }
    return false;
}

double leadingNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    // isDigit alone also accepts non-ASCII digits; the check keeps to 0-9.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i, digits = true;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i, digits = true;
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0;
}

QString parseFileVersion(const RecordFile::Record& record3)
{
    const QString text = getText(record3.data(), RecordFile::RecordSize);
    // Each start offset is tried in turn: for text ending in "Version 3.10" the tail that begins
    // at the blank before 3 matches first, since blanks are skipped, and is returned as "3.10".
    for (int i = 0; i <= RecordFile::RecordSize; ++i) {
        const QString tail = text.mid(i);
        if (leadingNumber(tail) != 0)
            return tail.trimmed();
    }
    return {};
}

std::int32_t readLesatz(const RecordFile& file)
{
    const auto r = file.read(1);
    return getInt32(r.data());
}

void writeLesatz(RecordFile& file, std::int32_t lesatz)
{
    auto r = file.read(1);
    putInt32(r.data(), lesatz);
    file.write(1, r);
}

SegmentHead decodeHead(const RecordFile::Record& r, bool twoFormat)
{
    SegmentHead h;
    h.title = getText(r.data(), 26);
    const bool wide = getInt16(r.data() + 34) == 1;
    // Narrow 2.xx heads hold shares as Int16 at 26 and price at 28; otherwise both are singles at
    // 26 and 30, all ending before the flag at 34.
    if (twoFormat && !wide) {
        h.shares = getInt16(r.data() + 26);
        h.price = getSingle(r.data() + 28);
    } else {
        h.shares = getSingle(r.data() + 26);
        h.price = getSingle(r.data() + 30);
    }
    h.wide = twoFormat && wide;
    h.yieldPa = getSingle(r.data() + 36);
    return h;
}

int segmentSizeOf(const QString& fileVersion)
{
    // "2.50" gives 2.5 and an empty text gives 0, both SegmentSize2.
    return leadingNumber(fileVersion) >= 3.0 ? SegmentSize3 : SegmentSize2;
}

} // namespace nuvex::fileformat
