// The GNSS interference monitor in the started program with [Options] enable_msecuresync on:
// $PGIST sentences from the monitor's input show the panel with the status texts in the
// highlight colours while interference lasts, the events go to Log/MSecureSync.log and the log
// window lists them newest first, the GPS label pins the panel and the one-second tick counts
// the status out. Panel and log window are grabbed by day and at night.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <memory>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/helpers/ShipOffsets.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "mainwindow/links/navtools/ForSecureSync.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "navtools/secsync/SecSyncPanelControls.h"
#include "navtools/secsync/TMSecSyncLogDlg.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/IniFile.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"

namespace korvan::mainwindow {
namespace {

constexpr int kNetworkChannel1 = 13;

class SecureSyncStartup : public test::StartedWindowTest {
protected:
    // The monitor on network channel 1.
    void Start(const std::string& options)
    {
        sentences::ResetDecoder();
        WriteMainIni("[Options]\n" + options);
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        block.sensor_port[sentences::kSlotGnssMonitor - 1] = kNetworkChannel1;  // slots count from 1
        block.sensor_id[sentences::kSlotGnssMonitor - 1] = sentences::kKindGnssMonitor;
        EXPECT_TRUE(core::SaveSettingsBlock(home().path(), block));
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
        monitor = GnssMonitorOf(*form);
        ASSERT_NE(monitor, nullptr);
    }
    void Feed(const std::string& sentence)
    {
        core::NetworkChannelTexts[0].text = sentences::WithNmeaChecksum(sentence);
        form->iTimers1Timer1(nullptr);
    }
    void Status(const char* letters)
    {
        Feed(std::string("$PGIST,AAAAAA,BBBBBB,1.0,A,2.0,B,") + letters[0] + "," + letters[1] + "," + letters[2] +
             "," + letters[3]);
    }
    std::vector<std::string> LogFileLines()
    {
        std::ifstream in(std::filesystem::path(home().path()) / "Log" / "MSecureSync.log", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    ~SecureSyncStartup() override { form.reset(); }

    std::unique_ptr<TForm1> form;
    GnssMonitorOfWindow* monitor = nullptr;
};

TEST_F(SecureSyncStartup, StatusSentencesDriveThePanelTheLogAndTheLogWindow)
{
    Start("enable_msecuresync=1\nmsecuresync_m_from_bow=20\n");
    navtools::MSecureSyncManager& m = monitor->Manager();
    ASSERT_TRUE(m.Enabled);
    EXPECT_EQ(m.AntennaFromBow, 20);
    vcl::Panel& panel = *form->SecSyncPanel;
    navtools::SecSyncPanelControls& controls = monitor->Panel();
    EXPECT_TRUE(panel.isHidden());

    // The first status: no event; no interference keeps the panel hidden.
    Status("SNNB");
    EXPECT_TRUE(m.HasStatusData());
    EXPECT_TRUE(panel.isHidden());
    EXPECT_TRUE(m.Events().empty());

    // Jamming begins: the panel shows itself in the highlight colours with the texts.
    Status("CJWB");
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(controls.lblSecSyncLine1->text(), "Jamming detected");
    EXPECT_EQ(controls.lblSecSyncLine2->text(), "Position Caution");
    EXPECT_EQ(panel.height(), navtools::kPanelHeightPx) << "no emergency position: the check box row is cut off";
    EXPECT_FALSE(controls.chkSecSyncUsePos->isEnabled());
    EXPECT_EQ(panel.Color(), core::ToQColor(core::CurrentColours().StatusPanelFace));
    EXPECT_TRUE(controls.btnSecSyncLog->isEnabled()) << "the event just written";
    ASSERT_EQ(m.Events().size(), 1u);
    EXPECT_EQ(m.Events().back().text, "Jamming detected (Position Caution, Wideband jamming)");
    const std::vector<std::string> lines = LogFileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(19), " Jamming detected (Position Caution, Wideband jamming)\r");

    // The GPS label's hint tells of the jamming.
    form->iTimers1Timer1(nullptr);
    EXPECT_TRUE(form->txGPS->toolTip().contains("Jamming detected")) << form->txGPS->toolTip().toStdString();

    // "Show log" shows the window with the event; the next event is listed while it shows.
    controls.btnSecSyncLog->click();
    navtools::TMSecSyncLogDlg& log = monitor->LogWindow();
    ASSERT_TRUE(log.isVisible());
    EXPECT_EQ(log.windowTitle(), "M-SecureSync interference detection log");
    EXPECT_EQ(log.Grid->Cells(1, 0), "Time (UTC)");
    EXPECT_EQ(log.Grid->Cells(2, 1), "Jamming detected (Position Caution, Wideband jamming)");
    Status("UJWB");
    ASSERT_EQ(log.Grid->RowCount(), 3);
    EXPECT_EQ(log.Grid->Cells(2, 1), "Position Unsafe (Jamming detected, Wideband jamming)") << "newest first";
    EXPECT_EQ(log.Grid->Cells(0, 1).size(), 10);
    EXPECT_EQ(log.Grid->Cells(1, 1).size(), 8);
    test::KeepDayAndNight(panel, "SecSyncPanel");
    test::KeepDayAndNight(log, "MSecSyncLogDlg");
    controls.btnSecSyncLog->click();
    EXPECT_FALSE(log.isVisible());

    // The end of the jamming hides the unpinned panel; the GPS label pins it again.
    Status("SNNB");
    EXPECT_TRUE(panel.isHidden());
    QTest::mouseClick(form->txGPS, Qt::LeftButton);
    ASSERT_TRUE(panel.isVisible());
    EXPECT_TRUE(m.PanelPinned());
    EXPECT_EQ(controls.lblSecSyncLine1->text(), "No interference");
    EXPECT_EQ(panel.Color(), core::ToQColor(core::CurrentColours().Sys(core::COLOR_BTNFACE)));
    test::KeepDayAndNight(panel, "SecSyncPanel-pinned");

    // 30 s without a status: no data, the pinned panel stays.
    for (int s = 0; s < navtools::kStatusLifeSeconds; ++s) form->iTimers1Timer3(nullptr);
    EXPECT_FALSE(m.HasStatusData());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(controls.lblSecSyncLine1->text(), "No MSecureSync data");
    EXPECT_EQ(m.Events().size(), 3u);

    // The GPS label's click unpins and hides it.
    QTest::mouseClick(form->txGPS, Qt::LeftButton);
    EXPECT_TRUE(panel.isHidden());

    // The settings save writes the monitor's keys; the emergency position stays off.
    core::SettingsBlock.mmsi = 257000000;  // a configured ship saves
    ASSERT_EQ(core::SaveSettings(false), core::SaveOutcome::Saved);
    const win::IniFile ini(home() / "Brisline.ini");
    EXPECT_TRUE(ini.ReadBool("Options", "enable_msecuresync", false));
    EXPECT_FALSE(ini.ReadBool("Options", "enable_msecuresync_pos", true));
    EXPECT_EQ(ini.ReadInteger("Options", "msecuresync_m_from_bow", 0), 20);
    EXPECT_EQ(ini.ReadInteger("Options", "msecuresync_m_to_stbd", -1), 0);
}

// The monitor's emergency position, switched on, is own ship's position source 3 (its second
// the valid sensor, none here); switched off, dead reckoning goes on from where it was.
TEST_F(SecureSyncStartup, TheEmergencyPositionSwitchedOnIsOwnShipsPosition)
{
    Start("enable_msecuresync=1\n");
    navtools::MSecureSyncManager* manager = navtools::TheSecureSync();
    ASSERT_NE(manager, nullptr);
    // The settings load leaves the monitor's emergency positions not allowed (enable_msecuresync_pos
    // is written, not read back); allowed here as the monitor's own choice.
    manager->EmergencyPositionAllowed = true;
    Feed("$GPGLL,5430.000,N,01015.000,E,120000.00,A,A");
    ASSERT_TRUE(manager->HasEmergencyPosition());
    loop::OwnShipUpdate& ownShip = form->MainLoopWork().ownShip;
    ownShip.UpdateOwnShip();
    EXPECT_NE(core::PositionSourceInUse, loop::kSourceEmergency) << "not before the operator switches it on";

    manager->SetUseEmergencyPosition(true);
    ownShip.UpdateOwnShip();
    EXPECT_EQ(core::PositionSourceInUse, loop::kSourceEmergency);
    EXPECT_EQ(core::SecondPositionSource, loop::kNoSource);
    EXPECT_EQ(ownShip.State().fixingSystem, loop::kFixGnss);
    EXPECT_NEAR(ownShip.State().latitudeDeg, 54.5, 1e-4);
    EXPECT_NEAR(ownShip.State().longitudeDeg, 10.25, 1e-4);
    EXPECT_NE(ownShip.State().ownPositionFields, ",,,") << "the emergency position is the own-position text";

    manager->SetUseEmergencyPosition(false);
    ownShip.UpdateOwnShip();
    EXPECT_EQ(core::PositionSourceInUse, loop::kSourceDeadReckoning);
    EXPECT_EQ(ownShip.State().fixingSystem, loop::kFixDeadReckoning);
    EXPECT_NEAR(ownShip.State().latitudeDeg, 54.5, 1e-3) << "dead reckoning starts from the emergency position";
    EXPECT_NEAR(ownShip.State().longitudeDeg, 10.25, 1e-3);
}

TEST_F(SecureSyncStartup, WithoutTheOptionStatusSentencesAreIgnored)
{
    Start("enable_msecuresync=0\n");
    Status("CJWB");
    EXPECT_FALSE(monitor->Manager().HasStatusData());
    EXPECT_TRUE(form->SecSyncPanel->isHidden());
    EXPECT_FALSE(monitor->txGPSClick()) << "the GPS panel keeps its own click";
}

}  // namespace
}  // namespace korvan::mainwindow
