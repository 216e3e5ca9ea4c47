/*
 * Joins the docking window to the main window in both directions. WindowForDocking answers the
 * window's questions from the form, the overlay's own-ship values and the alarm manager, and
 * passes its requests back. DockingDisplay makes the window, hooks the conning buttons and the
 * chart, and hands two layers to the overlay. Button presses choose between the conning and anchor
 * watch pages through the dialog's ConningMode, while AnchorBeingMoved links the chart click, the
 * mouse-move hook and the overlay's snapshot. The constructor sets dialog_, on which the later
 * calls rely.
 */
#include "mainwindow/links/navtools/ForDocking.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include <cstdlib>

#include "alerts/AlarmManager.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/helpers/ShipOffsets.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/links/navtools/PanelDragOutline.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/MainLoopState.h"
#include "navtools/docking/TDockingForm.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayLayerTable.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Paths.h"
#include "sentences/input/InputReading.h"

namespace korvan::mainwindow {

namespace {
constexpr int kAnchorHitPx = 10;  // a click within 10 pixels on both axes picks the anchor up
}  // namespace

// ---- WindowForDocking

navtools::DockingShipState WindowForDocking::Ship() const
{
    const overlay::OwnShipForOverlay own = overlay_.OwnShip();
    navtools::DockingShipState ship;
    ship.ownPosition = own.position;
    ship.positionValid = own.positionValid;
    ship.cogDeg = own.courseOverGround;
    ship.sogKnots = own.speedOverGround;
    // Entry i of both tables describes one outline point, so they are copied in step. The bound is
    // the destination's size; the source tables must hold at least as many entries.
    for (size_t i = 0; i < ship.hull.distanceNm.size(); ++i) {
        ship.hull.distanceNm[i] = core::HullOutlineDistance[i];
        ship.hull.bearingRad[i] = core::HullOutlineAngle[i];
    }
    // The ship's anchor point: the position reference moved by the anchor offsets.
    const core::OffsetPair anchor = core::ShipReferenceOffsets.anchor;
    ship.shipAnchorPoint = own.position;
    // A zero distance keeps the own position set above. Otherwise the direction is the heading in
    // radians plus the offset's angle: heading 90 with angle 0 gives about 1.571, straight along
    // the heading.
    if (anchor.distanceNm != 0.0f)
        ce::geo::DirPosComputation(own.position, ship.shipAnchorPoint, ce::geo::deg2rad(own.heading) + anchor.angleRad,
                                   anchor.distanceNm);
    return ship;
}

int WindowForDocking::ColourScheme() const { return form_.Daylight != nullptr ? form_.Daylight->currentIndex() : 0; }

int32_t WindowForDocking::ConningStatusWord() const { return form_.ConningStatusWord; }

bool WindowForDocking::WaypointPanelVisible() const { return form_.WpPanel != nullptr && form_.WpPanel->isVisible(); }

int WindowForDocking::MainWindowHeight() const { return form_.height(); }

std::optional<QRect> WindowForDocking::FirstShownEditBar() const
{
    // The order is a priority: with both RouteBar and SymbBar visible, RouteBar's rectangle is
    // returned. The result is in main window coordinates, not screen ones.
    for (const QWidget* bar : std::initializer_list<const QWidget*>{form_.RouteBar, form_.SymbBar, form_.LineBar})
        if (bar != nullptr && bar->isVisible()) return QRect(bar->mapTo(&form_, QPoint(0, 0)), bar->size());
    return std::nullopt;
}

void WindowForDocking::LayoutPanels() { form_.LayoutPanels(); }

void WindowForDocking::ShowDragOutline(std::optional<QRect> globalRect) { ShowPanelDragOutlineAt(form_, globalRect); }

void WindowForDocking::ReleaseConningButtons()
{
    // setChecked emits toggled but not clicked, so releasing the buttons does not count as an
    // operator's click.
    for (QToolButton* b : {form_.ConningBtn, form_.ConningBtn2})
        if (b != nullptr) b->setChecked(false);
}

void WindowForDocking::RequestOverlayRedraw() { loop::RequestOverlayRepaint(); }

void WindowForDocking::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

bool WindowForDocking::ExternalVideoShown() const { return form_.ExternalVideoShown(); }

void WindowForDocking::RestoreMonitorInput(int) { form_.RestoreMonitorInput(); }

void WindowForDocking::MainWindowKeyDown(QKeyEvent* event)
{
    // The form gets a local copy of the key, so nothing it does to the key comes back into the
    // event.
    int key = event->key();
    form_.MainFormKeyDown(key, event->modifiers().toInt());
}

bool WindowForDocking::AlertManagerExists() const { return alerts::TheAlarmManager != nullptr; }

void WindowForDocking::RaiseAlert(int32_t key, tagALARM_TYPES type, const char* description)
{
    // Without an alarm manager the alert is dropped, not kept for later; AlertManagerExists lets
    // the caller find out first.
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager) manager->RaiseAlert(key, type, description);
}

