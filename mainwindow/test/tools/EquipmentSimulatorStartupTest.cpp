// The route controller and the TriNav link end to end: the program started on a program
// folder whose settings put sensor source 25 (the Brunvoll ACR, then the NCS controller) on
// COM2 and a TriNav system on COM3, both pseudo-terminals of the equipment simulator playing
// its scenario (tools/equipsim/scenarios/acr-trinav.scn). The ACR's mode and ETA reach the
// panel, both reported routes and the TriNav lines appear on the chart; with the NCS kind the
// program's $PNAX arrives on the simulator's line, and with the Schottel kind the monitored
// route as WPL and RTE with $PFEC.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QToolButton>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "chartview/DaylightMode.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/links/navtools/ForRouteController.h"
#include "mainwindow/links/navtools/ForTriNav.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/DemoRoute.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/vcl/Panel.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/autopilot/RouteControllerOutput.h"
#include "sentences/decoder/DecodeSentences.h"

namespace korvan::mainwindow {
namespace {

constexpr int kRouteControllerSlot = 25;
constexpr int kTriNavSlot = 16;
constexpr int kCom2 = 2, kCom3 = 3;  // input channel + 1

class EquipmentSimulatorStartup : public test::StartedWindowTest {
protected:
    // `ini`: more of Brisline.ini.
    void Start(uint8_t kind, const std::string& ini = "")
    {
        const std::filesystem::path acr = home().path() / "acr.pty", trinav = home().path() / "trinav.pty";
        home().write("Platform.ini", "[Serial]\nCOM2=" + acr.string() + "\nCOM3=" + trinav.string() + "\n");
        WriteMainIni("[Brunvoll]\nshow_brunvoll_path=1\n[Options]\nnew_trinav_format=1\n" + ini);
        simulator.setProgram(QStringLiteral(EQUIPSIM_PROGRAM));
        simulator.setArguments({"--scenario", QStringLiteral(EQUIPSIM_SCENARIO), "--port",
                                QString::fromStdString("acr=" + acr.string()), "--port",
                                QString::fromStdString("trinav=" + trinav.string()), "--log",
                                QString::fromStdString((home().path() / "equipsim.log").string())});
        simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        simulator.start();
        ASSERT_TRUE(simulator.waitForStarted(10000));
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::is_symlink(acr) && std::filesystem::is_symlink(trinav); }));

        sentences::ResetDecoder();
        sentences::ResetAutopilotInput();  // no autopilot mode from an earlier program
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        test::PositionFromRmcOnChannelOne(block);  // own ship, whose data the TriNav layer waits for
        block.rt_activate = 1;
        block.sensor_port[kRouteControllerSlot - 1] = kCom2;
        block.sensor_id[kRouteControllerSlot - 1] = kind;
        block.sensor_port[kTriNavSlot - 1] = kCom3;
        block.port_active[kCom2 - 1] = 1;
        block.port_active[kCom3 - 1] = 1;
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
        // The test gives the passes itself.
        for (int timer = 1; timer <= vcl::MultiTimer::kTimers; ++timer) form->iTimers1->SetEnabled(timer, false);
        controller = RouteControllerOf(*form);
        ASSERT_NE(controller, nullptr);
    }
    // 100 ms passes with own ship at `latDeg`, `lonDeg` until `done`, and a one-second pass each
    // second of real time, as the simulator's clock runs.
    bool Run(const std::function<bool()>& done, double latDeg = 60.04, double lonDeg = 5.3)
    {
        QElapsedTimer clock;
        clock.start();
        qint64 seconds = 0;
        return WaitFor([&] {
            core::NetworkChannelTexts[0].text = test::Rmc(latDeg, lonDeg, 0.0);
            form->iTimers1Timer1(nullptr);
            if (clock.elapsed() / 1000 > seconds) {
                seconds = clock.elapsed() / 1000;
                form->iTimers1Timer3(nullptr);
            }
            return done();
        }, 20000);
    }
    std::string SimulatorLog()
    {
        std::ifstream in(home().path() / "equipsim.log", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    QPoint Screen(double latDeg, double lonDeg) const
    {
        QPoint p;
        EXPECT_TRUE(form->MapBoxView->GeoToScreen({ce::geo::deg2nrm(lonDeg), ce::geo::deg2nrm(latDeg)}, p));
        return p;
    }
    ~EquipmentSimulatorStartup() override
    {
        form.reset();
        core::StartRoutesAnew();
        core::RouteMonitoringActive = false;
        simulator.terminate();
        simulator.waitForFinished(5000);
    }

    QProcess simulator;
    std::unique_ptr<TForm1> form;
    RouteControllerOfWindow* controller = nullptr;
};

TEST_F(EquipmentSimulatorStartup, AcrPanelRoutesAndTriNavLinesOnTheChart)
{
    Start('7');
    navtools::ACRManager& acr = controller->Manager();
    ASSERT_TRUE(acr.IsBrunvoll());
    TriNavOfWindow* triNav = TriNavOf(*form);
    ASSERT_NE(triNav, nullptr);
    ASSERT_TRUE(Run([&] {
        return acr.brunvoll.Route(false).shown && acr.brunvoll.Route(true).shown &&
               triNav->Manager().Lines.size() == 2 && triNav->Manager().CurrentPath.Points.size() == 3;
    })) << "status age " << acr.brunvoll.statusAge << ", routes shown " << acr.brunvoll.Route(false).shown << " "
        << acr.brunvoll.Route(true).shown << ", lines " << triNav->Manager().Lines.size() << ", path points "
        << triNav->Manager().CurrentPath.Points.size() << "\n" << SimulatorLog();
    form->iTimers1Timer3(nullptr);
    const auto* state = form->BVPanel->findChild<QLabel*>("lbBvState");
    const auto* eta = form->BVPanel->findChild<QLabel*>("lbBvEta");
    ASSERT_TRUE(state != nullptr && eta != nullptr);
    EXPECT_EQ(state->text(), "Autocrossing");
    EXPECT_EQ(eta->text(), "ETA  15:30:00");
    EXPECT_FALSE(acr.brunvoll.routeCrcKnown) << "the route check without a CRC; the broken one was refused";
    EXPECT_EQ(acr.brunvoll.Route(false).shownRecords.size(), 3u);
    EXPECT_FALSE(triNav->Manager().Lines.contains(9)) << "a line whose first vertex never came";
    test::KeepDayAndNight(*form->BVPanel, "BVPanel-simulator");

    // The chart over the routes and lines, the "Own symbols" on: both routes in the curved EBL's
    // colour, the TriNav lines in the line colour yellow.
    ASSERT_EQ(form->MainView->ZoomToSegment(59.99, 4.98, 60.11, 5.55, true), 0);
    // The view's conversions follow once its drawing of the new scale has arrived.
    ASSERT_TRUE(Run([&] { return Screen(60.03, 5.0).x() < 200; })) << Screen(60.03, 5.0).x();
    if (!form->SymbolBtn->isChecked()) form->SymbolBtn->click();
    ASSERT_TRUE(form->SymbolBtn->isChecked());
    ASSERT_FALSE(form->rbStd->isChecked()) << "the display category is not Standard";
    form->PaintOverlay(false);
    const QImage overlay = form->OverlayPainter_->OverlayImage();
    const overlay::Colour route = form->OverlayPainter_->Frame().palette.RESBL;
    const overlay::Colour yellow = core::CurrentColours().samples.yellow;
    EXPECT_TRUE(test::ProbeNear(overlay, Screen(60.03, 5.0), 2, route)) << "route D's first leg";
    EXPECT_TRUE(test::ProbeNear(overlay, Screen(60.1, 5.25), 2, route)) << "route D's second leg";
    EXPECT_TRUE(test::ProbeNear(overlay, Screen(60.015, 5.15), 2, route)) << "route P's first leg";
    EXPECT_TRUE(test::ProbeNear(overlay, Screen(60.05, 5.40), 2, yellow)) << "the line Fairway";
    EXPECT_TRUE(test::ProbeNear(overlay, Screen(60.035, 5.45), 2, yellow)) << "the line Anchorage";
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) {
        EXPECT_TRUE(overlay.save(QString(keep) + "/chart-acr-routes-trinav-day.png"));
        // At night: the window colours and the overlay's palette of the night scheme.
        test::SetWindowScheme(core::kSchemeNight);
        overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
        frame.palette = overlay::PaletteOfScheme(chartview::ChartSchemeOfDaylightMode(core::kSchemeNight));
        form->PaintOverlay(false);
        EXPECT_TRUE(form->OverlayPainter_->OverlayImage().save(QString(keep) + "/chart-acr-routes-trinav-night.png"));
        frame.palette = overlay::PaletteOfScheme(chartview::ChartSchemeOfDaylightMode(core::kSchemeDay));
        test::SetWindowScheme(core::kSchemeDay);
    }
}

