#include "cli/CardJson.h"

#include "cli/Command.h"

#include <QDate>

namespace nuvex::cli {

void writeCardJson(JsonWriter& j, const CurrentCard& card, int segmentSize, bool lineDates)
{
    j.beginObject();
    j.field("title", withoutTrailingBlanks(card.cardTitle));
    j.field("cardStart", std::int64_t(card.cardStart));
    // The segment number is the head record divided by the segment size, e.g. cardStart 40 with
    // size 20 gives segment 2. A size of zero or less writes 0 rather than dividing by zero.
    j.field("segment", segmentSize > 0 ? std::int64_t(card.cardStart / segmentSize) : 0);
    j.field("contSegments", card.contSegments);
    j.field("zend", card.zend);
    j.key("lines");
    j.beginArray();
    // Lines run from index 1 through zend inclusive, so card.line[0] is never written, and zend 0
    // gives an empty array.
    for (int i = 1; i <= card.zend; ++i) {
        const CardLine& l = card.line[i];
        j.beginObject(true);
        j.field("type", QString(QLatin1Char(typeCode(l.type))));
        j.field("qty", l.qty);
        if (lineDates) {
            j.key("date");
            // QDate rejects impossible triples such as day 0 or month 13. Such lines and
            // carry-over lines get null, while their raw day, month and year are still written
            // below.
            const QDate d(l.year, l.month, l.day);
            if (d.isValid() && l.type != LineType::CarryOver)
                j.value(d.toString(Qt::ISODate));
            else
                j.null();
        }
        j.field("day", int(l.day));
        j.field("month", int(l.month));
        j.field("year", int(l.year));
        j.field("amount", l.amount);
        j.field("avg", l.avg);
        j.field("comment", l.comment);
        j.endObject();
    }
    j.endArray();
    j.field("carryOverTotal", card.carryOverTotal);
    j.field("purchasesTotal", card.purchasesTotal);
    j.field("salesTotal", card.salesTotal);
    j.field("divFeeTotal", card.divFeeTotal);
    j.field("dividendsTotal", card.dividendsTotal);
    j.field("feesTotal", card.feesTotal);
    j.field("posCarryOver", card.posCarryOver);
    j.field("negCarryOver", card.negCarryOver);
    j.field("sharesTotal", card.sharesTotal);
    j.field("cardBalance", card.cardBalance);
    j.field("avgPrice", card.avgPrice);
    j.field("yieldPa", card.yieldPa);
    j.key("lastPurchaseDate");
    // lastPurchaseDate is optional, and both an absent date and an invalid one are written as
    // null.
    if (card.lastPurchaseDate && card.lastPurchaseDate->isValid())
        j.value(card.lastPurchaseDate->toString(Qt::ISODate));
    else
        j.null();
    j.endObject();
}

} // namespace nuvex::cli
