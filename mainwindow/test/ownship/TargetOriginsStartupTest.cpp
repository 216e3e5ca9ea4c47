// Targets are measured from own ship: the own-ship update of the 100 ms pass gives the target
// store the position, course and speed in use, so an AIS target a few miles off is stored with
// its rhumb-line distance and bearing from own ship (not from 0N 0E), and the window's pass
// publishes the AIS display and its range.

#include <gtest/gtest.h>

#include <GeographicLib/Rhumb.hpp>

#include <QComboBox>
#include <QToolButton>

#include <memory>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/test/TargetTestSupport.h"

namespace korvan::mainwindow {
namespace {

class TargetOriginsStartup : public test::StartedWindowTest {
protected:
    ~TargetOriginsStartup() override
    {
        form.reset();
        sentences::InitTargetTable();
        sentences::TargetInputs = {};
        core::IniGlobals.ais_multiport_input = false;
    }
    static void Report(uint32_t mmsi, double latDeg, double lonDeg)
    {
        core::IniGlobals.ais_multiport_input = true;  // after the start-up read the settings
        sentences::DecodeSentences(0, -1,
                                   sentences::WithNmeaChecksum("!AIVDM,1,1,,A," +
                                                               sentences::test::PositionReport(mmsi, lonDeg, latDeg) +
                                                               ",0"));
    }
    static const sentences::Arpa_typ* Target(uint32_t mmsi)
    {
        for (int s = 0; s < sentences::kTargetSlots; ++s) {
            const sentences::Arpa_typ& t = sentences::TargetTable[size_t(s)];
            if (t.Number != -1 && t.Dynamic.Mmsi == mmsi) return &t;
        }
        return nullptr;
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(TargetOriginsStartup, AnAisTargetIsMeasuredFromOwnShipByTheRhumbLine)
{
    constexpr double kOwnLat = 38.8, kOwnLon = -76.4;
    StartWithRmcPosition(form);
    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = test::Rmc(kOwnLat, kOwnLon, 90.0);
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_TRUE(form->MainLoopWork().ownShip.State().known) << "the own-ship update ran in the 100 ms passes";
    const ce::GeoPoint own = sentences::TargetInputs.OwnPosition;
    // The course and speed in use, which turn relative radar vectors into true ones.
    EXPECT_NEAR(sentences::TargetInputs.courseInUseDeg, 90.0, 1e-4);
    EXPECT_NEAR(sentences::TargetInputs.speedInUseKnots, 10.0, 1e-4);
    EXPECT_NEAR(ce::geo::nrm2deg(own.lat), kOwnLat, 1e-5);
    EXPECT_NEAR(ce::geo::nrm2deg(own.lon), kOwnLon, 1e-5);

    // North-east, south-west and due west of own ship, a few miles off.
    const struct {
        uint32_t mmsi;
        double dLat, dLon;
    } cases[] = {{211000310, 0.05, 0.04}, {211000320, -0.03, -0.08}, {211000330, 0.0, -0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mmsi);
        Report(c.mmsi, kOwnLat + c.dLat, kOwnLon + c.dLon);
        const sentences::Arpa_typ* t = Target(c.mmsi);
        ASSERT_NE(t, nullptr);
        double metres = 0, azimuth = 0;
        GeographicLib::Rhumb::WGS84().Inverse(kOwnLat, kOwnLon, kOwnLat + c.dLat, kOwnLon + c.dLon, metres, azimuth);
        if (azimuth < 0) azimuth += 360.0;
        EXPECT_NEAR(t->Distance, metres / 1852.0, 0.01);
        EXPECT_NEAR(t->Bearing, azimuth, 0.1);
        EXPECT_LT(t->Distance, 10.0);
    }

    // The pass publishes the window's AIS display and the range chosen in its box.
    form->AisBtn->setChecked(true);
    form->cmbAisRange->setCurrentIndex(3);  // "12 NM"
    form->cmbAisRangeChange(form->cmbAisRange);
    form->iTimers1Timer1(nullptr);
    EXPECT_TRUE(sentences::TargetInputs.aisShown);
    EXPECT_TRUE(sentences::TargetInputs.aisDisplayOn);
    EXPECT_EQ(sentences::TargetInputs.aisDisplayRangeNm, 12.0);
    EXPECT_EQ(sentences::TargetInputs.UsedTargetCount, 3);
    form->AisBtn->setChecked(false);
    form->iTimers1Timer1(nullptr);
    EXPECT_FALSE(sentences::TargetInputs.aisShown);
}

TEST_F(TargetOriginsStartup, TheRadarAntennasArePlacedFromOwnShipAlongItsCourse)
{
    constexpr double kOwnLat = -33.9, kOwnLon = 18.4;
    sentences::ResetDecoder();
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    test::PositionFromRmcOnChannelOne(block);
    block.gps_bow1 = 20, block.gps_stbd1 = 0;      // the position antenna
    block.radar_bow1 = 120, block.radar_stbd1 = 0;  // radar 1: 100 m aft of it
    block.radar_bow2 = 20, block.radar_stbd2 = 50;  // radar 2: 50 m to starboard of it
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    form = std::make_unique<TForm1>();
    StartShown(*form, true);
    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = test::Rmc(kOwnLat, kOwnLon, 90.0);  // heading east
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_TRUE(form->MainLoopWork().ownShip.State().known);

    // Radar 1, the reference radar at start, stands in the A slot and radar 2 in the B slot.
    const struct {
        const char* name;
        ce::GeoPoint at;
        double azimuth, metres;
    } antennas[] = {{"radar 1, aft: west", sentences::TargetInputs.RadarAPosition, 270.0, 100.0},
                    {"radar 2, to starboard: south", sentences::TargetInputs.RadarBPosition, 180.0, 50.0}};
    for (const auto& a : antennas) {
        SCOPED_TRACE(a.name);
        double lat = 0, lon = 0;
        GeographicLib::Rhumb::WGS84().Direct(kOwnLat, kOwnLon, a.azimuth, a.metres, lat, lon);
        EXPECT_NEAR(ce::geo::nrm2deg(a.at.lat), lat, 2e-6);
        EXPECT_NEAR(ce::geo::nrm2deg(a.at.lon), lon, 2e-6);
    }
}

}  // namespace
}  // namespace korvan::mainwindow
