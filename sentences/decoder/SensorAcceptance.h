#pragma once
// Which sensor slot of the sensor source table a sentence is accepted for: the slot's port is
// the input channel + 1, its 450 queue is the sentence's queue (-1 outside the 450 input), and
// for the slots with sentence kinds the slot's kind selects the sentence. Also the INS
// integrity veto that the position, course, heading and speed handlers apply.

#include <initializer_list>

#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "sentences/SentenceLayerNeeds.h"

namespace korvan::sentences {

struct DecodeContext;

// Sensor slots (1-based, as the sensor source table numbers them).
enum SensorSlot : int {
    kSlotPosition1 = 1,
    kSlotPosition2 = 2,
    kSlotCogSog1 = 3,
    kSlotCogSog2 = 4,
    kSlotHeading1 = 5,
    kSlotHeading2 = 6,
    kSlotSpeedLog = 7,
    kSlotRadarTargets1 = 8,
    kSlotRadarTargets2 = 9,
    kSlotRadarCursor1 = 10,
    kSlotRadarCursor2 = 11,
    kSlotAis = 12,
    kSlotDepth = 13,
    kSlotWind = 14,
    kSlotRoute = 15,
    kSlotGnssMonitor = 23,
    kSlotTrackControl2 = 24,
    kSlotRouteController = 25,
    kSlotNavtex = 26,
    kSlotKeypad = 28,
    kSlotAutopilot = 29,
    kSlotDisplayMonitor = 30,
};

// Sentence kinds chosen per slot in the setup program.
enum SentenceKind : int {
    kKindGNS = 0, kKindGGA = 1, kKindGLL = 2, kKindRMC = 3, kKindPosVDO = 4, kKindPosRmcCombined = 5,
    kKindVTG = 10, kKindCogRMC = 11, kKindCogOSD = 12, kKindCogVDO = 13, kKindCogRmcCombined = 14,
    kKindHDT = 20, kKindHdgOSD = 21, kKindHdgVHW = 22, kKindHdgVDO = 23, kKindTHS = 24, kKindHdtCombined = 25,
    kKindTTM = 9,
    kKindDPT = 30, kKindDBT = 31, kKindDepthPZRVC = 32,
    kKindLogVHW = 40, kKindLogOSD = 41, kKindLogVBW = 42, kKindLogPZRVC = 43,
    kKindPessFamilyA = 45, kKindPanzFamily = 46,
    kKindTTDTLB = 50,
    kKindGnssMonitor = 54,
    kKindPessFamilyB = 56,
};

// The slot's port value (input channel + 1, 0 none), kind and 450 queue; slots outside
// 1..kSensorSlots have none (0, -1, -1). Read for every sentence, so defined here.
inline bool ValidSensorSlot(int slot) { return slot >= 1 && slot <= core::kSensorSlots; }
inline int SlotPort(int slot) { return ValidSensorSlot(slot) ? core::SettingsBlock.sensor_port[slot - 1] : 0; }
inline int SlotKind(int slot) { return ValidSensorSlot(slot) ? core::SettingsBlock.sensor_id[slot - 1] : -1; }
inline int SlotQueue(int slot) { return ValidSensorSlot(slot) ? core::SensorIecQueueIndex[slot - 1] : -1; }

// The slot's port is this channel (the queue plays no part).
inline bool SlotChannelIs(int slot, int channel) {
    const int port = SlotPort(slot);
    return port != 0 && port == channel + 1;
}
// The slot's port is this channel and its queue this queue.
inline bool SlotPortIs(int slot, int channel, int queue) {
    return SlotChannelIs(slot, channel) && SlotQueue(slot) == queue;
}
// SlotPortIs, and the slot's kind is one of `kinds`.
bool AcceptedFor(const DecodeContext& ctx, int slot, std::initializer_list<int> kinds);
bool AcceptedFor(const DecodeContext& ctx, int slot);

// Track control is on for every autopilot type but 3.
bool TrackControlIsOn();

// True when the sentence must be ignored for `quantity`: track control on with autopilot type
// 2 or higher, the INS integrity information current with the letter 'F' or 'D', and the
// sentence came on the INS port.
bool InsIntegrityVeto(const DecodeContext& ctx, InsQuantity quantity);

}  // namespace korvan::sentences
