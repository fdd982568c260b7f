#pragma once

#include <QLocale>
#include <QStringView>

#include <optional>

namespace nuvex {

// Whether the locale's collation orders printable ASCII as the common root order does: no letter
// of it moved, joined with another or told apart by case differently (as Danish "aa", Czech "ch"
// or Turkish "I" are). Only locales whose collation was compared with ICU count.
bool collatesAsciiAsRoot(const QLocale& locale);

// Whether every character of the text is printable ASCII, as plainCollatesBefore needs of both.
bool plainCollationText(QStringView text);

// Whether a sorts before b for a case-insensitive collator of such a locale, where that can be
// told from the characters alone: a and b printable ASCII (plainCollationText), and the first
// difference beyond case between a blank, a digit and a letter (blank < digits < letters, letters
// without case), or one text the start of the other. Empty where the collator has to decide.
std::optional<bool> plainCollatesBefore(QStringView a, QStringView b);

} // namespace nuvex
