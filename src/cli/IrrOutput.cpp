#include "cli/IrrOutput.h"

#include "core/format/Formats.h"
#include "core/text/Texts.h"

#include <cmath>

namespace nuvex::cli {

namespace {
// Ten decimals of a fraction: far below what a percentage shows, above the solver's tolerance.
double rounded(double rate)
{
    const double r = std::round(rate * 1e10) / 1e10;
    return std::isfinite(r) ? r : rate;
}
} // namespace

QJsonValue irrJsonValue(const IrrResult& r)
{
    return r.rate ? QJsonValue(rounded(*r.rate)) : QJsonValue();
}

QJsonValue irrReasonJsonValue(const IrrResult& r)
{
    return r.rate ? QJsonValue() : QJsonValue(irrProblemText(r.problem));
}

void writeIrrJson(JsonWriter& j, const IrrResult& r)
{
    j.key("irr");
    r.rate ? j.value(rounded(*r.rate)) : j.null();
    j.key("irrReason");
    r.rate ? j.null() : j.value(irrProblemText(r.problem));
}

QString irrText(const Formats& f, const IrrResult& r)
{
    return r.rate ? f.percent(*r.rate) : tx("none: %1").arg(irrProblemText(r.problem));
}

} // namespace nuvex::cli