void WindowForDocking::RectifyAlert(int32_t key, tagALARM_TYPES type)
{
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager) manager->RectifyAlert(key, type);
}

void WindowForDocking::RemoveAlertsOfType(tagALARM_TYPES type)
{
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager) manager->RemoveAlertsOfType(type);
}

// ---- DockingDisplay

DockingDisplay::DockingDisplay(TForm1& form, const MainWindowForOverlay& overlay, overlay::OverlayLayerTable& layers)
    : QObject(&form), form_(form), window_(form, overlay), layers_(*this)
{
    // DockingOf finds the display by this name, so both strings must stay the same.
    setObjectName(QStringLiteral("DockingDisplay"));
    dialog_ = new navtools::TDockingForm(&form, window_, win::ProgramFolder());
    // The listener captures this, so its handle is kept for the destructor to remove it.
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours&) { dialog_->ApplyColours(); });
    layers.Set(overlay::OverlayLayer::AnchorDropPlanning, layers_.Planning());
    layers.Set(overlay::OverlayLayer::OwnShip, layers_.Data());
    for (QToolButton* button : {form.ConningBtn, form.ConningBtn2}) {
        if (button == nullptr) continue;
        // Left presses pass by here because they arrive as clicks in ConningButtonClick; handling
        // them here too would act twice.
        new form::EventHook(button, QEvent::MouseButtonPress, [this](QEvent* e) {
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) ConningButtonOtherPress();
        });
        ++hookedButtons_;
    }
    // While the anchor is held, it follows the mouse over the chart.
    if (form.MapBox != nullptr)
        new form::EventHook(form.MapBox, QEvent::MouseMove, [this](QEvent*) {
            // Without this test each mouse move over the chart would ask for an overlay repaint.
            if (dialog_->AnchorBeingMoved) loop::RequestOverlayRepaint();
        });
}

DockingDisplay::~DockingDisplay() { core::RemoveColourSchemeListener(colourListener_); }

// The count reaches 2 only when both buttons existed at construction; with one missing it stays at
// 1 and this is false.
bool DockingDisplay::Connected() const { return dialog_ != nullptr && hookedButtons_ == 2; }

void DockingDisplay::SetButtons(bool down)
{
    for (QToolButton* b : {form_.ConningBtn, form_.ConningBtn2})
        if (b != nullptr) b->setChecked(down);
}

void DockingDisplay::ConningButtonClick()
{
    // The click has already toggled the button, so checked means the operator wants the window.
    // Only ConningBtn is read; SetButtons then brings ConningBtn2 into line.
    const bool pressed = form_.ConningBtn != nullptr && form_.ConningBtn->isChecked();
    if (pressed) {
        SetButtons(true);
        dialog_->ShowPage(dialog_->ConningMode);
    } else if (dialog_->ConningMode) {
        dialog_->hide();
    } else {
        // Leaving the anchor watch page turns the window into the conning display.
        SetButtons(true);
        dialog_->ShowPage(true);
    }
    loop::RequestOverlayRepaint();
}

