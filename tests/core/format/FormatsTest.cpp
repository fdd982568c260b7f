#include "core/format/Formats.h"
#include "support/CoreFixture.h"

using namespace nuvex;

TEST(MakeDate, FollowsRegionalOrderAndRefusesImpossibleParts)
{
    for (const QLocale& l : {test::usLocale(), test::germanLocale()}) {
        Formats f(l);
        EXPECT_EQ(f.makeDate(24, 12, 2004), QDate(2004, 12, 24));
        EXPECT_FALSE(f.makeDate(0, 0, 0));
        EXPECT_FALSE(f.makeDate(31, 2, 2005));
    }
}
