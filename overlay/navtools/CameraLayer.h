#pragma once
// The overlay layer of the camera: while the camera control is on, at zoom steps below 14, a
// tracking camera (mode 7) is joined to its target by a line with the "CAM" label there, and a
// turning or tracking camera (mode 3 or 7) shows its field of view as two direction lines of
// 1600 pixels from own ship. Colour NINFO. Main thread only, inside the overlay pass.

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayFrame.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay {

// The camera as the layer reads it.
struct CameraForOverlay {
    bool controlOn = false;        // the camera box is checked
    int mode = 0;                  // the unit's status: 3 turning, 7 tracking an object
    bool targetSet = false;
    ce::GeoPoint target{};         // the chart point the camera looks at
    float directionDeg = 0.0f;     // degrees true
    float fieldOfViewDeg = 0.0f;   // degrees
    bool ownPositionValid = false;
    Colour windowColour = 0x00FFFFFF;
};

class ProgramForCamera {
public:
    virtual ~ProgramForCamera() = default;
    virtual CameraForOverlay Camera() const = 0;
};

class CameraLayer final : public LayerPainter {
public:
    explicit CameraLayer(const ProgramForCamera& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

    static constexpr int kZoomStepsBelow = 14;
    static constexpr int kModeTurning = 3;
    static constexpr int kModeTracking = 7;
    static constexpr int kLineLength = 1600;  // pixels
    static constexpr int kLabelNearPx = 11;   // the cursor this near the target makes the label bold

private:
    const ProgramForCamera& program_;
};

}  // namespace korvan::overlay
