#pragma once
// The mariner danger crossing test of the object store for the main loop's look-ahead box and
// for the AIS vessel watch. The look-ahead box reaches as far ahead and to each side as the
// anti-grounding check's selectors say. Before the store is open nothing is crossed.

#include "mainwindow/ownship/OwnShipUpdate.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow {

class TForm1;

// The look-ahead from `from` to `to` (a target's position and its predicted one).
bool TargetCrossesMarinerDanger(const TForm1& form, const ce::GeoPoint& from, const ce::GeoPoint& to);

class MarinerDangerOfStore final : public loop::MarinerDangerCheck {
public:
    explicit MarinerDangerOfStore(const TForm1& form) : form_(form) {}
    // The anti-grounding check's look-ahead time (cbFwd) and width (cbSector).
    double CheckTimeSeconds() const override;
    double CheckWidthNm() const override;
    bool CrossesMarinerDanger(const double (&latDeg)[4], const double (&lonDeg)[4]) override;

private:
    const TForm1& form_;
};

}  // namespace korvan::mainwindow