TEST_F(EquipmentSimulatorStartup, NcsKindSendsPnaxOnTheControllersLine)
{
    Start('4');
    EXPECT_EQ(controller->Manager().Kind(), navtools::RouteControllerKind::Ncs);
    // The station's identifier, no autopilot mode, no route, no wind: "V,V" and six empty fields.
    const std::string expected = "$PNAX," + core::IniGlobals.ncs_ecdis_id.substr(0, 1) + ",V,V,,,,,,*";
    EXPECT_TRUE(Run([&] { return SimulatorLog().find(" acr " + expected) != std::string::npos; })) << SimulatorLog();
    EXPECT_EQ(SimulatorLog().find(" trinav "), std::string::npos) << "nothing for the TriNav line";
}

// The Schottel kind with a monitored library route: the route as WPL and RTE at once and then
// every 30 s, and $PFEC with the route's length on every output cycle.
TEST_F(EquipmentSimulatorStartup, SchottelKindGetsTheMonitoredRouteAndPfec)
{
    home().write("Routes/demo.rtz", test::kDemoRoute);
    Start('9', "[MenuSetup]\nrt_activate=1\n[RouteLib]\nroute_lib_enabled=1\nroute_lib_route_folder=" +
                   (home().path() / "Routes").string() + "/\nroute_lib_active_route=demo.rtz\n");
    EXPECT_EQ(controller->Manager().Kind(), navtools::RouteControllerKind::Schottel);
    // Own ship on the first leg of the demo route: the route and the route's length have come
    // (each may come in a later output cycle than the other).
    ASSERT_TRUE(Run([&] {
        const std::string log = SimulatorLog();
        return log.find(" acr $EIWPL,") != std::string::npos && log.find(" acr $PFEC,") != std::string::npos &&
               log.find(",N,A*") != std::string::npos;
    }, 45.0666667, 10.0)) << SimulatorLog();
    const std::string log = SimulatorLog();
    EXPECT_NE(log.find(" acr $EIWPL,4500.000,N,01000.000,E,1*"), std::string::npos) << log;
    EXPECT_NE(log.find(" acr $EIRTE,1,1,c,Rt,1,2,3"), std::string::npos) << log;
    EXPECT_NE(log.find(" acr $PFEC,"), std::string::npos);
    EXPECT_GT(sentences::RouteControllerSendCountdown.load(), 25) << "the route goes again in 30 s";
}

}  // namespace
}  // namespace korvan::mainwindow
