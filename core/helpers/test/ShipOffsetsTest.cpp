/*
 * Checks how the positions of antennas, radars, anchor and sounder on the hull become distances
 * and angles for the chart. The fixture loads one set of ship measures in metres; a test then
 * picks the position source, calls ComputeShipOffsets and reads the global results. Distances come
 * out in nautical miles and angles in radians, with 0 straight ahead and pi astern. The results
 * are recomputed only by that call, so it must follow every change of a setting.
 */
#include "core/helpers/ShipOffsets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/CoreNeeds.h"
#include "core/helpers/test/FakeLinks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "tests/programstate/ProgramState.h"

namespace korvan::core {
namespace {

// The GNSS monitor and the sentence layer as the ship offsets see them.
struct OffsetsProgram final : EquipmentForCore, SentenceLayerForCore {
    std::function<GnssMonitorAntenna()> gnssMonitorAntenna;  // unset: no monitor antenna
    std::function<void(const std::array<OffsetPair, 3>&)> storeAntennaOffsets;
    // A default antenna stands in when a test sets no function, since calling an empty
    // std::function throws.
    GnssMonitorAntenna MonitorAntenna() const override { return gnssMonitorAntenna ? gnssMonitorAntenna() : GnssMonitorAntenna{}; }
    void StoreAntennaOffsets(const std::array<OffsetPair, 3>& offsets) override {
        if (storeAntennaOffsets) storeAntennaOffsets(offsets);
    }
};

class ShipOffsetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The one object plays two parts, and the cast selects which of the two links is being
        // connected.
        Connect(static_cast<EquipmentForCore*>(&program));
        Connect(static_cast<SentenceLayerForCore*>(&program));
        SettingsBlock.boat_length = 101;
        SettingsBlock.boat_width = 20;
        SettingsBlock.conn_bow = 40;
        SettingsBlock.conn_stbd = 0;
        SettingsBlock.gps_bow1 = 40;
        SettingsBlock.gps_stbd1 = 0;
        SettingsBlock.gps_bow2 = 60;
        SettingsBlock.gps_stbd2 = -4;
        SettingsBlock.dpt_bow = 30;
        SettingsBlock.radar_bow1 = 35;
        SettingsBlock.radar_stbd1 = 0;
        SettingsBlock.radar_bow2 = 30;
        SettingsBlock.radar_stbd2 = 3;
        IniGlobals.anchor_bow = 5;
        IniGlobals.anchor_stbd = 0;
        PositionSourceInUse = 0;
        SecondPositionSource = 1;
        DeadReckoningSensor = 1;
    }
    void TearDown() override {
        korvan::test::ResetProgramState();
        // The links point into this fixture, so they are cut before program is destroyed.
        Connect(static_cast<EquipmentForCore*>(nullptr));
        Connect(static_cast<SentenceLayerForCore*>(nullptr));
    }
    fakes::RegisteredFakes fakes_;
    OffsetsProgram program;
};

constexpr double kNm = 1852.0;

