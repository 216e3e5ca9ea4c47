#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QPoint>

#include <memory>
#include <string>
#include <vector>

#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "mainwindow/frame/ErrorBox.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "outside/chartengine/geo/Units.h"
#include "mainwindow/startup/StartupBoxes.h"
#include "mainwindow/startup/SystemPower.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "platform/net/FtpServer.h"
#include "platform/net/WSocketServer.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/vcl/Service.h"
#include "platform/serial/SerialLine.h"
#include "sentences/ports/PortTable.h"

namespace korvan::mainwindow {
namespace {

class ShutdownTest : public test::StartedWindowTest {
protected:
    ShutdownTest() : usePower_(power) {}

    void StartUp(TForm1& form)
    {
        FirstTick(form);
        ASSERT_TRUE(core::StartupComplete);
    }
    // A service engineer's marker on a service drive.
    void InsertServiceMarker()
    {
        home().write("Platform.ini", "[Folders]\nServiceDriveRoots=usb\n");
        home().write("usb/sorna.xxx", "");
    }
    static bool AnyTimerOn(TForm1& form)
    {
        for (int n = 1; n <= 5; ++n)
            if (form.iTimers1->Enabled(n)) return true;
        return form.iThreadTimers1->Enabled(2);  // the blink timer
    }

    RecordingPower power;

private:
    vcl::ScopedService<SystemPower> usePower_;
};

TEST_F(ShutdownTest, OperatorsNoLeavesEverythingAsItWas)
{
    TForm1 form;
    StartUp(form);
    recorder.Answer(vcl::IDNO);
    form.ExitBtn->click();  // the operator's exit button
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "KORVAN");
    EXPECT_FALSE(form.ExitInProgress);
    EXPECT_TRUE(AnyTimerOn(form));

