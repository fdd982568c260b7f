/*
 * Shared helpers for the commands. They parse arguments with count checks, build the --json option
 * and write errors. Context methods open a portfolio under a lock, turn arguments into segments,
 * dates and numbers, count segments and format values, all on the AppState s. cardSegment leaves
 * s.card.cardStart changed, while census sets it temporarily and restores it. The argument helpers
 * print their own message and return nullopt, so callers only need to stop.
 */
#include "cli/Command.h"

#include "cli/Console.h"
#include "cli/Json.h"

#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileOps.h"
#include "core/portfolio/NuvexError.h"

#include <QFileInfo>

#include <algorithm>

namespace nuvex::cli {

std::optional<QString> CommandArgs::value(const char* option) const
{
    const auto it = values.constFind(QString::fromLatin1(option));
    if (it == values.constEnd())
        return std::nullopt;
    return *it;
}

CommandArgs parseCommandArgs(
    const QStringList& args, const OptionTable& options, int positionalCount, int maxPositional)
{
    // A maximum below the required count is raised to it, so passing 0 means exactly
    // positionalCount arguments.
    maxPositional = std::max(maxPositional, positionalCount);
    const ParsedOptions parsed = parseOptions(args, options);
    if (!parsed.error.isEmpty())
        throw UsageError {parsed.error};
    CommandArgs out {parsed.positional, parsed.flags, parsed.values};
    if (out.positional.size() < positionalCount)
        throw UsageError {tx("missing argument")};
    // The first surplus argument is named, e.g. with a maximum of 2 the third word is reported.
    if (out.positional.size() > maxPositional)
        throw UsageError {tx("unexpected argument %1").arg(out.positional[maxPositional])};
    return out;
}

OptionSpec jsonOption(const QString& help)
{
    // An empty help text selects the default wording.
    return {QStringLiteral("--json"), {}, help.isEmpty() ? tx("print JSON instead of text") : help};
}

void fail(const QString& message)
{
    writeErr(message + QLatin1Char('\n'));
}

bool Context::openPortfolio(const QString& path, Access access)
{
    // The absolute path is stored before locking so that valdatei opens the same path; it is
    // cleared again if locking fails.
    s.portfolio.filePath = QFileInfo(path).absoluteFilePath();
    // A missing file is reported by the opening itself.
    if (QFileInfo::exists(s.portfolio.filePath)) {
        try {
            // Write access takes a write lock and read access a read lock. The lock is kept in the
            // Context, so it stays held after this method returns.
            if (access == Access::Write)
                m_writeLock.emplace(s, s.portfolio.filePath);
            else
                m_readLock.emplace(s, s.portfolio.filePath);
        } catch (const NuvexError& e) {
            dialogs.message(errorMessage(tx("Sub_valdatei:  Error"), e), Icon::Exclamation);
            s.portfolio.filePath.clear();
            return false;
        }
    }
    // valdatei reports its own errors, so success is judged only by whether the portfolio ended up
    // open.
    valdatei(s, OpenMode::Open);
    return s.portfolio.isOpen();
}

std::optional<std::int32_t> Context::cardSegment(const QString& arg)
{
    bool ok = false;
    // Only a whole number is accepted, so text such as 2.5 or abc is refused with a message.
    const qlonglong n = arg.toLongLong(&ok);
    const std::int64_t S = s.portfolio.segmentSize;
    if (!ok) {
        fail(tx("%1 is no segment number.").arg(arg));
        return std::nullopt;
    }
    if (lookUpSegment(s, n) != SegmentLookup::CardStart) {
        fail(tx("Segment %1 is no card start (see the command cards).").arg(n));
        return std::nullopt;
    }
    // The segment number becomes a head record number, e.g. segment 3 with size 20 gives cardStart
    // 60. The value stays in s.card for the command that follows.
    s.card.cardStart = std::int32_t(n * S);
    return s.card.cardStart;
}

std::int64_t Context::segmentNumber(std::int64_t record) const
{
    const std::int64_t S = s.portfolio.segmentSize;
    // This is the inverse of the conversion above, e.g. record 60 with size 20 is segment 3; a
    // non-positive size gives 0.
    return S > 0 ? record / S : 0;
}

std::optional<QDate> Context::dateArg(const QString& option, const QString& text)
{
    if (auto d = s.formats.parseDate(text))
        return d;
    fail(tx("%1: \"%2\" is no date.").arg(option, text));
    return std::nullopt;
}

std::optional<double> Context::numberArg(const QString& option, const QString& text)
{
    if (auto v = s.formats.parseNumber(text))
        return v;
    fail(tx("%1: \"%2\" is no number.").arg(option, text));
    return std::nullopt;
}

Context::Census Context::census()
{
    Census c;
    const std::int64_t S = s.portfolio.segmentSize;
    // A portfolio without a positive segment size yields all counts zero.
    if (S <= 0)
        return c;
    // classifySegment reads the segment at s.card.cardStart, so each head is placed there in turn
    // and the caller's card start is restored at the end.
    const std::int32_t keep = s.card.cardStart;
    // Heads past the end of the file hold nothing (a damaged record 1 can point far beyond it).
    const std::int64_t last
        = std::min<std::int64_t>(s.portfolio.lesatz, s.file.sizeBytes() / RecordFile::RecordSize);
    // Heads are the multiples of S from S up to last, e.g. S 20 and last 60 visits 20, 40 and 60.
    // A continuation segment adds only to the segment count.
    for (std::int64_t h = S; h <= last; h += S) {
        ++c.segments;
        s.card.cardStart = std::int32_t(h);
        switch (classifySegment(s)) {
        case SegmentKind::Free: ++c.free; break;
        case SegmentKind::CardStart: ++c.cards; break;
        case SegmentKind::Continuation: break;
        }
    }
    s.card.cardStart = keep;
    return c;
}

QString Context::number(float v) const
{
    // Any '.' in floatText's result is replaced by the locale's decimal separator, e.g. 1.5
    // becomes 1,5 under de_DE.
    QString t = floatText(v);
    const QString dec = s.formats.locale().decimalPoint();
    if (dec != QLatin1String("."))
        t.replace(QLatin1Char('.'), dec);
    return t;
}

QString Context::money(float v) const
{
    return s.formats.fixed(v);
}

QString Context::lineDate(int day, int month, int year) const
{
    const auto d = s.formats.makeDate(day, month, year);
    // A day, month and year that the formats cannot turn into a date is shown as ?.
    return d ? s.formats.dateText(*d) : QStringLiteral("?");
}

} // namespace nuvex::cli
