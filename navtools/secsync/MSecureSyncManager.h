#pragma once
// The GNSS interference monitor: the last reported status letters and their 30 s life, the
// emergency position of the monitor with its 10 s life and the offset of the monitor's antenna
// from the conning position, the event log of status changes, and the monitor panel's contents.
// Active only while Enabled ([Options] enable_msecuresync). Main thread only.

#include <filesystem>
#include <string>

#include "navtools/secsync/SecureSyncLog.h"
#include "navtools/secsync/SecureSyncNeeds.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools {

inline constexpr int kStatusLifeSeconds = 30;
inline constexpr int kEmergencyLifeSeconds = 10;
inline constexpr int kPanelHeightWithPositionPx = 145;
inline constexpr int kPanelHeightPx = 89;

// The monitor's own position and where its antenna sits relative to the conning position.
struct EmergencyPositionRecord {
    ce::GeoPoint position{};
    ce::GeoPoint previous{};
    bool unchanged = true;
    int quality = 0;               // 0 none, 1 autonomous, 2 differential
    float offsetNm = 0.0f;         // antenna from the conning position
    float offsetBearingRad = 0.0f; // relative to the heading, starboard positive
};

class MSecureSyncManager {
public:
    // Loads the event log from `logFolder` (the program folder's Log).
    explicit MSecureSyncManager(std::filesystem::path logFolder);

    // The window is connected once it exists; until then the panel operations do nothing.
    void Connect(WindowForSecureSync* window) { window_ = window; }

    // Settings.
    bool Enabled = false;
    bool EmergencyPositionAllowed = false;
    int AntennaFromBow = 0;      // metres
    int AntennaToStarboard = 0;  // metres

    // A status sentence's four letters: position status, interference, jamming and spoofing kind.
    void UpdateStatus(char position, char interference, char jamming, char spoofing);
    // The decoder stored an emergency fix.
    void ReceiveEmergencyPosition(ce::GeoPoint position, bool unchanged);
    void NoteEmergencyFix();
    void SetUseEmergencyPosition(bool use);
    void Tick();  // once a second while Enabled
    void SetPanelPinned(bool pinned);
    void RefreshPanel(bool show, bool hide);
    // From the conning position's distances from the bow and to starboard (metres).
    void UpdatePositionOffset(double connFromBowM, double connToStbdM);
    void AddLogLine(const std::string& text);

    bool HasStatusData() const { return Enabled && statusTimeout_ > 0; }
    bool HasEmergencyPosition() const { return EmergencyPositionAllowed && emergencyTimeout_ > 0; }
    bool InterferencePresent() const;
    bool UseEmergencyPosition() const { return useEmergencyPosition_; }
    bool PanelPinned() const { return panelPinned_; }
    char PositionStatus() const { return position_; }
    char Interference() const { return interference_; }
    int StatusTimeout() const { return statusTimeout_; }
    int EmergencyTimeout() const { return emergencyTimeout_; }
    const EmergencyPositionRecord& EmergencyPosition() const { return emergency_; }
    EmergencyPositionRecord& EmergencyPosition() { return emergency_; }
    const SecureSyncEvents& Events() const { return events_; }

    std::string PositionStatusText() const;
    std::string InterferenceText() const;
    std::string JammingKindText() const;
    std::string SpoofingKindText() const;

private:
    // The event log file in the log folder. Loading keeps the newest kSecureSyncLogMax events,
    // lines that do not parse skipped, none when the folder or the file is missing. Saving
    // trims the events first and replaces the file; nothing is written when the folder does not
    // exist; false when the write failed.
    void LoadLog();
    bool SaveLog();
    std::string StatusEvent(char oldPosition, char oldInterference, char oldJamming, char oldSpoofing) const;

    std::filesystem::path logFolder_;
    WindowForSecureSync* window_ = nullptr;
    int statusTimeout_ = -1;
    int emergencyTimeout_ = -1;
    bool panelPinned_ = false;
    char position_ = '0';
    char interference_ = '0';
    char jamming_ = '0';
    char spoofing_ = '0';
    bool useEmergencyPosition_ = false;
    EmergencyPositionRecord emergency_;
    SecureSyncEvents events_;
};

// The texts of the status letters; any other letter gives "".
std::string PositionStatusTextOf(char letter);
std::string InterferenceTextOf(char letter);
std::string JammingKindTextOf(char letter);
std::string SpoofingKindTextOf(char letter);

// The program's single monitor, made before the main window; null before that.
MSecureSyncManager* TheSecureSync();
void SetTheSecureSync(MSecureSyncManager* manager);

}  // namespace korvan::navtools
