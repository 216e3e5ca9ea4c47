#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include <filesystem>
#include <fstream>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/CoreNeeds.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/startup/SystemPower.h"
#include "tides/TTManager.h"
#include "weatherdownload/WeatherDLManager.h"
#include "platform/vcl/Service.h"
#include "platform/vcl/UpDown.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"

namespace korvan::mainwindow {
namespace {

using StartupStagesTest = test::StartedWindowTest;

TEST_F(StartupStagesTest, ManagersAreMadeInTheirPlacesAndTheMainViewDraws)
{
    TForm1 form;
    form.show();
    FirstTick(form);
    ASSERT_TRUE(form.ManagersCreated);
    ASSERT_TRUE(form.ChartManager && form.ChartManager->initialised());
    const struct {
        chartview::MapView* view;
        int32_t kind;
        const char* window;
    } views[] = {{form.MainView.get(), chartview::kMainView, "MapBox"},
                 {form.OverviewView.get(), chartview::kOverviewView, "MiniBox"},
                 {form.ThirdView.get(), chartview::kThirdView, "ServBox"}};
    for (const auto& v : views) {
        ASSERT_NE(v.view, nullptr) << v.window;
        EXPECT_TRUE(v.view->ready()) << v.window;
        EXPECT_EQ(v.view->viewKind(), v.kind);
        ASSERT_NE(v.view->window(), nullptr);
        EXPECT_EQ(v.view->window()->objectName(), v.window);
    }
    // The third view keeps the start values' draw options (the display settings set the other
    // two): the north arrow on.
    EXPECT_TRUE(form.ThirdView->northArrowOn());
    EXPECT_EQ(form.ChartManager->views().size(), 3u);
    EXPECT_TRUE(form.TideManager && form.RadarManager && form.WeatherManager && form.WeatherDownload);
    EXPECT_EQ(form.WeatherDownload->ProductName, "KORVAN");
    EXPECT_EQ(form.WeatherDownload->ProductVersion, "4.7.0.11");
    EXPECT_TRUE(form.WeatherDownload->Initialised) << form.WeatherDownload->LastError;
    // The tide button follows the tide server of this machine (Debian's station file when it is
    // installed).
    EXPECT_EQ(form.TideButtonEnabled, form.TideManager->ServerPresent && form.TideManager->TidesEnabled);
    // The installed database is listed, not selected: nothing was chosen yet.
    EXPECT_EQ(form.ChartSetList, (std::vector<std::pair<std::string, bool>>{{"Default", false}}));
    EXPECT_TRUE(form.ChartSetListShown);
    EXPECT_EQ(form.ChartSetListHeightPx, 24);
    EXPECT_TRUE(recorder.Calls().empty());

    // The main and overview views draw only once the deferred release has run out, the
    // second tick's; then no update bracket is left open.
    EXPECT_EQ(form.ViewReleaseCountdown, 1);
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(form.ViewReleaseCountdown, 0);
    for (const auto& v : views) EXPECT_EQ(v.view->EndUpdate(), win::S_FALSE) << v.window;
    EXPECT_TRUE(WaitFor([&] { return form.MainViewDrawingsTaken > 0; }));
    if (const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR")) {
        std::filesystem::create_directories(std::filesystem::path(dir) / "review");
        form.grab().save(QString::fromStdString((std::filesystem::path(dir) / "review" / "TForm1-started.png").string()));
    }
}

TEST_F(StartupStagesTest, AViewThatCannotStartEndsTheProgram)
{
    RecordingPower power;
    vcl::ScopedService<SystemPower> usePower(power);
    TForm1 form;
    delete form.findChild<QWidget*>("MiniBox");  // the overview view has nothing to draw into
    core::WindowsCreated = true;
    form.iTimers1Timer3(nullptr);
    EXPECT_FALSE(form.ManagersCreated);
    EXPECT_FALSE(core::StartupComplete);
    EXPECT_TRUE(core::StartupAborted);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "C-Map");
    EXPECT_EQ(recorder.Calls()[0].text, "Error:106");  // no language file
    EXPECT_TRUE(form.ExitInProgress);
    EXPECT_EQ(power.requests, 0);  // the program ends; the computer stays on
    EXPECT_TRUE(form.MainView->initialized());  // made before; the destructor takes it down
    EXPECT_FALSE(form.ThirdView->initialized());
    form.iTimers1Timer3(nullptr);  // later ticks do nothing
    EXPECT_FALSE(form.ManagersCreated);
    core::StartupAborted = false;
}

TEST_F(StartupStagesTest, AChartEngineThatCannotBeInstalledEndsTheProgramBeforeAnyView)
{
    RecordingPower power;
    vcl::ScopedService<SystemPower> usePower(power);
    // The engine cannot be set up: a file stands where its folder belongs.
    std::filesystem::remove_all(win::ProgramFolder() / "CM93v3");
    home().write("CM93v3", "not a folder");
    TForm1 form;
    core::WindowsCreated = true;
    form.iTimers1Timer3(nullptr);
    EXPECT_FALSE(form.ManagersCreated);
    EXPECT_TRUE(core::StartupAborted);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "C-Map");
    EXPECT_EQ(recorder.Calls()[0].text, "Error:102");  // no installed database
    EXPECT_TRUE(recorder.Calls()[0].flags & vcl::MB_SYSTEMMODAL);  // the stop box, not a warning
    EXPECT_TRUE(form.ExitInProgress);
    for (const chartview::MapView* view : {form.MainView.get(), form.OverviewView.get(), form.ThirdView.get()})
        EXPECT_TRUE(view == nullptr || !view->initialized());
    EXPECT_TRUE(form.ChartManager == nullptr || !form.ChartManager->initialised());
    core::StartupAborted = false;
}

