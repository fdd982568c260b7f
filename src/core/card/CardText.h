#pragma once

#include "core/portfolio/CurrentCard.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace nuvex {

struct PortfolioContext;
class Formats;

// The card as the clipboard carries it: the title line, then one tab-separated line per card
// line (type, quantity, date, average, amount, comment), every line ending in CR LF. Type texts
// are those of the current display language, numbers and dates those of the regional settings.
QString cardKeyData(const CurrentCard& card, const Formats& formats);

// copyKeyData: the text of the current card; the card itself is not changed.
QString copyKeyData(const PortfolioContext& s);

// Where reading a card text stopped at its first incompatibility: the card line (0 = title) and
// the position, counted from the start of that line.
struct TextIncompatibility {
    int line = 0;
    int position = 0;
};

// A card text as read: the title, the lines before the first incompatibility, and that one.
struct PastedCard {
    QString title;
    std::vector<CardLine> lines; // in text order; amounts signed by type, averages not read
    std::optional<TextIncompatibility> incompatibility;
};

// Reads a card text. Types must be the display texts of the current language; quantities,
// dates and amounts are read by the regional settings. Comments are kept only when
// `keepComments` (files of format 3.xx).
PastedCard parseCardText(const QString& text, const Formats& formats, bool keepComments);

// The message for an incompatibility: "... card line/near byte position 3/ 17."
QString incompatibilityMessage(const TextIncompatibility& at);

// Replaces the current card by a new, unsaved card read from `text`: shows the incompatibility
// message when there is one, keeps the lines before it, sorts and computes the card and marks it
// changed. `cleared` runs once the old card is gone (the editor shows the empty card). Returns
// false when the text had an incompatibility.
bool pasteCardText(PortfolioContext& s, const QString& text, const std::function<void()>& cleared = {});

// clipbpaste: `clipboardText` is the clipboard's text, none when it holds no text. Says so, or
// asks for confirmation, then pastes. false when the card was left as it was.
bool clipbpaste(
    PortfolioContext& s, const std::optional<QString>& clipboardText, const std::function<void()>& cleared = {});

} // namespace nuvex
