#pragma once

#include <cstddef>
#include <cstdint>

// One entry per reader of outside data. Each takes any bytes and returns 0; a reported error is
// fine, anything else (a crash, a hang, a leak, undefined behaviour) is a fault. The libFuzzer
// mains and the replay test both call these.
namespace nuvex::fuzz {

// The bytes as a portfolio file, opened and walked card by card, summary and statistics.
int fuzzPortfolioFile(const std::uint8_t* data, std::size_t size);
// The bytes as a quotes file.
int fuzzQuotesFile(const std::uint8_t* data, std::size_t size);
// The bytes (UTF-8) as a card text from the clipboard.
int fuzzCardText(const std::uint8_t* data, std::size_t size);
// The bytes (UTF-8) as the CSV of the import command.
int fuzzImportCsv(const std::uint8_t* data, std::size_t size);
// The first SettingsBytes bytes choose the import settings, the rest is the source text.
int fuzzQuotesSource(const std::uint8_t* data, std::size_t size);
inline constexpr std::size_t SettingsBytes = 6;

} // namespace nuvex::fuzz
