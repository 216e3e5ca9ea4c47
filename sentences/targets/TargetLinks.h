#pragma once
// What the target store, the AIS decoder and the radar target parsers need from the
// subsystems above them: the main window's values, the chart view, the alert manager, the
// object store's AIS and Info files, the AIS text message store and the target window.
//
// The main window writes TargetInputs on the main thread (the values it owns); the program
// connects one TargetLinks implementation from its composition root. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "core/AlertType.h"
#include "outside/chartengine/geo/GeoTypes.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::sentences {

// Values of the main window that the target side reads.
struct TargetInputsState {
    bool targetHandlingOn = true;        // the main window's target handling is switched on
    ce::GeoPoint OwnPosition{};          // own-ship position in use
    ce::GeoPoint RadarAPosition{};       // radar antenna positions kept from OwnPosition
    ce::GeoPoint RadarBPosition{};
    // Own ship's course and speed over ground in use: the main window's choice of the course and
    // speed source (a sensor, dead reckoning, ...), never a sensor's not-available marks.
    float courseInUseDeg = 0.0f;         // 0..360
    float speedInUseKnots = 0.0f;
    bool radarSelectionSwapped = false;  // the radar selection flag
    double aisDisplayRangeNm = 9999.0;   // the AIS display range
    bool aisDisplayOn = true;            // AIS targets are displayed
    double courseVectorMinutes = 6.0;    // course vector time
    int32_t UsedTargetCount = 0;         // used slots the chart painter counted at its last pass
    bool arpa1Shown = true;              // Arpa1Btn down
    bool arpa2Shown = true;              // Arpa2Btn down
    bool aisShown = true;                // AisBtn down
    bool OutputClientConnected = false;  // the TCP output server (port 2000) has a client
    bool AisClientConnected = false;     // the AIS forwarding server (port 7000) has a client
    bool radarDisplayFromRadar2 = false; // the chart orientation box selects radar 2
    bool followRadar = false;            // the chart follows the radar's range and rotation
    bool radarDisplayChanged = false;    // set by RSD; the main window consumes it
    bool chartUpdateRequested = false;   // set by RSD while following the radar
    bool sensorPositionValid = false;    // the input readers took a position of the sensor in use
};
extern TargetInputsState TargetInputs;

// The record of one MMSI in the AIS store.
struct StoredAisStatic {
    AisStatic staticBlock{};
    uint8_t navStatus = 0;
    int32_t imo = 0;
};

class TargetLinks {
public:
    virtual ~TargetLinks() = default;

    // Chart view: the pixel point of a position in the main chart view.
    virtual TargetScreenPoint GeoToScreen(const ce::GeoPoint&) const = 0;

    // Alert manager.
    virtual void RaiseAlert(int32_t instanceKey, tagALARM_TYPES type, const std::string& text) = 0;
    virtual void RectifyAlert(int32_t instanceKey, tagALARM_TYPES type) = 0;

    // Object store: the AIS file (one record per MMSI) and the Info file (met/hydro blocks).
    virtual std::optional<StoredAisStatic> ReadAisStatic(uint32_t mmsi) = 0;
    virtual void WriteAisStatic(uint32_t mmsi, const StoredAisStatic&) = 0;
    // The 50-byte met/hydro block of a station, when the Info file holds one.
    virtual bool ReadMetHydroBlock(uint32_t stationKey, uint8_t* block50) = 0;
    virtual void WriteMetHydroBlock(uint32_t stationKey, const uint8_t* block50, bool rewrite) = 0;
    // Whether a look-ahead segment crosses a mariner danger object.
    virtual bool CrossesMarinerDanger(const ce::GeoPoint& from, const ce::GeoPoint& to) = 0;

    // AIS text message store.
    virtual uint8_t GetTargetMessageState(uint32_t mmsi) = 0;
    virtual void AddAisMessage(uint32_t mmsi, uint8_t stationType, bool addressed,
                               const std::string& text) = 0;
    // alsoKept: also the messages the operator chose to keep.
    virtual void DeleteAisMessages(uint32_t mmsi, bool alsoKept) = 0;

    // Target window.
    virtual int32_t SelectedTarget() const = 0;
    // The AIS member of the selected radar target's association whose page the window shows, or -1.
    virtual int32_t SelectedAisPartner() const = 0;
    virtual void DropSelection() = 0;
    virtual bool TargetWindowVisible() const = 0;
    virtual void RefreshTargetWindow() = 0;
    virtual void ShowTarget(int32_t slot) = 0;
    // A slot was freed by the target pass: the target window hides when it shows it.
    virtual void TargetRemoved(int32_t slot) = 0;
    virtual void HideTargetWindow() = 0;

    // The operator's report of a failed AIS transmission (ABK): a task-modal warning box.
    virtual void ShowAisSendFailure(const std::string& text, const std::string& caption) = 0;

    // The PC clock, seconds since 1970 UTC.
    virtual uint32_t Now() const = 0;
};
// The connected implementation. The program connects it before any input is read; a call
// without one is a wiring fault: the missing need is reported and std::logic_error thrown, so
// that a test that forgot to connect fails.
TargetLinks& ConnectedTargetLinks();
// Connects an implementation (null: none). The caller keeps it alive.
void ConnectTargetLinks(TargetLinks* links);
bool TargetLinksConnected();

}  // namespace korvan::sentences
