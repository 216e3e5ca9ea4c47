/*
 * Exercises the splash window through the global frmSplash, which SetSplashStatus and
 * DestroySplash work on, and as a local object. The first test follows one window from creation
 * through show and the OK click to destruction, so its steps depend on their order. The second
 * connects its own chart support and settings before it shows a window, then checks that the
 * detection ran once.
 */
#include "core/startup/Splash.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "core/settings/test/TestSettings.h"
#include "core/CoreNeeds.h"

namespace korvan::core {
namespace {

TEST(Splash, StatusTextOnlyWhileTheWindowIsVisible)
{
    SetSplashStatus("no splash");  // nothing happens without the window

    frmSplash = new TfrmSplash();
    EXPECT_EQ(frmSplash->size(), QSize(440, 286));
    EXPECT_EQ(frmSplash->txInfo->pos(), QPoint(36, 268));
    EXPECT_EQ(frmSplash->txVer->pos(), QPoint(36, 164));
    EXPECT_EQ(frmSplash->txInfo->text(), "Process start");
    EXPECT_TRUE(frmSplash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(frmSplash->windowFlags() & Qt::FramelessWindowHint);

    SetSplashStatus("Create UI forms");
    EXPECT_EQ(frmSplash->txInfo->text(), "Process start");  // hidden: the text waits

    frmSplash->show();
    SetSplashStatus("Run application");
    EXPECT_EQ(frmSplash->txInfo->text(), "Run application");

    // The click hides the window but leaves the object alive, so isVisible can still be asked; the
    // pointer becomes null only with DestroySplash.
    frmSplash->btnOKClick(nullptr);
    EXPECT_FALSE(frmSplash->isVisible());
    DestroySplash();
    EXPECT_EQ(frmSplash, nullptr);
    DestroySplash();  // twice is harmless
}

TEST(Splash, ShowRunsTheVersionDetectionAndWritesTheVersion)
{
    struct CountingChartSupport final : ChartSupportForCore {
        void DetectComponentVersions() override { ++detected; }
        int detected = 0;
    } support;
    const int& detected = support.detected;
    Connect(static_cast<ChartSupportForCore*>(&support));
    test::TestSettings settings;
    settings.chartEngineVersion = [] { return 510; };
    Connect(static_cast<ProgramForSettings*>(&settings));
    TfrmSplash splash;
    splash.show();
    EXPECT_EQ(detected, 1);
    EXPECT_EQ(splash.txVer->text(), "Ver. 4.8.3.9");
    // Both objects are locals of this test, so they are disconnected before they go out of scope.
    // The next check needs this too: with the settings' 510 gone, the version reads 402.
    Connect(static_cast<ChartSupportForCore*>(nullptr));
    Connect(static_cast<ProgramForSettings*>(nullptr));

    // The version text holds no ".x.", so it reads the same for every engine version.
    EXPECT_EQ(CurrentChartEngineVersion(), 402);
    for (const int version : {402, 501, 502, 510}) EXPECT_EQ(SplashVersionText(version), "Ver. 4.8.3.9");
}

}  // namespace
}  // namespace korvan::core
