#pragma once

#include "core/portfolio/PortfolioState.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace nuvex {

// Line type of a card line. In memory the type is held as its kind; its display text in the
// current language comes from lineTypeText(). None is an unused slot (empty or blank type).
enum class LineType : std::uint8_t { None, Purchase, Sale, DivFee, CarryOver };

// The figures of a line: plain bytes, so that a line is emptied or filled in a few stores.
struct CardFigures {
    LineType type = LineType::None;
    float qty = 0;
    std::int16_t day = 0;
    std::int16_t month = 0;
    std::int16_t year = 0;
    float amount = 0;
    float avg = 0; // lineAvg
};

struct CardLine : CardFigures {
    QString comment; // trailing blanks removed; at most 26 characters
};

// The one card in memory. Lines use slots 1..91; slot 0 is unused.
struct CurrentCard {
    QString cardTitle; // 26 characters as read, trailing blanks kept
    std::int32_t cardStart = 0; // first segment head; 0 = not stored yet; -1 = stop the walk
    int contSegments = 0;
    bool wideQtyLayout = false;
    std::array<CardLine, LineSlots + 1> line {};
    int zend = 0;

    // Derived totals
    float carryOverTotal = 0;
    float purchasesTotal = 0;
    float salesTotal = 0;
    float divFeeTotal = 0;
    float posCarryOver = 0;
    float negCarryOver = 0;
    float dividendsTotal = 0;
    float feesTotal = 0;
    float sharesTotal = 0;
    float cardBalance = 0;
    float avgPrice = 0;

    // Yield and what-if
    float yieldPa = 0;
    bool yieldShown = false;
    std::int16_t saleDay = 0; // saleDate: day 0 = none
    std::int16_t saleMonth = 0;
    std::int16_t saleYear = 0;
    float salePrice = 0;

    bool cardChanged = false;
    std::optional<QDate> lastPurchaseDate;

    // The card's records as they were read for editing: a save or a delete first checks, under the
    // lock, that the file still holds them, so that a card moved, changed or deleted by another
    // program meanwhile is never written over.
    struct AsRead {
        int segmentSize = 0;
        std::int32_t cardStart = 0;
        int contSegments = 0;
        std::vector<std::uint8_t> records;
    };
    std::optional<AsRead> asRead;

    bool hasSaleDate() const { return saleDay != 0; }
    void clearSaleDate() { saleDay = saleMonth = saleYear = 0; }
    bool isComplete() const { return sharesTotal == 0; }
};

// Display text of a line type in the current language ("Purchase"/"Kauf", …); empty for None.
QString lineTypeText(LineType t);
// Line type from its display text in the current language; None for anything else.
LineType lineTypeFromText(const QString& text);
// File code "K", "V", "D", "U"; ' ' for None.
char typeCode(LineType t);
// Line type from a file code; None for anything else.
LineType typeFromCode(char code);
// Input letter of the current language: p/s/d/c or k/v/d/u.
QString lineTypeKey(LineType t);

struct PortfolioContext;

// Empties lines 1..91, yieldPa and yieldShown; title and position stay.
void clearCard(CurrentCard& card);
// Sets zend; at 91 consecutive used lines: beep, "Card-Error:  zend >= 91", stop at 91.
void countLines(PortfolioContext& s);

} // namespace nuvex
