// The supplementary data window as the program frames it: with [Options] win95_look_enabled it
// paints its own dialog frame with the close button, around its designed client area.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>

#include <memory>

#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/frame/test/FramedWindow.h"
#include "navtools/layers/TSupplementaryDlg.h"

namespace korvan::navtools {
namespace {

// Answers the dialog as a main window without charts, overlays, tide server or piracy window, so
// the test needs no chart engine. Calls that would change something do nothing.
struct NoChartsWindow final : MainWindowForSupplementary {
    bool ChartManagerExists() const override { return false; }
    std::vector<std::string> CheckedChartSetLines() const override { return {}; }
    std::vector<chartmanager::TMapSupplementaryData> SupplementaryData(const std::string&) override { return {}; }
    // Echoes the requested state, as if the layer had been switched as asked.
    bool SetSupplementaryLayer(const std::string&, int32_t, bool on, bool) override { return on; }
    bool OverlayLayersAttached() const override { return false; }
    bool TideServerPresent() const override { return false; }
    int ChartEngineVersion() const override { return 403; }
    bool PiracyWindowExists() const override { return false; }
    void ShowPiracyWindowWithoutIncidents() override {}
    void HidePiracyWindow() override {}
    bool AioInspectorExists() const override { return false; }
    bool ShowAioFeaturesInInspector() override { return false; }
    // This height and the panel width below form the 1280 x 1024 area whose corner the position
    // check in the test relies on.
    int MainWindowHeight() const override { return 1024; }
    int ChartPanelWidth() const override { return 1280; }
    void ReleaseLayersButton() override {}
    void RequestChartRedraw() override {}
};

TEST(SupplementaryWindow, WithTheProgramsOwnFrameTheClientAreaKeepsItsDesignedSize)
{
    // Declared before the dialog, so it is destroyed after it.
    NoChartsWindow main;
    const std::unique_ptr<TSupplementaryDlg> framed = korvan::test::BuildFramed<TSupplementaryDlg>(main);
    ASSERT_TRUE(korvan::test::HasCloseButtonOnly(*framed));
    // Measured before the first show: the frame has to be added around the designed client area,
    // not cut out of it.
    EXPECT_EQ(framed->contentsRect().size(), QSize(312, 213));
    framed->show();
    // Delivers the pending show, move and resize events, so that the geometry read below is
    // settled.
    QApplication::processEvents();
    const QRect client = framed->contentsRect();
    EXPECT_GT(client.top(), 20) << "room for the caption";
    EXPECT_TRUE(client.contains(framed->cklSuppData->geometry()));
    // QRect::bottomRight() is the last pixel inside the rectangle, hence 1279 and 1023.
    EXPECT_EQ(framed->frameGeometry().bottomRight(), QPoint(1280 - 1, 1024 - 1)) << "at the chart's bottom right";
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*framed, "supplementary-framed"));
    framed->hide();
}

}  // namespace
}  // namespace korvan::navtools
