#pragma once
// How a replayed record becomes program state: own ship through the first position sensor and
// the heading (as a position, VTG and heading sentence would leave them, the fix quality
// telling a replayed position), radar targets through the target store as a tracked-target
// report, AIS targets as an AIS position report. Main thread only.

#include "replay/ReplayRecord.h"
#include "sentences/targets/TargetStore.h"

namespace korvan::replay {

// The fix quality of a replayed position.
inline constexpr int8_t kReplayedFixQuality = 12;
// Seconds the replayed sensors stay valid after each refresh.
inline constexpr int kReplayedSensorSeconds = 3;

// Own ship from an own-ship record; the target store measures from the replayed position.
void ApplyOwnShipRecord(const ReplayRecord& record);
// Keeps the replayed position, course and heading sensors valid (once a second while replaying).
void KeepReplayedSensorsValid();

// The report of a radar target record, measured from own ship's position.
sentences::TargetSentence RadarTargetReport(const ReplayRecord& record, const ce::GeoPoint& own);
// The AIS position report of an AIS target record.
sentences::AisReport AisTargetReport(const ReplayRecord& record);

// Stores a target record; the slot it went to, -1 when the store did not take it.
int StoreTargetRecord(const ReplayRecord& record);

// Own ship and every target with a speed and course move on for `seconds` of voyage.
void DeadReckonReplayed(double seconds);

}  // namespace korvan::replay
