// The chart view bookkeeping after a change of the main view (step 7 of the 100 ms pass): the
// view's geometry for the painters, the chart position link's limit, the object drawing area,
// the targets' screen points, a pending colour-scheme change, the chart repaint, the scale step
// and the band buttons; then the chart status indications and the conditions of the on-screen
// indications.

#include "chartmanager/Chartlegend.h"
#include "mainwindow/chartarea/ProgramCursors.h"
#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"
#include "mainwindow/TForm1.h"

#include <QCursor>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>

#include "alerts/AlarmManager.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/Noticemanager.h"
#include "chartmanager/WindowColours.h"
#include "chartview/DaylightMode.h"
#include "chartview/MapView.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/tides/ForTideWindow.h"
#include "reports/navprogram/TZManager.h"
#include "reports/pip/VideoBrightness.h"
#include "reports/pip/VidorraManager.h"
#include "reports/vdr/VDRDataCollector.h"
#include "mainwindow/links/chartmanager/ForNoticeConditions.h"
#include "mainwindow/links/weather/WeatherRequestAreaFollow.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/frame/StatusPanelColours.h"
#include "objects/TDbObj.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::mainwindow {

namespace {
constexpr int kLinkBlinkAfterLimit = 9;
constexpr int kPresInt1 = 1;

// The window colours from the chart colour table of the scheme: the S-52 user-interface
// colours for background and text, the chart's own colours for the samples.
core::SourceColours ChartSourceColours(const chartview::MapView& view, int32_t scheme)
{
    const auto c = [&](ce::ColourToken token) { return core::ColorRef(view.GetColor(token, scheme)); };
    core::SourceColours source;
    source.background = c(ce::UIBCK);
    source.text = c(ce::UINFF);
    source.highlight = c(ce::UIAFF);
    source.red = c(ce::CHRED);
    source.blue = c(ce::UINFB);
    source.green = c(ce::CHGRN);
    source.yellow = c(ce::CHYLW);
    source.magenta = c(ce::CHMGD);
    source.black = c(ce::CHBLK);
    return source;
}

// The chart white of the scheme's colour table, which the video window's brightness follows.
reports::pip::ChartWhite ChartWhiteOf(const chartview::MapView& view, int32_t scheme)
{
    const uint32_t white = core::ColorRef(view.GetColor(ce::CHWHT, scheme));  // red in the low byte
    return {uint8_t(white & 0xFF), uint8_t(white >> 8 & 0xFF), uint8_t(white >> 16 & 0xFF)};
}

// A palette applied: the video window's brightness and TimeZero's palette follow it.
void FollowPaletteInCompanions(TForm1& form, int32_t palette, const reports::pip::ChartWhite& white)
{
    // The video window's brightness, while the link is on and asked to follow.
    const core::MainIniGlobals& g = core::IniGlobals;
    if (reports::pip::VidorraManager* video = CompositionRoot::VideoLinkOf(form);
        video && g.vidorra_enabled && g.vidorra_change_brt)
        video->SendBrightness(reports::pip::VideoBrightnessPercent(palette, {g.vidorra_brt_dusk, g.vidorra_brt_night}, white));
    // TimeZero's palette follows the chart's.
    if (reports::navprogram::TZManager* timeZero = CompositionRoot::TimeZeroOf(form); timeZero && timeZero->Enabled())
        timeZero->SetWantedPalette(palette);
}

}  // namespace

