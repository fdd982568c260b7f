#pragma once

#include <QString>

#include <optional>

namespace nuvex {

struct PortfolioContext;
class Formats;

// Multiplying every currency amount of a portfolio file by one factor (a currency change-over).

enum class ConversionResult {
    Converted,
    BadFactor, // the factor text is not a number; nothing done
    NotConverted, // the file is no portfolio file; nothing done
    Cancelled, // stopped during the run (cardStart set to -1); the file is as it was
    Failed, // an error, reported; the file is as it was, or converted when only making that durable failed
};

// The backup copy: the file name with its last character replaced by "~".
QString conversionBackupPath(const QString& path);

// The factor as typed, by the regional settings; none when it is not a number.
std::optional<double> parseConversionFactor(const Formats& formats, const QString& text);
// The factor in general number format, as it is written back into the input field.
QString conversionFactorText(const Formats& formats, double factor);

// Start Conversion: checks the factor, backs the file up to conversionBackupPath() (replacing an
// older backup there) and multiplies every amount (segment heads and line slots, formats 2.xx and
// 3.xx) by the factor. Quantities, dates, titles and comments are not touched. The converted file
// replaces the original only when every segment has been converted, so on any failure or cancel
// the original stays as it was. A missing file is an error like any other file failure.
// Messages go through the dialogs; progress is shown after every segment and the
// run stops when the current card's cardStart becomes -1.
ConversionResult convertAmounts(PortfolioContext& s, const QString& filePath, const QString& factorText);

// Captions and labels of the conversion window.
QString conversionWindowTitle();
QString conversionExplanation();
QString conversionFactorLabel(const Formats& formats);

} // namespace nuvex
