#pragma once
// The main window after its real start-up (the splash, its first two seconds) with the NOAA
// cell in its chart box (the chart view tests' harness view, at 1:15000 on the cell's centre,
// the scale step to match). Skipped without the shared data.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMouseEvent>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "chartmanager/test/FreshDisplaySettings.h"
#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/NoaaChartBox.h"
#include "mainwindow/test/ProgramEntry.h"
#include "mainwindow/test/SchemePictures.h"

namespace korvan::mainwindow::test {

class NoaaChartStartupTest : public core::test::StartupTest {
protected:
    ~NoaaChartStartupTest() override
    {
        if (form) form->MapBoxView = nullptr;
        form.reset();
        SetWindowScheme(core::kSchemeDay);  // a test's night choice leaves the window colours at night
    }

    // False (the test skips) without the shared data.
    bool StartOnTheNoaaCell()
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        EXPECT_TRUE(core::SaveSettingsBlock(home().path(), block));
        EnterAsTheProgram(splash);
        form = std::make_unique<TForm1>();
        if (!programsOwnStartup) core::Connect(static_cast<core::ProgramForStartup*>(&startup));
        core::WindowsCreated = true;
        form->iTimers1Timer3(nullptr);
        EXPECT_TRUE(core::StartupComplete);
        form->show();
        form->iTimers1Timer3(nullptr);  // the next second: maximised, the splash closed, the views released
        QCoreApplication::processEvents();
        NoaaChartBox chartBox;
        if (!chartBox.Show(*form)) return false;
        db = std::move(chartBox.db);
        harness = std::move(chartBox.harness);
        return true;
    }

    // The pointer moves to `at`, and the chart cursor follows it as the 100 ms pass makes it
    // follow: a click takes the cursor shown (a pan cursor left from the chart's edge pans), at
    // the position the pointer last moved to.
    void MoveTo(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), form->MapBox->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(form->MapBox, &move);
        form->UpdateChartCursor();
    }

    // MoveTo, then the overlay repaint the move asked for, which runs on the next turn of the
    // event loop. Turns are taken until nothing more is ready: one turn serves only the ready
    // sources of the highest priority, so with a posted event ready beside it (more likely on a
    // loaded machine) the repaint's zero timer would wait for the next turn.
    void HoverTo(QPoint at)
    {
        MoveTo(at);
        constexpr int kIdleWithinMs = 1000;
        QCoreApplication::processEvents(QEventLoop::AllEvents, kIdleWithinMs);
    }

    // The chart box as the operator sees it, for review (and into KORVAN_KEEP_PNG when set).
    void SaveReview(const char* name)
    {
        const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
        const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
        std::filesystem::create_directories(review);
        const QImage picture = form->MapBox->grab().toImage();
        EXPECT_TRUE(picture.save(QString::fromStdString((review / name).string())));
        if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) {
            EXPECT_TRUE(picture.save(QString(keep) + "/" + name));
        }
    }

    // The chart view in a colour scheme's palette; false when its scene did not come.
    bool ShowChartInScheme(int scheme)
    {
        harness->view.BeginUpdate();
        harness->view.SetPalette(scheme);
        harness->view.EndUpdate();
        return harness->waitForScene();
    }

    // The program's own start-up steps in place of the test's (its chart loading set-up, the
    // primary screen, the host's addresses, the system's driver libraries).
    bool programsOwnStartup = false;
    Splash splash = Splash::Shown;
    std::unique_ptr<TForm1> form;
    std::shared_ptr<ce::Database> db;
    std::unique_ptr<chartview::test::ViewHarness> harness;
};

}  // namespace korvan::mainwindow::test
