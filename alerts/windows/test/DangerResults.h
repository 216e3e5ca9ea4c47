#pragma once
// Check results of the generated test chart for the anti-grounding tests: a record of a leg
// and part (part 0: the turn zone), a class and the first byte of its identifier.

#include "chartview/DangerRecords.h"

namespace korvan::alerts::test {

inline chartview::TDangerObject Result(int32_t leg, int32_t part, int32_t cls = 159, uint8_t id = 1, bool area = false)
{
    chartview::TDangerObject r;
    r.legIndex = leg;
    r.partIndex = part;
    r.isTurn = part == 0;
    r.classCode = cls;
    r.objectId.bytes[0] = id;
    r.isArea = area;
    r.databaseName = "(S57-gen)";
    r.valueText = "3.5";
    return r;
}

}  // namespace korvan::alerts::test
