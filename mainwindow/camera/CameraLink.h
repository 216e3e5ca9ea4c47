#pragma once
// The camera link of the control-unit driver's camera unit: switched on and off by the camera
// box, and once a second it reads the unit's status and view, places the chart point the camera
// looks at, and hands a tracking camera its target. The unit's entries come from the driver
// (each may be absent); what the link needs of the main window comes through CameraWindow.
// Main thread only.

#include <QPoint>

#include <cstdint>
#include <optional>
#include <string>

#include "outside/cameraunit/CameraUnit.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow::camera {

// The unit's entries as the driver offers them; null where it does not.
struct CameraEntries {
    cameraunit::GetStatus getStatus = nullptr;
    cameraunit::GetError getError = nullptr;
    cameraunit::PutCommand putCommand = nullptr;
    cameraunit::GetView getView = nullptr;
    cameraunit::PutTarget putTarget = nullptr;
    cameraunit::PutObject putObject = nullptr;
    cameraunit::ResetPan resetPan = nullptr;
    // The entries the driver library loaded at start-up offers.
    static CameraEntries FromDriver();
};

// What the link reads and sets of the main window.
class CameraWindow {
public:
    virtual ~CameraWindow() = default;
    virtual void UncheckCameraBox() = 0;                 // ckCamera
    virtual void ShowCameraError(int32_t code) = 0;      // "Errorcode: %d", "Camera control error!"
    virtual ce::GeoPoint Sensor1Point() const = 0;       // position sensor 1's point
    virtual ce::GeoPoint OwnShipPoint() const = 0;       // own ship as drawn
    virtual double OwnHeadingDeg() const = 0;            // heading in use for calculations
    virtual double DisplayCourseDeg() const = 0;         // heading while one is valid, else COG
    virtual float PixelsPerNm() const = 0;               // the chart scale factor, 0 unknown
    virtual int SmallerScreenSidePx() const = 0;
    virtual QPoint ScreenPointOf(const ce::GeoPoint& point) const = 0;  // in the main view
    // Where target `slot` is now; none while the slot is not in use.
    virtual std::optional<ce::GeoPoint> TargetPosition(int32_t slot) const = 0;
};

inline constexpr double kViewPointDefaultNm = 0.5;
inline constexpr std::size_t kObjectTextChars = 40;

struct CameraLinkState {
    bool controlOn = false;        // the camera box's switch
    int32_t status = 0;            // the unit's last status (or error code)
    float fieldOfViewDeg = 0.0f, panDeg = 0.0f, tiltDeg = 0.0f;
    bool viewPointSet = false;     // the chart point the camera looks at
    ce::GeoPoint viewPoint{};
    QPoint viewScreenPoint{-1, -1};
    QPoint targetPixels{-1, -1};   // the camera target a chart click set
    std::string objectName, objectDescription;  // the chart object chosen for the camera
    bool markerHeld = false;       // the chart's camera marker (the view point) follows the pointer
    int32_t target = -1;           // the target slot the camera follows; -1 none
    int32_t targetAux = -1;        // its companion value; -1 none
    bool changed = false;          // a chart click moved the marker or changed the target
    bool panResetRequested = false;
};

class CameraLink {
public:
    CameraLink(CameraWindow& window, CameraEntries entries) : window_(window), entries_(entries) {}

    // The camera box clicked: the switch stored, the view point cleared (with the unit) or put
    // ahead of own ship (without), and with the unit its on or off command.
    void SwitchCameraControl(bool on);
    // The once-a-second work while the camera control is configured in the driver library.
    void Tick();

    const CameraLinkState& State() const { return state_; }
    CameraLinkState& State() { return state_; }
    // The target text the unit is sent: distance, bearing and heading, each x 100, whole.
    static std::string TargetText(double distanceNm, double bearingDeg, double headingDeg);

private:
    // The point `bearingDeg` from `from` at 0.5 NM, or a quarter of the smaller screen side
    // when the chart scale factor is known; with its screen point.
    void PlaceViewPoint(const ce::GeoPoint& from, double bearingDeg);

    CameraWindow& window_;
    CameraEntries entries_;
    CameraLinkState state_;
};

}  // namespace korvan::mainwindow::camera
