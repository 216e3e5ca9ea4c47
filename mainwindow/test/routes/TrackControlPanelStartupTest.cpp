// The track-control panel in the started program: the autopilot's status sentences, read from
// its input channel by the real decoder, set pnApMode's text and colours and enable or disable
// "Track" and "Heading"; the buttons reach their handlers; a silent autopilot shows "Offline";
// the panel follows the colour scheme; and the curved EBL in its autopilot mode takes the second
// track-control unit's course and turn radius.

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/colours/ColourScheme.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/trackcontrol/TrackControlPanel.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "overlay/navtools/CEBLManager.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/autopilot/AutopilotState.h"
#include "sentences/autopilot/TrackControlCommands.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::mainwindow {
namespace {

using sentences::ApPanelColours;

constexpr int kAutopilotChannel = 13;  // network channel 1
constexpr int kSecondUnitChannel = 14;  // network channel 2

class TrackControlPanelStartup : public test::StartedWindowTest {
protected:
    void Start(int autopilotType)
    {
        sentences::ResetDecoder();
        sentences::ResetAutopilotInput();
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        block.tc_ap_type = uint8_t(autopilotType);
        block.sensor_port[sentences::kSlotAutopilot - 1] = kAutopilotChannel;  // slots count from 1
        block.sensor_id[sentences::kSlotAutopilot - 1] = 0;
        block.sensor_port[sentences::kSlotTrackControl2 - 1] = kSecondUnitChannel;
        block.sensor_id[sentences::kSlotTrackControl2 - 1] = sentences::kKindPessFamilyA;
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
    }
    // One sentence on a channel, read by the 100 ms pass.
    void Feed(const std::string& sentence, int channel = kAutopilotChannel)
    {
        core::NetworkChannelTexts[size_t(channel - kAutopilotChannel)].text = sentences::WithNmeaChecksum(sentence) + "\r\n";
        form->iTimers1Timer1(nullptr);
    }
    static std::string Status(char status, char mode, const std::string& code = "00000000")
    {
        return std::string("$PANZSTA,") + status + "," + mode + ",x,x,x,A,x," + code + ",500";
    }
    QColor Face() const { return form->pnApMode->FaceColor(); }
    static QColor FaceOf(ApPanelColours pair) { return core::ToQColor(ApModeColours(core::CurrentColours(), pair).face); }
    // A scheme as the chart's colours give it: night from a dark chart background.
    static void ApplyScheme(int scheme)
    {
        core::SourceColours colours;
        if (scheme == core::kSchemeNight) {
            colours.background = 0x080808;
            colours.text = 0x405050;
            colours.green = 0x004000;
        }
        core::ApplyColourScheme(scheme, core::kPresS52, colours);
    }
    ~TrackControlPanelStartup() override
    {
        form.reset();
        sentences::ResetAutopilotInput();
        core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(TrackControlPanelStartup, TheModePanelAndButtonsFollowTheAutopilotsStatus)
{
    Start(sentences::kAutopilotNP2025);  // the $PANZ family on the autopilot port
    ASSERT_NE(form->ApPanel, nullptr);
    ASSERT_TRUE(form->ApPanel->isVisible());
    // At the side panel's foot, under the overview, on the alert indicator.
    EXPECT_EQ(form->ApPanel->parentWidget(), form->MainPanel);
    EXPECT_EQ(form->ApPanel->y() + form->ApPanel->height(), form->Notice->y());
    EXPECT_EQ(form->Notice->y() + form->Notice->height(), form->MainPanel->height());
    EXPECT_EQ(form->pnApMode->Caption(), "Offline");
    EXPECT_FALSE(form->btnApTrack->isEnabled());
    EXPECT_FALSE(form->btnApHdg->isEnabled());

    // Track mode reported while the autopilot was not heard yet: the program asks for heading
    // control as the program, not as the operator.
    Feed(Status('A', 'T'));
    EXPECT_EQ(form->TrackRequests.headingCountdown, 20);
    EXPECT_EQ(form->TrackRequests.autopilotLinkCountdown, 0);
    EXPECT_EQ(form->pnApMode->Caption(), "Track control");
    EXPECT_EQ(Face(), FaceOf(ApPanelColours::Track));
    EXPECT_NE(Face(), FaceOf(ApPanelColours::Window));
    EXPECT_TRUE(form->btnApHdg->isEnabled());
    EXPECT_FALSE(form->btnApTrack->isEnabled());

    const struct {
        char status, mode;
        const char* text;
        bool heading;
    } rows[] = {
        {'A', 'H', "Manual", false},
        {'A', 'C', "Heading ctrl", false},
        {'A', 'O', "Override", true},
        {'A', 'R', "ROT control", true},
        {'V', 'C', "Not ready", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        Feed(Status(row.status, row.mode));
        EXPECT_EQ(form->pnApMode->Caption(), row.text);
        EXPECT_EQ(Face(), FaceOf(ApPanelColours::Window));
        EXPECT_EQ(form->btnApHdg->isEnabled(), row.heading);
        EXPECT_FALSE(form->btnApTrack->isEnabled());
    }

    // The autopilot falls silent: its status time-out runs out.
    Feed(Status('A', 'O'));
    ASSERT_TRUE(form->btnApHdg->isEnabled());
    core::SensorTimeouts[sentences::kTimeoutAutopilotStatus] = 1;
    form->iTimers1Timer3(nullptr);
    EXPECT_EQ(form->pnApMode->Caption(), "Offline");
    EXPECT_EQ(sentences::AutopilotModeLetter, '-');
    EXPECT_FALSE(form->btnApHdg->isEnabled());
    EXPECT_FALSE(form->btnApTrack->isEnabled());
}

// A type-2 autopilot is certified by the code configured in [Setup] tc_certification_code; a
// setting that is no such code certifies nothing.
TEST_F(TrackControlPanelStartup, AType2AutopilotIsCertifiedByTheConfiguredCode)
{
    const struct {
        const char* configured;
        const char* reported;
        const char* caption;
    } rows[] = {
        {"0A1B2C3D", "0A1B2C3D", "Heading ctrl"},
        {"0A1B2C3D", "0A1B2C3E", "AP not IECed2"},
        {"0a1b2c3d", "0a1b2c3d", "AP not IECed2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.configured) + " / " + row.reported);
        WriteMainIni(std::string("[Setup]\ntc_certification_code=") + row.configured + "\n");
        Start(sentences::kAutopilotNP5500);
        Feed(Status('A', 'C', row.reported));
        EXPECT_EQ(form->pnApMode->Caption(), row.caption);
        form.reset();
    }
}

TEST_F(TrackControlPanelStartup, TheButtonsReachTheirRequests)
{
    Start(sentences::kAutopilotNP2025);
    core::SettingsBlock.tc_class_AW = 1;
    core::SensorTimeouts.fill(-1);
    form->btnApTrack->setEnabled(true);
    form->btnApTrack->click();
    ASSERT_TRUE(form->IsMessagePanelShown());
    EXPECT_EQ(form->PanelMessageLine1->text(), "Track Control not accepted");
    EXPECT_TRUE(form->PanelMessageLine2->text().startsWith("Reason: Missing sensor(s)"));

    // The operator's press: the autopilot link's grace as well.
    form->btnApHdg->setEnabled(true);
    form->btnApHdg->click();
    EXPECT_EQ(form->TrackRequests.headingCountdown, 20);
    EXPECT_EQ(form->TrackRequests.autopilotLinkCountdown, 5);
}

TEST_F(TrackControlPanelStartup, ThePanelFollowsTheColourScheme)
{
    Start(sentences::kAutopilotNP2025);
    Feed(Status('A', 'T'));
    const std::filesystem::path review = test::ReviewFolder();
    std::filesystem::create_directories(review);
    const auto shoot = [&](const char* name) {
        EXPECT_TRUE(form->MainPanel->grab().toImage().save(QString::fromStdString((review / name).string())));
    };
    shoot("side-panel-track-control-day.png");
    const QColor day = Face();

    ApplyScheme(core::kSchemeNight);
    EXPECT_EQ(Face(), FaceOf(ApPanelColours::Track));
    EXPECT_LT(Face().lightness(), day.lightness());
    const QColor text = core::ToQColor(ApModeColours(core::CurrentColours(), ApPanelColours::Track).text);
    EXPECT_GE(std::abs(text.lightness() - Face().lightness()), 30) << "readable at night";
    shoot("side-panel-track-control-night.png");

    Feed(Status('A', 'H'));
    EXPECT_EQ(Face(), FaceOf(ApPanelColours::Window));
    ApplyScheme(core::kSchemeDay);
    EXPECT_EQ(Face(), FaceOf(ApPanelColours::Window));
}

// The EMRI autopilot (type 1) is ordered into track mode from the mode letters of its own last
// $PESSD as the decoder read them: the output cycle's steering gets them with the tick.
TEST_F(TrackControlPanelStartup, AnEmriAutopilotsModeLettersReachItsSteering)
{
    Start(sentences::kAutopilotEmri);
    Feed("$PESSD,1,x,1,x,1,x,1,x,A,R,G,I,C,0,0,0");
    form->iTimers1Timer1(nullptr);  // the tick after the sentence publishes it
    const auto published = sentences::CurrentAutopilotState();
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(std::string(published->emri.modeLetters.begin(), published->emri.modeLetters.end()), "ARGIC");
}

TEST_F(TrackControlPanelStartup, WithoutTrackControlThereIsNoPanel)
{
    Start(sentences::kAutopilotAP80);
    EXPECT_FALSE(form->ApPanel->isVisible());
}

TEST_F(TrackControlPanelStartup, TheCurvedEblTakesTheAutopilotsCourseAndRadiusOnlyInItsAutopilotMode)
{
    Start(sentences::kAutopilotEmri);
    overlay::CEBLManager& cebl = form->CeblManager;
    if (!form->ckCEBL->isChecked()) form->ckCEBL->click();
    ASSERT_TRUE(cebl.show);
    cebl.useActive = false;

    // Manual mode: the autopilot's values are not taken.
    cebl.SetMode(overlay::CeblMode::Manual);
    cebl.SetParameters(45.0, 0.3, 2.0, false);
    Feed("$PESSD,1,x,0.5", kSecondUnitChannel);
    Feed("$PESSA,1,370.5,20", kSecondUnitChannel);
    EXPECT_EQ(cebl.courseDeg, 45.0);
    EXPECT_EQ(cebl.turnNm, 0.3);

    cebl.SetMode(overlay::CeblMode::Autopilot);
    Feed("$PESSD,1,x,0.5", kSecondUnitChannel);
    EXPECT_FLOAT_EQ(float(cebl.turnNm), 0.5f);
    EXPECT_EQ(form->udCEBLturn->Position(), 50);
    EXPECT_EQ(cebl.courseDeg, 45.0);
    // Only radii from 0.1 to 9.99 NM count.
    Feed("$PESSD,1,x,12.0", kSecondUnitChannel);
    EXPECT_FLOAT_EQ(float(cebl.turnNm), 0.5f);

    // The planned course (its third number; the second with cebl_use_active), within 0..360.
    Feed("$PESSA,1,370.5,20", kSecondUnitChannel);
    EXPECT_FLOAT_EQ(float(cebl.courseDeg), 20.0f);
    EXPECT_EQ(form->udCEBLcrs->Position(), 200);
    cebl.useActive = true;
    Feed("$PESSA,1,370.5,20", kSecondUnitChannel);
    EXPECT_FLOAT_EQ(float(cebl.courseDeg), 10.5f);
    EXPECT_EQ(form->udCEBLcrs->Position(), 105);
    EXPECT_DOUBLE_EQ(cebl.distanceNm, 2.0) << "the length stays the operator's";
}

}  // namespace
}  // namespace korvan::mainwindow