TEST_F(StartupStagesTest, SelectedDatabasesAreOpenedUnlessTheyAreBeingLoaded)
{
    win::IniFile(home() / "Brisline.ini").WriteBool("SelectedChartDBs", "Default", true);
    {
        TForm1 form;
        FirstTick(form);
        EXPECT_TRUE(form.ChartManager->HasDatabase("Default"));
        EXPECT_EQ(form.ChartSetList, (std::vector<std::pair<std::string, bool>>{{"Default", true}}));
        // The only database is no "World": the non-ENC check stays the operator's.
        EXPECT_FALSE(form.WorldCheckForced);
    }
    // A load of the chart loader in progress: one box, listed unchecked, the key kept.
    std::ofstream(ce::EngineInstall::databasesFolder() / "Default" / "sorna-updating.dat") << "Default\n";
    TForm1 form;
    FirstTick(form);
    EXPECT_FALSE(form.ChartManager->HasDatabase("Default"));
    EXPECT_EQ(form.ChartSetList, (std::vector<std::pair<std::string, bool>>{{"Default", false}}));
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "Cannot load database");
    EXPECT_EQ(recorder.Calls()[0].text, "The database Default can not be used until loading is completed in "
                                        "Chartivo.\nReturn to Chartivo to complete loading.");
    EXPECT_TRUE(win::IniFile(home() / "Brisline.ini").ReadBool("SelectedChartDBs", "Default", false));
}

TEST_F(StartupStagesTest, SettingsStageRepairsAndStartsTheMainLoop)
{
    win::IniFile ini(home() / "Brisline.ini");
    ini.WriteInteger("Setup", "tc_ap_type", 1);
    ini.WriteInteger("Setup", "tc_warning", 2);
    ini.WriteInteger("ShipData", "boat_length", 0);
    ini.WriteInteger("ShipData", "conn_bow", 35);
    ini.WriteInteger("NmeaPort", "sensor_port_8", 1);  // radar 1's targets
    ini.WriteBool("Setup", "show_navtex", true);
    ini.WriteInteger("Setup", "draught", 5);
    ini.WriteInteger("Setup", "draught_min", 2);
    ini.WriteInteger("Setup", "draught_max", 12);
    TForm1 form;
    FirstTick(form);
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    EXPECT_EQ(b.draught, b.draught_max);  // the deepest the ship goes
    EXPECT_EQ(form.udDraught->Position(), b.draught_max);
    EXPECT_EQ(form.udDraught->Min(), b.draught_min);
    EXPECT_EQ(form.udDraught->Max(), b.draught_max);
    EXPECT_LT(b.draught_min, b.draught_max);
    // Radar 2 has neither targets nor a cursor: its button pair gives up its share of the bar.
    EXPECT_FALSE(form.Arpa1Btn->isHidden());
    EXPECT_TRUE(form.Arpa2Btn->isHidden());
    EXPECT_TRUE(form.Arpa2Btn2->isHidden());
    EXPECT_FALSE(form.NavtexBtn->isHidden());
    EXPECT_EQ(form.ToolButtonCount, 29);
    ASSERT_TRUE(core::StartupComplete);
    EXPECT_EQ(form.CourseChangeWarnTime, 180);
    EXPECT_EQ(form.CourseChangeAlarmTime, 40);
    EXPECT_EQ(core::SettingsBlock.boat_length, 20);
    EXPECT_EQ(core::SettingsBlock.conn_bow, 20);
    // The own track waits 10 s from the end of the start-up (set to 10, then the tick's
    // once-a-second work).
    EXPECT_EQ(form.TrackRecordingDelay, 9);
    for (int n : {1, 2, 4, 5}) EXPECT_TRUE(form.iTimers1->Enabled(n)) << n;
}

