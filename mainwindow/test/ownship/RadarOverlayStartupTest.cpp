// The radar overlay in the started main window: the overlay button starts the radar link, whose
// state reaches the main window's radar status; on this system no radar offers a source.

#include <chrono>
#include <gtest/gtest.h>

#include <QToolButton>

#include "chartview/MapView.h"
#include "core/helpers/ManagerCallbacks.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "targets/radar/RadarManager3.h"
#include "targets/radar/window/TRadarDlg.h"
#include "platform/vcl/Panel.h"

#include <string>

#include <QSlider>

namespace korvan::mainwindow {
namespace {

using RadarOverlayStartupTest = test::StartedWindowTest;

constexpr int32_t kCouldNotConnect = 97;

TEST_F(RadarOverlayStartupTest, TheOverlayButtonStartsTheLinkAndTheStatusReachesTheWindow)
{
    TForm1 form;
    form.show();
    FirstTick(form);
    ASSERT_TRUE(form.RadarManager);
    ASSERT_NE(form.RadarDlg, nullptr);
    // The correction window applies to the manager that start-up made.
    form.RadarDlg->tbHead->setValue(-15);
    EXPECT_EQ(form.RadarManager->headingCorrectionSteps(), -35);  // floor(-1.5 degrees in steps)

    const auto message = [&] { return form.pnRadarMsg->isVisible() ? form.pnRadarMsg->Caption().toStdString() : std::string(); };
    // The route check's and own ship's danger highlights go with the overlay.
    form.MainView->SetDangerHighlightOptions(true, true);
    ASSERT_TRUE(form.MainView->routeEngineHighlight() && form.MainView->dangerEngineHighlight());
    core::RadarOverlayStatus = -1;
    // The link's pause for the radar network to offer its sources, shortened: no radar answers here.
    form.RadarManager->linkTimes.sourcePause = std::chrono::milliseconds(1);
    form.RadarBtn->click();
    EXPECT_FALSE(form.MainView->routeEngineHighlight());
    EXPECT_FALSE(form.MainView->dangerEngineHighlight());
    ASSERT_TRUE(form.RadarBtn->isChecked());
    ASSERT_NE(form.RadarManager->radarThread(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return core::RadarOverlayStatus.load() == kCouldNotConnect; }, 20000));
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(message(), "Radar overlay could not connect");
    EXPECT_FALSE(form.RadarManager->connected());
    EXPECT_FALSE(form.MainView->radarOverlayOn());

    // The overlay's own error shows for ten seconds.
    core::OnRadarOverlayEvent(5, 3, nullptr, 7, "");
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(message(), "Radar overlay error: stage 3 error 7");
    for (int second = 2; second <= 10; ++second) form.iTimers1Timer3(nullptr);
    EXPECT_EQ(message(), "Radar overlay error: stage 3 error 7");
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(message(), "");

    // A lost link releases both overlay buttons on the next 100 ms pass and stops the overlay.
    core::OnRadarOverlayEvent(1, 0, nullptr, 0, "");
    form.iTimers1Timer1(nullptr);
    EXPECT_FALSE(form.RadarBtn->isChecked());
    EXPECT_FALSE(form.RadarBtn2->isChecked());
    EXPECT_TRUE(form.RadarManager->Stopping());
    core::RadarOverlayStatus = -1;
}

}  // namespace
}  // namespace korvan::mainwindow
