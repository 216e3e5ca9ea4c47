#pragma once
// One waypoint of a route that the Brunvoll ACR reports, as received and with its turn
// computed from the reported radius.

#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools {

struct BrunvollWP {
    bool valid = false;                 // the waypoint's sentence has been received
    ce::GeoPoint position{};            // normalised units
    double turnRadiusM = 0.0;           // metres as reported; 0 or less: no turn drawn
    double courseChangeDeg = 0.0;       // as reported, no sign
    bool courseChangeGiven = false;     // the sentence carried a course change
    ce::GeoPoint turnStart{};           // computed: where the turn leaves the incoming leg
    ce::GeoPoint turnEnd{};             // computed: where the turn joins the outgoing leg
    ce::GeoPoint turnCentre{};          // computed
    double startBearingDeg = 0.0;       // computed: centre to turn start, not normalised
    double endBearingDeg = 0.0;         // computed: centre to turn end, not normalised
    bool leftTurn = false;              // reported "L", or computed from the legs
};

using BrunvollRecords = std::vector<BrunvollWP>;

// Fills the computed fields of every intermediate waypoint whose radius is above 0, on rhumb
// lines. A geodesy failure leaves that waypoint and the ones after it uncomputed (zero).
void ComputeTurns(BrunvollRecords& records);

}  // namespace korvan::navtools