TEST_F(StartupStagesTest, TheObjectStoreIsOpenBeforeTheSettingsAreLoaded)
{
    TForm1 form;
    // The program's own side opens the store at the "Init Db" step; the test side plays the rest.
    core::ProgramForStartup* program = core::ConnectedCoreNeeds().startup;
    ASSERT_NE(program, nullptr);
    ASSERT_NE(program, &startup);
    startup.openObjectStore = [program] { program->OpenObjectStore(); };
    // The bearings load right after the settings block: the store's files are there by then.
    const std::filesystem::path idFile = home() / "Data_A" / "id.dat";
    bool storeMadeBeforeSettings = false;
    startup.loadBearings = [&] { storeMadeBeforeSettings = std::filesystem::exists(idFile); };
    FirstTick(form);
    EXPECT_TRUE(storeMadeBeforeSettings);
    const MarinerObjects* mariners = form.MarinerObjectStore();
    ASSERT_NE(mariners, nullptr);
    EXPECT_TRUE(mariners->open);
    EXPECT_TRUE(recorder.Calls().empty());
}

TEST_F(StartupStagesTest, TheStoreOpensItsFoldersAsTheInstallationSpellsThem)
{
    // An installation copied over from a system that ignores case.
    std::filesystem::create_directories(home() / "data_a");
    std::filesystem::create_directories(home() / "REPLAY");
    TForm1 form;
    FirstTick(form);
    ASSERT_TRUE(form.MarinerObjectStore() && form.MarinerObjectStore()->open);
    EXPECT_TRUE(std::filesystem::exists(home() / "data_a" / "id.dat"));
    EXPECT_TRUE(std::filesystem::exists(home() / "REPLAY" / "aisinfo.dat"));
    EXPECT_FALSE(std::filesystem::exists(home() / "Data_A"));
    EXPECT_FALSE(std::filesystem::exists(home() / "Replay"));
}

TEST_F(StartupStagesTest, AStoreThatCannotOpenEndsTheProgramBeforeTheManagers)
{
    const std::string notAStore(1000, 'x');
    home().write("Data_A/id.dat", notAStore);  // neither a store file nor rebuildable
    TForm1 form;
    core::ProgramForStartup* program = core::ConnectedCoreNeeds().startup;
    startup.openObjectStore = [program] { program->OpenObjectStore(); };
    core::Connect(static_cast<core::ProgramForStartup*>(&startup));
    core::WindowsCreated = true;
    form.iTimers1Timer3(nullptr);
    EXPECT_TRUE(core::StartupAborted);
    EXPECT_FALSE(form.ManagersCreated);
    EXPECT_FALSE(core::StartupComplete);
    ASSERT_FALSE(recorder.Calls().empty());
    EXPECT_EQ(recorder.Calls()[0].caption, "db OpenId ERROR");
    std::ifstream idFile(home() / "Data_A" / "id.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(idFile), {}), notAStore);  // left for the repair program
    core::StartupAborted = false;
}

TEST_F(StartupStagesTest, CompanionProgramsStartOnlyWhenEnabledPresentAndNotRunning)
{
    win::IniFile(home() / "Brisline.ini").WriteBool("Options", "vidorra_enabled", true);
    {
        TForm1 form;
        FirstTick(form);  // the program file is missing: logged, nothing started
        EXPECT_TRUE(core::StartupComplete);
        EXPECT_TRUE(form.CompanionProgramsStarted.empty());
    }
    core::StartupComplete = core::InitialisationDone = false;
    if (win::IsProcessRunning("Vidorra.exe")) GTEST_SKIP() << "a video window runs on this machine: none is started";
    const std::filesystem::path marker = home() / "started";
    home().write("Vidorra", "#!/bin/sh\necho $# > \"" + marker.string() + "\"\n");
    std::filesystem::permissions(home() / "Vidorra", std::filesystem::perms::owner_all);
    TForm1 form;
    FirstTick(form);
    // The look for a running video window sees the whole machine: one that another program (a
    // test beside this one, another user) started meanwhile rightly keeps the start from starting
    // a second.
    if (form.CompanionProgramsStarted.empty() && win::IsProcessRunning("Vidorra.exe"))
        GTEST_SKIP() << "a video window came up on this machine meanwhile: none is started";
    EXPECT_EQ(form.CompanionProgramsStarted, std::vector<std::string>{"Vidorra"});
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(marker); }));
}

}  // namespace
}  // namespace korvan::mainwindow