void TForm1::ChartViewChanged()
{
    if (MapBoxView == nullptr || !MapBoxView->initialized()) return;
    chartview::MapView& view = *MapBoxView;

    // Geometry.
    ViewRect = MapBox->rect();
    ViewCentre = QPoint((ViewRect.right() + 1) / 2, (ViewRect.bottom() + 1) / 2);
    // The extent in the store's units, as the position link and the mariner objects take it.
    ce::GeoRect extent{};
    if (view.GetViewRect(extent))
        ViewExtent = {objects::StoreUnits(ce::geo::nrm2deg(extent.west)), objects::StoreUnits(ce::geo::nrm2deg(extent.south)),
                      objects::StoreUnits(ce::geo::nrm2deg(extent.east)), objects::StoreUnits(ce::geo::nrm2deg(extent.north))};
    ce::GeoPoint left{}, centre{};
    if (view.ScreenToGeo(QPoint(0, ViewCentre.y()), left) && view.ScreenToGeo(ViewCentre, centre)) {
        float distance = 0.0f;
        ce::geo::InvPosComputation_f(left, centre, &distance, nullptr);
        PixelsPerNm = distance > 0.0f ? float(ViewCentre.x()) / distance : 0.0f;
        // The route hit tests measure their pixel tolerances with the shared figure.
        if (PixelsPerNm > 0.0f) core::PixelsPerNm = PixelsPerNm;
    }
    CurrentScale = int32_t(std::lround(view.GetScale()));

    // Chart position link.
    if (core::PositionLinkActive) {
        const auto putLimit = core::DriverEntries.Get<core::PositionLinkPutLimit>("_TPutLimit");
        if (putLimit != nullptr)
            putLimit(ViewExtent.north, ViewExtent.south, ViewExtent.west, ViewExtent.east,
                     loop::PositionLinkLimit(view.GetScale()));
        loop::MainLoop.counters.linkBlinkCounter = kLinkBlinkAfterLimit;
    }

    ObjectDrawingArea = loop::WidenedObjectArea(ViewExtent);
    if (view.GetViewRect(extent)) FollowChartWithWeatherRequestArea(*this, extent);
    UpdateTideMapData();  // the tide and stream stations of the new area

    // Every target moves to its point on the changed view.
    const sentences::TargetLinks& targets = sentences::ConnectedTargetLinks();
    for (int slot = 0; slot < sentences::kTargetSlots; ++slot) {
        sentences::Arpa_typ& target = sentences::TargetTable[size_t(slot)];
        if (target.Number != -1) target.ScreenPos = targets.GeoToScreen(target.Pos);
    }

    // Pending colour-scheme change.
    if (AppearanceChanged) {
        AppearanceChanged = false;
        loop::MainLoop.requests.toolbarRecolour = 1;
        const int32_t scheme = view.colourScheme();
        const int32_t windowScheme = chartview::DaylightModeOfChartScheme(scheme);
        ApplyColourTable(windowScheme);
        ShowAlertCounterColours();
        for (vcl::Panel* panel : {pnDR, AlarmOffPanel})
            if (panel != nullptr && !panel->isHidden()) TakeStatusPanelColours(*panel);
        // The route warning and the service mode panels show nothing but the status colours.
        for (vcl::Panel* panel : {WpErrPanel, ServiceModePanel})
            if (panel != nullptr) TakeStatusPanelColours(*panel);
        mainLoop_->controls.ForgetShownIntegrity();
        // The waypoint tide window panel's ETA box takes the new scheme's colours of its place.
        if (TideWindowOfWindow* tide = CompositionRoot::TideWindowOf(*this); tide != nullptr && !pnTTWin->isHidden())
            tide->UpdateWaypointTideWindow();
        FollowPaletteInCompanions(*this, windowScheme, ChartWhiteOf(view, scheme));
        // The sliders of the page in view repaint in the new colours; the keyboard focus stays
        // where the officer left it.
        const auto shown = [](const QWidget* w) { return w != nullptr && w->isVisible(); };
        if (shown(MainPanel) && shown(ToolDlg)) {
            if (shown(TabBoat))
                for (QSlider* slider : {tbBoatOff, tbBoatSens})
                    if (slider != nullptr) slider->update();
            if (shown(TabSetup) && shown(tbAlarmVolume)) tbAlarmVolume->update();
        }
    }

    // Chart repaint and scale step. A click or key that moved the chart about a point asked for
    // the pointer at the chart's centre, where that point now is.
    MapBox->update();
    if (ChartClicks != nullptr && ChartClicks->State.CentreCursorPending) {
        ChartClicks->State.CentreCursorPending = false;
        QCursor::setPos(MapBox->mapToGlobal(MapBox->rect().center()));
    }
    ScaleIndex = loop::ScaleIndexOf(uint32_t(std::max(CurrentScale, 0)));
    root_->ChartLegends().RefreshDataSets(view);  // Legend, INT-1 and viewing groups windows
    if (reports::VDRDataCollector* vdr = CompositionRoot::VdrDataOf(*this)) vdr->SendChartsInUse();  // to the screen sender
    if (ScalesConnected()) UpdateScaleButtons();
    // The displayed scale, also after a click in the panel's hover form, judged by the legend of
    // the charts just drawn.
    UpdateZoomPanel(false);

    ShowChartStatus();
}

