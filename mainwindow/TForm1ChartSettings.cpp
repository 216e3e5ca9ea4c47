// The main chart's scale steps on the main window: the band buttons and the zoom buttons set
// the step and apply it to the main view through the chart manager's scale steps.

#include <QToolButton>

#include "chartmanager/ScaleSteps.h"
#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarItems.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

void TForm1::ConnectScales(chartmanager::ChartViewsForScales* views, chartmanager::MainWindowForScales* window)
{
    scaleViews_ = views;
    scaleWindow_ = window;
}

void TForm1::SetScaleStep(bool keepBand) { chartmanager::SetScaleStep(Scales, keepBand, *scaleViews_, *scaleWindow_); }

void TForm1::ApplyMiniMapScale() { chartmanager::ApplyMiniMapScale(Scales, *scaleViews_, *scaleWindow_); }

void TForm1::UpdateScaleButtons() { chartmanager::UpdateScaleButtons(Scales, *scaleViews_, *scaleWindow_, legendStatus_); }

std::array<QToolButton*, 2> TForm1::ScaleBandButtons(int32_t level) const
{
    int32_t band = 0;
    for (const form::ToolItem& item : form::MainToolItems()) {
        if (item.kind != form::ToolKind::Band) continue;
        if (band++ == level) return {this->*item.first, this->*item.twin};
    }
    return {nullptr, nullptr};
}

namespace {

// Runs a step change of the main view inside its update bracket, then shows the new scale.
template <typename Change>
void ChangeScale(TForm1& form, Change change)
{
    if (!form.MainView) return;
    form.MainView->BeginUpdate();
    change();
    form.MainView->EndUpdate();
    form.ShowDisplayedScale();
}

}  // namespace

void TForm1::ScaleBandClick(QObject* sender)
{
    for (int32_t level = 0; level < chartmanager::kScaleBands; ++level) {
        const auto buttons = ScaleBandButtons(level);
        if (sender != buttons[0] && sender != buttons[1]) continue;
        const int32_t step = level == chartmanager::kBandGlobal ? chartmanager::kGlobalButtonStep
                                                                : chartmanager::ScaleBandButtons[size_t(level)].bandStep;
        Scales.ScaleStep = Scales.BandStep = step;
        Scales.BandLevel = level;
        ChangeScale(*this, [this] { SetScaleStep(false); });
        return;
    }
}

void TForm1::ZoomInBtnClick(QObject*)
{
    if (Scales.ScaleStep > 0) --Scales.ScaleStep;
    ChangeScale(*this, [this] { SetScaleStep(false); });
}

void TForm1::ZoomOutBtnClick(QObject*)
{
    if (Scales.ScaleStep < chartmanager::kLastScaleStep && MainView &&
        MainView->GetScale() == chartmanager::FixedScales[size_t(Scales.ScaleStep)])
        ++Scales.ScaleStep;
    ChangeScale(*this, [this] { SetScaleStep(false); });
}

void TForm1::ShowDisplayedScale()
{
    // The hover form stays until the chart mouse ends it.
    if (!ZoomPanelHot) UpdateZoomPanel(false);
}

}  // namespace korvan::mainwindow
