#pragma once
// The proprietary sentences of outside equipment: received bearings ($PRHO, $POBLN), the
// TriNav sentences ($PRTNS: reference, targets, chains of bearing and range points, lines and
// points), the position lists ($DNCN, $DNPS, $DNPE), the GNSS interference monitor's status
// ($PGIST), the route controller's sentences ($PBRV) and another station's conning sentence
// ($PZRVC) as a speed-log, depth and wind source. What they hand to the equipment
// managers and the main window goes to those connected to the sentence layer
// (EquipmentForSentences, MainWindowForSentences in sentences/SentenceLayerNeeds.h). Main
// thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::sentences {

// The shared table of received points. Position lists: columnA longitude, columnB latitude
// (decimal degrees, east and north positive); entries 0..119 hold blocks 1..24, five a block;
// 120..123 the single positions of $DNPSR, $DNPST, $DNPET, $DNPER. TriNav chains: columnA range
// (NM, 0 = empty point), columnB true bearing (degrees); chain n (1..13) at 9(n-1)..9(n-1)+8.
struct ReceivedPoint {
    double columnA = 0.0;
    double columnB = 0.0;
};
constexpr int kReceivedPointCount = 124;
extern std::array<ReceivedPoint, kReceivedPointCount> receivedPoints;

extern ce::GeoPoint triNavPosition;  // the TriNav reference position
extern double triNavHeading;         // degrees; the chains' bearings are measured from it

// One TriNav line (kind 0) or point (kind 1) for the TriNav manager.
struct TriNavItem {
    int kind = 0;
    char typeLetter = 0;
    std::string name;
    int itemNumber = 0;
    int vertexIndex = 0;
    int vertexCount = 0;
    char letter = 0;
    std::array<double, 5> values{};
};


// Registers the handlers of $PRHO, $POBLN, $PRTNS, $DNCN/$DNPS/$DNPE, $PGIST, $PBRV and $PZRVC.
void RegisterEquipmentSentenceHandlers();

}  // namespace korvan::sentences
