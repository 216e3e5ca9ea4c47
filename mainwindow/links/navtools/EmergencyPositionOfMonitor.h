#pragma once
// Own ship's emergency position source on the program's GNSS interference monitor.

#include "mainwindow/ownship/EmergencyPositionSource.h"

namespace korvan::mainwindow {

class EmergencyPositionOfMonitor final : public loop::EmergencyPositionSource {
public:
    bool EmergencyPositionInUse() const override;
    ce::GeoPoint EmergencyPosition() const override;
    core::OffsetPair EmergencyAntenna() const override;
    int EmergencyQuality() const override;
    void MoveEmergencyPosition(ce::GeoPoint to) override;
};

}  // namespace korvan::mainwindow
