#include "core/tools/Conversion.h"

#include "core/portfolio/PortfolioContext.h"
#include "core/format/Formats.h"
#include "core/portfolio/FileFormat.h"
#include "core/portfolio/FileOps.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/SafeIo.h"
#include "core/portfolio/WriteLock.h"
#include "core/text/Texts.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <unistd.h>
#include <limits>

namespace nuvex {

using namespace fileformat;

namespace {

constexpr int R = RecordFile::RecordSize;
constexpr qint64 CopyChunk = 64 * 1024;

NuvexError fileError(const QFileDevice& f)
{
    int number = NuvexError::PathFileAccessError;
    switch (f.error()) {
    case QFileDevice::ReadError: number = NuvexError::DeviceIoError; break;
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError: number = NuvexError::DiskFull; break;
    case QFileDevice::PermissionsError: number = NuvexError::PermissionDenied; break;
    case QFileDevice::OpenError:
        number = QFileInfo::exists(f.fileName()) ? NuvexError::PermissionDenied : NuvexError::FileNotFound;
        break;
    default: break;
    }
    return NuvexError(number, f.errorString());
}

// Up to len bytes; fewer only at the end of the file.
QByteArray readBytes(QFile& in, qint64 len)
{
    QByteArray b = in.read(len);
    if (in.error() != QFileDevice::NoError)
        throw fileError(in);
    return b;
}

void writeBytes(AtomicFile& out, const QByteArray& b)
{
    out.write(b);
}

// Only a regular file: a FIFO or a device would block or never end.
void openForReading(QFile& f)
{
    const int fd = openRegularForReading(f.fileName());
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw fileError(f);
    }
}

// 7 (format 2.xx) or 19 (format 3.xx) by the position of the header end marker; 0 for neither.
int segmentSizeByMarker(QFile& in)
{
    const QByteArray marker = QByteArray(EndMarker).left(6);
    for (const int S : {SegmentSize2, SegmentSize3}) {
        if (!in.seek(qint64(S - 2) * R))
            continue;
        if (readBytes(in, 6) == marker)
            return S;
    }
    return 0;
}

// The single at p times the factor, rounded to single precision.
void scale(std::uint8_t* p, double factor)
{
    const float v = getSingle(p);
    const double product = double(v) * factor;
    if (std::isfinite(v) && std::fabs(product) > double(std::numeric_limits<float>::max()))
        throw NuvexError(NuvexError::Overflow, QStringLiteral("Overflow"));
    // A zero stays a plain zero (no "-0" from a negative factor), so unused slots keep their bytes.
    putSingle(p, product == 0 ? 0.0f : static_cast<float>(product));
}

// Converts the amounts of one segment in place (as far as its records are in the file) and
// returns the progress text: the layout prefix, a blank and the title.
QString convertSegment(std::uint8_t* seg, int records, int S, double factor)
{
    if (records < 1)
        return {};
    QString prefix = QStringLiteral(".");
    if (S == SegmentSize2) {
        const bool wide = getInt16(seg + 34) == 1;
        scale(seg + (wide ? 30 : 28), factor);
        if (wide)
            prefix = QStringLiteral(" ");
        for (int r = 1; r < records; ++r)
            for (const int slot : {0, 13, 26})
                scale(seg + r * R + slot + 9, factor);
    } else {
        scale(seg + 30, factor);
        for (int r = 1; r < records; ++r)
            scale(seg + r * R + 9, factor);
    }
    return prefix + QLatin1Char(' ') + getText(seg, TitleLength).trimmed();
}

bool samePath(const QString& a, const QString& b)
{
    const QFileInfo x(a), y(b);
    return x.exists() && y.exists() && x.canonicalFilePath() == y.canonicalFilePath();
}

// Restores the card's position after the run, which uses it as the stop signal.
class StopSignal {
public:
    explicit StopSignal(std::int32_t& cardStart)
        : m_cardStart(cardStart)
        , m_kept(cardStart)
    {
        m_cardStart = 0;
    }
    ~StopSignal() { m_cardStart = m_kept; }
    bool stopped() const { return m_cardStart == -1; }

private:
    std::int32_t& m_cardStart;
    std::int32_t m_kept;
};

} // namespace

QString conversionBackupPath(const QString& path)
{
    return siblingPath(path, QLatin1Char('~'));
}

std::optional<double> parseConversionFactor(const Formats& formats, const QString& text)
{
    return formats.parseNumber(text);
}

