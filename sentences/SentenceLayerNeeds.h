#pragma once
// What the sentence layer needs from the program above it, grouped by who provides it: the
// alert manager, the main window, the equipment managers and the PC clock; and the IEC
// 61162-450 receiver, which connects itself while its window exists. Each is a pure interface:
// the program implements it and connects it once, from its composition root (tests connect
// their own). A need that is not connected is reported by name (Missing) and, when the layer
// reaches for it anyway, logged as an error; the call then does nothing.
//
// The sentences that other subsystems decode themselves (alerts, routes, NAVTEX, targets,
// equipment) are handed to them through the decoder's handler table instead
// (RegisterSentenceHandler in sentences/decoder/SentenceHandlers.h). Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "core/AlertType.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::sentences {

class NmeaQueueSource;
struct TriNavItem;

// The quantities the INS integrity veto looks at.
enum class InsQuantity { Position, SogCog, Heading, SpeedThroughWater };

// A UTC time of the PC clock.
struct UtcClockTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Provided by the alert manager.
class AlertsForSentences {
public:
    virtual ~AlertsForSentences() = default;
    virtual bool AlarmManagerExists() const = 0;
    virtual void SetSensorState(int slot /* 0..23 */, bool available) = 0;
    virtual void RaiseAlert(int instanceKey, tagALARM_TYPES alertType, const std::string& text) = 0;
    virtual void RectifyAlert(int instanceKey, tagALARM_TYPES alertType) = 0;
    // The PC clock was set from the positioning system.
    virtual void ClockWasSet() = 0;
    // Input on the contact-mode alarm port: with remote_silence all alarms are silenced, else
    // it is the operator's remote acknowledge.
    virtual void SilenceAllAlarms() = 0;
    virtual void RemoteAcknowledge() = 0;
};

// Provided by the main window.
class MainWindowForSentences {
public:
    virtual ~MainWindowForSentences() = default;
    virtual bool ReplayActive() const = 0;       // live sentences are ignored while true
    virtual int PositionSensorInUse() const = 0; // 0 sensor 1, 1 sensor 2, other none
    // Speed over ground in use, knots (the main window's choice of sensor or dead reckoning).
    virtual double SpeedOverGroundInUse() const = 0;
    virtual void ShowAutopilotHeading(float degrees) = 0;  // TAPForm iHdg, when that window shows
    virtual void ShowDockingHeading(float degrees) = 0;    // TDockingForm iHdt, when it shows
    virtual void SetTripDistance(double nm) = 0;           // from VLW
    // Reactions to the decoder's result flags 1 and 2.
    virtual void PositionUpdated() = 0;
    virtual void TargetsChanged() = 0;
    // A new received bearing to draw (TForm1::PaintOverlay).
    virtual void PaintOverlay() = 0;
    // Observed bearings ($POLOP): to the radar LOP page while it shows, else to the bearing list.
    virtual bool LopPageShowing() const = 0;
    virtual void AddRadarLop(int number, const std::string& name, double dayFraction, float bearingDeg) = 0;
    virtual void AddBearing(int source, double dayFraction) = 0;
    // Another station's route sentence ($PZRVP, $PZRVS) in the field form, for the route
    // exchange, then the note that one arrived.
    virtual void DecodeRouteSentences(const std::string& convertedLine) = 0;
    virtual void RouteSentenceReceived() = 0;
    // The primary route, rebuilt from another device's route, is no longer the route library's:
    // the library lets go of it (its windows hidden, its current route cleared, the link emptied).
    virtual void DropLibraryRoute() = 0;
};

// Provided by the equipment managers (route controller, GNSS monitor).
class EquipmentForSentences {
public:
    virtual ~EquipmentForSentences() = default;
    virtual bool RouteControllerIsType4() const = 0;    // ACRManager enabled with type 4
    virtual bool SecureSyncEnabled() const = 0;         // MSecureSyncManager enabled
    virtual bool EmergencyPositionEnabled() const = 0;  // its emergency-position feature enabled
    virtual bool EmergencyPositionOn() const = 0;       // ... and switched on
    virtual void ReceiveEmergencyPosition(ce::GeoPoint position, bool unchanged) = 0;
    virtual void SetEmergencyPositionQuality(int quality) = 0;
    virtual void SecureSyncUpdateStatus(char position, char interference, char jamming, char spoofing) = 0;
    virtual void RouteControllerParse(const std::string& raw) = 0;  // ACRManager::ParseSentence
    virtual void TriNavUpdateItem(const TriNavItem& item) = 0;      // TriNavManager::UpdateItem
    // A two-point TriNav line, kept in the object store.
    virtual void StoreTriNavLine(ce::GeoPoint from, ce::GeoPoint to) = 0;
};

// Provided by the program: the PC clock. Only the main program may move the machine's clock.
class ClockForSentences {
public:
    virtual ~ClockForSentences() = default;
    virtual UtcClockTime ReadUtcClock() const = 0;
    // Sets the clock; false when it was not set.
    virtual bool SetUtcClock(const UtcClockTime& time) = 0;
};

struct SentenceLayerNeeds {
    AlertsForSentences* alerts = nullptr;
    MainWindowForSentences* window = nullptr;
    EquipmentForSentences* equipment = nullptr;
    ClockForSentences* clock = nullptr;

    // The names of the needs not connected, empty when all are.
    std::vector<std::string_view> Missing() const;
};

// Connects the sentence layer's needs (the composition root; tests with their own).
void Connect(const SentenceLayerNeeds& needs);
const SentenceLayerNeeds& ConnectedSentenceNeeds();

// Each provider as connected; logs an error naming `user` and returns null when it is not.
AlertsForSentences* AlertsFor(std::string_view user);
MainWindowForSentences* MainWindowFor(std::string_view user);
EquipmentForSentences* EquipmentFor(std::string_view user);
ClockForSentences* ClockFor(std::string_view user);

// The IEC 61162-450 receiver registers itself while it exists (null when it goes).
void ConnectIec450(NmeaQueueSource* source);
NmeaQueueSource* Iec450Source();

}  // namespace korvan::sentences
