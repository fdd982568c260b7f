/*
 * Holds a card read for editing together with a copy of its raw records, so that a later save or
 * delete can compare the file with what was read. loadCardForEditing checks the place under a
 * reader's lock, reads the card and takes the copy through rememberCardAsRead. cardIsAsRead reads
 * the same span again and compares it byte for byte. reloadCard finds the card again by its title,
 * first at its old place and then anywhere, and takes a new copy. classifySegment and walkCards
 * both work through s.card.cardStart, so findCard leaves that field changed and its callers set it
 * before reading.
 */
#include "core/portfolio/HeldCard.h"

#include "core/portfolio/CardFile.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/PortfolioContext.h"
#include "core/portfolio/WriteLock.h"
#include "core/text/FixedWidth.h"
#include "core/text/Texts.h"

#include <vector>

namespace nuvex {

namespace {
constexpr int R = RecordFile::RecordSize;

std::vector<std::uint8_t> recordsOf(PortfolioContext& s, std::int32_t start, int contSegments)
{
    // Number of records in the card's span: (contSegments + 1) * segmentSize. For example, segment
    // size 4 and 2 continuation segments give 12 records, which is 12 * R bytes.
    const int count = (contSegments + 1) * s.portfolio.segmentSize;
    std::vector<std::uint8_t> out(std::size_t(count) * R);
    s.file.readRecords(start, count, out.data());
    return out;
}

QString titleAt(PortfolioContext& s, std::int32_t start)
{
    return withoutTrailingBlanks(fileformat::getText(s.file.read(start).data(), TitleLength));
}

// Takes the title from the first record of the copy, so the search uses the title as the file held
// it. It falls back to cardTitle only when there is no copy or the copy is shorter than one
// record.
QString titleAsRead(const CurrentCard& c)
{
    if (!c.asRead || c.asRead->records.size() < std::size_t(R))
        return withoutTrailingBlanks(c.cardTitle);
    return withoutTrailingBlanks(fileformat::getText(c.asRead->records.data(), TitleLength));
}

// The first card start holding `title`, preferring the place it was read from; 0 when none.
std::int32_t findCard(PortfolioContext& s, std::int32_t place, const QString& title)
{
    // The old place is tried only inside 1..lesatz. cardStart is set first because classifySegment
    // reads the place from it.
    if (place > 0 && place <= s.portfolio.lesatz) {
        s.card.cardStart = place;
        if (classifySegment(s) == SegmentKind::CardStart && titleAt(s, place) == title)
            return place;
    }
    std::int32_t found = 0;
    // walkCards puts each card's start in s.card.cardStart. The callback keeps the matching start
    // in found, then sets cardStart to -1 before returning to the walk.
    walkCards(s, [&] {
        if (titleAt(s, s.card.cardStart) == title) {
            found = s.card.cardStart;
            s.card.cardStart = -1;
        }
    });
    return found;
}
} // namespace

bool loadCardForEditing(PortfolioContext& s, std::int32_t cardStart, const std::optional<QString>& expectedTitle)
{
    ReadLock lock(s, s.portfolio.filePath);
    const int S = s.portfolio.segmentSize;
    // Rejects places that cannot start a card: a segment size that is not positive, a place inside
    // the first segment, a place past lesatz, or a place off a segment boundary. With S = 4, the
    // value 8 passes, while 2 and 6 fail.
    if (S <= 0 || cardStart < S || cardStart > s.portfolio.lesatz || cardStart % S != 0)
        return false;
    s.card.cardStart = cardStart;
    if (classifySegment(s) != SegmentKind::CardStart)
        return false;
    // Both titles are compared without trailing blanks, because titleAt trims them too.
    if (expectedTitle && titleAt(s, cardStart) != withoutTrailingBlanks(*expectedTitle))
        return false;
    readCard(s);
    computeTotals(s);
    // A card that was just read counts as unchanged. The copy is taken while the reader's lock is
    // still held, so it matches the records readCard saw.
    s.card.cardChanged = false;
    rememberCardAsRead(s);
    return true;
}

void rememberCardAsRead(PortfolioContext& s)
{
    CurrentCard& c = s.card;
    // A card not stored yet keeps no copy, and cardIsAsRead then reports it as unchanged.
    if (c.cardStart <= 0) {
        c.asRead.reset();
        return;
    }
    c.asRead = CurrentCard::AsRead {
        s.portfolio.segmentSize, c.cardStart, c.contSegments, recordsOf(s, c.cardStart, c.contSegments)};
}

bool cardIsAsRead(PortfolioContext& s)
{
    const CurrentCard& c = s.card;
    if (c.cardStart == 0 || !c.asRead)
        return true;
    const CurrentCard::AsRead& a = *c.asRead;
    // A different segment size, place or length counts as changed without reading the file.
    if (a.segmentSize != s.portfolio.segmentSize || a.cardStart != c.cardStart || a.contSegments != c.contSegments)
        return false;
    // The sum is done in 64 bits so it cannot overflow. Example: start 40, 2 continuation segments
    // and S = 4 give 48; if lesatz is 44, the file was cut short and the card counts as changed.
    if (std::int64_t(a.cardStart) + std::int64_t(a.contSegments) * a.segmentSize > s.portfolio.lesatz)
        return false;
    return recordsOf(s, a.cardStart, a.contSegments) == a.records;
}

QString changedCardText(const PortfolioContext& s)
{
    return tx("The card \"%1\" was changed, moved or deleted by another program after you opened it. "
              "Nothing was written.")
        .arg(titleAsRead(s.card));
}

Answer askAboutChangedCard(PortfolioContext& s)
{
    const QStringList labels {tx("Save as &New Card"), tx("&Read Card Again"), tx("&Cancel")};
    // Strips the '&' accelerator marks so the labels read plainly inside the question text.
    const auto plain = [&](int i) { return QString(labels[i]).remove(QLatin1Char('&')); };
    const QString q = changedCardText(s) + QStringLiteral("\n\n")
        + tx("%1: your card is saved as a new card; the card in the file stays as it is.").arg(plain(0))
        + QLatin1Char('\n')
        + tx("%1: the card is read as the file holds it now; your changes are dropped.").arg(plain(1))
        + QLatin1Char('\n') + tx("%1: back to your card.").arg(plain(2));
    // The three labels take the places of Yes, No and Cancel in that order, and Cancel is the
    // default.
    return s.dialogs->askWithLabels(q, Buttons::YesNoCancel, labels, Icon::Exclamation, Answer::Cancel);
}

bool reloadCard(PortfolioContext& s)
{
    CurrentCard& c = s.card;
    const QString title = titleAsRead(c);
    // The old place comes from the copy, because cardStart may have been moved since the card was
    // read.
    const std::int32_t place = c.asRead ? c.asRead->cardStart : c.cardStart;
    ReadLock lock(s, s.portfolio.filePath);
    const std::int32_t found = findCard(s, place, title);
    if (found == 0) {
        // With no card left to match, cardStart 0 and no copy make the card in memory a card not
        // stored yet, and cardIsAsRead then returns true for it.
        c.cardStart = 0;
        c.contSegments = 0;
        c.asRead.reset();
        s.dialogs->message(tx("The card \"%1\" is no longer in the portfolio: another program deleted it. "
                              "Your card stays open; saving it makes it a new card.")
                               .arg(title),
            Icon::Exclamation);
        return false;
    }
    c.cardStart = found;
    readCard(s);
    computeTotals(s);
    c.cardChanged = false;
    rememberCardAsRead(s);
    return true;
}

} // namespace nuvex
