#pragma once
// The main window through its real start-up on the NOAA chart imported into the program folder's
// chart database (the main and overview views draw it as the program does), own ship's position
// from RMC on network channel 1. Skipped without the shared data.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "core/state/GlobalState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/ProgramEntry.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "overlay/routes/RouteCheckStarter.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow::test {

class NoaaImportedChartTest : public core::test::StartupTest {
protected:
    static constexpr const char* kChartDatabase = "NOAA";
    // The database the chart is imported into and selected as; a test may name another.
    std::string chartDatabase = kChartDatabase;
    // Further lines of [SelectedChartDBs] ("CAES=1\n") for databases a test installs itself.
    std::string moreSelectedDatabases;
    // The start shows the splash, as the program's does, unless a test names another.
    Splash splash = Splash::Shown;
    // What a test sets on the window before its first tick, when anything.
    std::function<void(TForm1&)> beforeFirstTick;

    ~NoaaImportedChartTest() override
    {
        form.reset();
        sentences::PositionSensors = {};  // the course sailed here is not the next test's
    }

    // Imports the chart, writes the settings block (`settings` may change it) and Brisline.ini
    // (`ini`, the chart database selected after it), starts and shows the program at 1280 x 1024
    // and releases the views for drawing; false (the test skips) without the shared data.
    bool StartOnTheNoaaChart(const std::function<void(core::SettingsBlock_typ&)>& settings = {}, const std::string& ini = {})
    {
        const std::filesystem::path shared = korvan::test::sharedDataFile("enc-noaa/US4MD81M");
        if (shared.empty()) return false;
        const std::filesystem::path cells = chartCells.empty() ? shared : chartCells;
        {
            ce::import::CatalogueManager manager;
            EXPECT_EQ(manager.selectDatabase(chartDatabase), 0);
            EXPECT_EQ(manager.beginRun(), 0);
            EXPECT_GE(manager.importFolder(cells.string()), 0);
            EXPECT_GE(manager.finalize(chartDatabase), 0);
        }
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        PositionFromRmcOnChannelOne(block);
        if (settings) settings(block);
        EXPECT_TRUE(core::SaveSettingsBlock(home().path(), block));
        WriteMainIni(ini + "\n[SelectedChartDBs]\n" + chartDatabase + "=1\n" + moreSelectedDatabases);
        EnterAsTheProgram(splash);
        form = std::make_unique<TForm1>();
        if (beforeFirstTick) beforeFirstTick(*form);
        core::Connect(static_cast<core::ProgramForStartup*>(&startup));
        core::WindowsCreated = true;
        form->resize(1280, 1024);
        form->show();
        form->iTimers1Timer3(nullptr);
        EXPECT_TRUE(core::StartupComplete);
        form->iTimers1Timer3(nullptr);  // the views released for drawing
        return true;
    }

    // Main loop passes with own ship at the position, on the course, until `done` holds (a
    // one-second tick every tenth pass), at most `timeoutMs`.
    bool SailUntil(double latDeg, double lonDeg, double cogDeg, const std::function<bool()>& done, int timeoutMs = 30000)
    {
        const std::string rmc = Rmc(latDeg, lonDeg, cogDeg);
        QElapsedTimer clock;
        clock.start();
        for (int pass = 1; !done() && clock.elapsed() < timeoutMs; ++pass) {
            core::NetworkChannelTexts[0].text = rmc;
            form->iTimers1Timer1(nullptr);
            if (pass % 10 == 0) form->iTimers1Timer3(nullptr);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return done();
    }

    // The route check of the active route, with the one-second tick's share once a second until
    // it takes up the check's end (its countdown runs out only after a minute); false when the
    // check did not end within 50 s.
    bool CheckTheActiveRoute()
    {
        form->StartRouteCheck();
        overlay::RouteCheckStarter& checks = form->RouteChecks();
        QElapsedTimer waited, second;
        waited.start();
        second.start();
        while (checks.Countdown(false) > 0 && waited.elapsed() < 50000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (second.elapsed() < 1000) continue;
            second.restart();
            checks.OnceASecond();
        }
        return checks.Countdown(false) == 0;
    }

    std::unique_ptr<TForm1> form;
    std::filesystem::path chartCells;  // the folder imported; empty: the NOAA cell with its updates
};

}  // namespace korvan::mainwindow::test
