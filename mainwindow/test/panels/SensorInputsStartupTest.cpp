// The sensor inputs window on the started window: the radar's tracked targets that arrive by
// TTM show as data in the radar's row while its slot selects TTM; a row whose kind was never
// chosen names the kind as the setup program does.

#include <gtest/gtest.h>

#include <QToolButton>

#include <memory>
#include <string>
#include <utility>

#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/StringGrid.h"
#include "sensorinputs/SensorRows.h"
#include "sensorinputs/TSetupPort.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::mainwindow {
namespace {

constexpr int kNetworkChannel1 = 13;

class SensorInputsStartupTest : public test::StartedWindowTest {
protected:
    // Position and course by RMC and the radar's targets on network channel 1, the radar's
    // slot naming `radarKind`.
    void Start(int radarKind)
    {
        sentences::ResetDecoder();
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        test::PositionFromRmcOnChannelOne(block);
        block.sensor_port[sentences::kSlotRadarTargets1 - 1] = kNetworkChannel1;
        block.sensor_id[sentences::kSlotRadarTargets1 - 1] = radarKind;
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
    }
    // A few passes of own ship and a tracked target at 2.5 NM.
    void Receive()
    {
        const std::string rmc = test::Rmc(38.9, -76.4, 45.0);
        const std::string ttm = sentences::WithNmeaChecksum("$RATTM,05,2.5,45.0,T,10.0,90.0,T,0.5,3.0,N,,T,,,A");
        for (int pass = 0; pass < 3; ++pass) {
            core::NetworkChannelTexts[0].text = rmc + "\r\n" + ttm + "\r\n";
            form->iTimers1Timer1(nullptr);
        }
    }
    std::string RadarStatus() const
    {
        return portSetup.SensorGrid->Cells(4, sentences::kTimeoutRadarTargets1 + 1).toStdString();
    }

    sensorinputs::TSetupPort portSetup;
    std::unique_ptr<TForm1> form;
};

TEST_F(SensorInputsStartupTest, TargetsArrivingByTtmShowAsDataInTheRadarsRow)
{
    Start(sentences::kKindTTM);  // the kind the demo's settings give the radar
    Receive();
    bool stored = false;
    for (const sentences::Arpa_typ& t : sentences::TargetTable) stored = stored || t.Number == 1005;
    ASSERT_TRUE(stored) << "the target arrives";
    form->btnNmeaData->click();
    ASSERT_TRUE(portSetup.isVisible());
    form->OnceASecond();
    EXPECT_EQ(portSetup.SensorGrid->Cells(0, sentences::kTimeoutRadarTargets1 + 1).toStdString(), "Rd. targets 1");
    EXPECT_EQ(portSetup.SensorGrid->Cells(2, sentences::kTimeoutRadarTargets1 + 1).toStdString(), "TTM");
    EXPECT_EQ(RadarStatus(), "data");
    // COG/SOG 2 has no source and kind 0: "GNS", as the setup program shows it.
    EXPECT_EQ(portSetup.SensorGrid->Cells(1, 4).toStdString(), " ---");
    EXPECT_EQ(portSetup.SensorGrid->Cells(2, 4).toStdString(), "GNS");
    test::KeepDayAndNight(portSetup, "sensor-inputs");
    form->btnNmeaData->click();
    EXPECT_FALSE(portSetup.isVisible());
}

// A slot that selects TTD, or a kind the setup program does not offer for a radar: TTM is still
// decoded, but only TTM's own kind keeps the radar's time-out running.
class RadarSlotOfAnotherKind : public SensorInputsStartupTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(RadarSlotOfAnotherKind, WaitsInTheRadarsRow)
{
    const auto [kind, id] = GetParam();
    Start(kind);
    Receive();
    form->btnNmeaData->click();
    form->OnceASecond();
    EXPECT_EQ(portSetup.SensorGrid->Cells(2, sentences::kTimeoutRadarTargets1 + 1).toStdString(), id);
    EXPECT_EQ(RadarStatus(), "no data");
}

INSTANTIATE_TEST_SUITE_P(Kinds, RadarSlotOfAnotherKind,
                         ::testing::Values(std::pair{int{sentences::kKindTTDTLB}, "TTD"}, std::pair{0, "TTM"}));

}  // namespace
}  // namespace korvan::mainwindow
