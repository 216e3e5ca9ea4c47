// The setup menus, the check and curved EBL panels, the alert class switches, the monitor video
// switch, the chart data detach, the AIS forwarding server and the TimeZero view switch on the
// main window started as the program starts it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpSocket>
#include <QCoreApplication>
#include <QSlider>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "alerts/AlarmManager.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/Mapconfig.h"
#include "chartmanager/DatePeriods.h"
#include "chartmanager/Objinspctor.h"
#include "core/helpers/ChartSetList.h"
#include "core/helpers/Formatting.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "core/helpers/ShipTime.h"
#include "mainwindow/links/navtools/ForEtaList.h"
#include "mainwindow/links/core/ForSettings.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "mainwindow/messages/TimeZeroLinkForWindow.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "navtools/etalist/Dlgeta.h"
#include "platform/net/WSocketServer.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Com.h"
#include "platform/win/IniFile.h"
#include "routemonitor/RouteMonitor.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/monitor/MonitorThreads.h"
#include "sentences/output/test/PtyPorts.h"
#include "sentences/targets/TargetLinks.h"
#include "targets/radar/window/TRadarDlg.h"

namespace korvan::mainwindow {
namespace {

// Typing goes to the field with the focus in an active window: the main window's key preview
// takes keys that arrive anywhere else as commands.
void FocusForTyping(TForm1& form, QWidget* field)
{
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    field->setFocus();
}

using namespace std::chrono_literals;
using SetupPanelsTest = test::StartedWindowTest;

std::filesystem::path ReviewFolder()
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    return std::filesystem::path(dir ? dir : ".") / "review";
}

void Grab(QWidget* widget, const char* file)
{
    std::filesystem::create_directories(ReviewFolder());
    EXPECT_TRUE(widget->grab().save(QString::fromStdString((ReviewFolder() / file).string()))) << file;
}

void Choose(QComboBox* box, int item)
{
    box->setCurrentIndex(item);
    emit box->activated(item);
}

std::string Frame(int command)
{
    const std::vector<uint8_t> frame = sentences::MonitorCommandFrame(command);
    return {frame.begin(), frame.end()};
}

// A field of a window whose key handling knows the monitor video: while the video is shown a
// key only brings the chart picture back.
class VideoKnowingField final : public QLineEdit {
public:
    VideoKnowingField(TForm1& form, QWidget* parent) : QLineEdit(parent), form_(form) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (form_.ExternalVideoShown() && event->key() != Qt::Key_ScrollLock) {
            form_.RestoreMonitorInput();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    TForm1& form_;
};

TEST_F(SetupPanelsTest, VideoInputsSwitchTheMonitorAndAnyPressBringsTheChartBack)
{
    // The display monitor on COM3, which the test opens itself.
    WriteMainIni("[NmeaPort]\nsensor_port_30=3\n"
                                 "[Options]\nvideo_source_alt_protocol=2\nother_video_source=3\n");
    TForm1 form;
    StartShown(form, false);
    EXPECT_EQ(form.MonitorVideo.protocolVariant, 2);
    EXPECT_EQ(form.MonitorVideo.monitorInputs[0], 3);
    EXPECT_FALSE(form.MonitorVideo.InputPresent(2));
    ASSERT_TRUE(form.MonitorLinkExists());

    sentences::test::PtyPorts ports({2});
    // What the monitor thread wrote (it pauses 250 ms after each frame).
    const auto sent = [&ports] { return ports.Read(2, 600ms); };
    const auto has = [](const std::string& bytes, int command) { return bytes.find(Frame(command)) != std::string::npos; };
    // Whether the monitor thread writes the command's frame: it writes when the machine gives it
    // time, which on a busy machine may take seconds.
    const auto arrives = [&ports, &has](int command) {
        return has(ports.ReadUntil(2, [&has, command](const std::string& bytes) { return has(bytes, command); }), command);
    };
    const struct {
        int variant, toVideo, toChart;
    } variants[] = {{0, 31, 30}, {1, 33, 32}, {2, 39, 40}, {3, 41, 42}};
    for (const auto& v : variants) {
        SCOPED_TRACE(v.variant);
        form.MonitorVideo.protocolVariant = v.variant;
        form.ShowVideoOnMonitor(0);
        EXPECT_TRUE(form.ExternalVideoShown());
        EXPECT_EQ(sentences::MonitorControlValues.sourceInput, 3);
        EXPECT_TRUE(arrives(v.toVideo));
        form.RestoreMonitorInput();
        EXPECT_FALSE(form.ExternalVideoShown());
        EXPECT_TRUE(arrives(v.toChart));
    }
    // The chart picture is shown, yet a key still sends the back command.
    form.RestoreMonitorInput();
    EXPECT_TRUE(arrives(42));
    // An input that is not wired is remembered, nothing is sent.
    form.ShowVideoOnMonitor(2);
    EXPECT_EQ(form.MonitorVideo.selectedInput, 2);
    EXPECT_FALSE(form.ExternalVideoShown());
    EXPECT_FALSE(has(sent(), 41));

    // Standby blocks the switch unless a keypad or control-unit keyboard is there.
    core::Keyboard1Present = core::Keyboard2Present = false;
    core::IniGlobals.enable_keypad = 0;
    form.ckNoAlarm->setChecked(true);
    form.ShowVideoOnMonitor(0);
    EXPECT_FALSE(form.ExternalVideoShown());
    EXPECT_FALSE(has(sent(), 41));
    core::IniGlobals.enable_keypad = 1;
    form.ShowVideoOnMonitor(0);
    EXPECT_TRUE(form.ExternalVideoShown());
    EXPECT_TRUE(arrives(41));

    // A press in the chart only brings the chart picture back.
    QTest::mousePress(form.MapBox, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(form.ExternalVideoShown());
    EXPECT_TRUE(arrives(42));
    // The right button on the overlay button asks for the first input.
    QMouseEvent rightPress(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(form.RadarBtn->mapToGlobal(QPoint(2, 2))),
                           Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(form.RadarBtn, &rightPress);
    EXPECT_TRUE(form.ExternalVideoShown());
    EXPECT_TRUE(arrives(41));
    form.RestoreMonitorInput();
    // A key in another window of the program brings the chart picture back too: a window that
    // knows the video takes the key for that alone, any other once it has handled the key.
    form.ShowVideoOnMonitor(0);
    ASSERT_TRUE(form.ExternalVideoShown());
    QWidget other(&form, Qt::Window);
    auto* knowing = new VideoKnowingField(form, &other);
    auto* plain = new QLineEdit(&other);
    QTest::keyClick(knowing, Qt::Key_A);
    EXPECT_FALSE(form.ExternalVideoShown());
    EXPECT_TRUE(arrives(42));
    EXPECT_TRUE(knowing->text().isEmpty()) << "the key only brought the chart picture back";
    // Scroll Lock leaves the video shown; every new key counts, also one built where the last was.
    form.ShowVideoOnMonitor(0);
    QTest::keyClick(plain, Qt::Key_ScrollLock);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.ExternalVideoShown());
    QTest::keyClick(plain, Qt::Key_B);
    EXPECT_TRUE(QTest::qWaitFor([&form] { return !form.ExternalVideoShown(); }, 5000)) << "a second key";
    EXPECT_TRUE(arrives(42));
    EXPECT_EQ(plain->text(), QStringLiteral("b"));

    form.ckNoAlarm->setChecked(false);
    core::IniGlobals.enable_keypad = 0;
}

// The brilliance slider sends the chosen brilliance to the monitor on every move the operator
// makes, by the keys and by a click beside the handle as well as by dragging it.
TEST_F(SetupPanelsTest, EveryOperatorMoveOfTheBrillianceSliderSendsTheBrilliance)
{
    // The display monitor on COM3, which the test opens itself.
    WriteMainIni("[NmeaPort]\nsensor_port_30=3\n");
    TForm1 form;
    StartShown(form, false);
    // A monitor whose brilliance is set over its port (display profile Screentype 1).
    struct ProfileScreenType {
        ProfileScreenType() { core::SettingsBlock.Screentype = 1; }
        ~ProfileScreenType() { core::SettingsBlock.Screentype = 0; }
    } screenType;
    sentences::test::PtyPorts ports({2});
    const auto arrives = [&ports](const std::string& frame) {
        const std::string bytes = ports.ReadUntil(2, [&frame](const std::string& b) { return b.find(frame) != std::string::npos; }, 10s);
        return bytes.find(frame) != std::string::npos;
    };
    form.pnBrill->show();
    form.sBrillVal->setValue(6);
    QCoreApplication::processEvents();
    ports.Read(2, 300ms);  // whatever the start and the set-up sent

    form.sBrillVal->triggerAction(QAbstractSlider::SliderSingleStepSub);  // as the arrow key does
    QCoreApplication::processEvents();
    EXPECT_EQ(form.sBrillVal->value(), 5);
    EXPECT_EQ(sentences::MonitorControlValues.backlightSlider, form.CurrentBrilliance);
    ASSERT_FALSE(Frame(5).empty());
    EXPECT_TRUE(arrives(Frame(5))) << "a key step";

    form.sBrillVal->triggerAction(QAbstractSlider::SliderPageStepAdd);  // a click beside the handle
    QCoreApplication::processEvents();
    EXPECT_TRUE(arrives(Frame(5))) << "a page step";
}

TEST_F(SetupPanelsTest, ChartDataIsDetachedAndAttachedAgain)
{
    {
        TForm1 bare;  // no chart view, no chart manager
        EXPECT_FALSE(bare.DetachSupplementaryLayer("AIO"));
    }
    win::IniFile(home() / "Brisline.ini").WriteBool("SelectedChartDBs", "Default", true);
    TForm1 form;
    FirstTick(form);
    ASSERT_TRUE(form.ChartManager->HasDatabase("Default"));

    EXPECT_FALSE(form.DetachSupplementaryLayer("Nowhere"));
    EXPECT_TRUE(form.ChartSetListEnabled);
    ASSERT_TRUE(form.DetachSupplementaryLayer("Default"));
    EXPECT_FALSE(form.ChartManager->HasDatabase("Default"));
    EXPECT_EQ(form.DetachedLayerName, "Default");
    EXPECT_FALSE(form.ChartSetListEnabled);
    EXPECT_TRUE(form.ChartSetList.empty());
    core::RefreshChartSetList(true);  // a rebuild for another reason leaves it out too
    EXPECT_TRUE(form.ChartSetList.empty());

    form.AttachSupplementaryLayer("");  // the stored name
    EXPECT_TRUE(form.ChartManager->HasDatabase("Default"));
    EXPECT_EQ(form.DetachedLayerName, "");
    EXPECT_TRUE(form.ChartSetListEnabled);
    EXPECT_EQ(form.ChartSetList, (std::vector<std::pair<std::string, bool>>{{"Default", true}}));
    form.AttachSupplementaryLayer("");  // nothing detached: nothing more happens
    EXPECT_EQ(form.ChartManager->openDatabaseNames(), std::vector<std::string>{"Default"});

    ASSERT_TRUE(form.DetachSupplementaryLayer("AIO"));
    EXPECT_EQ(form.DetachedLayerName, "AIO");
    form.AttachSupplementaryLayer("");
    EXPECT_EQ(form.DetachedLayerName, "");

    form.CM93Inspector->show();
    form.HideChartWindows(0);
    EXPECT_FALSE(form.CM93Inspector->isVisible());
}

TEST_F(SetupPanelsTest, AisForwardingServerCountsItsClientsOnlyWhileEnabled)
{
    WriteMainIni("[Options]\nenable_ais_port_7000=1\n");
    TForm1 form;
    form.WSocketServer2->Port = 0;  // a free port in place of 7000
    FirstTick(form);
    const uint16_t port = form.WSocketServer2->ListeningPort();
    ASSERT_NE(port, 0);
    bool& present = sentences::TargetInputs.AisClientConnected;
    const auto clients = [&form](int n) { return WaitFor([&form, n] { return form.WSocketServer2->ClientCount() == n; }); };

    // Switched off after the server was opened: a client is served but counts for nothing.
    core::IniGlobals.enable_ais_port_7000 = false;
    QTcpSocket first;
    first.connectToHost("127.0.0.1", port);
    ASSERT_TRUE(clients(1));
    EXPECT_FALSE(present);

    core::IniGlobals.enable_ais_port_7000 = true;
    QTcpSocket second;
    second.connectToHost("127.0.0.1", port);
    ASSERT_TRUE(clients(2));
    EXPECT_TRUE(present);
    // What a client sends is read and dropped; the client stays.
    second.write("!AIVDM,1,1,,A,13aG?P0P00PD;88MD5MTDww@2<0L,0*00\r\n");
    QTest::qWait(100);
    EXPECT_EQ(form.WSocketServer2->ClientCount(), 2);

    // A third is turned away with the server's banner.
    QTcpSocket third;
    third.connectToHost("127.0.0.1", port);
    std::string refused;
    EXPECT_TRUE(WaitFor([&] {
        refused += third.readAll().toStdString();
        return refused.find("Sorry, too many clients") != std::string::npos;
    })) << refused;

    first.disconnectFromHost();
    ASSERT_TRUE(clients(1));
    EXPECT_TRUE(present);  // one is left
    second.disconnectFromHost();
    ASSERT_TRUE(clients(0));
    EXPECT_FALSE(present);
}

class FoundTimeZero final : public TimeZeroLinkForWindow {
public:
    bool Enabled() const override { return true; }
    bool ViewInFront() const override { return inFront; }
    bool Found() const override { return true; }
    void ShowTimeZeroView() override { inFront = true, ++timeZeroViews; }
    void ShowChartView() override { inFront = false, ++chartViews; }
    bool inFront = false;
    int timeZeroViews = 0, chartViews = 0;
};

TEST_F(SetupPanelsTest, TimeZeroViewSwitch)
{
    FoundTimeZero link;
    TForm1 form;
    StartShown(form, false);
    form.TimeZeroEnabled = true;
    form.ToolBtn->click();
    ASSERT_TRUE(form.ToolDlg->isVisible());
    // The link is on but TimeZero does not run here: neither button nor the key does anything.
    form.btnTzRadar->click();
    form.ToggleTzView();
    EXPECT_TRUE(form.ToolDlg->isVisible());

    form.TimeZeroLink = &link;
    form.btnTzRadar->click();  // "MFD"
    EXPECT_EQ(link.timeZeroViews, 1);
    EXPECT_FALSE(form.ToolDlg->isVisible());
    EXPECT_FALSE(form.ToolBtn->isChecked());
    form.btnTzChart->click();
    EXPECT_EQ(link.chartViews, 1);
    EXPECT_FALSE(form.ToolDlg->isVisible());  // not reopened
    form.ToggleTzView();
    EXPECT_TRUE(form.btnTzRadar->isChecked());
    EXPECT_EQ(link.timeZeroViews, 2);
    form.ToggleTzView();
    EXPECT_TRUE(form.btnTzChart->isChecked());
    EXPECT_EQ(link.chartViews, 2);
    form.TZPanel->show();
    Grab(form.TZPanel, "timezero-panel.png");
    form.TimeZeroLink = nullptr;
}

TEST_F(SetupPanelsTest, AlertClassSwitchesNeedTheAlertManager)
{
    WriteMainIni("[MenuSetup]\nwarning_special=1\nwarning_navhazards=0\nwarning_repeat_60s=1\n");
    {
        TForm1 bare;  // before the alert manager exists
        ASSERT_EQ(alerts::TheAlarmManager, nullptr);
        const bool before = core::IniGlobals.warning_special;
        bare.ckSpesAreWarn->click();
        EXPECT_EQ(core::IniGlobals.warning_special, before);
        EXPECT_EQ(bare.ckSpesAreWarn->isChecked(), before);
    }
    TForm1 form;
    FirstTick(form);
    alerts::AlarmManager* manager = alerts::TheAlarmManager;
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(form.ckSpesAreWarn->isChecked());
    form.ckSpesAreWarn->click();
    EXPECT_FALSE(core::IniGlobals.warning_special);
    EXPECT_FALSE(manager->IsSpecialAreaAsWarning());
    form.ckNavHazWarn->click();
    EXPECT_TRUE(core::IniGlobals.warning_navhazards);
    EXPECT_TRUE(manager->IsNavHazardAsWarning());
    form.ckShortWarnInterval->click();
    EXPECT_FALSE(core::IniGlobals.warning_repeat_60s);
    EXPECT_FALSE(manager->Settings().warning_repeat_60s);
    // The display monitor's beeps follow the switch, not the setting the program started with.
    ASSERT_NE(sentences::MonitorThread(), nullptr);
    EXPECT_FALSE(sentences::MonitorThread()->Config().warningRepeat60s);
    form.ckShortWarnInterval->click();
    EXPECT_TRUE(sentences::MonitorThread()->Config().warningRepeat60s);
    form.resize(1280, 1024);
    form.show();
    form.ToolDlg->setCurrentWidget(form.TabSafety);
    form.ToolDlg->show();
    Grab(form.ToolDlg, "safety-page-alert-classes.png");
}

// The alert classes kept in the settings hold from the start, before any box is touched: the
// other way round from the table's own start (special areas warnings, hazards cautions).
TEST_F(SetupPanelsTest, AlertClassesStartAsTheSettingsKeepThem)
{
    WriteMainIni("[MenuSetup]\nwarning_special=0\nwarning_navhazards=1\n");
    TForm1 form;
    FirstTick(form);
    alerts::AlarmManager* manager = alerts::TheAlarmManager;
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(form.ckSpesAreWarn->isChecked());
    EXPECT_TRUE(form.ckNavHazWarn->isChecked());
    EXPECT_FALSE(manager->IsSpecialAreaAsWarning());
    EXPECT_TRUE(manager->IsNavHazardAsWarning());
}

// The chart settings panel offers its three pages; the fourth page's radio stays hidden.
TEST_F(SetupPanelsTest, ChartSettingsOfferThreePages)
{
    TForm1 form;
    FirstTick(form);
    for (int page = 1; page <= 4; ++page) {
        auto* radio = form.pnCSMain->findChild<QRadioButton*>(QStringLiteral("rbCSPage%1").arg(page));
        ASSERT_NE(radio, nullptr) << page;
        EXPECT_EQ(radio->isHidden(), page == 4) << page;
    }
    test::KeepDayAndNight(*form.pnCSMain, "chart-settings-page");
}

TEST_F(SetupPanelsTest, ChartSettingsKeepTheirRangesAndContours)
{
    TForm1 form;
    FirstTick(form);
    chartmanager::TMapConfig& config = chartmanager::ActiveMapConfig();
    const double today = chartmanager::TodayDate();
    constexpr int kCustom = chartmanager::kPeriodItems - 1, kRouteRange = chartmanager::kPeriodItems - 2;

    // The date-dependent range: a start after the stop takes the stop picker along.
    config.SetInt(chartmanager::kKeyDateDepIndex, kCustom);
    config.SetDouble(chartmanager::kKeyDateDepStart, today);
    config.SetDouble(chartmanager::kKeyDateDepStop, today + 5);
    form.UpdateChartSettingsControls();
    const QDate dayZero(1899, 12, 30);
    form.pnCSMain->Picker(chartmanager::kKeyDateDepStart)->setDate(dayZero.addDays(qint64(today) + 9));
    EXPECT_EQ(config.GetDouble(chartmanager::kKeyDateDepStop), today + 9);
    EXPECT_EQ(form.pnCSMain->Picker(chartmanager::kKeyDateDepStop)->date(), dayZero.addDays(qint64(today) + 9));
    EXPECT_TRUE(form.ChartSettingsDirty);

    // A click on the date-dependent indication with "route date range" and no route dates:
    // the custom range, widened to today.
    config.SetInt(chartmanager::kKeyDateDepIndex, kRouteRange);
    config.SetDouble(chartmanager::kKeyDateDepStart, today + 2);
    config.SetDouble(chartmanager::kKeyDateDepStop, today + 4);
    EXPECT_TRUE(form.ExtendDateDependentRange());
    EXPECT_EQ(config.GetInt(chartmanager::kKeyDateDepIndex), kCustom);
    EXPECT_EQ(config.GetDouble(chartmanager::kKeyDateDepStart), today);
    EXPECT_EQ(config.GetDouble(chartmanager::kKeyDateDepStop), today + 4);
    config.SetInt(chartmanager::kKeyDateDepIndex, 0);
    EXPECT_FALSE(form.ExtendDateDependentRange());

    // "12,7" typed into the shallow contour sets 12 m.
    vcl::UpDown* shallow = form.pnCSMain->UpDownOf(chartmanager::kKeyShallowContour);
    shallow->Associate()->setEnabled(true);
    shallow->Associate()->clear();
    QTest::keyClicks(shallow->Associate(), "12,7");
    EXPECT_EQ(shallow->Position(), 12);
    EXPECT_EQ(config.GetDouble(chartmanager::kKeyShallowContour), 12.0);
}

// Four waypoints whose legs are 1.25, 2.5, 3 and 4 NM long.
void FourWaypointRoute()
{
    core::R_typ& route = core::PrimaryRoute;
    route = core::R_typ{};
    core::CurrentWaypointIndex = 0;
    route.count = 4;
    route.routeId = 1;
    route.defaultSpeed = 100;
    const double legs[] = {1.25, 2.5, 3, 4};
    for (int i = 0; i < 4; ++i) route.waypoints[i].legStraight = legs[i];
    core::ActiveRoute = &route;
}

TEST_F(SetupPanelsTest, CheckPanelPagesAnswerForTheStretch)
{
    FourWaypointRoute();
    TForm1 form;
    StartShown(form, false);
    RouteCheckPanel& panel = *form.ChkWp;
    form.pnChkWp->show();
    panel.FromPoint = 0;
    panel.ToPoint = 2;
    panel.udChkWp->SetPosition(100);  // 10 kn
    EXPECT_TRUE(form.EtaCalculatorShown());
    EXPECT_EQ(panel.txChkWpFrom->text(), "WP1");
    EXPECT_EQ(panel.txChkWp8->text(), "3.8 NM");
    EXPECT_EQ(panel.txChkWp7->text(), "22 min 48 s");
    EXPECT_EQ(panel.txChkWp5->text(), "---");  // not monitored: no arrival times
    EXPECT_EQ(panel.edChkWp->text(), "10.0 kn");
    Grab(form.pnChkWp, "check-panel-eta.png");

    // Typing: "12," waits for the next digit, "12,5" is 12.5 kn.
    panel.edChkWp->clear();
    FocusForTyping(form, panel.edChkWp);
    QTest::keyClicks(panel.edChkWp, "12,");
    EXPECT_EQ(panel.udChkWp->Position(), 120);
    QTest::keyClicks(panel.edChkWp, "5");
    EXPECT_EQ(panel.udChkWp->Position(), 125);
    panel.udChkWp->SetPosition(0);  // computed as 0.1 kn
    EXPECT_EQ(panel.txChkWp7->text(), QString::fromStdString(core::FormatTimeToGo(3.8f, 0.1f, false)).trimmed());

    // Only a monitored route offers the STG page.
    panel.OnPnChkETAClick();
    EXPECT_EQ(panel.VisiblePage(), RouteCheckPanel::Page::Eta);
    form.RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = true;
    core::CurrentWaypointIndex = 1;
    QTest::mouseClick(panel.pnChkETA, Qt::LeftButton);
    ASSERT_EQ(panel.VisiblePage(), RouteCheckPanel::Page::Stg);
    EXPECT_EQ(form.pnChkWp->height(), 107);
    panel.Etd = 46000.0 + 10.0 / 24;
    panel.Eta = 46000.0 + 10.5 / 24;
    panel.Update();
    EXPECT_EQ(panel.txChkStg10->text(), "7.6 kn");  // 3.8 NM in half an hour
    EXPECT_EQ(panel.txChkStgEtdTime->text(), "10:00");
    panel.StepTime(true, false);
    EXPECT_EQ(panel.txChkStgEtdTime->text(), "09:45");
    Grab(form.pnChkWp, "check-panel-stg.png");

    // The set page changes the ETA and goes back where it came from.
    panel.OpenSetPage(false, RouteCheckPanel::kFromStg);
    ASSERT_EQ(panel.VisiblePage(), RouteCheckPanel::Page::Set);
    EXPECT_FALSE(panel.txChkStgSet1->isVisibleTo(panel.pnChkSTGSet));
    panel.dtpChkStgSetTime->setTime(QTime(11, 30));
    panel.btnChkStgSetOkClick();
    EXPECT_EQ(panel.VisiblePage(), RouteCheckPanel::Page::Stg);
    EXPECT_EQ(panel.txChkStgEtaTime->text(), "11:30");

    // From the ship to a waypoint ahead: the TTG page; it folds back once the ship passed it.
    panel.FromPoint = kCheckPointShip;
    panel.ToPoint = 2;
    panel.OnPnChkSTGClick();
    ASSERT_EQ(panel.VisiblePage(), RouteCheckPanel::Page::Ttg);
    panel.udChkStgTtgSTG->SetPosition(100);
    EXPECT_EQ(panel.txChkStgTtg7->text(), "Max STG");  // the ship lies still
    Grab(form.pnChkWp, "check-panel-ttg.png");
    core::CurrentWaypointIndex = 3;
    panel.Update();
    EXPECT_EQ(panel.VisiblePage(), RouteCheckPanel::Page::Eta);

    form.RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = false;
    core::CurrentWaypointIndex = 0;
    core::PrimaryRoute = core::R_typ{};
}

TEST_F(SetupPanelsTest, EtaAtWaypointFollowsTheSpeedInUse)
{
    FourWaypointRoute();
    TForm1 form;
    StartShown(form, false);
    const double now = win::OleDateFromTime(std::chrono::system_clock::now());
    // 3.75 NM to WP3 at the route's 10 kn.
    EXPECT_NEAR(form.EtaAtWaypoint(2), now + 0.375 / 24, 1e-4);
    // The check panel's ETA page speaks for 5 kn.
    form.pnChkWp->show();
    form.ChkWp->udChkWp->SetPosition(50);
    EXPECT_NEAR(form.EtaAtWaypoint(2), now + 0.75 / 24, 1e-4);
    EXPECT_EQ(form.EtaAtWaypoint(9), 0.0);  // beyond the route
    core::PrimaryRoute = core::R_typ{};
}

// "hh:nn" of a day number.
QString Clock(double t)
{
    const auto parts = win::DecodeOleDate(t);
    return parts ? QString::asprintf("%02d:%02d", parts->hour, parts->minute) : QString();
}

TEST_F(SetupPanelsTest, CheckPanelArrivalTimesAndTheirLabelFollowTheEtaTimeBase)
{
    FourWaypointRoute();
    TForm1 form;
    StartShown(form, false);
    form.RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = true;
    core::SettingsBlock.time_zone = 12;  // UTC is two hours ahead of the PC clock
    core::SettingsBlock.wp_t_eta = -3;   // zone time three hours ahead of UTC
    RouteCheckPanel& panel = *form.ChkWp;
    panel.FromPoint = 1;  // WP2 .. WP3 at 10 kn: 1.25 NM and 3.75 NM ahead
    panel.ToPoint = 2;
    panel.udChkWp->SetPosition(100);
    form.pnChkWp->show();
    form.UpdateRouteCheckPanel(-1, -1);
    const navtools::TEtaList* list = EtaListOf(form);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->EtaTimeBase, navtools::EtaClock::PcClock);

    const struct {
        navtools::EtaClock base;
        const char* label;
        double shiftHours;  // from the PC clock
    } rows[] = {{navtools::EtaClock::PcClock, "ETA:", 0},
                {navtools::EtaClock::Utc, "ETA (UTC):", 2},
                {navtools::EtaClock::ZoneTime, "ETA (-3):", 5},
                {navtools::EtaClock::PcClock, "ETA:", 0}};
    for (size_t k = 0; k < std::size(rows); ++k) {
        const auto& r = rows[k];
        SCOPED_TRACE(r.label);
        if (k > 0) QTest::mouseClick(panel.txWpEta, Qt::LeftButton);  // the label switches the base
        EXPECT_EQ(list->EtaTimeBase, r.base);
        EXPECT_EQ(panel.txWpEta->text(), r.label);
        EXPECT_EQ(panel.VisiblePage(), RouteCheckPanel::Page::Eta) << "a click on the label is not the page's";
        // The minute may turn while the texts are read.
        const double before = core::PcClockNow() + r.shiftHours / 24;
        const QString from = panel.txChkWp5->text(), to = panel.txChkWp6->text();
        const double after = core::PcClockNow() + r.shiftHours / 24;
        EXPECT_TRUE(from == Clock(before + 0.125 / 24) || from == Clock(after + 0.125 / 24)) << from.toStdString();
        EXPECT_TRUE(to == Clock(before + 0.375 / 24) || to == Clock(after + 0.375 / 24)) << to.toStdString();
        if (r.base == navtools::EtaClock::Utc) test::ReviewDayAndNight(*form.pnChkWp, "check-panel-eta-utc");
    }
    form.RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = false;
    core::SettingsBlock.time_zone = 0;
    core::SettingsBlock.wp_t_eta = 0;
    core::PrimaryRoute = core::R_typ{};
}

TEST_F(SetupPanelsTest, TheSecondTickFollowsACheckStretchFromTheShip)
{
    FourWaypointRoute();
    TForm1 form;
    StartShown(form, true);
    RouteCheckPanel& panel = *form.ChkWp;
    panel.FromPoint = kCheckPointShip;  // to WP3: the two legs before it
    panel.ToPoint = 2;
    form.pnChkWp->show();
    form.UpdateRouteCheckPanel(-1, -1);
    ASSERT_EQ(panel.txChkWp8->text(), "3.8 NM");
    core::PrimaryRoute.waypoints[0].legStraight = 4.95;
    form.iTimers1Timer3(nullptr);  // the one-second work
    EXPECT_EQ(panel.txChkWp8->text(), "7.5 NM");

    // Between two waypoints only a new minute recomputes (the arrival times follow the clock).
    panel.FromPoint = 0;
    form.UpdateRouteCheckPanel(-1, -1);
    ASSERT_EQ(panel.txChkWp8->text(), "7.5 NM");
    form.RouteCheckPanelTick(10);
    core::PrimaryRoute.waypoints[0].legStraight = 1.25;
    form.RouteCheckPanelTick(10);
    EXPECT_EQ(panel.txChkWp8->text(), "7.5 NM");
    form.RouteCheckPanelTick(11);
    EXPECT_EQ(panel.txChkWp8->text(), "3.8 NM");
    core::PrimaryRoute = core::R_typ{};
}

TEST_F(SetupPanelsTest, CurvedEblPanel)
{
    WriteMainIni("[CEBL]\nshow_cebl=1\ncebl_mode=2\ncebl_crs=45\ncebl_turn=0.5\ncebl_dist=5\n");
    TForm1 form;
    StartShown(form, false);
    overlay::CEBLManager& cebl = form.CeblManager;
    EXPECT_TRUE(form.ckCEBL->isChecked());
    EXPECT_TRUE(form.CEBLPanel->isVisible());
    EXPECT_EQ(form.lblCEBLtop->text(), "Curved EBL - Manual");
    EXPECT_EQ(form.udCEBLcrs->Position(), 450);

    // The course wraps round north.
    form.udCEBLcrs->SetPosition(-10);
    EXPECT_EQ(form.udCEBLcrs->Position(), 3590);
    EXPECT_DOUBLE_EQ(cebl.courseDeg, 359.0);
    EXPECT_EQ(form.edCEBLcrs->text(), "359.0 \u00B0");
    form.udCEBLcrs->SetPosition(3600);
    EXPECT_EQ(form.udCEBLcrs->Position(), 0);
    EXPECT_DOUBLE_EQ(cebl.courseDeg, 0.0);
    // "2,5" typed for the turn.
    form.edCEBLturn->clear();
    FocusForTyping(form, form.edCEBLturn);
    QTest::keyClicks(form.edCEBLturn, "2,5");
    EXPECT_EQ(form.udCEBLturn->Position(), 250);
    EXPECT_DOUBLE_EQ(cebl.turnNm, 2.5);
    Grab(form.CEBLPanel, "curved-ebl-panel.png");

    // Without an autopilot the caption goes Manual, Off, Manual.
    QTest::mouseClick(form.lblCEBLtop, Qt::LeftButton);
    EXPECT_EQ(cebl.mode, overlay::CeblMode::Off);
    QTest::mouseClick(form.lblCEBLtop, Qt::LeftButton);
    EXPECT_EQ(cebl.mode, overlay::CeblMode::Manual);
    // With one (the second track-control unit speaking the $PANZ family): Off, AP.
    core::SettingsBlock.sensor_port[sentences::kSlotTrackControl2 - 1] = 1;
    core::SettingsBlock.sensor_id[sentences::kSlotTrackControl2 - 1] = sentences::kKindPanzFamily;
    QTest::mouseClick(form.lblCEBLtop, Qt::LeftButton);
    QTest::mouseClick(form.lblCEBLtop, Qt::LeftButton);
    ASSERT_EQ(cebl.mode, overlay::CeblMode::Autopilot);
    EXPECT_EQ(form.lblCEBLtop->text(), "Curved EBL - AP");
    EXPECT_TRUE(form.edCEBLcrs->isReadOnly());
    EXPECT_FALSE(form.udCEBLturn->isEnabled());
    form.udCEBLcrs->SetPosition(900);   // the operator's course is not taken in AP mode
    form.udCEBLdist->SetPosition(80);   // his distance is
    EXPECT_DOUBLE_EQ(cebl.courseDeg, 0.0);
    EXPECT_DOUBLE_EQ(cebl.distanceNm, 8.0);
    QTest::mouseClick(form.lblCEBLtop, Qt::LeftButton);  // Manual: editable again
    EXPECT_FALSE(form.edCEBLcrs->isReadOnly());
    core::SettingsBlock.sensor_port[sentences::kSlotTrackControl2 - 1] = 0;

    // The [CEBL] section goes with the main settings.
    win::IniFile ini(home() / "Brisline.ini");
    const core::SectionHandler* section = ProgramSettings().Registry().Section("CEBL");
    ASSERT_TRUE(section != nullptr && section->write);
    section->write(ini);
    EXPECT_EQ(ini.ReadInteger("CEBL", "cebl_mode", -1), 2);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("CEBL", "cebl_dist", 0), 8.0);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("CEBL", "cebl_turn", 0), 2.5);

