/*
 * Converts line types between their kinds, the display text of the current language, the
 * one-letter file codes and the input keys, and keeps the current card's line count. clearCard and
 * countLines work on the same slots 1..LineSlots: clearCard empties them, and countLines sets zend
 * from how many of them are used.
 */
#include "core/portfolio/CurrentCard.h"

#include "core/portfolio/PortfolioContext.h"
#include "core/text/Texts.h"

namespace nuvex {

QString lineTypeText(LineType t)
{
    switch (t) {
    case LineType::Purchase: return tx("Purchase");
    case LineType::Sale: return tx("Sale");
    case LineType::DivFee: return tx("Dividend/Fee");
    case LineType::CarryOver: return tx("Carry-over");
    case LineType::None: break;
    }
    return {};
}

LineType lineTypeFromText(const QString& text)
{
    // The translated text is looked up anew on each call. A non-empty check keeps an empty input
    // from matching a type whose translation is empty.
    for (LineType t : {LineType::Purchase, LineType::Sale, LineType::DivFee, LineType::CarryOver})
        if (!text.isEmpty() && text == lineTypeText(t))
            return t;
    return LineType::None;
}

char typeCode(LineType t)
{
    switch (t) {
    case LineType::Purchase: return 'K';
    case LineType::Sale: return 'V';
    case LineType::DivFee: return 'D';
    case LineType::CarryOver: return 'U';
    case LineType::None: break;
    }
    return ' ';
}

LineType typeFromCode(char code)
{
    switch (code) {
    case 'K': return LineType::Purchase;
    case 'V': return LineType::Sale;
    case 'D': return LineType::DivFee;
    case 'U': return LineType::CarryOver;
    default: return LineType::None;
    }
}

QString lineTypeKey(LineType t)
{
    switch (t) {
    case LineType::Purchase: return tx("p");
    case LineType::Sale: return tx("s");
    case LineType::DivFee: return tx("d");
    case LineType::CarryOver: return tx("c");
    case LineType::None: break;
    }
    return {};
}

void clearCard(CurrentCard& card)
{
    // Slot 0 is left alone, and so are the derived totals.
    for (int i = 1; i <= LineSlots; ++i)
        card.line[i] = CardLine {};
    card.yieldPa = 0;
    card.yieldShown = false;
}

void countLines(PortfolioContext& s)
{
    auto& c = s.card;
    int zend = 0; // counted in a local: the card's field would be written back on every line
    while (zend < LineSlots && c.line[zend + 1].type != LineType::None)
        ++zend;
    c.zend = zend;
    // Reaching LineSlots means every slot is used. The warning is shown, but zend still holds the
    // full count.
    if (zend >= LineSlots) {
        s.dialogs->beep();
        s.dialogs->message(tx("Card-Error:  zend >= 91"), Icon::Exclamation);
    }
}

} // namespace nuvex
