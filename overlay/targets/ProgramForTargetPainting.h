#pragma once
// What the target painters need of the program above them: the target window's choices, own
// ship as the main loop keeps it, the main window's blink phase, replay and camera state, the
// radar sensors' descriptions, the alert manager's target buffer warnings and the chart repaint
// request. The composition root connects one implementation; no method has a default body.

#include <cstdint>
#include <string>

#include "core/AlertType.h"
#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayFrame.h"

namespace korvan::overlay {

// The target window as the painters read it.
struct TargetWindowForPainting {
    bool visible = false;
    int32_t selected = -1;          // the slot shown, -1 none
    int32_t partner = -1;           // the association partner shown with it, -1 none
    bool showCpa = false;           // ckCPA "Show graphic CPA situation"
    bool showBowCrossing = false;   // ckBCR "Show graphic bow crossing range situation"
    bool messagePageDown = false;   // the message page button is down
    uint32_t messagesMmsi = 0;      // the MMSI whose messages the window shows
};

// Own ship for the target pass.
struct OwnShipForTargets {
    ce::GeoPoint position{};
    bool positionValid = false;
    float courseOverGround = 0.0f;  // degrees true
    float speedOverGround = 0.0f;   // knots
    int vectorMinutes = 6;          // the course-vector time
    // Replay is off and position 1, position 2, course/speed 1 and course/speed 2 have all timed out.
    bool noMotionSensor = false;
};

// The camera target's values the pass hands over.
struct CameraTargetData {
    ce::GeoPoint position{};
    QPoint screen;                  // chart-image pixels
    std::string title;
    std::string second;
};

class ProgramForTargetPainting {
public:
    virtual ~ProgramForTargetPainting() = default;
    virtual TargetWindowForPainting TargetWindow() const = 0;
    virtual OwnShipForTargets OwnShip() const = 0;
    virtual bool ReplayActive() const = 0;
    // The flag the main loop inverts on each of its ticks.
    virtual bool BlinkPhase() const = 0;
    // The system window colour, the background of target labels.
    virtual Colour WindowColour() const = 0;
    // AIS targets shown (AisBtn), radar 1 and radar 2 targets shown (Arpa1Btn, Arpa2Btn).
    virtual bool AisShown() const = 0;
    virtual bool RadarTargetsShown(int radar) const = 0;
    // The description of the radar targets 1 (radar 0) or 2 (radar 1) sensor source.
    virtual std::string RadarDescription(int radar) const = 0;
    // The camera target slot (-1 none) while its hold flag is clear; -1 while held.
    virtual int32_t CameraTargetSlot() const = 0;
    virtual void StoreCameraTarget(const CameraTargetData& data) = 0;
    // The alert manager; ignored while there is none.
    virtual void RaiseAlert(int32_t instanceKey, tagALARM_TYPES type, const std::string& text) = 0;
    virtual void RectifyAlert(int32_t instanceKey, tagALARM_TYPES type) = 0;
    // The chart image must be redrawn (a filtered target came into or left the view).
    virtual void RequestChartRepaint() = 0;
};

}  // namespace korvan::overlay