QString conversionFactorText(const Formats& formats, double factor)
{
    return formats.plain(factor);
}

ConversionResult convertAmounts(PortfolioContext& s, const QString& filePath, const QString& factorText)
{
    Dialogs& d = *s.dialogs;
    const auto factor = parseConversionFactor(s.formats, factorText);
    if (!factor) {
        d.beep();
        d.message(tx("Error in conversion factor, please check numeric format in (1) !"), Icon::Exclamation);
        return ConversionResult::BadFactor;
    }
    // The portfolio must not stay open on the file that is replaced.
    if (s.file.isOpen() && samePath(s.file.path(), filePath))
        s.file.close();

    const QString backup = conversionBackupPath(filePath);
    try {
        // Everything is read under the lock: another program's conversion that ran while this one
        // waited is converted again, not undone.
        WriteLock lock(s, filePath);
        QFile in(filePath);
        openForReading(in);
        const int S = segmentSizeByMarker(in);
        if (S == 0) {
            d.message(filePath + QLatin1Char('\n') + tx("exists, but is no Nuvex portfolio file !"),
                Icon::Exclamation);
            return ConversionResult::NotConverted;
        }
        if (backup == filePath)
            throw NuvexError(NuvexError::PathFileAccessError, QStringLiteral("Path/File access error"));
        // The converted file is written beside the original and replaces it only when complete.
        AtomicFile out(filePath);
        copyFileAtomically(filePath, backup);
        d.message(tx("Original file was backed up to  <") + backup + QStringLiteral(">."), Icon::Information);

        StopSignal stop(s.card.cardStart);
        {
            BusyPointer busy(d);
            in.seek(0);
            const QByteArray first = readBytes(in, R);
            if (first.size() < 4)
                throw NuvexError(NuvexError::InputPastEnd, QStringLiteral("Input past end of file"));
            const std::int32_t lesatz = getInt32(reinterpret_cast<const std::uint8_t*>(first.constData()));
            writeBytes(out, first);
            writeBytes(out, readBytes(in, qint64(S - 2) * R));
            const double last = double(lesatz) + S - 1;
            for (qint64 h = S; h <= lesatz; h += S) {
                QByteArray seg = readBytes(in, qint64(S) * R);
                if (seg.isEmpty())
                    break; // record 1 points past the end of the file
                const QString title = convertSegment(
                    reinterpret_cast<std::uint8_t*>(seg.data()), int(seg.size() / R), S, *factor);
                writeBytes(out, seg);
                d.progress(double(h + S - 1) / last, title);
                if (stop.stopped()) {
                    out.discard();
                    return ConversionResult::Cancelled;
                }
            }
            for (QByteArray rest = readBytes(in, CopyChunk); !rest.isEmpty(); rest = readBytes(in, CopyChunk))
                writeBytes(out, rest);
            replaceLockedPortfolio(s, out);
        }
    } catch (const NuvexError& e) {
        d.beep();
        d.message(
            errorMessage(tx("Sub_frmAkEUR_cmd1_Click:  Error"), e) + QLatin1Char('\n') + fileOutcomeText(e),
            Icon::Exclamation);
        return ConversionResult::Failed;
    }
    d.message(tx("File <") + filePath + QStringLiteral("> ") + QLatin1Char('\n')
            + tx("successfully converted with conversion factor ") + conversionFactorText(s.formats, *factor)
            + QStringLiteral(" !"),
        Icon::Information);
    return ConversionResult::Converted;
}

QString conversionWindowTitle()
{
    return QStringLiteral("Nuvex-") + tx("Convert Portfolio Currency Amounts");
}

QString conversionExplanation()
{
    const QString gap = QStringLiteral("\n\n");
    return tx("Converts currency AMOUNTS in '.nvx' portfolio files (ver2.xx and 3.xx) by multiplication with "
              "a "
              "constant factor.")
        + gap
        + tx("This really changes the NUMERIC VALUES! Do not use to just specify the currency UNIT displayed "
             "by Nuvex, this is done in the system's locale settings ('Region & Language' of the desktop, "
             "or the LANG and LC_MONETARY variables).")
        + gap + tx("Please make backup copies of your data files before using this tool.");
}

QString conversionFactorLabel(const Formats& formats)
{
    return tx("(1)  Multiply all currency amounts by (e.g. ") + formats.fixed1(0.5) + QStringLiteral("):");
}

} // namespace nuvex
