#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <span>

namespace nuvex {

struct AnalysisSettings;

// Bits of the analysis definition mask (bit n is shown by check box ctr n).
namespace AnalysisBit {
inline constexpr std::uint16_t PosCarryOver = 1u << 0;
inline constexpr std::uint16_t NegCarryOver = 1u << 1;
inline constexpr std::uint16_t Purchases = 1u << 3;
inline constexpr std::uint16_t Sales = 1u << 4;
inline constexpr std::uint16_t Dividends = 1u << 6;
inline constexpr std::uint16_t Fees = 1u << 7;
inline constexpr std::uint16_t CompleteCards = 1u << 8;
inline constexpr std::uint16_t IncompleteCards = 1u << 9;
// Set: highest (positive) first; clear: smallest (negative) first.
inline constexpr std::uint16_t HighestFirst = 1u << 10;
// Set: time development analysis; clear: top-ten analysis.
inline constexpr std::uint16_t TimeDevelopment = 1u << 11;
} // namespace AnalysisBit

// One entry of the predefined analyses list of the definition window.
struct PredefinedAnalysis {
    const char* key; // command-line name
    const char* english; // list text (English)
    std::uint16_t mask;
    bool fromYearBeforeUntil; // from date: until - 365 days; otherwise the earliest date
    bool fromBoxEnabled;

    // The list text in the current display language; also the analysis name it sets.
    QString name() const;
    QDate fromDate(const QDate& until) const;
    bool isTimeDevelopment() const { return (mask & AnalysisBit::TimeDevelopment) != 0; }
};

// The list of one mode in the order shown (the list is sorted): top ten gives Dividends, Earnings,
// Investment; time development gives 1 Year Development.
std::span<const PredefinedAnalysis> predefinedAnalyses(bool timeDevelopment);
// The entry with this command-line name (either mode), or nullptr.
const PredefinedAnalysis* findPredefinedAnalysis(QStringView key);

// Selecting a list entry: mask, from date and analysis name; the until date stays.
void applyPredefinedAnalysis(AnalysisSettings& settings, const PredefinedAnalysis& entry);

// The initial text of the custom name box, "(Custom)".
QString customAnalysisName();

// Texts of the definition window in one mode.
struct DefinitionWindowTexts {
    QString caption;
    QString analysisType; // frame fra1
    QString predefined; // optpre
    QString custom; // optcus
    QString customName; // initial text of txtcus
    QString definitionPrefix; // fra2 caption before the analysis name
    std::array<QString, 5> rowLabel; // lbl0, lbl2, lbl4, lbl6, lbl8
    std::array<QString, 10> checkBox; // ctr0..ctr9
    std::array<bool, 10> checkBoxVisible;
    QString rankingLabel; // lblRk
    QString highestFirst; // opth
    QString smallestFirst; // optl
    bool rankingVisible = true;
    QString periodFrom; // lblEv1
    QString periodTo; // lblEv2
    bool fromBoxEnabled = true; // txtefd on loading
    QString ok;
    QString cancel;
    QString help;
};

DefinitionWindowTexts definitionWindowTexts(bool timeDevelopment);

// Caption of the result window: "Nuvex-Analysis - " or "Nuvex-Time Development - " + path.
QString resultWindowCaption(bool timeDevelopment, const QString& path);

// From date of the time development: one year before the until date.
QDate yearBefore(const QDate& until);

class Formats;
struct AnalysisSettings;
// Why a period cannot be analysed (its from date lies after its until date); empty when it can.
QString periodRefusal(const AnalysisSettings& settings, const Formats& formats);

} // namespace nuvex