    form.ckCEBL->click();
    EXPECT_FALSE(cebl.show);
    EXPECT_FALSE(form.CEBLPanel->isVisible());
}

TEST_F(SetupPanelsTest, SetupMenusAndEditors)
{
    const char* zoneBefore = std::getenv("TZ");
    const std::string savedZone = zoneBefore ? zoneBefore : "";
    TForm1 form;
    StartShown(form, false);

    // The radar correction window outside service mode: only the note.
    recorder.Clear();
    Choose(form.cmbSetup, 7);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].text, "Option only allowed in Servicemode!");
    EXPECT_EQ(recorder.Calls()[0].caption, "Note !");
    EXPECT_FALSE(form.RadarDlg->isVisible());
    EXPECT_EQ(form.cmbSetup->currentIndex(), 0);

    // The monitor configuration reloaded: a key the file lacks takes the reload's default.
    std::filesystem::create_directories(home() / "Color");
    std::ofstream(home() / "Color" / "Monitor.cfg") << "[Monitor]\nBrightness=100\n";
    core::SettingsBlock.Contrast = 0;
    core::SettingsBlock.Coltemp = 0;
    Choose(form.cmbAux, 1);
    EXPECT_EQ(form.cmbAux->currentIndex(), 0);
    EXPECT_EQ(+core::SettingsBlock.Brightness, 100);
    EXPECT_EQ(+core::SettingsBlock.Contrast, 128);
    EXPECT_EQ(+core::SettingsBlock.Coltemp, 2);

    // The conning flags and the function-key panel.
    const int conning = core::SettingsBlock.conning;
    Choose(form.cmbAux, 3);
    EXPECT_NE(core::SettingsBlock.conning & 2, conning & 2);
    EXPECT_EQ(form.cmbAux->currentIndex(), 0);
    // The function keys are offered only in service mode with the keypad.
    EXPECT_EQ(form.cmbAux->count(), 5);
    form.ServiceMode = true;
    core::IniGlobals.enable_keypad = 1;
    form.cmbLanguageChange(form.cmbLanguage);
    ASSERT_EQ(form.cmbAux->count(), 6);
    EXPECT_EQ(form.cmbAux->itemText(5), "Function keys");
    Choose(form.cmbAux, 5);
    EXPECT_TRUE(form.pnF1F2->isVisible());
    EXPECT_TRUE(form.rbF1->isChecked());
    form.rbF2->click();
    Choose(form.cbF1F2, 17);  // "Toggle Display Video" on F2
    EXPECT_EQ(core::SettingsBlock.F2_sel, 17);
    form.rbF1->click();
    EXPECT_EQ(form.cbF1F2->currentIndex(), core::SettingsBlock.F1_sel);
    form.btnX->click();
    EXPECT_FALSE(form.pnF1F2->isVisible());

    // The time zone in 10-minute steps.
    const struct {
        int steps;
        const char* text;
    } zones[] = {{-7, " -01:10"}, {-3, " -00:30"}, {13, "+02:10"}, {0, "+00:00"}};
    for (const auto& z : zones) {
        form.udTimeZone->SetPosition(z.steps);
        EXPECT_EQ(form.edTimeZone->text(), z.text);
        EXPECT_EQ(core::SettingsBlock.time_zone, z.steps);
    }
    // A new zone shows on the clock at the next second, not only at the next minute.
    form.OnceASecond();
    auto* hours = form.findChild<QLabel*>("TimeHrLabel");
    ASSERT_NE(hours, nullptr);
    hours->setText("--");
    form.udTimeZone->SetPosition(6);
    form.OnceASecond();
    EXPECT_NE(hours->text(), "--");
    // Wheel-over off.
    form.udWheelover->SetPosition(-1);
    EXPECT_EQ(form.edWheelover->text(), "------");
    EXPECT_EQ(core::SettingsBlock.wol_dist, -1);

    if (zoneBefore) setenv("TZ", savedZone.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace korvan::mainwindow
