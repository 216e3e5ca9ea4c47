#include <gtest/gtest.h>

#include "sensorinputs/SensorRows.h"

namespace korvan::sensorinputs {
namespace {

TEST(SensorRows, SourceByInputChannelByte) {
    const struct {
        uint8_t channel;
        const char* text;
    } cases[] = {
        {0, " ---"}, {1, "COM 1"}, {3, "COM 3"}, {12, "COM 12"},   // serial ports
        {13, "IP 1"}, {14, "IP 2"}, {18, "IP 6"},                  // network channels
        {19, "EI0042"},                                            // the 450 input: its SFI
    };
    for (const auto& c : cases) EXPECT_EQ(SourceText(c.channel, "EI0042"), c.text) << int(c.channel);
}

TEST(SensorRows, IdByRowGroupAndKindCode) {
    const struct {
        int slot;
        uint8_t kind;
        const char* text;
    } cases[] = {
        {0, 0, "GNS"},   {0, 3, "RMC"},   {1, 5, "2000"},  // position 0..5
        {2, 10, "VTG"},  {3, 12, "OSD"},  {2, 14, "2000"}, // COG/SOG 10..14
        {4, 20, "HDT"},  {5, 24, "THS"},  {4, 25, "2000"}, // heading 20..25
        {6, 40, "VHW"},  {6, 42, "VBW"},  {6, 43, "2000"}, // speed log 40..43
        {12, 30, "DPT"}, {12, 31, "DBT"}, {12, 32, "2000"}, // depth 30..32
        {7, 50, "TTD"},  {8, 50, "TTD"},  {7, 0, "TTM"},   {8, 51, "TTM"},
        {9, 0, "RSD"},   {10, 77, "RSD"}, {11, 9, "AIxx"}, {14, 3, "RTE"},
        // codes outside their group show what the setup program shows for them, a kind never
        // chosen (code 0) "GNS" as there
        {0, 6, ""},      {2, 9, "TTM"},   {2, 15, "ALF"},  {4, 26, "AP80"},
        {6, 44, ""},     {12, 29, "AIxxx"}, {12, 33, ""},  {1, 255, ""},
        {2, 0, "GNS"},   {3, 0, "GNS"},   {5, 0, "GNS"},   {6, 0, "GNS"},  {12, 0, "GNS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IdText(c.slot, c.kind, 30), c.text) << "slot " << c.slot << " code " << int(c.kind);
}

TEST(SensorRows, RelativeWindFollowsTheDepthSource) {
    EXPECT_EQ(IdText(kSlotRelativeWind, 0, 32), "2000");
    EXPECT_EQ(IdText(kSlotRelativeWind, 32, 30), "MWV");  // its own code does not count
    EXPECT_EQ(IdText(kSlotRelativeWind, 0, 31), "MWV");
}

TEST(SensorRows, StatusByTimeoutCount) {
    EXPECT_EQ(StatusText(1), "data");
    EXPECT_EQ(StatusText(300), "data");
    EXPECT_EQ(StatusText(0), "no data");
    EXPECT_EQ(StatusText(-1), "no data");
}

}  // namespace
}  // namespace korvan::sensorinputs