    // Yes, then No at the switch-off question: the route is still followed and the station's
    // network services still open, and the program runs on.
    core::RouteMonitoringActive = true;
    core::PrimaryRoute.routeId = 7;
    if (form.WSocketServer1->State() != net::SocketState::wsListening) {
        form.WSocketServer1->Port = 0;
        ASSERT_EQ(form.WSocketServer1->Listen(), 0);
    }
    recorder.Clear();
    recorder.Answer(vcl::IDYES);
    recorder.Answer(vcl::IDNO);
    form.ExitBtn2->click();  // its twin on the vertical tool bar
    ASSERT_EQ(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[1].text, "Do you really want to switch off KORVAN computer ?");
    EXPECT_FALSE(form.ExitInProgress);
    EXPECT_TRUE(AnyTimerOn(form));
    EXPECT_EQ(power.requests, 0);
    EXPECT_EQ(core::PrimaryRoute.routeId, 7);
    EXPECT_EQ(form.WSocketServer1->State(), net::SocketState::wsListening);
    core::RouteMonitoringActive = false;
    core::PrimaryRoute.routeId = 0;
}

std::vector<int32_t> keyboard1Lamps, keyboard2Lamps;
void RecordKeyboard1Lamps(int32_t mask) { keyboard1Lamps.push_back(mask); }
void RecordKeyboard2Lamps(int32_t mask) { keyboard2Lamps.push_back(mask); }

// Before the computer goes off the devices are released: the lamps of the keyboards that are
// there go dark, the serial ports and the object store close.
TEST_F(ShutdownTest, OperatorsExitSwitchesTheComputerOffOnce)
{
    TForm1 form;
    StartUp(form);
    ASSERT_TRUE(form.MarinerObjectStore() != nullptr && form.MarinerObjectStore()->open);
    keyboard1Lamps.clear();
    keyboard2Lamps.clear();
    core::DriverEntries.Set("_TKKBPutLedCmd", reinterpret_cast<void*>(&RecordKeyboard1Lamps));
    core::DriverEntries.Set("_TKKB2PutLedCmd", reinterpret_cast<void*>(&RecordKeyboard2Lamps));
    core::Keyboard1Present = true;
    core::Keyboard2Present = false;
    recorder.Answer(vcl::IDYES);
    recorder.Answer(vcl::IDYES);
    form.ExitExecute(&form);
    core::DriverEntries.Set("_TKKBPutLedCmd", nullptr);
    core::DriverEntries.Set("_TKKB2PutLedCmd", nullptr);
    core::Keyboard1Present = false;
    EXPECT_EQ(recorder.Calls().size(), 2u);
    EXPECT_TRUE(form.ExitInProgress);
    EXPECT_FALSE(AnyTimerOn(form));
    EXPECT_EQ(power.requests, 1);
    EXPECT_EQ(keyboard1Lamps, std::vector<int32_t>{0});
    EXPECT_TRUE(keyboard2Lamps.empty());
    EXPECT_FALSE(form.MarinerObjectStore()->open);
    form.ExitExecute(&form);  // a second exit does nothing
    EXPECT_EQ(power.requests, 1);
    EXPECT_EQ(recorder.Calls().size(), 2u);
}

// A close by the window system (or a termination signal, which closes the windows) asks
// nothing and ends the program, but never switches the computer off.
TEST_F(ShutdownTest, SystemCloseEndsTheProgramAndLeavesTheComputerOn)
{
    TForm1 form;
    StartUp(form);
    form.close();
    EXPECT_TRUE(recorder.Calls().empty());
    EXPECT_TRUE(form.ExitInProgress);
    EXPECT_FALSE(AnyTimerOn(form));
    EXPECT_EQ(power.requests, 0);
}

TEST_F(ShutdownTest, ServiceModeEndsOnlyTheProgram)
{
    TForm1 form;
    StartUp(form);
    InsertServiceMarker();  // just before the exit
    // A monitored route: the last output round goes without it.
    core::PrimaryRoute.routeId = 4711;
    core::RouteMonitoringActive = true;
    recorder.Answer(vcl::IDYES);
    form.ExitExecute(&form);
    core::RouteMonitoringActive = false;
    EXPECT_EQ(core::PrimaryRoute.routeId, 0);
    // Every network service of the station ends.
    ASSERT_NE(form.FtpServer1, nullptr);
    EXPECT_FALSE(form.FtpServer1->Listening());
    for (const net::WSocketServer* server : {form.ServerSocket3.get(), form.WSocketServer1.get(), form.WSocketServer2.get()})
        if (server != nullptr) {
            EXPECT_NE(server->State(), net::SocketState::wsListening);
        }
    EXPECT_EQ(recorder.Calls().size(), 1u);  // no second question
    EXPECT_TRUE(form.ExitInProgress);
    EXPECT_TRUE(form.ServiceMode);
    EXPECT_FALSE(AnyTimerOn(form));
    EXPECT_EQ(power.requests, 0);
}

TEST_F(ShutdownTest, StopBoxEndsTheProgramWithItsNumberedText)
{
    TForm1 form;
    StartUp(form);
    home().write("english.lng", "[C-Map]\n105=The chart view could not be started.\n");
    QCursor::setPos(form.mapToGlobal(QPoint(1, 1)));
    ShowErrorBox("C-Map", 105, ErrorBoxType::Stop);
    // The pointer waits where the box appears: 25 left of and 60 below the window's centre.
    EXPECT_EQ(QCursor::pos(), form.mapToGlobal(QPoint((form.width() + 1) / 2 - 25, (form.height() + 1) / 2 + 60)));
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].text, "The chart view could not be started.");
    EXPECT_EQ(recorder.Calls()[0].caption, "C-Map");
    EXPECT_TRUE(recorder.Calls()[0].flags & vcl::MB_SYSTEMMODAL);
    EXPECT_TRUE(core::StartupAborted);
    EXPECT_FALSE(AnyTimerOn(form));
    EXPECT_TRUE(form.ExitInProgress);
    EXPECT_EQ(power.requests, 0);  // the program ends; the computer stays on
    core::StartupAborted = false;

    // A warning goes on; an entry the language file lacks reads as its number.
    recorder.Clear();
    ShowErrorBox("Server", 106, ErrorBoxType::Warning);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].text, "Error:106");
    EXPECT_TRUE(recorder.Calls()[0].flags & vcl::MB_TASKMODAL);
    EXPECT_FALSE(core::StartupAborted);
    EXPECT_EQ(QCursor::pos(), form.mapToGlobal(form.CentrePoint()) + QPoint(-25, 60)) << "the pointer at the box";
}

