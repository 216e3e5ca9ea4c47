#pragma once
// The main window started on the NOAA cell with the chart toolkit configured, its portrayal
// catalogues installed and the generated AIO exchange set (kAioNotices) built into the AIO
// database before the program starts; and the main view redrawn after a change.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "chartview/MapView.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "outside/charttoolkit/builder/SencCompiler.h"
#include "outside/charttoolkit/builder/test/AioDatabaseFixture.h"
#include "tools/s57gen/AioCells.h"

namespace korvan::mainwindow::test {

class AioStartupTest : public NoaaChartStartupTest {
protected:
    AioStartupTest() { programsOwnStartup = true; }

    // The toolkit configured and its portrayal catalogues installed beside the program.
    void InstallToolkit()
    {
        const std::filesystem::path folder = home().path();
        sdk::WriteToolkitConfiguration(folder);
        std::filesystem::copy(std::filesystem::path(KORVAN_PROGRAMS_DIR) / "Portrayal", folder / "Portrayal",
                              std::filesystem::copy_options::recursive);
    }
    // The toolkit and the generated AIO exchange set built into the AIO database, before the
    // program starts.
    void InstallToolkitAndNotices()
    {
        InstallToolkit();
        const std::filesystem::path folder = home().path();
        s57gen::writeAioExchangeSet(folder / "aioset");
        sdk::gdb::senc::SilentReporter reporter;
        ASSERT_EQ(sdk::gdb::senc::CompileSenc({"AIO", folder / "aioset", folder / "geodatabase" / "AIO", std::nullopt}, reporter),
                  sdk::SDK_OK);
    }
    // The program started on the NOAA cell and settled: the start-up's countdown to apply the
    // chart settings has run out, so that the settings are applied before the test's first
    // step rather than between a change and the drawing that shows it.
    bool StartSettledOnTheNoaaCell()
    {
        if (!StartOnTheNoaaCell()) return false;
        QElapsedTimer waited;
        waited.start();
        while (form->SettingsApplyCountdown->isActive() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_FALSE(form->SettingsApplyCountdown->isActive()) << "the start-up's settings countdown ran out";
        return true;
    }
    // The main view redrawn after `change`, and its shown picture.
    QImage Redrawn(const std::function<void()>& change)
    {
        chartview::MapView& view = *form->MainView;
        const uint64_t before = view.committedScenes();
        change();
        view.Refresh();
        QElapsedTimer waited;
        waited.start();
        // A drawing begun before the change may commit first: the picture is taken once the scene
        // shown is the one drawn for the view as it is after the change.
        const auto drawn = [&] { return view.committedScenes() > before && view.IsSceneCurrent(1); };
        while (!drawn() && waited.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_TRUE(drawn());
        return view.ShownImage();
    }
};

}  // namespace korvan::mainwindow::test
