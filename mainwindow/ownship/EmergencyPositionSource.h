#pragma once
// The GNSS interference monitor's emergency position as own ship's position source 3: in use
// while the monitor is enabled, its emergency position alive and switched on by the operator.

#include "core/helpers/ShipOffsets.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow::loop {

class EmergencyPositionSource {
public:
    virtual ~EmergencyPositionSource() = default;
    virtual bool EmergencyPositionInUse() const = 0;
    virtual ce::GeoPoint EmergencyPosition() const = 0;
    // The monitor's antenna from the ship's reference point.
    virtual core::OffsetPair EmergencyAntenna() const = 0;
    // The fix's quality indicator: 0 none, 1 autonomous, 2 differential.
    virtual int EmergencyQuality() const = 0;
    // Between its fixes the position runs on along COG by SOG.
    virtual void MoveEmergencyPosition(ce::GeoPoint to) = 0;
};

}  // namespace korvan::mainwindow::loop