TEST_F(ShutdownTest, AnUnfixedNewestTrackPointTakesTheChartCentreUnlessAFatalBoxEndedTheProgram)
{
    const core::TrackPoint& newest = core::SettingsBlock.OwnTrackRing[core::kTrackRingSize - 1];  // write index 0
    {
        TForm1 form;
        StartUp(form);
        core::StartupAborted = true;
    }
    EXPECT_EQ(newest.lat, 0);
    core::StartupAborted = false;
    {
        TForm1 form;
        StartUp(form);
    }
    EXPECT_EQ(newest.lon, ce::geo::deg2nrm(10.6617167));  // where the chart views start
    EXPECT_EQ(newest.lat, ce::geo::deg2nrm(58.9001333));
}

// Message boxes that close the main window while the first of them is open, as a termination
// signal does: the application closes its windows from inside the box's own event loop.
class BoxesClosingTheWindow : public vcl::MessageBoxes {
public:
    explicit BoxesClosingTheWindow(TForm1& form) : form_(form) {}
    int Show(const std::string& text, const std::string&, uint32_t) override
    {
        texts.push_back(text);
        if (texts.size() == 1) form_.close();
        return vcl::IDOK;
    }
    std::vector<std::string> texts;

private:
    TForm1& form_;
};

TEST_F(ShutdownTest, AWindowClosedWhileAStartupBoxIsOpenEndsTheStartUp)
{
    // An audible caution-area alarm of an older set-up: the settings stage tells the operator
    // that it was removed.
    WriteMainIni("[MenuSetup]\nalarm_caution=1\n");
    {
        TForm1 form;
        form.show();
        BoxesClosingTheWindow boxes(form);
        vcl::ScopedService<vcl::MessageBoxes> use(boxes);
        core::WindowsCreated = true;
        EXPECT_NO_THROW(form.iTimers1Timer3(nullptr));
        ASSERT_FALSE(boxes.texts.empty());
        EXPECT_EQ(boxes.texts.front().rfind("PLEASE NOTE THE FOLLOWING ALARM7BEHAVIOUR CHANGE", 0), 0u);
        EXPECT_TRUE(form.ExitInProgress);
        EXPECT_FALSE(core::StartupComplete) << "the start-up stops where the box was";
        EXPECT_FALSE(AnyTimerOn(form)) << "the exit stopped the timers; nothing turns them on again";
        EXPECT_NO_THROW(form.iTimers1Timer3(nullptr)) << "a timer event already on its way";
    }
}

// The box opens over the drawn chart, in the one-second pass; a window closed inside it ends the
// pass there, before the rest of it runs on the links the exit let go.
TEST_F(ShutdownTest, AWindowClosedInsideADeferredStartupBoxEndsThatSecondsPass)
{
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    block.port_active[0] = 1;  // COM1, which cannot be opened
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    sentences::SetSerialLineOpener([](int, int) -> std::unique_ptr<serial::SerialLine> { return nullptr; });
    {
        TForm1 form;
        form.show();
        BoxesClosingTheWindow boxes(form);
        vcl::ScopedService<vcl::MessageBoxes> use(boxes);
        core::WindowsCreated = true;
        form.iTimers1Timer3(nullptr);
        ASSERT_TRUE(core::StartupComplete);
        EXPECT_TRUE(boxes.texts.empty()) << "the box waits for the drawn chart";
        for (int second = 0; second < kStartupBoxWaitSeconds + 2 && boxes.texts.empty(); ++second) {
            WaitFor([&] { return form.MainView && form.MainView->ShowsGeometry(1); }, 1000);
            EXPECT_NO_THROW(form.iTimers1Timer3(nullptr));
        }
        ASSERT_EQ(boxes.texts, std::vector<std::string>{"Error open port: 1"});
        EXPECT_TRUE(form.ExitInProgress);
        EXPECT_FALSE(AnyTimerOn(form));
        EXPECT_NO_THROW(form.iTimers1Timer3(nullptr)) << "a timer event already on its way";
    }
    sentences::SetSerialLineOpener({});
}

}  // namespace
}  // namespace korvan::mainwindow