void TForm1::ApplyColourTable(int32_t mode)
{
    if (MapBoxView == nullptr) return;
    const chartview::MapView& view = *MapBoxView;
    const bool int1 = core::SettingsBlock.pres_mode == kPresInt1;
    // First the window colour settings from the chart colour table of the scheme ...
    std::vector<uint8_t> table;
    // The overlay painter takes its colours from the scheme itself: no palette bitmap here.
    std::vector<chartmanager::PaletteEntry> paletteEntries;
    const bool tableRead = view.GetColorTable(-1, table) &&
                           chartmanager::ApplyColourTable(table, mode, int1, chartmanager::CoreColours{},
                                                          chartmanager::WindowColourSettings, paletteEntries);
    if (!tableRead)
        win::Trace("TForm1::ApplyColourTable", "the chart colour table lacks tokens: the window colour settings stay");
    // ... then the windows' own colours, derived from the same chart colours, so that every
    // window following the scheme finds the new scheme's settings.
    core::ApplyColourScheme(mode, int1 ? core::kPresInt1 : core::kPresS52, ChartSourceColours(view, view.colourScheme()));
    // The chart's cross-hair cursors of the scheme, once, in the cursor colour of its table.
    if (tableRead)
        SchemeCursorPictures.Build(CursorPicture1(), CursorPicture2(), chartmanager::WindowColourSettings.ColourCURSR, mode);
}

void TForm1::ShowChartStatus()
{
    const std::array<QToolButton*, loop::kScaleBands> buttons = {Wbtn, Abtn, Bbtn, Cbtn, Dbtn, Ebtn, Fbtn, Gbtn};
    const std::array<QToolButton*, loop::kScaleBands> twins = {Wbtn2, Abtn2, Bbtn2, Cbtn2, Dbtn2, Ebtn2, Fbtn2, Gbtn2};
    const loop::BandHints hints = loop::BuildBandHints(ScaleBandSlots, ScaleBand);
    for (size_t k = 0; k < buttons.size(); ++k) {
        const QString text = QString::fromStdString(hints.texts[k]);
        if (buttons[k] != nullptr) buttons[k]->setToolTip(text);
        if (twins[k] != nullptr) twins[k]->setToolTip(text);
    }

    chartmanager::SrnNoticeStates& record = chartmanager::NoticeStates;
    const chartmanager::SrnNoticeStates before = record;
    record.AtOwnShip = AutoBtn != nullptr && AutoBtn->isChecked();
    record.BetterEnc = hints.largerScaleEnc;
    record.BetterEncScale = uint32_t(hints.bestEncScale);
    const loop::OwnShipState& own = mainLoop_->ownShip.State();
    record.NoEnc = false;
    if (own.known && MapBoxView != nullptr) {
        const ce::GeoPoint at = ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg);
        record.NoEnc = !MapBoxView->HasOfficialCoverageAt(&at);
    }
    const bool sceneState = MapBoxView != nullptr && MapBoxView->GetLastDrawState() == 1;
    record.Overlap = sceneState;
    // The legend's check of the charts at the chart position, made by UpdateScaleButtons.
    const int outdatedEncs = legendStatus_.counters[chartmanager::kOutdatedEncCounter];
    record.EncNotUpToDate = outdatedEncs > 0;
    record.ChartInfoNotUpToDate = legendStatus_.counters[chartmanager::kChartInfoCounter] > 0;
    if (const auto sse27 = chartmanager::OutdatedEncIndication(outdatedEncs, legendStatus_.text)) {
        record.EncNotUpToDateText = sse27->text;
        record.EncNotUpToDateHint = sse27->hint;
    } else {
        record.EncNotUpToDateText.clear();  // the tooltip keeps its last text
    }
    chartmanager::KeepChartConditions(ChartConditionsOf(legendStatus_), record);
    if (!(record == before)) {
        loop::RequestFullRedraw();
        loop::MainLoop.counters.redrawReason = loop::RedrawReason::ChartStatusChanged;
    }

    loop::ChartStatusInputs in;
    in.nonEncShown = record.NonEncData;
    in.int1Presentation = record.NonEcdisPresentation;
    in.sceneState = sceneState;
    in.largerScaleEnc = hints.largerScaleEnc;
    in.anyBand = hints.anyBand;
    const loop::ChartStatusCode code = loop::ChartStatusCodeOf(in);
    if (code != ChartStatus) {
        ChartStatus = code;
        loop::RequestFullRedraw();
        loop::MainLoop.counters.redrawReason = loop::RedrawReason::ChartStatusChanged;
    }
    loop::ApplyChartCautions(code);
    // The chart database list takes choices again once the view has drawn the last one.
    if (!ChartSetListEnabled) EnableChartSetList(true);
}

}  // namespace korvan::mainwindow
