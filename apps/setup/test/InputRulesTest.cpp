// The rules of the inputs grid: port choices refused for their output roles, clashes drawn in
// red, the fixed rates of the equipment rows and what a sentence kind choice sets.

#include "apps/setup/inputs/InputRules.h"
#include "apps/setup/test/SetupTestSupport.h"
#include "platform/win/TextCodec.h"

namespace korvan::setup {
namespace {

core::SettingsBlock_typ& B = core::SettingsBlock;

// The settings block is one global, so it is reset both before and after each test; otherwise
// ports left by one test would show up as clashes in another.
class InputRules : public ::testing::Test {
protected:
    void SetUp() override { test::ResetSetupState(); }
    void TearDown() override { test::ResetSetupState(); }
    // Writes straight to the slot behind a grid row, without the checks made on a user's choice,
    // so a test can set up clashes and codes that the grid would refuse.
    static void Put(int row, int port, uint8_t kind = 0)
    {
        B.sensor_port[SlotOfRow(row)] = static_cast<uint8_t>(port);
        B.sensor_id[SlotOfRow(row)] = kind;
    }
};

constexpr int kPosition1 = 1, kHeading1 = 5, kRadarTargets1 = 8, kRadarTargets2 = 9;

TEST_F(InputRules, PortChoicesAreRefusedForTheOutputRoles)
{
    const std::string bnwas = "Port is set for BNWAS use.";
    const std::string forwarding = "Port is set for monitor forwarding (See Brisline.ini).";
    const std::string vdr = "Port is set for alarm VDR use.";
    const std::string ins = "Port is set for alarm INS use.";
    // The role values stand in the order BNWAS port, BNWAS mode, VDR port, INS port, forwarding
    // port. A digital BNWAS port is closed to sensor and equipment rows alike, while an EVE, VDR
    // or INS port is closed to equipment rows only. The two "before" cases give one port two roles
    // to fix which message wins.
    const struct {
        const char* name;
        PortRoles roles;
        int row;
        int item;
        std::string refusal;  // empty: allowed
    } cases[] = {
        {"digital BNWAS port, sensor row", {4, kBnwasDigi, 0, 0, 0}, kPosition1, 4, bnwas},
        {"digital BNWAS port, equipment row", {4, kBnwasDigi, 0, 0, 0}, kNavtexRow, 4, bnwas},
        {"EVE BNWAS port, sensor row", {4, kBnwasEve, 0, 0, 0}, kPosition1, 4, ""},
        {"EVE BNWAS port, equipment row", {4, kBnwasEve, 0, 0, 0}, kNavtexRow, 4, bnwas},
        {"forwarding port, sensor row", {0, kBnwasDigi, 0, 0, 6}, kHeading1, 6, forwarding},
        {"VDR port, sensor row", {0, kBnwasDigi, 2, 0, 0}, kHeading1, 2, ""},
        {"VDR port, equipment row", {0, kBnwasDigi, 2, 0, 0}, kTrackControlRow, 2, vdr},
        {"INS port, equipment row", {0, kBnwasDigi, 0, 3, 0}, kCameraRow, 3, ins},
        {"INS port, sensor row", {0, kBnwasDigi, 0, 3, 0}, kRadarTargets1, 3, ""},
        {"BNWAS before forwarding", {5, kBnwasDigi, 0, 0, 5}, kPosition1, 5, bnwas},
        {"VDR before INS", {0, kBnwasDigi, 7, 7, 0}, kMonitorRow, 7, vdr},
        {"none is always allowed", {0, kBnwasDigi, 0, 0, 0}, kAlarmRow, 0, ""},
        {"a free port", {4, kBnwasDigi, 2, 3, 6}, kAlarmRow, 9, ""},
        {"a network input", {0, kBnwasDigi, 0, 0, 0}, kPosition1, 13, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortChoiceRefusal(c.row, c.item, c.roles).value_or(""), c.refusal) << c.name;
}

TEST_F(InputRules, ClashesOnlyWithAnExclusiveRowOrTheForwardingPort)
{
    // The camera row tolerates no partner on its port, so both it and heading 1 are flagged, not
    // just the row entered last.
    Put(kCameraRow, 3, kind::Flir);
    Put(kHeading1, 3, kind::HDT);
    Put(kPosition1, 5, kind::GGA);
    Put(2, 5, kind::GGA);  // two sensor rows on COM 5 stay black
    Put(kAlarmRow, 9, kind::Digi);  // alone on its port
    // The argument is the forwarding port, with 0 for none. Flags are indexed from 0 while rows
    // count from 1, hence the r - 1.
    auto flags = ConflictFlags(0);
    for (int r = 1; r <= kInputRows; ++r)
        EXPECT_EQ(flags[static_cast<std::size_t>(r - 1)], r == kCameraRow || r == kHeading1) << "row " << r;
    Put(kTrackControlRow, 0, kind::NP2025);  // an exclusive row without a port clashes with none
    // With COM 5 now the forwarding port, the two sensor rows that could share it are both
    // flagged; flags[1] is row 2.
    flags = ConflictFlags(5);
    EXPECT_TRUE(flags[kPosition1 - 1]);
    EXPECT_TRUE(flags[1]);
    EXPECT_FALSE(flags[kTrackControlRow - 1]);
}

TEST_F(InputRules, TheFixedRatesOfTheEquipmentRows)
{
    Put(kAlarmRow, 4, kind::Digi);
    Put(kCameraRow, 5, kind::Flir);
    Put(kControlUnitRow, 6, kind::Rcu18);
    Put(kMonitorRow, 7, kind::Hatte);
    Put(kTrackControlRow, 8, kind::NP5500);
    // The track control rate follows this autopilot type, not the kind stored in the row. The
    // cases below change only the type and leave the row's kind at NP5500.
    B.tc_ap_type = kApNP5500;
    Put(kPosition1, 9, kind::GGA);
    // Each case gives the rate picked and the rate that results. Some rows have one fixed rate, as
    // the control unit with 19200; the monitor row accepts 19200 but turns 38400 into 9600.
    const struct {
        int row;
        int chosen;
        int stored;
    } choices[] = {
        {kAlarmRow, kRate38400, kRate4800},  // 38400 only for ALF
        {kAlarmRow, kRateNone, kRate4800},
        {kCameraRow, kRate9600, kRate4800},
        {kControlUnitRow, kRate4800, kRate19200},
        {kMonitorRow, kRate19200, kRate19200},
        {kMonitorRow, kRate38400, kRate9600},
        {kTrackControlRow, kRate9600, kRate9600},  // the NP5500 keeps the user's rate
        {kPosition1, kRate38400, kRate38400},
    };
    for (const auto& c : choices)
        EXPECT_EQ(RateForChoice(c.row, B.sensor_port[SlotOfRow(c.row)], c.chosen), c.stored) << "row " << c.row;
    // A sensor row without a port has no rate, whatever was picked.
    EXPECT_EQ(RateForChoice(kPosition1, kNoPort, kRate9600), kRateNone);

    B.sensor_id[SlotOfRow(kAlarmRow)] = kind::ALF;
    EXPECT_EQ(RateForChoice(kAlarmRow, 4, kRate38400), kRate38400);
    EXPECT_EQ(RateForChoice(kAlarmRow, kNoPort, kRate38400), kRate38400);  // whatever its port
    B.tc_ap_type = kApAP80;
    // The AP80 forces 38400 even though 4800 was picked, and the grid must show the same rate that
    // a choice would give.
    EXPECT_EQ(RateForChoice(kTrackControlRow, 8, kRate4800), kRate38400);
    EXPECT_EQ(ShownRate(kTrackControlRow), kRate38400);
    B.tc_ap_type = kApNP2025;
    EXPECT_EQ(RateForChoice(kTrackControlRow, 8, kRate9600), kRate4800);
    // Rates are stored per port, at index port - 1: the monitor row is on COM 7, so its rate is
    // port_baud[6], and position 1 on COM 9 reads port_baud[8].
    B.port_baud[6] = kRate19200;
    EXPECT_EQ(ShownRate(kMonitorRow), kRate19200);
    B.port_baud[8] = kRate9600;
    EXPECT_EQ(ShownRate(kPosition1), kRate9600);
}

TEST_F(InputRules, SentenceKindChoices)
{
    // The radar target inputs carry one kind.
    ChooseKind(kRadarTargets2, 1);
    // Choosing on the second radar row must change the first as well. The unary plus promotes the
    // stored code to int, so a failure prints a number rather than a character.
    EXPECT_EQ(+B.sensor_id[SlotOfRow(kRadarTargets1)], kind::TTD);
    EXPECT_EQ(+B.sensor_id[SlotOfRow(kRadarTargets2)], kind::TTD);

    KindChoice c = ChooseKind(kTrackControlRow, 0);  // "2025"
    EXPECT_TRUE(c.autopilot);
    EXPECT_EQ(c.sensorText.value_or(""), "Anschutz NP2025");
    EXPECT_EQ(+B.tc_ap_type, kApNP2025);
    c = ChooseKind(kTrackControlRow, 3);  // "AP80"
    EXPECT_EQ(+B.tc_ap_type, kApAP80);
    c = ChooseKind(25, 5);  // "5500" in "Options 3" chooses the autopilot too
    EXPECT_TRUE(c.autopilot);
    EXPECT_EQ(+B.tc_ap_type, kApNP5500);

    c = ChooseKind(22, 2);  // "Voyage data": "PNAX"
    // The "-" fallback keeps two results apart: no text at all, which leaves the stored one alone,
    // and an empty text, which clears it.
    EXPECT_EQ(c.sensorText.value_or("-"), "NCS");
    c = ChooseKind(22, 0);  // none: an empty text
    EXPECT_EQ(c.sensorText.value_or("-"), "");
    c = ChooseKind(kHeading1, 0);  // other kinds leave the text
    EXPECT_FALSE(c.sensorText.has_value());
    EXPECT_FALSE(c.autopilot);
}

TEST_F(InputRules, GridCells)
{
    Put(kPosition1, 2, kind::GGA);
    // COM 2 has index 1. The fourth cell depends on the port type: a rate for a COM port, an
    // address for an IP port and the SFI for SF.
    B.port_baud[1] = kRate38400;
    win::StoreFixedText(B.sensor_txt[0], 21, "Bridge GPS");
    // Port items from 13 on are the IP inputs, so 14 is IP2 and its address and port number stand
    // at index 1. The port number is still 0 here and shows as "----".
    Put(2, 14, kind::GNS);
    win::StoreFixedText(B.tcp_adr[1], 16, "10.0.0.9");
    Put(3, 15, kind::VTG);
    Put(4, kSfPort, kind::CourseOSD);
    core::IniGlobals.sensor_iec_port[3] = 60004;
    core::IniGlobals.sensor_iec_sfi[3] = "GP0001";
    Put(kHeading1, 0, 44);  // a code no row offers: its (empty) text
    using Cells = std::array<std::string, 6>;
    EXPECT_EQ(GridRowCells(1, true), (Cells{"Position 1", "GGA", "Com2", "38400", "", "Bridge GPS"}));
    EXPECT_EQ(GridRowCells(2, true), (Cells{"Position 2", "GNS", "IP2", "10.0.0.9", "----", ""}));
    B.tcp_port[1] = 10110;
    EXPECT_EQ(GridRowCells(2, true)[4], "10110");
    EXPECT_EQ(GridRowCells(4, true), (Cells{"COG/SOG 2", "OSD", "SF", "GP0001", "60004", ""}));
    // With false as the second argument the SFI cell of an SF row stays blank.
    EXPECT_EQ(GridRowCells(4, false)[3], "");
    EXPECT_EQ(GridRowCells(kHeading1, true), (Cells{"Heading 1", "", "- - -", " - - - -", "", ""}));
}

// Runs without the resetting fixture, so what is checked here must not depend on the settings
// block.
TEST(SetupTables, TheKindAndRowTablesAreWhole)
{
    EXPECT_EQ(KindText(57), "PFEC");
    EXPECT_EQ(KindText(49), "- - -");
    EXPECT_EQ(KindText(33), "");
    for (int r = 1; r <= kInputRows; ++r) {
        // Going from row to slot and back must return the same row; if two rows shared a slot, one
        // of them would fail here.
        EXPECT_EQ(RowOfSlot(Row(r).slot), r);
        EXPECT_GE(Row(r).codeCount, 1);
    }
    // A slot with no grid row gives 0, which cannot be mistaken for a row because rows start at 1.
    EXPECT_EQ(RowOfSlot(Slot::AutopilotPositionOutput), 0);
    EXPECT_EQ(PortItemText(kSfPort), "SF");
    EXPECT_EQ(PortShortName(kLastIp), "IP4");
    EXPECT_EQ(GroupItemText(16), " USR8 ");
}

}  // namespace
}  // namespace korvan::setup