void DockingDisplay::ConningButtonOtherPress()
{
    // A press of another button does not toggle the state, so checked still means the window is
    // up. Conning changes to anchor watch, anchor watch hides, and a released button opens anchor
    // watch.
    const bool pressed = form_.ConningBtn != nullptr && form_.ConningBtn->isChecked();
    if (pressed && dialog_->ConningMode) {
        dialog_->ShowPage(false);
    } else if (pressed) {
        // Set before hiding so that the next left click, which reopens the page held in
        // ConningMode, shows the conning pages and not the anchor watch.
        dialog_->ConningMode = true;
        dialog_->hide();
        SetButtons(false);
    } else {
        SetButtons(true);
        dialog_->ShowPage(false);
    }
    loop::RequestOverlayRepaint();
}

void DockingDisplay::OneSecond() { dialog_->Update(); }

void DockingDisplay::ApplyInitialSettings(int gaugeSpan, int gaugeMajorTicks)
{
    dialog_->SetRotGaugeRange(gaugeSpan, gaugeMajorTicks);
    // The switch and the radius come from the settings block, so the settings must be loaded
    // before this call.
    dialog_->SetAnchorWatchSwitch(core::SettingsBlock.anchor_mode != 0);
    dialog_->SetRangeSliderPosition(core::SettingsBlock.anchor_range);
}

bool DockingDisplay::ChartClickTakes(QPoint at)
{
    // False leaves the click to the caller. A hidden window takes no clicks, even with Move still
    // down.
    if (!dialog_->isVisible() || !dialog_->MoveDown()) return false;
    if (dialog_->AnchorBeingMoved) {
        // Dropping needs no hit test: while the anchor is held, a click anywhere on the chart ends
        // the move.
        dialog_->AnchorBeingMoved = false;
        dialog_->btnClearClick();
        dialog_->btnMove->setChecked(false);
        loop::RequestOverlayRepaint();
        return true;
    }
    QPoint anchor;
    // An anchor that cannot be converted to screen pixels cannot be picked up.
    if (form_.MapBoxView == nullptr || !form_.MapBoxView->GeoToScreen(core::AnchorPosition(core::SettingsBlock), anchor)) return false;
    // The hit area is a square and its edge counts: with the anchor at (200, 100), a click at
    // (210, 90) picks it up and one at (211, 100) does not.
    if (std::abs(at.x() - anchor.x()) > kAnchorHitPx || std::abs(at.y() - anchor.y()) > kAnchorHitPx) return false;
    dialog_->AnchorBeingMoved = true;
    loop::RequestOverlayRepaint();
    return true;
}

void DockingDisplay::ShowHeading(float degrees)
{
    // A hidden window is not fed, so after showing, the gauge waits for the next accepted heading.
    if (dialog_->isVisible()) dialog_->iHdt->SetValue(degrees);
}

overlay::DockingForOverlay DockingDisplay::Docking() const
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    // All three conditions are needed: a move flag left set in a window since hidden must not keep
    // the anchor following the mouse.
    return {.anchorBeingMoved = dialog_->isVisible() && dialog_->MoveDown() && dialog_->AnchorBeingMoved,
            .anchorMode = b.anchor_mode,
            .anchor = core::AnchorPosition(b),
            .radiusNm = dialog_->CircleRadiusNm,
            .alarm = dialog_->AnchorAlarm,
            .ownPositionValid = window_.Ship().positionValid};
}

void DockingDisplay::CheckAnchorWatch() { dialog_->CheckAnchorWatch(); }

// Writes the same settings position that Docking and ChartClickTakes read, so the next repaint and
// hit test use the new place.
void DockingDisplay::MoveAnchorTo(const ce::GeoPoint& position) { core::SetAnchorPosition(core::SettingsBlock, position); }

DockingDisplay* DockingOf(const TForm1& form)
{
    return form.findChild<DockingDisplay*>(QStringLiteral("DockingDisplay"), Qt::FindDirectChildrenOnly);
}

}  // namespace korvan::mainwindow
