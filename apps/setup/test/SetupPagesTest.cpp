// The pages and windows of Setup made by its composition root and driven through their
// controls: the ship particulars with their typed boxes and diagram, the Output tab's role
// refusals, the Track Control page and the page switch that saves, the route transfer window
// and its lock across a restart, the backup archive left on the service drive at close and
// the restore button.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "apps/setup/SetupProgram.h"
#include "apps/setup/test/SetupPagesFixture.h"
#include "apps/setup/window/OutsidePrograms.h"
#include "apps/setup/window/Rtzconfigunit.h"
#include "apps/setup/window/ShipDiagram.h"
#include "core/startup/DriverLibraries.h"
#include "netconfig/TNetConfigWin.h"
#include "platform/serial/FakeSerialLine.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/IniFile.h"
#include "platform/win/Zip.h"

namespace korvan::setup {
namespace {

namespace fs = std::filesystem;
core::SettingsBlock_typ& B = core::SettingsBlock;

using test::SetupPages;

TEST_F(SetupPages, ShipParticularsFollowTheirRulesAndTheDiagram)
{
    WriteSettings();
    Start();
    EXPECT_EQ(form->edDepthMin->text(), "5.0");
    EXPECT_EQ(form->edTransducer->text(), "1.2");
    EXPECT_EQ(form->edSafeDepth->text(), "5");
    const DiagramPoint gps = form->Diagram->Markers()[static_cast<std::size_t>(ShipMarker::Position1)];
    EXPECT_EQ(gps.x, 43);
    EXPECT_EQ(gps.y, 36);

    Type(form->edDepthMax, "4,5");  // below the minimum draught: refused
    EXPECT_EQ(B.draught_max, 80);
    emit form->edDepthMax->editingFinished();
    EXPECT_EQ(form->edDepthMax->text(), "8.0") << "the box left shows the draught kept";
    Type(form->edDepthMin, "4,5");
    EXPECT_EQ(B.draught_min, 45);
    EXPECT_EQ(form->edDepthMin->text(), "4,5");  // the box keeps the typing
    Type(form->edDepthMin, "6.");
    EXPECT_EQ(B.draught_min, 60);  // "6" read on its way (metres); "6." changes nothing
    EXPECT_EQ(B.safe_depth, 6);
    Type(form->edDepthMin, "0.3");
    EXPECT_EQ(B.draught_min, 3);
    form->LastKeyTime -= std::chrono::seconds(1);
    form->udDepthMin->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(form->edDepthMin->text(), "0.4");  // arrows after a pause rewrite the box
    form->udSafeDepth->SetPosition(0);
    EXPECT_EQ(B.safe_depth, 1);  // the smallest whole metre not below 4 dm

    // A typed value outside the range, or no number, is refused with a word when the box is
    // left, and the value stays what it was before the typing (not the "60" of a "600").
    QLineEdit* length = form->ShipUpDowns[0]->Associate();
    QLineEdit* monitor = form->ShipUpDowns.back()->Associate();
    const struct {
        QLineEdit* box;
        const char* typed;
        int (*stored)();
        int kept;
        const char* shown;
        const char* said;
    } refused[] = {
        {length, "600", [] { return int(B.boat_length); }, 100, "100", "Ship size (m.), Length: \"600\" is not a whole number from 1 to 500; the value stays 100."},
        {length, "1x", [] { return int(B.boat_length); }, 100, "100", "Ship size (m.), Length: \"1x\" is not a whole number from 1 to 500; the value stays 100."},
        {monitor, "30", [] { return int(B.screen_size); }, 24, "24",
         "Monitor size,  main menu, inches: \"30\" is not a whole number from 19 to 26; the value stays 24."},
        {form->edDepthMax, "60", [] { return int(B.draught_max); }, 80, "8.0",
         "Ship size (m.), Draught max.: \"60\" is not from 0.0 to 50.0; the value stays 8.0."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        boxes.Clear();
        Type(c.box, c.typed);
        emit c.box->editingFinished();
        EXPECT_EQ(c.stored(), c.kept);
        EXPECT_EQ(c.box->text().toStdString(), c.shown);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, c.said);
    }
    boxes.Clear();
    Type(length, "50");
    emit length->editingFinished();
    EXPECT_TRUE(boxes.Calls().empty()) << "a value in range is taken without a word";
    EXPECT_EQ(B.boat_length, 50);
    EXPECT_EQ(form->Diagram->Markers()[static_cast<std::size_t>(ShipMarker::Position1)].y, 72);
    Type(form->edMmsi, " 12ab");  // the number at the start is the MMSI
    EXPECT_TRUE(form->Changed);
    Type(form->edEcdisId, "4");
    Type(form->edEcdisId, "x");  // no id: the field gives back the one kept
    emit form->edEcdisId->editingFinished();
    EXPECT_EQ(form->edEcdisId->text(), "4");
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    EXPECT_FALSE(form->Changed);
    EXPECT_EQ(IniValue("ShipData", "boat_length"), "50");
    EXPECT_EQ(IniValue("ShipData", "mmsi"), "12");
    EXPECT_EQ(IniValue("Options", "ecdis_id"), "4");
    EXPECT_EQ(IniValue("Setup", "draught_min"), "4");
}

TEST_F(SetupPages, AStoredValueOutsideItsRangeIsSavedAsShown)
{
    WriteSettings([](core::SettingsBlock_typ& b) {
        b.screen_size = 0;
        b.tc_crs_delta = 0;  // the track control fields too
        b.tc_radius_min = 0;
        b.tc_turn_std = 0;
        b.tc_rot_max = 0;
    });
    Start();
    const vcl::UpDown* monitor = form->ShipUpDowns.back();
    ASSERT_EQ(monitor->objectName(), "udScreenSize");
    EXPECT_EQ(monitor->Position(), 19);
    EXPECT_EQ(B.screen_size, 19);
    EXPECT_EQ(form->TrackSpin("seCrsDelta")->value(), 5);
    EXPECT_EQ(form->TrackSpin("seTurnStd")->value(), 1) << "at the limit of the minimum radius shown";
    Type(form->ShipUpDowns[0]->Associate(), "50");
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    EXPECT_EQ(IniValue("ShipData", "screen_size"), "19");
    EXPECT_EQ(IniValue("Setup", "tc_crs_delta"), "5");
    EXPECT_EQ(IniValue("Setup", "tc_radius_min"), "1");
    EXPECT_EQ(IniValue("Setup", "tc_turn_std"), "1");
    EXPECT_EQ(IniValue("Setup", "tc_rot_max"), "2");
}

TEST_F(SetupPages, OutputRolesAreRefusedOnTakenPorts)
{
    WriteSettings([](core::SettingsBlock_typ& b) {
        b.sensor_port[SlotIndex(Slot::TrackControl)] = 3;
        b.port_xmit[2] = 0x0F;
    });
    Start();
    form->PageControl2->setCurrentWidget(form->TabOutput);
    EXPECT_GE(form->ckConningServer->width(), form->ckConningServer->sizeHint().width()) << "its caption is not cut";
    EXPECT_LE(form->ckConningServer->geometry().right(), form->TabOutput->width()) << "nor by the page";
    for (const QListWidget* list : form->OutputList)
        EXPECT_FALSE(form->ckConningServer->geometry().intersects(list->geometry())) << "nor over a list";
    // No caption runs into another ("WPL+RTE" is wider than its list).
    const QList<QLabel*> labels = form->TabOutput->findChildren<QLabel*>();
    for (const QLabel* a : labels) {
        const QRect text(a->pos(), a->sizeHint());
        EXPECT_LE(text.right(), form->TabOutput->width()) << a->text().toStdString();
        for (const QLabel* b : labels) {
            if (a != b) {
                EXPECT_FALSE(text.intersects(QRect(b->pos(), b->sizeHint()))) << a->text().toStdString() << " / " << b->text().toStdString();
            }
        }
    }
    EXPECT_FALSE(form->OutputList[0]->item(2)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(B.port_xmit[2], 0);
    form->OutputList[1]->item(4)->setCheckState(Qt::Checked);  // RMB on COM 5
    EXPECT_EQ(B.port_xmit[4], 2);
    form->cbVdrPort->setCurrentIndex(3);
    emit form->cbVdrPort->activated(3);
    ASSERT_EQ(Captions(), std::vector<std::string>{"Not allowed as VDR output port !"});
    EXPECT_EQ(form->cbVdrPort->currentIndex(), 0);
    EXPECT_EQ(Values.vdr_port, 0);
    // A refused port leaves the role on the port it had.
    form->cbVdrPort->setCurrentIndex(6);
    emit form->cbVdrPort->activated(6);
    EXPECT_EQ(Values.vdr_port, 6);
    form->cbVdrPort->setCurrentIndex(3);
    emit form->cbVdrPort->activated(3);
    EXPECT_EQ(Values.vdr_port, 6);
    EXPECT_EQ(form->cbVdrPort->currentIndex(), 6);
    form->cbInsPort->setCurrentIndex(7);
    emit form->cbInsPort->activated(7);
    EXPECT_EQ(Values.ins_port, 7);
    EXPECT_FALSE(form->OutputList[0]->item(6)->flags() & Qt::ItemIsEnabled);
}

TEST_F(SetupPages, TrackControlPageFollowsTheAutopilot)
{
    WriteSettings([](core::SettingsBlock_typ& b) {
        b.tc_ap_type = 2;
        b.tc_warning = 4;
        b.sensor_port[SlotIndex(Slot::VoyageData)] = 6;
    });
    Start();
    form->PageControl1->setCurrentWidget(form->TabSheet4);
    EXPECT_EQ(form->cbWpWarning->count(), 4);
    EXPECT_EQ(form->cbWpWarning->currentIndex(), -1);
    EXPECT_TRUE(form->gbNP5500->isVisibleTo(form));
    EXPECT_FALSE(form->gb2025->isVisibleTo(form));
    EXPECT_TRUE(form->seCourseDiffAlertLimit->isVisibleTo(form));
    form->cbGGAoutport->setCurrentIndex(6);
    emit form->cbGGAoutport->activated(6);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Not allowed as NP5500 GGA output port !"});
    EXPECT_EQ(B.sensor_port[SlotIndex(Slot::AutopilotPositionOutput)], 0);

    form->TrackSpin("seRadiusMin")->setValue(25);
    EXPECT_EQ(form->TrackSpin("seTurnStd")->minimum(), 3);
    EXPECT_EQ(B.tc_turn_std, 3);
    form->TrackSpin("seRadiusMin")->setValue(5);
    EXPECT_EQ(form->TrackSpin("seTurnStd")->minimum(), 1);
    EXPECT_EQ(B.tc_turn_std, 3);
    // The wheel steps the focused spin field and list of the page, and they store as an edit does.
    const auto wheel = [](QWidget* target, int delta) {
        QWheelEvent event(QPointF(4, 4), target->mapToGlobal(QPointF(4, 4)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    QSpinBox* turn = form->TrackSpin("seTurnStd");
    turn->setFocus();
    wheel(turn, 120);
    EXPECT_EQ(turn->value(), 4);
    EXPECT_EQ(B.tc_turn_std, 4);
    wheel(turn, -120);
    EXPECT_EQ(B.tc_turn_std, 3);
    form->cbWpWarning->setFocus();
    wheel(form->cbWpWarning, 120);
    EXPECT_EQ(form->cbWpWarning->currentIndex(), 0) << "from none, the first item";
    EXPECT_EQ(B.tc_warning, 0);
    form->seCourseDiffAlertLimit->setValue(45);
    form->udRotMax->SetPosition(35);
    EXPECT_EQ(form->edRotMax->text(), "350 °/min.");
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    EXPECT_EQ(IniValue("Setup", "off_course_alarm_limit"), "450");
    EXPECT_EQ(IniValue("Setup", "tc_rot_max"), "35");

    // Choosing the NP2025 for the track control input hides the course difference alert limit
    // and leaves only its label enabled.
    form->sgInput->SetRow(kTrackControlRow);
    form->cbSentenceSelect(0);
    EXPECT_EQ(B.tc_ap_type, 0);
    EXPECT_FALSE(form->seCourseDiffAlertLimit->isVisibleTo(form));
    EXPECT_TRUE(form->AutopilotLabel[0]->isEnabled());
    EXPECT_FALSE(form->AutopilotLabel[2]->isEnabled());
}

TEST_F(SetupPages, OutsideProgramsThatAreNotThereFailAsTheyShould)
{
    WriteSettings([](core::SettingsBlock_typ& b) {
        b.sensor_port[SlotIndex(Slot::MonitorControl)] = 12;
        b.port_baud[11] = kRate19200;
    });
    Start();
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    // The chart handling stays C-Map's: its two buttons are never shown.
    EXPECT_TRUE(form->gbMonitor->isVisible());
    EXPECT_FALSE(form->rbCMapCharts->isVisible());
    EXPECT_FALSE(form->rbNavtorCharts->isVisible());
    EXPECT_TRUE(form->rbCMapCharts->isChecked());
    EXPECT_EQ(form->btnStartGeoDBAdmin->text(), "Start C-Map GeoDatabase Administrator");
    EXPECT_TRUE(form->btnMonitorMenu->isEnabled());  // the live reader holds COM 12
    EXPECT_TRUE(form->btnMonitorDump->isEnabled());
    // The chart engine's tool is not installed: the button cannot start it and says why.
    EXPECT_FALSE(form->btnStartGeoDBAdmin->isEnabled());
    EXPECT_TRUE(form->lbChartToolMissing->isVisible());
    EXPECT_TRUE(form->lbChartToolMissing->text().startsWith("Not available: ")) << form->lbChartToolMissing->text().toStdString();
    EXPECT_LE(form->lbChartToolMissing->sizeHint().width(), form->lbChartToolMissing->width()) << "said in full";
    // Started all the same, it fails as it should.
    boxes.Answer(vcl::IDYES);
    form->btnStartGeoDBAdminClick();
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].text, "Could not start C-Map GeoDatabase Administrator.");
    EXPECT_EQ(boxes.Calls()[1].caption, "Error Encountered");

    // The identify program is not installed: Setup goes on with the monitor's line closed
    // until the "Nmea Data" page is shown again.
    form->btnMonitorDump->click();
    EXPECT_FALSE(form->PortOpen[11]);
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    EXPECT_TRUE(form->PortOpen[11]);
    EXPECT_EQ(RunAndWait(home.path(), "", {}), kRunEmptyCommand);
    home.write("exits7.sh", "#!/bin/sh\nexit 7\n");
    fs::permissions(home / "exits7.sh", fs::perms::owner_all);
    EXPECT_EQ(RunAndWait(home.path(), "exits7.sh", {"3", "19200"}), 7);
    EXPECT_EQ(RunAndWait(home.path(), "NotInstalled.exe", {}), 0);
}

TEST(RtzSfi, TheDestinationSfiForm)
{
    const std::pair<const char*, bool> valid[] = {{"AB1234", true}, {"ab1234", false}, {"A11234", false},
                                                  {"AB123", false},  {"AB12345", false}, {"", false}};
    for (const auto& [sfi, ok] : valid) EXPECT_EQ(IsValidSfi(sfi), ok) << sfi;
    EXPECT_TRUE(IsTakenSfi("AB12345"));
    EXPECT_FALSE(IsTakenSfi("AB123"));
}

TEST_F(SetupPages, RouteTransferWindowReadsChecksAndLocksForGood)
{
    WriteSettings();
    Start();
    TRTZConfigWin* rtz = program->RTZConfigWin.get();
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    form->btnConfigRTZTransfer->click();
    ASSERT_TRUE(rtz->isVisible());
    EXPECT_FALSE(rtz->cbEnableRTZTransfer->isChecked());
    EXPECT_EQ(rtz->cbProtocol->currentText(), "IEC 61162-450:2016");
    EXPECT_EQ(rtz->cbRTZPort->currentIndex(), 4);
    EXPECT_EQ(rtz->cbRRTPort->currentText(), "NAVD    (60004, IP: 239.192.0.4)");
    EXPECT_FALSE(rtz->sbAdvanced->isChecked());
    EXPECT_EQ(rtz->height(), kRtzHeightPlain);

    rtz->cbEnableRTZTransfer->click();
    EXPECT_TRUE(rtz->lblErrorSFI->isVisibleTo(rtz));
    // The whole error text lies inside the window, whatever the font.
    EXPECT_LE(rtz->lblErrorSFI->x() + rtz->lblErrorSFI->sizeHint().width(), rtz->width());
    EXPECT_FALSE(rtz->ButtonSave->isEnabled());
    EXPECT_FALSE(rtz->ButtonLock->isEnabled());
    rtz->EditDestinationSFI->setText("AB1234");
    EXPECT_TRUE(rtz->ButtonLock->isEnabled());
    boxes.Answer(vcl::IDYES);
    boxes.Answer(vcl::IDYES);
    rtz->ButtonLock->click();
    EXPECT_EQ(win::IniFile(home / "Network.ini").ReadString("RTZ", "rtz_locked", ""), "1");
    EXPECT_EQ(rtz->ButtonLock->text(), "Locked");

    // Restarted, the window stays locked.
    program.reset();
    Start();
    rtz = program->RTZConfigWin.get();
    form->btnConfigRTZTransfer->click();
    EXPECT_EQ(rtz->ButtonLock->text(), "Locked");
    EXPECT_FALSE(rtz->EditDestinationSFI->isEnabled());
    EXPECT_FALSE(rtz->cbEnableRTZTransfer->isEnabled());
    EXPECT_TRUE(rtz->cbProtocol->isEnabled());
    rtz->cbProtocol->setCurrentIndex(2);
    EXPECT_FALSE(rtz->ButtonSave->isEnabled());
    boxes.Clear();
    boxes.Answer(vcl::IDNO);
    rtz->ButtonClose->click();
    EXPECT_EQ(Captions(), std::vector<std::string>{"RTZ Route Transfer configuration"});
    EXPECT_TRUE(rtz->isVisible());
    rtz->ButtonNetworkConfig->click();
    EXPECT_TRUE(program->NetConfigWin->isVisible());
}

TEST_F(SetupPages, AnInvalidStoredPortUnlocksAndAsksForTheAdvancedFields)
{
    WriteSettings();
    home.write("Network.ini", "[RTZ]\nrtz_locked=1\nrtz_transfer_enabled=1\ndestination_sfi=AB1234\nmulticast_port=60030\n");
    Start();
    TRTZConfigWin* rtz = program->RTZConfigWin.get();
    rtz->show();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Error RTZ-615: Invalid RTZ Port in network config, please reconfigure");
    EXPECT_FALSE(rtz->Locked);
    EXPECT_EQ(rtz->cbRTZPort->currentIndex(), -1);
    EXPECT_TRUE(rtz->sbAdvanced->isChecked());
    EXPECT_EQ(rtz->height(), kRtzHeightAdvanced);
    EXPECT_FALSE(rtz->ButtonSave->isEnabled());
    rtz->EditDevice->setText("abc");
    EXPECT_TRUE(rtz->lblErrorDevice->isVisibleTo(rtz));
    rtz->EditDevice->setText("7");
    rtz->cbRTZPort->setCurrentIndex(1);
    ASSERT_TRUE(rtz->ButtonSave->isEnabled());
    rtz->ButtonSave->click();
    win::IniFile net(home / "Network.ini");
    EXPECT_EQ(net.ReadString("RTZ", "multicast_port", ""), "60022");
    EXPECT_EQ(net.ReadString("RTZ", "image_device", ""), "7");
    EXPECT_EQ(net.ReadString("RTZ", "rtz_locked", ""), "0");
}

TEST_F(SetupPages, ClosingLeavesTheArchiveOnTheServiceDriveAndTheButtonRestoresIt)
{
    WriteSettings();
    home.write("Platform.ini", "[Drives]\nD=" + (home / "d").string() + "\nE=" + (home / "e").string() + "\n");
    home.write("d/readme", "");
    home.write("e/sorna.xxx", "");
    Start();
    form->close();
    const fs::path archive = home / "e" / "T-setup-.tsz";
    ASSERT_TRUE(fs::exists(archive));
    const win::ZipResult listed = win::SafeUnzip(archive, home / "unpacked", 1u << 24);
    ASSERT_TRUE(listed.ok) << listed.error;
    EXPECT_EQ(korvan::test::readFile(home / "unpacked" / "Brisline.ini"), korvan::test::readFile(home / "Brisline.ini"));

    const std::string saved = korvan::test::readFile(home / "Brisline.ini");
    program.reset();
    Start();
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs{dialogs};
    dialogs.Answer((home / "e" / "OLD.TSZ").string());
    form->btnReadDefaults->click();
    EXPECT_EQ(Captions(), std::vector<std::string>{"Wrong file type!"});
    EXPECT_EQ(dialogs.Calls()[0].request.initialDir, (home / "e").string());
    EXPECT_EQ(dialogs.Calls()[0].request.title, "Restore to : Locate setup-file to restore from, and click OPEN.");

    home.write("Brisline.ini", saved + "[ShipData]\nboat_length=77\n");
    // Restored from the particulars page with an edit pending: the reload does not save it.
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    Type(form->edName, "OTHER SHIP");
    dialogs.Answer(archive.string());
    form->btnReadDefaults->click();
    EXPECT_EQ(korvan::test::readFile(home / "Brisline.ini"), saved);
    EXPECT_EQ(B.boat_length, 100);  // reloaded
    EXPECT_EQ(form->ShipUpDowns[0]->Position(), 100);
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
}

}  // namespace
}  // namespace korvan::setup
