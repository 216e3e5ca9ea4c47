/*
 * Answers what the target painters and the automatic chart movement ask of the main window,
 * reading buttons, track bars, sensor values and the target window when asked instead of keeping
 * copies. Own-ship position and course come from MainWindowForOverlay for both. Data flows back in
 * a few places: a camera target into the camera link's state, alerts into the alarm manager, and
 * requests for repainting. Buttons, the target dialog, the camera link and the alarm manager may
 * be absent; the answer is then a neutral one, or nothing is done.
 */
#include "mainwindow/links/overlay/ForTargetPainting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <chrono>
#include <cstring>

#include "alerts/AlarmManager.h"
#include "chartview/MapView.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "mainwindow/camera/CameraLink.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/MainLoopState.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "overlay/OverlayPainter.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetSentences.h"
#include "targets/TArpaDlg.h"

namespace korvan::mainwindow {

namespace {

constexpr std::chrono::milliseconds kMainLoopPeriod{100};

// A button that does not exist counts as up, so callers may pass form members that are still null.
bool Down(const QAbstractButton* button) { return button != nullptr && button->isChecked(); }

}  // namespace

overlay::TargetWindowForPainting MainWindowForTargetPainting::TargetWindow() const
{
    overlay::TargetWindowForPainting window;
    // Past the managers stage's undoing at shutdown the target window is gone.
    if (!sentences::TargetLinksConnected()) return window;
    const sentences::TargetLinks& links = sentences::ConnectedTargetLinks();
    window.visible = links.TargetWindowVisible();
    window.selected = links.SelectedTarget();
    window.partner = links.SelectedAisPartner();
    if (const targets::TArpaDlg* dialog = targets::ArpaDlg(); dialog != nullptr) {
        window.showCpa = Down(dialog->ckCPA);
        window.showBowCrossing = Down(dialog->ckBCR);
        // The message page counts as open only while the target window itself shows; a button left
        // down in a hidden window does not.
        window.messagePageDown = window.visible && Down(dialog->btnMess);
        // The selected number indexes TargetTable, so it is checked against both ends first: -1 or
        // kTargetSlots leaves messagesMmsi at its default.
        if (window.messagePageDown && window.selected >= 0 && window.selected < sentences::kTargetSlots)
            window.messagesMmsi = sentences::TargetTable[size_t(window.selected)].Dynamic.Mmsi;
    }
    return window;
}

overlay::OwnShipForTargets MainWindowForTargetPainting::OwnShip() const
{
    const overlay::OwnShipForOverlay own = overlay_.OwnShip();
    // One timeout above 0 is enough to count as a motion sensor, and so is a replay. With timeouts
    // 0, 0, 12, 0 noMotion is false; with all four at 0 it is true unless the replay is on.
    const bool noMotion = !overlay_.ReplayOn() && own.timeouts[0] <= 0 && own.timeouts[1] <= 0 && own.timeouts[2] <= 0 &&
                          own.timeouts[3] <= 0;
    return {.position = own.position,
            .positionValid = own.positionValid,
            .courseOverGround = own.courseOverGround,
            .speedOverGround = own.speedOverGround,
            .vectorMinutes = own.vectorMinutes,
            .noMotionSensor = noMotion};
}

bool MainWindowForTargetPainting::ReplayActive() const { return overlay_.ReplayOn(); }

// The phase the main loop's 100 ms run inverts: it changes every period of the loop.
bool MainWindowForTargetPainting::BlinkPhase() const
{
    // Taken from the steady clock, so setting the PC's time does not disturb the blinking, and no
    // state is kept between calls. At 1250 ms the quotient is 12 and the phase is off; at 1300 ms
    // it is 13 and the phase is on.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return (std::chrono::duration_cast<std::chrono::milliseconds>(now) / kMainLoopPeriod) % 2 == 1;
}

overlay::Colour MainWindowForTargetPainting::WindowColour() const
{
    return ce::toColorRef(form_.palette().color(QPalette::Base));
}

bool MainWindowForTargetPainting::AisShown() const { return Down(form_.AisBtn); }

bool MainWindowForTargetPainting::RadarTargetsShown(int radar) const
{
    return Down(radar == 0 ? form_.Arpa1Btn : form_.Arpa2Btn);
}

std::string MainWindowForTargetPainting::RadarDescription(int radar) const
{
    const int slot = radar == 0 ? sentences::kSlotRadarTargets1 : sentences::kSlotRadarTargets2;
    const char* text = core::SettingsBlock.sensor_txt[slot];
    // The settings field is a fixed-size array that may be filled to its last character with no
    // terminating zero, so the length is bounded by the field's size.
    return std::string(text, strnlen(text, sizeof core::SettingsBlock.sensor_txt[slot]));
}

// The camera link keeps the target a chart click gave the camera; while its marker is in hand
// (following the pointer) the painter leaves the link's values alone.
int32_t MainWindowForTargetPainting::CameraTargetSlot() const
{
    // -1 is also the answer without a camera link, so the painter sees no difference between that
    // and a marker in hand.
    if (form_.CameraLink_ == nullptr) return -1;
    const camera::CameraLinkState& camera = form_.CameraLink_->State();
    return camera.markerHeld ? -1 : camera.target;
}

// The target's place and texts go to the camera link: the point the camera looks at, and the
// object texts a tracking unit is sent with it.
void MainWindowForTargetPainting::StoreCameraTarget(const overlay::CameraTargetData& data)
{
    if (form_.CameraLink_ == nullptr) return;
    camera::CameraLinkState& camera = form_.CameraLink_->State();
    camera.viewPoint = data.position;
    camera.viewPointSet = true;
    camera.viewScreenPoint = data.screen;
    camera.objectName = data.title;
    camera.objectDescription = data.second;
}

void MainWindowForTargetPainting::RaiseAlert(int32_t instanceKey, tagALARM_TYPES type, const std::string& text)
{
    if (alerts::TheAlarmManager) alerts::TheAlarmManager->RaiseAlert(instanceKey, type, text);
}

void MainWindowForTargetPainting::RectifyAlert(int32_t instanceKey, tagALARM_TYPES type)
{
    if (alerts::TheAlarmManager) alerts::TheAlarmManager->RectifyAlert(instanceKey, type);
}

void MainWindowForTargetPainting::RequestChartRepaint() { loop::RequestOverlayRepaint(); }

bool MainWindowForChartMovement::AutoButtonDown() const { return Down(form_.AutoBtn); }

overlay::FollowFrame ChartFollowFrame(const TForm1& form)
{
    // A missing chart area gives a default QSize, which Qt treats as invalid, and missing controls
    // give 0, so a partly built form still yields a complete frame.
    overlay::FollowFrame frame;
    frame.area = form.MapBox != nullptr ? form.MapBox->size() : QSize();
    frame.rotation = form.ChartRotation;
    frame.zoomStep = form.ScaleIndex;
    frame.orientationItem = form.DispMode != nullptr ? form.DispMode->currentIndex() : 0;
    frame.lookAhead = form.tbBoatOff != nullptr ? form.tbBoatOff->value() : 0;
    frame.sensitivity = form.tbBoatSens != nullptr ? form.tbBoatSens->value() : 0;
    return frame;
}

overlay::FollowFrame MainWindowForChartMovement::Frame() const { return ChartFollowFrame(form_); }

std::optional<overlay::OwnShipForFollowing> MainWindowForChartMovement::OwnShip() const
{
    const overlay::OwnShipForOverlay own = overlay_.OwnShip();
    QPoint screen;
    // The order matters: a position is projected only when it is valid and a view exists. If the
    // projection fails, screen holds nothing usable and the caller gets no ship to follow.
    if (!own.positionValid || form_.MapBoxView == nullptr || !form_.MapBoxView->GeoToScreen(own.position, screen))
        return std::nullopt;
    return overlay::OwnShipForFollowing{screen, own.courseOverGround, own.speedOverGround};
}

chartview::MapView* MainWindowForChartMovement::MainView() const { return form_.MapBoxView; }

// The orientation list's entries above 2 follow the selected radar's display: the letter its last
// display report gave (0 until it reports).
char MainWindowForChartMovement::RemoteOrientation() const { return form_.RadarOrientation ? sentences::radarRotation : 0; }

float MainWindowForChartMovement::ReferenceHeading() const
{
    // Either heading sensor with time left is enough. When both have run out, the stored heading
    // may be old, so the course over ground takes its place.
    const bool headingSource = core::SensorTimeouts[sentences::kTimeoutHeading1] > 0 ||
                               core::SensorTimeouts[sentences::kTimeoutHeading2] > 0;
    return headingSource ? sentences::OwnShipSensors.heading : overlay_.OwnShip().courseOverGround;
}

// The heading of the moment the followed radar went course up, as the orientation list turns
// the chart by.
float MainWindowForChartMovement::CourseUpReference() const { return sentences::OwnShipSensors.courseUpHeading; }

void MainWindowForChartMovement::StartChartRedrawTimer() { core::ChartRedrawWatch = 0; }

}  // namespace korvan::mainwindow
