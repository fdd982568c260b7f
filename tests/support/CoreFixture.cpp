/*
 * Fills the first free card slot, counting from 1, with a new line and records that slot as zend.
 */
#include "support/CoreFixture.h"

namespace nuvex::test {

void CoreFixture::addLine(LineType t, float qty, int d, int m, int y, float amount, const QString& comment)
{
    auto& c = state.card;
    int i = 1;
    // Stops at the first slot whose type is None, or one past LineSlots when every slot is used.
    while (i <= LineSlots && c.line[i].type != LineType::None)
        ++i;
    ASSERT_LE(i, MaxLines);
    c.line[i] = CardLine {t, qty, std::int16_t(d), std::int16_t(m), std::int16_t(y), amount, 0.0f, comment};
    c.zend = i;
}

} // namespace nuvex::test
