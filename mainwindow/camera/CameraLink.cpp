/*
 * Drives the driver's camera unit from a state record that the main window also reads and writes.
 * A click on the camera box runs SwitchCameraControl, which sets or clears the view point and
 * sends the on or off command; Tick then polls the unit and works through its steps in a fixed
 * order. Status comes first because the view and target steps are chosen by it, and a view point
 * placed in step 3 can already be sent in step 4. Each driver entry may be null and is tested
 * before its call.
 */
#include "mainwindow/camera/CameraLink.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/helpers/Geometry.h"
#include "core/startup/DriverLibraries.h"
#include "outside/chartengine/geo/GreatCircle.h"

namespace korvan::mainwindow::camera {

namespace {

constexpr int32_t kCommandOn = cameraunit::kCommandOn;
constexpr int32_t kCommandOff = cameraunit::kCommandOff;
constexpr int32_t kStatusSwitchedOn = 2;
constexpr int32_t kStatusSwitchedOff = 0;
constexpr int32_t kLastStatus = 16;       // above: an error
constexpr int32_t kViewDataBit = 1;
constexpr int32_t kStatusTracking = cameraunit::kStatusTracking;
constexpr double kDegToRad = std::numbers::pi / 180.0;

template <class Fn>
Fn Entry(const char* name)
{
    return core::DriverEntries.Get<Fn>(name);
}

std::string Cut(const std::string& text) { return text.substr(0, kObjectTextChars); }

}  // namespace

CameraEntries CameraEntries::FromDriver()
{
    CameraEntries e;
    e.getStatus = Entry<cameraunit::GetStatus>("_TNN3GetStat");
    e.getError = Entry<cameraunit::GetError>("_TNN3GetError");
    e.putCommand = Entry<cameraunit::PutCommand>("_TNN3PutCmd");
    e.getView = Entry<cameraunit::GetView>("_TNN3GetFOVPT");
    e.putTarget = Entry<cameraunit::PutTarget>("_TNN3PutTP");
    e.putObject = Entry<cameraunit::PutObject>("_TNN3PutCurOBJ");
    e.resetPan = Entry<cameraunit::ResetPan>("_TNN3SetResetPan");
    return e;
}

std::string CameraLink::TargetText(double distanceNm, double bearingDeg, double headingDeg)
{
    // Cuts toward zero and keeps the low 16 bits, so each field is exactly four hex digits. 1.5
    // NM, bearing 90 and heading 270 give 150, 9000 and 27000, hence "009623286978T": 13
    // characters, which fit the buffer with their terminator.
    const auto hundredths = [](double value) { return unsigned(int(value * 100.0)) & 0xFFFFu; };
    char text[16];
    std::snprintf(text, sizeof text, "%04X%04X%04XT", hundredths(distanceNm), hundredths(bearingDeg), hundredths(headingDeg));
    return text;
}

void CameraLink::PlaceViewPoint(const ce::GeoPoint& from, double bearingDeg)
{
    const float pixelsPerNm = window_.PixelsPerNm();
    // With a smaller side of 1000 px and 50 px per NM the point lies 250 / 50 = 5 NM away. The
    // test for zero guards the division.
    const double distanceNm =
        pixelsPerNm != 0.0f ? double(window_.SmallerScreenSidePx()) / 4.0 / double(pixelsPerNm) : kViewPointDefaultNm;
    ce::GeoPoint point{};
    ce::geo::DirPosComputation_f(from, point, float(bearingDeg * kDegToRad), float(distanceNm));
    state_.viewPoint = point;
    state_.viewPointSet = true;
    state_.viewScreenPoint = window_.ScreenPointOf(point);
}

void CameraLink::SwitchCameraControl(bool on)
{
    state_.controlOn = on;
    if (entries_.putCommand != nullptr) {
        // With the unit the point is only cleared; Tick places it again from the pan once the
        // status carries view data.
        state_.viewPointSet = false;
        state_.viewScreenPoint = QPoint(-1, -1);
    } else {
        PlaceViewPoint(window_.OwnShipPoint(), window_.DisplayCourseDeg());
    }
    state_.targetPixels = QPoint(-1, -1);
    if (entries_.putCommand == nullptr) return;
    entries_.putCommand(on ? kCommandOn : kCommandOff);
    // Set at once, without waiting for the unit. After switching on it is 2, so a next poll that
    // returns 0 or 1 counts as the unit having gone off.
    state_.status = on ? kStatusSwitchedOn : kStatusSwitchedOff;
}

void CameraLink::Tick()
{
    if (entries_.getStatus == nullptr) return;
    // 1. The status; a unit that went off unchecks the box.
    const int32_t status = entries_.getStatus();
    // Needs the status of the previous tick, so it must run before the new one is stored.
    if (state_.status > 1 && status < 2) window_.UncheckCameraBox();
    state_.status = status;
    // 2. An error: its code stands as the status, and the operator is told every second.
    if (state_.status > kLastStatus) {
        state_.status = entries_.getError != nullptr ? entries_.getError() : state_.status;
        window_.UncheckCameraBox();
        window_.ShowCameraError(state_.status);
    }
    // The camera given a target on the chart looks at it where it is now.
    if (state_.target >= 0)
        if (const std::optional<ce::GeoPoint> at = window_.TargetPosition(state_.target)) {
            // Overwrites the view point on every tick while the slot is in use; once the position
            // is none, the last point stays.
            state_.viewPoint = *at;
            state_.viewPointSet = true;
            state_.viewScreenPoint = window_.ScreenPointOf(*at);
        }
    // 3. The view, and the point the camera looks at when none is set yet: along the pan
    // (from ahead) from position sensor 1.
    if ((state_.status & kViewDataBit) != 0) {
        if (const char* view = entries_.getView != nullptr ? entries_.getView() : nullptr) {
            float fov = 0.0f, pan = 0.0f, tilt = 0.0f;
            // Read into locals first, so a text with fewer than three numbers leaves the last good
            // view untouched.
            if (std::sscanf(view, "%f%f%f", &fov, &pan, &tilt) == 3) {
                state_.fieldOfViewDeg = fov;
                state_.panDeg = pan;
                state_.tiltDeg = tilt;
            }
        }
        if (!state_.viewPointSet) PlaceViewPoint(window_.Sensor1Point(), window_.OwnHeadingDeg() + state_.panDeg);
    }
    // 4. A tracking camera is told where its target lies, and what it is.
    if (state_.status == kStatusTracking && state_.viewPointSet) {
        double distanceNm = 0.0, bearingDeg = 0.0;
        core::RhumbLineDistBrg(distanceNm, bearingDeg, window_.Sensor1Point(), state_.viewPoint);
        if (entries_.putTarget != nullptr)
            entries_.putTarget(TargetText(distanceNm, bearingDeg, window_.OwnHeadingDeg()).c_str());
        // The cut texts are temporaries: their pointers are valid only until the call returns.
        if (entries_.putObject != nullptr)
            entries_.putObject(Cut(state_.objectName).c_str(), Cut(state_.objectDescription).c_str());
        state_.changed = false;
    }
    // 5. The pan back to ahead, when a chart click asked for it.
    if (state_.panResetRequested) {
        // Cleared even when the entry is absent, so a request is handled once and never lingers.
        state_.panResetRequested = false;
        if (entries_.resetPan != nullptr) entries_.resetPan(1);
    }
}

}  // namespace korvan::mainwindow::camera
