// check: what is wrong in a portfolio file, and the repair of what the file itself decides.
#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/Json.h"

#include "core/portfolio/FileCheck.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/SafeIo.h"

#include <QFileInfo>

namespace nuvex::cli {

namespace {

// lesatz is the record number of the last segment head, printed as-is; the format name is derived
// from the segment size.
QString headerLine(const CheckReport& r)
{
    return tx("%1: version %2, format %3, segment size %4, last segment head %5, %6 bytes")
               .arg(r.path, r.version, formatName(r.segmentSize), QString::number(r.segmentSize),
                   QString::number(r.lesatz), QString::number(r.bytes))
        + QLatin1Char('\n');
}

QString summaryLine(const CheckReport& r)
{
    return tx("segments: %1, cards: %2, free: %3, continuation: %4, findings: %5")
               .arg(QString::number(r.segments), QString::number(r.cards), QString::number(r.freeSegments),
                   QString::number(r.continuations), QString::number(r.findings.size()))
        + QLatin1Char('\n');
}

// The fields of a report inside an open object; `repairing` adds whether each finding was mended.
void writeReport(JsonWriter& j, const CheckReport& r, bool repairing)
{
    j.field("version", r.version);
    j.field("format", formatName(r.segmentSize));
    j.field("segmentSize", r.segmentSize);
    j.field("lesatz", std::int64_t(r.lesatz));
    j.field("bytes", r.bytes);
    j.field("segments", r.segments);
    j.field("cards", r.cards);
    j.field("free", r.freeSegments);
    j.field("continuations", r.continuations);
    j.key("findings");
    j.beginArray();
    for (const CheckFinding& f : r.findings) {
        j.beginObject(true);
        j.field("kind", findingName(f.kind));
        // Findings carry a record number, and the segment is that record divided by the segment
        // size, e.g. record 60 with size 20 is segment 3. A zero size gives segment 0.
        j.field("segment", r.segmentSize > 0 ? f.segment / r.segmentSize : 0);
        j.field("record", f.segment);
        j.field("line", f.line);
        j.field("repairable", f.repairable);
        // In repair output a finding counts as repaired exactly when it was marked repairable; no
        // other test is made here.
        if (repairing)
            j.field("repaired", f.repairable);
        j.field("text", f.text);
        j.endObject();
    }
    j.endArray();
    j.field("clean", r.clean());
}

// Prints the refusal and returns true when the file exists but is not a portfolio; callers then
// exit with 1 without any report.
bool refuseNonPortfolio(const CheckReport& r)
{
    if (r.portfolio)
        return false;
    fail(r.path + QLatin1Char('\n') + tx("exists, but is no Nuvex portfolio file !"));
    return true;
}

int check(Context& c, const QString& file, bool json)
{
    const CheckReport r = checkPortfolioFile(c.s, file);
    if (refuseNonPortfolio(r))
        return 1;
    if (json) {
        JsonWriter j;
        j.beginObject();
        j.field("file", r.path);
        writeReport(j, r, false);
        j.endObject();
        writeOut(j.text());
    } else {
        QString out = headerLine(r);
        for (const CheckFinding& f : r.findings)
            out += f.text + QLatin1Char('\n');
        writeOut(out + summaryLine(r));
    }
    // Findings also give exit code 1, so a script can test a file's health by the status alone.
    return r.clean() ? 0 : 1;
}

int repair(Context& c, const QString& file, bool json)
{
    RepairResult r;
    // Unlike checking, repairing can throw. The error and the text on what became of the file are
    // printed, and the exit code is 1.
    try {
        r = repairPortfolioFile(c.s, file);
    } catch (const NuvexError& e) {
        fail(file + QLatin1Char('\n') + errorMessage(QStringLiteral("Sub_check:  Error"), e)
            + QLatin1Char('\n') + fileOutcomeText(e));
        return 1;
    }
    // The non-portfolio test uses the before report, because the repair call itself has already
    // run.
    if (refuseNonPortfolio(r.before))
        return 1;
    if (json) {
        JsonWriter j;
        j.beginObject();
        j.field("file", r.before.path);
        // The top-level fields describe the file before repair, with repaired flags. The state
        // after repair is nested under "after" without those flags.
        writeReport(j, r.before, true);
        j.key("backup");
        if (r.backupPath.isEmpty())
            j.null();
        else
            j.value(r.backupPath);
        j.key("after");
        j.beginObject();
        writeReport(j, r.after, false);
        j.endObject();
        j.endObject();
        writeOut(j.text());
    } else {
        QString out = headerLine(r.before);
        for (const CheckFinding& f : r.before.findings)
            out += (f.repairable ? tx("repaired: %1") : tx("not repaired: %1")).arg(f.text)
                + QLatin1Char('\n');
        if (!r.backupPath.isEmpty())
            out += tx("backup copy: %1").arg(r.backupPath) + QLatin1Char('\n');
        writeOut(out + summaryLine(r.after));
    }
    // Success is judged on the file after repair, so any finding that could not be mended still
    // gives 1.
    return r.after.clean() ? 0 : 1;
}

} // namespace

int cmdCheck(Context& c, const CommandArgs& a)
{
    // The path is made absolute before use, so reports and messages name the same file whatever
    // the working directory.
    const QString file = QFileInfo(a.positional[0]).absoluteFilePath();
    const bool json = a.has("--json");
    return a.has("--repair") ? repair(c, file, json) : check(c, file, json);
}

} // namespace nuvex::cli
