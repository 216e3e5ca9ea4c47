// The mariner-object display selection: which stored objects pass it by kind, colour and date.

#include <gtest/gtest.h>

#include "objects/list/ObjectFilter.h"

namespace korvan::objects {
namespace {

// The default id 7 differs from the selected id 99 used below, so an object counts as selected
// only where a row passes 99 itself.
IdRecord Object(int16_t kind, int16_t type, uint32_t time, int16_t count = 0, int32_t id = 7)
{
    IdRecord h;
    h.kind = kind;
    h.type = type;
    h.time = time;
    h.count = count;
    h.id = id;
    return h;
}

TEST(ObjectFilterTest, KindsColoursAndDates)
{
    ObjectFilter f;
    f.ObjectFilterOn = true;
    f.ObjectFilterLines = true;
    f.ObjectFilterSymbols = false;
    f.ObjectFilterColours = 0b000100;  // green
    // Time 1500 lies inside From and To, 3000 falls into the gap before After, and 6000 lies
    // beyond it.
    f.ObjectFilterFromTime = 1000, f.ObjectFilterToTime = 2000, f.ObjectFilterAfterTime = 5000;
    const struct {
        const char* legend;
        IdRecord header;
        bool passes;
    } rows[] = {
        {"green line inside the dates", Object(kKindLine, 3, 1500), true},
        {"hatched green area (type 13)", Object(kKindLine, 13, 1500), true},
        {"green line between To and After", Object(kKindLine, 3, 3000), false},
        {"green line after After", Object(kKindLine, 23, 6000), true},
        {"blue line", Object(kKindLine, 2, 1500), false},
        {"red line: red always passes the colours", Object(kKindLine, 21, 1500), true},
        {"red line of type 1 at any date", Object(kKindLine, 1, 3000), true},
        {"the selected line at any date", Object(kKindLine, 3, 3000, 0, 99), true},
        {"green symbol while symbols are off", Object(kKindSymbol, 3, 1500), false},
        {"man overboard mark (type 1, variant 50)", Object(kKindSymbol, 1, 3000, 50), false},
        {"green circle (unfilled, type 23)", Object(kKindCircle, 23, 1500), true},
        {"red circle type 31 at any date", Object(kKindCircle, 31, 3000), true},
        {"red rectangle type 21 outside the colours", Object(kKindRectangle, 21, 1500), false},
        {"route", Object(kKindRoute, 2, 0), true},
        {"track", Object(kKindTrack, 6, 0), true},
        {"index line", Object(kKindIndexLine, 0, 0), true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.legend);
        EXPECT_EQ(ObjectFilterLets(f, r.header, 99), r.passes);
    }
    f.ObjectFilterSymbols = true;
    // The same mark failed in the table with symbols off; now it passes in spite of its colour and
    // a time in the gap.
    EXPECT_TRUE(ObjectFilterLets(f, Object(kKindSymbol, 1, 3000, 50), 99)) << "the man overboard mark always shows";
    EXPECT_TRUE(ObjectFilterLets(f, Object(kKindSymbol, 3, 1500), 99));
    f.ObjectFilterLines = false;
    EXPECT_FALSE(ObjectFilterLets(f, Object(kKindLine, 3, 1500), 99));
    f.ObjectFilterOn = false;
    // This line fails by kind, colour and date at once, so only the main switch can let it
    // through.
    EXPECT_TRUE(ObjectFilterLets(f, Object(kKindLine, 2, 3000), 99)) << "Show all";
}

}  // namespace
}  // namespace korvan::objects
