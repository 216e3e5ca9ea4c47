// The route controller in the started program, with sensor source 25 on network channel 1:
// for the Brunvoll ACR its [Brunvoll] section, the "Autopilot" check box and the panel, whose
// mode, ETA and route check notice follow the controller's sentences and their ages; its
// sentences from another port go nowhere. For the NCS kind the periodic output's
// route-controller sentence is the $PNAX of the poll. The panel is grabbed in its three states
// by day and at night.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <memory>
#include <string>

#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/navtools/ForRouteController.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"
#include "platform/win/IniFile.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/autopilot/AutopilotState.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"

namespace korvan::mainwindow {
namespace {

constexpr int kNetworkChannel1 = 13;
constexpr int kNetworkChannel2 = 14;
constexpr int kRouteControllerSlot = 25;
constexpr uint8_t kBrunvollKind = '7';
constexpr uint8_t kNcsKind = '4';

class RouteControllerStartup : public test::StartedWindowTest {
protected:
    void Start(uint8_t kind, const std::string& ini)
    {
        sentences::ResetDecoder();
        sentences::ResetAutopilotInput();  // no autopilot mode from an earlier program
        home().write("Brisline.ini", ini);
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        block.sensor_port[kRouteControllerSlot - 1] = kNetworkChannel1;  // slots count from 1
        block.sensor_id[kRouteControllerSlot - 1] = kind;
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
        controller = RouteControllerOf(*form);
        ASSERT_NE(controller, nullptr);
    }
    void Feed(const std::string& sentence, int channel = 0)
    {
        core::NetworkChannelTexts[std::size_t(channel)].text = sentences::WithNmeaChecksum(sentence) + "\r\n";
        form->iTimers1Timer1(nullptr);
    }
    QString Text(const char* label) const
    {
        const auto* l = form->BVPanel->findChild<QLabel*>(label);
        return l != nullptr ? l->text() : QStringLiteral("<none>");
    }
    bool AlertShown() const { return form->BVPanel->findChild<vcl::Panel*>("pnBvRtAlert")->isVisible(); }
    ~RouteControllerStartup() override { form.reset(); }

    std::unique_ptr<TForm1> form;
    RouteControllerOfWindow* controller = nullptr;
};

TEST_F(RouteControllerStartup, BrunvollStatusAndRouteCheckDriveThePanel)
{
    Start(kBrunvollKind, "[Brunvoll]\nshow_brunvoll_path=1\n");
    navtools::ACRManager& acr = controller->Manager();
    ASSERT_TRUE(acr.IsBrunvoll());
    EXPECT_TRUE(acr.showPath);
    EXPECT_EQ(form->ckCEBL->text(), "Autopilot");
    EXPECT_EQ(form->ckCEBL->toolTip(), "Show autopilot path and state");
    EXPECT_TRUE(form->ckCEBL->isChecked());
    ASSERT_TRUE(form->BVPanel->isVisible());
    EXPECT_EQ(Text("lbBvState"), "No Input");
    EXPECT_EQ(form->BVPanel->height(), 58);
    test::KeepDayAndNight(*form->BVPanel, "BVPanel-noinput");

    // Mode and ETA from the controller's port; the same from another port goes nowhere.
    Feed("$PBRVST,A,2,143000", 1);
    EXPECT_EQ(acr.brunvoll.statusAge, -1);
    core::NetworkChannelTexts[1].text.clear();
    Feed("$PBRVST,A,2,143000");
    EXPECT_EQ(acr.brunvoll.statusAge, navtools::kBrunvollAgeSeconds);
    form->iTimers1Timer3(nullptr);
    EXPECT_EQ(Text("lbBvState"), "Course Control");
    EXPECT_EQ(Text("lbBvEta"), "ETA  14:30:00");
    EXPECT_EQ(form->BVPanel->height(), 82);
    test::KeepDayAndNight(*form->BVPanel, "BVPanel-mode");

    // The controller holds another route than the one sent: the notice 11 s after its first
    // report.
    acr.brunvoll.sentRouteCrc = 0x1234;
    for (int s = 0; s < 11; ++s) {
        Feed("$PBRVST,A,2,143000");
        Feed("$PBRVRT,A,route,5678");
        EXPECT_FALSE(AlertShown()) << s;
        form->iTimers1Timer3(nullptr);
    }
    ASSERT_TRUE(AlertShown());
    EXPECT_EQ(Text("lbBvSentCRC"), "AP Route");
    EXPECT_EQ(Text("lbBvRecvCRC"), "Mismatch");
    EXPECT_GT(form->BVPanel->height(), 82);
    test::KeepDayAndNight(*form->BVPanel, "BVPanel-mismatch");

    // The reports stop: "Lost Input" and no notice 11 s later.
    for (int s = 0; s < 11; ++s) form->iTimers1Timer3(nullptr);
    EXPECT_EQ(Text("lbBvState"), "Lost Input");
    EXPECT_EQ(Text("lbBvEta"), "");
    EXPECT_FALSE(AlertShown());
    EXPECT_EQ(form->BVPanel->height(), 58);

    // The box hides the panel; the settings save keeps that in [Brunvoll].
    form->ckCEBL->click();  // on the own-ship page of the side panel, not shown now
    EXPECT_FALSE(acr.showPath);
    EXPECT_TRUE(form->BVPanel->isHidden());
    EXPECT_TRUE(form->CEBLPanel->isHidden()) << "the box does not serve the curved EBL";
    core::SettingsBlock.mmsi = 257000000;  // a configured ship saves
    ASSERT_EQ(core::SaveSettings(false), core::SaveOutcome::Saved);
    const win::IniFile ini(home() / "Brisline.ini");
    EXPECT_TRUE(ini.ValueExists("Brunvoll", "show_brunvoll_path"));
    EXPECT_FALSE(ini.ReadBool("Brunvoll", "show_brunvoll_path", true));
}

TEST_F(RouteControllerStartup, NcsKindSendsPnaxAndIgnoresBrunvollSentences)
{
    Start(kNcsKind, "[Brunvoll]\nshow_brunvoll_path=1\n[Options]\nncs_ecdis_id=3\n");
    navtools::ACRManager& acr = controller->Manager();
    EXPECT_EQ(acr.Kind(), navtools::RouteControllerKind::Ncs);
    EXPECT_FALSE(acr.showPath) << "[Brunvoll] is the ACR's only";
    EXPECT_EQ(form->ckCEBL->text(), "Curved EBL");
    Feed("$PBRVST,A,2,143000");
    EXPECT_EQ(acr.brunvoll.statusAge, -1);

    form->iTimers1Timer1(nullptr);
    const auto published = sentences::CurrentAutopilotState();
    EXPECT_TRUE(published->routeControllerInUse);
    EXPECT_EQ(published->routeControllerType, 2);
    EXPECT_FALSE(published->routePresent);
    EXPECT_EQ(sentences::NextRouteControllerSentence().value_or("none"), "$PNAX,3,V,V,,,,,,");
}

}  // namespace
}  // namespace korvan::mainwindow
