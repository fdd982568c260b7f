#pragma once

#include "cli/Json.h"

#include "core/card/Irr.h"

#include <QJsonValue>

namespace nuvex {
class Formats;
}

namespace nuvex::cli {

// The rate as JSON shows it: a fraction per year without the solver's last-digit noise, or null.
QJsonValue irrJsonValue(const IrrResult& r);
// The reason when there is no rate, else null.
QJsonValue irrReasonJsonValue(const IrrResult& r);
// "irr" and "irrReason" inside an open object.
void writeIrrJson(JsonWriter& j, const IrrResult& r);
// The rate in the regional percent format, or "none: " and the reason.
QString irrText(const Formats& f, const IrrResult& r);

} // namespace nuvex::cli
