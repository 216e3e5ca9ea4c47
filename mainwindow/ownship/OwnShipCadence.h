#pragma once
// When the 100 ms pass runs the own-ship update: about once a second. With position data at
// least every 8 passes the update follows the data every 8th pass; with data once a second it
// runs in the pass the data arrives; without data it runs every 11th pass; never before the
// 20th pass after start, and never while no position is known.

#include "mainwindow/loop/MainLoopState.h"

namespace korvan::mainwindow::loop {

// Counts the pass and decides. True: run the update now (the countdown has restarted and the
// new-position flag is cleared). latitudeDeg of 90 or more means no position.
bool OwnShipUpdateDue(TickCounters& counters, double latitudeDeg);

}  // namespace korvan::mainwindow::loop
