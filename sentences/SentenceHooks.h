#pragma once
// What the sentence input needs from subsystems above it: the alert manager, the main window,
// the equipment managers, the INS integrity record and the IEC 61162-450 receiver. Each
// registers its members when it is created and resets them when it goes; a member nobody set
// does nothing (or answers its neutral value), exactly as when that subsystem does not exist.
//
// The sentences that other subsystems decode themselves (alerts, routes, NAVTEX, targets,
// equipment) are handed to them through the decoder's handler table instead
// (RegisterSentenceHandler in sentences/decoder/SentenceHandlers.h). Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::sentences {

class NmeaQueueSource;

// The quantities the INS integrity veto looks at.
enum class InsQuantity { Position, SogCog, Heading, SpeedThroughWater };

// A UTC time of the PC clock.
struct UtcClockTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

struct SentenceHooks {
    // --- alert manager ---
    // AlarmManager exists.
    std::function<bool()> alarmManagerExists;
    // AlarmManager::SetSensorState (slot 0..23, available).
    std::function<void(int slot, bool available)> setSensorState;
    std::function<void(int instanceKey, int alertType, const std::string& text)> raiseAlert;
    std::function<void(int instanceKey, int alertType)> rectifyAlert;
    // The PC clock was set from the positioning system.
    std::function<void()> clockWasSet;
    // Input on the contact-mode alarm port: AlarmManager::SilenceAllAlarms with
    // remote_silence, else the acknowledge key HandleAcknowledgeKey (1, 1, 0).
    std::function<void()> silenceAllAlarms;
    std::function<void()> remoteAcknowledge;

    // --- main window ---
    std::function<bool()> replayActive;           // live sentences are ignored while true
    std::function<int()> positionSensorInUse;     // 0 sensor 1, 1 sensor 2, other none
    // Speed over ground in use, knots (the main window's choice of sensor or dead reckoning);
    // unset: that of the position sensor in use.
    std::function<double()> speedOverGroundInUse;
    std::function<void(float)> showAutopilotHeading;  // TAPForm iHdg, when that window shows
    std::function<void(float)> showDockingHeading;    // TDockingForm iHdt, when it shows
    std::function<void(double nm)> setTripDistance;   // from VLW
    // Reactions to the decoder's result flags (bits 1, 2, 4, 0x10).
    std::function<void()> positionUpdated;
    std::function<void()> targetsChanged;
    std::function<void()> headingUpdated;         // SendHeadingToClients when clients wait
    std::function<void()> forwardCollectedSentences;
    // The display monitor protocol's reader: ReceiveMonitorData (port index, from forwarding).
    std::function<void(int portIndex, bool fromForwarding, const char* bytes, int count)> receiveMonitorData;

    // --- equipment managers ---
    std::function<bool()> routeControllerIsType4;     // ACRManager enabled with type 4
    std::function<bool()> secureSyncEnabled;          // MSecureSyncManager enabled
    std::function<bool()> emergencyPositionEnabled;   // its emergency-position feature enabled
    std::function<bool()> emergencyPositionOn;        // ... and switched on
    std::function<void(ce::GeoPoint, bool unchanged)> receiveEmergencyPosition;
    std::function<void(int quality)> setEmergencyPositionQuality;

    // --- INS integrity (the main timer's snapshot) ---
    // The integrity letter of a quantity while the INS integrity information is current, else 0.
    std::function<char(InsQuantity)> insIntegrityLetter;

    // --- PC clock ---
    // Default: the system clock's UTC time; setting defaults to a trace only, since only the
    // main program may move the machine's clock.
    std::function<UtcClockTime()> readUtcClock;
    std::function<void(const UtcClockTime&)> setUtcClock;

    // --- serial ports ---
    // Run by CloseSerialPorts: the decoder's remembered AIS and NAVTEX input channels are
    // forgotten (set to -1) by their owners.
    std::vector<std::function<void()>> serialPortsClosed;

    // --- IEC 61162-450 receiver ---
    NmeaQueueSource* iec450 = nullptr;
};

SentenceHooks& GlobalSentenceHooks();

}  // namespace korvan::sentences
