#pragma once
// The mariner danger crossing test of the object store for the main loop's look-ahead box and
// for the AIS vessel watch. The anti-grounding check's selectors are not built: its choices
// are their defaults (10 minutes ahead, 0.1 NM to each side). Before the store is open nothing
// is crossed.

#include "mainwindow/loop/OwnShipUpdate.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow {

class TForm1;

// The look-ahead from `from` to `to` (a target's position and its predicted one).
bool TargetCrossesMarinerDanger(const TForm1& form, const ce::GeoPoint& from, const ce::GeoPoint& to);

class MarinerDangerOfStore final : public loop::MarinerDangerCheck {
public:
    explicit MarinerDangerOfStore(const TForm1& form) : form_(form) {}
    double CheckTimeSeconds() const override { return 600.0; }
    double CheckWidthNm() const override { return 0.1; }
    bool CrossesMarinerDanger(const double (&latDeg)[4], const double (&lonDeg)[4]) override;

private:
    const TForm1& form_;
};

}  // namespace korvan::mainwindow
