// The scale panels ZoomPanel and ZoomPanel2: the displayed scale, coloured and hinted by the
// compilation-scale state of the chart at own ship (AutoBtn down) or the view centre, in the
// current window colours; a panel the mouse rests on turns into a button that sets the
// compilation scale.

#include <QEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QToolButton>

#include <optional>

#include "chartmanager/ScalePanel.h"
#include "chartmanager/WindowColours.h"
#include "chartview/MapView.h"
#include "core/colours/ColourArithmetic.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/loop/MainLoopState.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "sentences/input/InputReading.h"

namespace korvan::mainwindow {

namespace {

// Background and text of each look, from the chart colours of the current colour scheme.
struct PanelColours {
    QColor background, text;
};

std::optional<PanelColours> ColoursOf(chartmanager::ScalePanelColours look, const QPalette& system)
{
    const chartmanager::WindowColours& c = chartmanager::WindowColourSettings;
    switch (look) {
    case chartmanager::ScalePanelColours::Plain:
        return PanelColours{system.color(QPalette::Button), system.color(QPalette::WindowText)};
    case chartmanager::ScalePanelColours::Hover:
        return PanelColours{system.color(QPalette::Button), core::ToQColor(c.ColourCHMGD)};
    case chartmanager::ScalePanelColours::Overscale:
        return PanelColours{core::ToQColor(c.ColourCHYLW), core::ToQColor(c.ColourCHBLK)};
    case chartmanager::ScalePanelColours::CompilationScale:
        return PanelColours{core::ToQColor(c.ColourCHGRN), core::ToQColor(c.ColourCHBLK)};
    case chartmanager::ScalePanelColours::Unchanged:
        break;
    }
    return std::nullopt;
}

}  // namespace

void TForm1::UpdateZoomPanel(bool hover)
{
    if (!MainView) return;
    chartview::MapView& view = *MainView;
    const bool atOwnShip = AutoBtn->isChecked();
    const loop::OwnShipState& own = mainLoop_->ownShip.State();
    std::optional<ce::GeoPoint> ship;
    if (atOwnShip && own.known) ship = ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg);

    chartmanager::ScalePanelReading reading;
    reading.atOwnShip = atOwnShip;
    reading.compilationScale = view.GetCompilationScaleAt(ship ? &*ship : nullptr);
    if (Scales.BandLevel >= 0 && Scales.BandLevel < chartmanager::kScaleBands)
        reading.bandScale = Scales.LevelScale[size_t(Scales.BandLevel)];
    reading.DisplayedScale = uint32_t(view.GetScale() + 0.5);
    reading.status = atOwnShip ? view.CompareWithCompilationScale(ship ? &*ship : nullptr, nullptr)
                               : view.GetDrawnCompilationScale();
    reading.chartShown = legendStatus_.encShown || legendStatus_.nonEncShown;

    const chartmanager::ScalePanelLook look = chartmanager::UpdateZoomPanelLook(hover, reading, OverscaleShown);
    OverscaleShown = look.overscaleShown;
    const std::optional<PanelColours> colours = ColoursOf(look.colours, palette());
    for (vcl::Panel* panel : {ZoomPanel, ZoomPanel2}) {
        panel->SetBevelOuter(look.raised ? vcl::Bevel::Raised : vcl::Bevel::Lowered);
        if (colours) {
            panel->SetColor(colours->background);
            panel->SetFontColor(colours->text);
        }
        if (look.hint) panel->setToolTip(QString::fromStdString(*look.hint));
        panel->SetCaption(QString::fromStdString(look.text));
    }
    ZoomPanel->repaint();
}

void TForm1::ZoomPanelMouseMove(QObject*)
{
    sentences::RegisterOperatorActivity(0);
    if (ZoomPanelHot) return;
    ZoomPanelHot = true;
    UpdateZoomPanel(true);
}

void TForm1::ZoomPanelClick(QObject*)
{
    if (!MainView) return;
    MainView->BeginUpdate();
    MainView->ZoomToCompilationScale(nullptr);
    MainView->EndUpdate();
    ShowDisplayedScale();
    ZoomPanelHot = false;
    loop::RequestViewChanged();
}

void TForm1::BindScalePanelEvents()
{
    for (vcl::Panel* panel : {ZoomPanel, ZoomPanel2}) {
        panel->setMouseTracking(true);
        new form::EventHook(panel, QEvent::MouseMove, [this, panel](QEvent*) { ZoomPanelMouseMove(panel); });
        // A click is the left button's; the other buttons leave the scale as it is.
        new form::EventHook(panel, QEvent::MouseButtonPress, [this, panel](QEvent* e) {
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) ZoomPanelClick(panel);
        });
        // The pointer that left the panel no longer rests on it: the panel shows the displayed
        // scale again, and so does not keep the compilation scale through the zoom buttons' steps.
        new form::EventHook(panel, QEvent::Leave, [this](QEvent*) {
            if (!ZoomPanelHot) return;
            ZoomPanelHot = false;
            UpdateZoomPanel(false);
        });
        // The window colours changed (the colour scheme): the look is painted again in them, as
        // its button face and window text are the window's and not the day's it was set in.
        new form::EventHook(panel, QEvent::PaletteChange, [this](QEvent*) { ShowDisplayedScale(); });
    }
}

}  // namespace korvan::mainwindow
