// The rules of the "Output" tab and the track-control tables: which ports are free for output,
// what showing the tab does to masks and rates, and which role choices are refused.

#include <gtest/gtest.h>

#include "apps/setup/outputs/OutputRules.h"
#include "apps/setup/test/SetupTestSupport.h"
#include "apps/setup/track/TrackControlRules.h"

namespace korvan::setup {
namespace {

core::SettingsBlock_typ& B = core::SettingsBlock;

class OutputRules : public ::testing::Test {
protected:
    void SetUp() override { test::ResetSetupState(); }
    void TearDown() override { test::ResetSetupState(); }
    // Assigns the port directly, without the checks of the inputs grid.
    static void Use(Slot s, int port) { B.sensor_port[SlotIndex(s)] = static_cast<uint8_t>(port); }
};

// Arrays are indexed by port - 1. Track control claims COM 3, so its sentence mask is cleared.
// Heading 1 only reads COM 5, which stays free for output and keeps its mask and rate. COM 7 has
// no input, so its rate falls back to 4800. The VDR port, COM 9, is not free.
TEST_F(OutputRules, ShowingTheTabClearsTakenPortsAndRatesSendingOnlyPorts)
{
    Use(Slot::TrackControl, 3);
    Use(Slot::Heading1, 5);
    B.port_xmit[2] = 0x0F;
    B.port_xmit[4] = 0x05;
    B.port_baud[4] = kRate38400;
    B.port_baud[6] = kRate38400;  // only sends
    Values.vdr_port = 9;
    const FreePorts free = ApplyOutputEnabling();
    EXPECT_FALSE(free[2]);
    EXPECT_EQ(B.port_xmit[2], 0);
    EXPECT_TRUE(free[4]);
    EXPECT_EQ(B.port_xmit[4], 0x05);
    EXPECT_EQ(B.port_baud[4], kRate38400);
    EXPECT_EQ(B.port_baud[6], kRate4800);
    EXPECT_FALSE(free[8]);
}

TEST_F(OutputRules, RoleChoices)
{
    struct Case {
        const char* what;
        OutputRole role;
        int bnwasMode;
        int item;
        int stored;
        const char* caption;  // nullptr: accepted
    };
    Use(Slot::VoyageData, 4);
    Use(Slot::Heading1, 6);
    Values.ins_port = 2;
    // This mark makes digital BNWAS refuse COM 6, while nmea BNWAS and VDR may still share the
    // port with the heading input.
    B.port_active[5] = 1;  // heading 1 on COM 6
    const Case cases[] = {
        {"INS port as VDR", OutputRole::Vdr, 0, 2, 0, "Not allowed as VDR output port !"},
        {"VDR again is not tested", OutputRole::Vdr, 0, 7, 7, nullptr},
        {"none", OutputRole::Vdr, 0, 0, 3, nullptr},
        {"sensor port as VDR", OutputRole::Vdr, 0, 6, 0, nullptr},
        {"voyage data port as INS", OutputRole::Ins, 0, 4, 0, "Not allowed as INS output port !"},
        {"digital BNWAS on a sensor port", OutputRole::Bnwas, kBnwasDigi, 6, 0, "Not allowed as digital BNWAS port !"},
        {"nmea BNWAS on a sensor port", OutputRole::Bnwas, kBnwasEve, 6, 0, nullptr},
        {"nmea BNWAS on the INS port", OutputRole::Bnwas, kBnwasEve, 2, 0, "Not allowed as nmea BNWAS output port !"},
        {"NP5500 position on the voyage data port", OutputRole::AutopilotPosition, 0, 4, 0,
         "Not allowed as NP5500 GGA output port !"},
        {"NP5500 position on a free port", OutputRole::AutopilotPosition, 0, 8, 0, nullptr},
    };
    // Computed once for all cases: voyage data takes COM 4 and INS takes COM 2, and the cases
    // below do not change that.
    const FreePorts free = ApplyOutputEnabling();
    for (const Case& c : cases) {
        // The BNWAS mode is read from Values, not passed in, so it must be set before each call;
        // it decides both the rule and the caption.
        Values.fitness_alarm_mode = c.bnwasMode;
        const auto refusal = RoleChoiceRefusal(c.role, c.item, c.stored, free);
        if (c.caption == nullptr) {
            EXPECT_FALSE(refusal) << c.what;
        } else {
            // An assertion, because the next line reads the refusal and must not run without one.
            ASSERT_TRUE(refusal) << c.what;
            EXPECT_EQ(refusal->caption, c.caption) << c.what;
        }
    }
}

TEST(TrackControlRules, TurnRadiusLimitAndWarningLists)
{
    // The limit is a tenth of the radius rounded up: 11 gives 2 and 25 gives 3, while 10 stays at
    // 1.
    const std::pair<int, int> limits[] = {{10, 1}, {11, 2}, {25, 3}, {5, 1}, {100, 10}};
    for (const auto& [radius, limit] : limits) EXPECT_EQ(TurnRadiusLowerLimit(radius), limit) << radius;
    EXPECT_EQ(WaypointWarningItems(0).size(), 5u);
    EXPECT_EQ(WaypointWarningItems(1).size(), 5u);
    // List 2 has one entry fewer than lists 0 and 1, so an item index valid in those may lie past
    // its end.
    EXPECT_EQ(WaypointWarningItems(2).size(), 4u);
    EXPECT_EQ(WaypointWarningItems(4)[0], " Warning 3 min. before WOL");
}

}  // namespace
}  // namespace korvan::setup
