#include "mainwindow/ownship/OwnShipCadence.h"

namespace korvan::mainwindow::loop {

bool OwnShipUpdateDue(TickCounters& counters, double latitudeDeg)
{
    if (counters.ownShipUpdateCountdown > TickCounters::kOwnShipFloor) --counters.ownShipUpdateCountdown;
    if (latitudeDeg >= 90.0) return false;
    const bool due = (counters.newPositionData && counters.ownShipUpdateCountdown <= 0) ||
                     counters.ownShipUpdateCountdown <= TickCounters::kOwnShipForced;
    if (!due) return false;
    counters.ownShipUpdateCountdown = TickCounters::kOwnShipRestart;
    counters.newPositionData = false;
    return true;
}

}  // namespace korvan::mainwindow::loop
