#pragma once

#include "core/ui/Dialogs.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace nuvex {

struct PortfolioContext;

// A card held in a window while the person edits it: what was read is remembered, so that a save or
// a delete can tell whether another program changed, moved or deleted the card meanwhile.

// Reads the card at cardStart for editing (whole date range, totals computed) under a reader's lock
// and remembers its records. False when no card starts there, or when its title is not
// `expectedTitle` (a list that was read before another program changed the file).
bool loadCardForEditing(
    PortfolioContext& s, std::int32_t cardStart, const std::optional<QString>& expectedTitle = std::nullopt);
// Remembers the current card's records as the file holds them now; the caller holds a lock.
void rememberCardAsRead(PortfolioContext& s);
// Whether the file still holds the records the current card was read from; the caller holds the
// lock. True for a card not stored yet, and for one that was not read for editing.
bool cardIsAsRead(PortfolioContext& s);
// Says that the current card was changed elsewhere and nothing was written.
QString changedCardText(const PortfolioContext& s);
// Yes: save the card as a new card; No: read it again as the file holds it; Cancel: back to it.
Answer askAboutChangedCard(PortfolioContext& s);
// Reads the card again as the file holds it now: at its place, else the first card of its title.
// False (and said) when it is no longer there: the card in memory then becomes a new card.
bool reloadCard(PortfolioContext& s);

} // namespace nuvex
