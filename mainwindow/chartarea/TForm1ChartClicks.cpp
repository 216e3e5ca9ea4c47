// The main window's entries of the chart clicks: the click every chart tool goes through, and
// the overview chart's press.

#include "mainwindow/TForm1.h"

#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "mainwindow/form/PaintBox.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

void TForm1::MapBoxClick(QObject* sender, int button, int x, int y)
{
    using chartmanager::clicks::ClickSender;
    using chartmanager::clicks::MouseButton;
    if (ChartClicks == nullptr) return;
    // A null sender is kept apart from the chart box, and any other object counts as the window.
    const ClickSender from = sender == nullptr ? ClickSender::None : sender == MapBox ? ClickSender::ChartBox : ClickSender::Window;
    // The range is checked before the cast: 0 to 2 convert directly, while -1 or 3 becomes Other.
    const MouseButton pressed = button >= 0 && button <= 2 ? MouseButton(button) : MouseButton::Other;
    ChartClicks->MapBoxClick(from, pressed, x, y);
}

void TForm1::OverviewChartClick(chartmanager::clicks::MouseButton button)
{
    if (ChartClicks == nullptr) return;
    // `access` carries a copy of the step; the form takes the value back only when the action
    // reports StepChanged.
    chartmanager::clicks::ChartClicks::OverviewAccess access{MiniBoxView != nullptr, MiniPanel->height(), Scales.OverviewStep};
    const auto action = ChartClicks->OverviewChartClick(button, access);
    if (action == chartmanager::clicks::ChartClicks::OverviewAction::None) return;
    // Any action recentres the overview on a known own ship, before a changed scale is applied.
    if (Scales.OwnShipKnown) MiniBoxView->SetCenter(Scales.OwnShipGeo);
    if (action != chartmanager::clicks::ChartClicks::OverviewAction::StepChanged) return;
    Scales.OverviewStep = access.overviewStep;
    // The new step is kept even while the scales are not connected.
    if (ScalesConnected()) ApplyMiniMapScale();
}

}  // namespace korvan::mainwindow