TEST_F(ShipOffsetsTest, ReferencePointsFromTheFirstAntenna) {
    std::array<OffsetPair, 3> stored{};
    program.storeAntennaOffsets = [&](const std::array<OffsetPair, 3>& p) { stored = p; };
    ComputeShipOffsets();
    // Antenna 1 at the conning position: no offset.
    EXPECT_EQ(PositionAntennaOffsets[0], (OffsetPair{0, 0}));
    // Antenna 2 against the conning position: 60 - 40 = 20 m along the ship and -4 - 0 = -4 m
    // across it.
    EXPECT_NEAR(PositionAntennaOffsets[1].distanceNm, std::hypot(20.0, -4.0) / kNm, 1e-9);
    EXPECT_NEAR(PositionAntennaOffsets[1].angleRad, std::atan2(-4.0, 20.0), 1e-6);
    EXPECT_EQ(PositionAntennaOffsets[2], PositionAntennaOffsets[1]);  // dead reckoning from sensor 2
    EXPECT_EQ(stored, PositionAntennaOffsets);
    EXPECT_EQ(ShipReferenceOffsets.positionSource, PositionAntennaOffsets[0]);
    EXPECT_EQ(ShipReferenceOffsets.secondSource, PositionAntennaOffsets[1]);

    const ShipReferenceOffsets_typ& r = ShipReferenceOffsets;
    EXPECT_NEAR(r.midships.distanceNm, 10 / kNm, 1e-9);  // length 101: midships 50 m from the bow
    // Midships is 50 m from the bow and the conning position 40 m, so it lies 10 m astern, an
    // angle of pi.
    EXPECT_NEAR(r.midships.angleRad, M_PI, 1e-6);
    // The anchor is 5 m from the bow, which is 40 - 5 = 35 m ahead of the conning position.
    EXPECT_NEAR(r.anchor.distanceNm, 35 / kNm, 1e-9);
    EXPECT_EQ(r.anchor.angleRad, 0);
    EXPECT_NEAR(r.sounder.distanceNm, 10 / kNm, 1e-9);
    // Radar selection off: slot A is antenna 2.
    EXPECT_NEAR(r.radarA.distanceNm, std::hypot(10.0, 3.0) / kNm, 1e-9);
    EXPECT_NEAR(r.radarA.angleRad, std::atan2(3.0, 10.0), 1e-6);
    EXPECT_NEAR(r.radarB.distanceNm, 5 / kNm, 1e-9);
    fakes_.main.radarSelection = true;
    ComputeShipOffsets();
    // With the selection on, slot A takes antenna 1 instead: 40 - 35 = 5 m.
    EXPECT_NEAR(ShipReferenceOffsets.radarA.distanceNm, 5 / kNm, 1e-9);

    // Reference point on the centre line: bow tip straight ahead.
    EXPECT_EQ(HullToBow, 40);
    // The hull is measured from the position source: 101 - 40 = 61 m to the stern, and half the
    // width of 20 m to each side.
    EXPECT_EQ(HullToStern, 61);
    EXPECT_EQ(HullToStarboard, 10);
    EXPECT_EQ(HullToPort, 10);
    EXPECT_NEAR(HullOutlineDistance[0], 40 / kNm, 1e-12);
    EXPECT_EQ(HullOutlineAngle[0], 0);
    // The outline begins at the bow tip and goes down the starboard side; point 1 is 10 m to
    // starboard and 20 m ahead.
    EXPECT_NEAR(HullOutlineDistance[1], std::hypot(10.0, 20.0) / kNm, 1e-12);
    EXPECT_NEAR(HullOutlineAngle[1], std::atan2(10.0, 20.0), 1e-12);
    EXPECT_NEAR(HullOutlineAngle[3], -std::atan2(10.0, -61.0), 1e-12);
    // The port side returns to the bow, so point 4 mirrors point 1 with the opposite angle.
    EXPECT_NEAR(HullOutlineAngle[4], -std::atan2(10.0, 20.0), 1e-12);
}

TEST_F(ShipOffsetsTest, OtherSources) {
    PositionSourceInUse = 1;
    SecondPositionSource = 7;  // none
    ComputeShipOffsets();
    EXPECT_EQ(HullToBow, 60);
    // Antenna 2 is 4 m to port of the centre line, so starboard is 10 + 4 = 14 m away.
    EXPECT_EQ(HullToStarboard, 14);
    EXPECT_EQ(ShipReferenceOffsets.secondSource, (OffsetPair{0, 0}));
    EXPECT_NE(HullOutlineAngle[0], 0);  // reference off the centre line

    PositionSourceInUse = 3;  // the GNSS monitor's emergency position
    program.gnssMonitorAntenna = [] { return GnssMonitorAntenna{{0.01f, 0.5f}, 20, 2}; };
    ComputeShipOffsets();
    // The monitor's offset is taken over as given, while its 20 m and 2 m place the hull: 10 + 2 =
    // 12 m to port.
    EXPECT_EQ(ShipReferenceOffsets.positionSource, (OffsetPair{0.01f, 0.5f}));
    EXPECT_EQ(HullToBow, 20);
    EXPECT_EQ(HullToPort, 12);

    PositionSourceInUse = 2;
    DeadReckoningSensor = -1;  // no sensor: the conning position
    ComputeShipOffsets();
    EXPECT_EQ(PositionAntennaOffsets[2], (OffsetPair{0, 0}));
    // Dead reckoning without a sensor measures the hull from the conning position, 40 m behind the
    // bow.
    EXPECT_EQ(HullToBow, 40);
}

}  // namespace
}  // namespace korvan::core
