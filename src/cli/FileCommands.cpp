// Commands on the file as a whole: new, info, cards, delete, pack, upgrade, annotate.
#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/Json.h"
#include "cli/TextTable.h"

#include "core/format/Cp1252.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileOps.h"
#include "core/portfolio/NuvexError.h"

#include <QFileInfo>

namespace nuvex::cli {

int cmdNew(Context& c, const CommandArgs& a)
{
    // The path is made absolute before valdatei creates the file, and the portfolio is closed
    // again right away; exit code 1 when it did not end up open.
    c.s.portfolio.filePath = QFileInfo(a.positional[0]).absoluteFilePath();
    valdatei(c.s, OpenMode::Create);
    if (!c.s.portfolio.isOpen())
        return 1;
    closePortfolio(c.s);
    return 0;
}

int cmdInfo(Context& c, const CommandArgs& a)
{
    if (!c.openPortfolio(a.positional[0]))
        return 1;
    const auto& p = c.s.portfolio;
    // The census counts segments from their first bytes, which also gives the number of cards and
    // of free segments.
    const Context::Census n = c.census();
    const QString annotation = withoutTrailingBlanks(p.fileAnnotation);
    const std::int64_t bytes = c.s.file.sizeBytes();
    if (a.has("--json")) {
        JsonWriter j;
        j.beginObject();
        j.field("version", p.fileVersion);
        j.field("segmentSize", p.segmentSize);
        // lesatz is widened to 64 bits for the JSON field.
        j.field("lesatz", std::int64_t(p.lesatz));
        j.field("segments", n.segments);
        j.field("cards", n.cards);
        j.field("free", n.free);
        j.field("annotation", annotation);
        j.field("bytes", bytes);
        j.endObject();
        writeOut(j.text());
    } else {
        writeOut(labelled({
            {tx("File:"), p.filePath},
            {tx("Version:"), p.fileVersion},
            {tx("Segment size:"), QString::number(p.segmentSize)},
            {tx("Last segment head:"), QString::number(p.lesatz)},
            {tx("Segments:"), QString::number(n.segments)},
            {tx("Cards:"), QString::number(n.cards)},
            {tx("Free segments:"), QString::number(n.free)},
            {tx("Annotation:"), annotation},
            {tx("Bytes:"), QString::number(bytes)},
        }));
    }
    return 0;
}

int cmdCards(Context& c, const CommandArgs& a)
{
    if (!c.openPortfolio(a.positional[0]))
        return 1;
    // Only files whose segment size is SegmentSize2 have two layouts; decodeHead is told which,
    // and only then does the Layout column appear.
    const bool twoFormat = c.s.portfolio.segmentSize == SegmentSize2;
    const bool json = a.has("--json");
    JsonWriter j;
    // The JSON array and the table are both started, but only the one the flag selects is written
    // at the end.
    j.beginArray();
    TextTable t({TextTable::Align::Right, TextTable::Align::Left, TextTable::Align::Right,
        TextTable::Align::Right, TextTable::Align::Left});
    QStringList header {tx("Segment"), tx("Title"), tx("Shares"), tx("Price/Balance")};
    if (twoFormat)
        header << tx("Layout");
    t.addRow(header);
    walkCards(c.s, [&] {
        // Only the card's head record is read and decoded here, not the whole card through
        // readCard.
        const auto head = fileformat::decodeHead(c.s.file.read(c.s.card.cardStart), twoFormat);
        const QString title = withoutTrailingBlanks(head.title);
        if (json) {
            j.beginObject(true);
            j.field("segment", c.segmentNumber(c.s.card.cardStart));
            j.field("record", std::int64_t(c.s.card.cardStart));
            j.field("title", title);
            j.field("shares", head.shares);
            j.field("price", head.price);
            j.field("wide", head.wide);
            j.endObject();
        } else {
            QStringList row {QString::number(c.segmentNumber(c.s.card.cardStart)), title, c.number(head.shares),
                c.s.formats.fixed3(head.price)};
            if (twoFormat)
                row << (head.wide ? tx("wide") : tx("narrow"));
            t.addRow(row);
        }
    });
    j.endArray();
    writeOut(json ? j.text() : t.text());
    return 0;
}

int cmdDelete(Context& c, const CommandArgs& a)
{
    if (!c.openPortfolio(a.positional[0], Context::Access::Write))
        return 1;
    const auto seg = c.cardSegment(a.positional[1]);
    if (!seg)
        return 1;
    // The card at cardStart is loaded before karloe deletes it.
    readCard(c.s);
    // The card count before and after must differ by exactly one: 5 cards before must leave 4, or
    // the command fails.
    const std::int64_t cardsBefore = c.census().cards;
    // A shortening that failed after the card was deleted is a failure too.
    if (karloe(c.s) != FreeOutcome::Freed || !c.s.portfolio.isOpen())
        return 1;
    return c.census().cards == cardsBefore - 1 ? 0 : 1;
}

int cmdPack(Context& c, const CommandArgs& a)
{
    if (!c.openPortfolio(a.positional[0], Context::Access::Write))
        return 1;
    // Packing may leave the portfolio closed, which counts as a failure even when packfile reports
    // success.
    return packfile(c.s) && c.s.portfolio.isOpen() ? 0 : 1;
}

int cmdUpgrade(Context& c, const CommandArgs& a)
{
    // The upgrade question of the opening is answered Yes; a backup to overwrite is still asked.
    c.dialogs.queue(Answer::Yes);
    // The question count before and after opening shows whether opening asked anything, that is,
    // whether the file needed an upgrade.
    const int questionsBefore = c.dialogs.questionCount();
    const bool open = c.openPortfolio(a.positional[0], Context::Access::Write);
    const bool asked = c.dialogs.questionCount() > questionsBefore;
    // The queue is cleared so that an unused Yes cannot answer a later question.
    c.dialogs.clearQueue();
    // Exit code 1 unless the file is in format 3 once it has been opened.
    if (!open || !c.s.portfolio.isFormat3())
        return 1;
    // A file that was already current is reported on standard error, yet the exit code is 0.
    if (!asked)
        fail(tx("%1 has the current file format already.").arg(c.s.portfolio.filePath));
    return 0;
}

int cmdAnnotate(Context& c, const CommandArgs& a)
{
    const QString text = a.positional[1];
    // Refused before the file is opened, so a bad text never touches it.
    if (const QString problem = annotationProblem(text); !problem.isEmpty()) {
        fail(problem);
        return 1;
    }
    // Here setFileAnnotation may still refuse the text, and a failed write throws NuvexError; both
    // are reported with exit code 1.
    if (!c.openPortfolio(a.positional[0], Context::Access::Write))
        return 1;
    try {
        if (const QString problem = setFileAnnotation(c.s, text); !problem.isEmpty()) {
            fail(problem);
            return 1;
        }
    } catch (const NuvexError& e) {
        fail(errorMessage(c.s.portfolio.filePath, e));
        return 1;
    }
    return 0;
}

} // namespace nuvex::cli
