#pragma once

#include "core/format/Formats.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace nuvex {

// What the analyses sum and over which period.
struct AnalysisSettings {
    std::uint16_t mask = 0;
    QDate from = earliestDate();
    QDate until; // set to today at start
    QString name;
};

} // namespace nuvex
