// The route transfer between chart stations through the program's real start-up: Network.ini
// turns it on, the Data page's button shows the window, the staged start-up starts its timers,
// the ten-second pass warns while the other station is lost, and a route received from it is
// imported into the route library and activated by the main loop.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "alerts/AlarmManager.h"
#include "chartmanager/clicks/ChartClickState.h"
#include "core/helpers/NetworkSettings.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/DemoRoute.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/ticks/LocalAddresses.h"
#include "objects/routes/RouteTable.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "platform/vcl/StringGrid.h"
#include "routeexchange/rtz450/RTZ450Sender.h"
#include "routeexchange/rtz450/RouteTransferLink.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "routemonitor/RouteMonitor.h"

namespace korvan::mainwindow {
namespace {

constexpr const char* kNetworkIni =
    "[Network]\nsystem_function_id=EI0002\niec_ip=127.0.0.1\n[RTZ]\nrtz_transfer_enabled=%d\nmulticast_port=60021\n"
    "destination_sfi=EI0001\nimage_device=1\nimage_channel=1\n";

std::string NetworkIni(bool enabled) {
    char text[512];
    std::snprintf(text, sizeof text, kNetworkIni, enabled ? 1 : 0);
    return text;
}

class RouteTransferStartupTest : public test::StartedWindowTest {
protected:
    ~RouteTransferStartupTest() override {
        core::RtzTransferEnabled = false;
        core::NetCfg = {};
    }
    bool LinkWarningActive() const {
        for (const alerts::TAlarm& a : alerts::TheAlarmManager->Alerts())
            if (a.Type == tagALARM_TYPES::AT_LOST_ECDIS_NETWORK_LINK && a.Active) return true;
        return false;
    }
};

TEST_F(RouteTransferStartupTest, NetworkIniShowsTheButtonAndStartsTheTimers) {
    QRect executeWithoutButton;
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "on" : "off");
        home().write("Network.ini", NetworkIni(enabled));
        TForm1 form;
        routeexchange::TRTZTransferDlg transfer;  // made after the main window, as the program does
        StartShown(form, true);
        ASSERT_NE(form.sbRTZTransfer, nullptr);
        EXPECT_EQ(form.sbRTZTransfer->isHidden(), !enabled);
        EXPECT_EQ(form.btnDataInfo->isHidden(), enabled) << "the button stands in place of File Info";
        EXPECT_EQ(form.rgDataData->y(), enabled ? 27 : 0) << "the function list below the button, else at the top";
        // The page holds Execute with the button or without it, and its controls do not overlap
        // whichever function is chosen (the date box and "Old format" take turns).
        for (int function = 0; function < int(form.rgDataData->Items().size()); ++function) {
            form.rgDataData->SetItemIndex(function);
            form.rgDataDataClick(form.rgDataData);
            std::vector<QWidget*> shown;
            for (QWidget* c : form.TabData->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (c->isVisibleTo(form.TabData)) shown.push_back(c);
            for (size_t a = 0; a < shown.size(); ++a)
                for (size_t b = a + 1; b < shown.size(); ++b)
                    EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                        << shown[a]->objectName().toStdString() << " over " << shown[b]->objectName().toStdString();
        }
        // Execute stands where it stands without the button (the page's room ends below it
        // while route monitoring shows its panel).
        if (!enabled) executeWithoutButton = form.btnDataExecute->geometry();
        EXPECT_EQ(form.btnDataExecute->geometry(), executeWithoutButton);
        EXPECT_EQ(transfer.TimerSendBin1Sec->isActive(), enabled);
        EXPECT_EQ(transfer.TimerRecvBin1Sec->isActive(), enabled);
        if (!enabled) continue;
        form.sbRTZTransfer->click();
        EXPECT_TRUE(transfer.isVisible());
        EXPECT_EQ(transfer.frameGeometry().bottom(), form.height() - 1) << "on the main window's bottom edge";
        transfer.hide();
        EXPECT_FALSE(form.sbRTZTransfer->isChecked()) << "released when the window hides";

        // The lost link warning follows the other station's heartbeat.
        ASSERT_NE(alerts::TheAlarmManager, nullptr);
        transfer.RemoteUnitLost = true;
        form.iTimers1Timer4(nullptr);
        EXPECT_TRUE(LinkWarningActive());
        transfer.RemoteUnitLost = false;
        form.iTimers1Timer4(nullptr);
        EXPECT_FALSE(LinkWarningActive());
    }
}

// The second station outside this computer's networks leaves the link warning standing while
// the name service gives no answer, even when the route transfer still hears the other
// station: the warning follows the last check until the next answer.
TEST_F(RouteTransferStartupTest, TheLinkWarningFollowsTheLastCheckWhileTheNameServiceIsSilent) {
    home().write("Network.ini", NetworkIni(true));
    FixedLocalAddresses addresses;
    vcl::ScopedService<LocalAddressLookup> useAddresses(addresses);
    TForm1 form;
    routeexchange::TRTZTransferDlg transfer;
    StartShown(form, true);
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    char* second = core::SettingsBlock.tcp_adr[TForm1::kSecondStationSlot];
    std::memset(second, 0, sizeof core::SettingsBlock.tcp_adr[0]);
    std::strcpy(second, "10.0.0.5");
    transfer.RemoteUnitLost = false;

    addresses.answer = std::vector<std::string>{"10.0.0.7", "127.0.0.1"};  // 1 - 1: no link
    form.iTimers1Timer4(nullptr);
    EXPECT_TRUE(LinkWarningActive());
    addresses.answer = std::nullopt;
    form.iTimers1Timer4(nullptr);
    EXPECT_TRUE(LinkWarningActive()) << "no answer keeps the last result";
    addresses.answer = std::vector<std::string>{"10.0.0.7"};
    form.iTimers1Timer4(nullptr);
    EXPECT_FALSE(LinkWarningActive());
    addresses.answer = std::nullopt;
    form.iTimers1Timer4(nullptr);
    EXPECT_FALSE(LinkWarningActive());
    std::memset(second, 0, sizeof core::SettingsBlock.tcp_adr[0]);
}

TEST_F(RouteTransferStartupTest, AReceivedRouteIsImportedIntoTheRouteLibraryAndActivated) {
    home().write("Network.ini", NetworkIni(true));
    home().write("Other.ini", "[Network]\nsystem_function_id=EI0001\niec_ip=127.0.0.1\n[RTZ]\nmulticast_port=60021\n"
                              "destination_sfi=EI0002\nimage_device=1\nimage_channel=1\n");
    TForm1 form;
    routeexchange::TRTZTransferDlg transfer;
    StartShown(form, true);
    transfer.TimerRecvBin1SecTimer();  // the receiver made and configured
    ASSERT_TRUE(transfer.ReceiverConfigured);

    // The other station sends a route in Chesapeake Bay and announces it as monitored from WP 2.
    std::string rtz = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><route version=\"1.0\"><routeInfo "
                      "routeName=\"Bay passage\"/><waypoints>";
    for (int i = 1; i <= 4; ++i) {
        char wp[160];
        std::snprintf(wp, sizeof wp, "<waypoint id=\"%d\"><position lat=\"%.4f\" lon=\"-76.2000\"/></waypoint>", i,
                      38.9 + i * 0.02);
        rtz += wp;
    }
    rtz += "</waypoints></route>";
    routeexchange::RTZ450Sender other;
    ASSERT_TRUE(other.LoadConfig(home().path() / "Other.ini"));
    ASSERT_TRUE(other.PrepareFile(home().write("bay.rtz", rtz)));
    iec450::udp_packet p;
    bool done = false;
    while (other.TakeNextDatagram(p, done))
        transfer.g_rtz_receiver->ProcessDatagram(60021, p.data.data(), nullptr, false, 0, static_cast<int32_t>(p.length));
    ASSERT_TRUE(WaitFor([&] { return !transfer.ReceivedRoutes.empty(); }));
    transfer.HandleRrt("$EIRRT,M,Bay passage,26.01.02 10:00:00,2,,*00\r\n");
    ASSERT_EQ(transfer.ReceivedRoutes.front().WaypointIndex, 2);

    transfer.show();
    transfer.PageControlMain->setCurrentWidget(transfer.TabSheetRecv);
    transfer.sgRecv->SetRow(1);
    transfer.sgRecvClick();
    ASSERT_TRUE(transfer.ButtonRecvSave->isEnabled());
    ASSERT_TRUE(transfer.cbRecvActivate->isChecked());
    {
        // Pressed after a route's editing began: nothing happens, nothing is asked, the
        // operator's Activate choice stays; the next refresh no longer offers the button.
        core::ActiveRoute->state = chartmanager::clicks::kRouteEditing;
        vcl::RecordingMessageBoxes boxes;
        vcl::ScopedService<vcl::MessageBoxes> use(boxes);
        transfer.ButtonRecvSave->click();
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(transfer.ReceivedRoutes.size(), 1u);
        EXPECT_EQ(core::ActiveRoute->state, chartmanager::clicks::kRouteEditing) << "the edit goes on";
        EXPECT_TRUE(transfer.cbRecvActivate->isChecked());
        transfer.sgRecvClick();
        EXPECT_FALSE(transfer.ButtonRecvSave->isEnabled());
        core::ActiveRoute->state = chartmanager::clicks::kRouteIdle;
        transfer.sgRecvClick();
        ASSERT_TRUE(transfer.ButtonRecvSave->isEnabled());
        transfer.cbRecvActivate->setChecked(true);  // ticked again by the operator
    }
    transfer.ButtonRecvSave->click();
    EXPECT_TRUE(transfer.ReceivedRoutes.empty()) << transfer.lbRecvStatus->text().toStdString();
    ASSERT_NE(core::ActiveRoute->routeId, 0) << "stored in the route library";
    EXPECT_EQ(core::ActiveRoute->count, 4);
    // Its legs are measured: 1.2 NM north each.
    for (int i = 0; i + 1 < 4; ++i) {
        const core::WP_typ& wp = core::ActiveRoute->waypoints[i];
        EXPECT_NEAR(wp.legStraight + wp.turnArc, 1.2, 0.05) << "leg " << i;
    }
    RouteMonitoring& monitoring = form.RouteMonitoringWork();
    ASSERT_TRUE(monitoring.ReceivedRoutePending());
    for (int tick = 0; tick < 30 && monitoring.ReceivedRoutePending(); ++tick) form.iTimers1Timer1(nullptr);
    EXPECT_FALSE(monitoring.ReceivedRoutePending());
    form.iTimers1Timer1(nullptr);  // activated as by the Activate button: the next pass starts the monitoring
    EXPECT_TRUE(monitoring.Monitor().State().RouteMonitoringOn) << "activated by the main loop";
    EXPECT_GE(monitoring.Monitor().State().ToWaypoint, 1) << "from the waypoint before the reported one on";
    EXPECT_LT(monitoring.Monitor().Outputs().DtgNm, 10.0f) << "measured along the route, not from 0N 0E";
    // The route's table reaches each waypoint ahead after the one before.
    ASSERT_TRUE(form.WpDlg->Table().UpdateRoute(false));
    const int ahead = monitoring.Monitor().State().ToWaypoint;
    for (int i = ahead; i + 1 < 4; ++i)
        EXPECT_GT(core::ActiveRoute->waypoints[i + 1].eta, core::ActiveRoute->waypoints[i].eta) << "waypoint " << i + 2;
}

// The route in hand goes to the other station when it is taken or changed, not each time it is
// recalculated as it was: showing its table again or switching the language sends nothing.
TEST_F(RouteTransferStartupTest, TheRouteInHandIsSentWhenChangedNotWhenShownAgain) {
    home().write("Network.ini", NetworkIni(true));
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    test::PositionFromRmcOnChannelOne(block);
    block.rt_activate = 0;
    block.mmsi = 211000001;
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    home().write("Routes/demo.rtz", test::kDemoRoute);
    WriteMainIni("[MenuSetup]\nrt_activate=0\n[RouteLib]\nroute_lib_enabled=1\nroute_lib_route_folder=" +
                 (home().path() / "Routes").string() + "/\nroute_lib_active_route=demo.rtz\n");
    TForm1 form;
    routeexchange::TRTZTransferDlg transfer;
    StartShown(form, true);
    ASSERT_EQ(core::ActiveRoute->count, 3) << "the demo route is in hand";
    struct LinkUp {
        LinkUp() { routeexchange::RouteTransferLinkUp = true; }  // the other station's heartbeat
        ~LinkUp() { routeexchange::RouteTransferLinkUp = false; }
    } link;
    // Main loop passes with own ship at 45 N 10 E, then the one-second pass (which sends).
    const auto secondPassed = [&] {
        for (int pass = 0; pass < 10; ++pass) {
            core::NetworkChannelTexts[0].text = test::Rmc(45.0, 10.0, 0.0);
            form.iTimers1Timer1(nullptr);
        }
        form.iTimers1Timer3(nullptr);
    };
    secondPassed();
    // The officer takes the demo route from the route library: Route, Select, the library's
    // tab, its row, Select and OK.
    if (form.RouteBar->isHidden()) PressShown(form.RouteBtn);
    PressShown(form.RouteBar->findChild<QToolButton*>("btnPickRt"));
    objects::TDbObjWindow* list = form.MarinerObjectStore()->objectList.get();
    ASSERT_TRUE(list != nullptr && list->isVisible());
    list->TabControlMain->setCurrentIndex(1);
    form.iTimers1Timer1(nullptr);
    ASSERT_EQ(list->lbListObj->topLevelItemCount(), 1);
    list->lbListObj->setCurrentItem(list->lbListObj->topLevelItem(0));
    QTest::mouseClick(list->btnSelect, Qt::LeftButton);
    QTest::mouseClick(list->btnOK, Qt::LeftButton);
    secondPassed();
    ASSERT_EQ(core::ActiveRoute->state, chartmanager::clicks::kRouteSelected);
    if (form.RouteBar->isHidden()) PressShown(form.RouteBtn);
    PressShown(form.btnCalcRt);  // the route's table shown
    secondPassed();
    const size_t taken = transfer.SendQueue.size();
    EXPECT_GE(taken, 1u) << "the route taken is sent";

    for (int again = 0; again < 2; ++again) {
        form.WpDlg->hide();
        PressShown(form.btnCalcRt);  // the table shown again
        secondPassed();
        form.cmbLanguageChange(nullptr);  // the texts relabelled
        secondPassed();
    }
    EXPECT_EQ(transfer.SendQueue.size(), taken) << "a route recalculated as it was is not sent again";

    objects::RouteTable& table = form.WpDlg->Table();
    table.editRow = 1;
    table.editCol = objects::kColDelay;
    table.editText = "5";
    table.editInProgress = true;
    table.ApplyCellEdit();  // a stop of 5 minutes typed at the first waypoint
    ASSERT_EQ(core::ActiveRoute->waypoints[0].stayMinutes, 5);
    secondPassed();
    EXPECT_EQ(transfer.SendQueue.size(), taken + 1) << "the changed route is sent";
}

}  // namespace
}  // namespace korvan::mainwindow
