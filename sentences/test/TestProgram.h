#pragma once
// The program as the sentence tests play it: every need of the sentence layer, each answered
// by a settable function or, when a test leaves it unset, by the value of a program without
// that part (no alert manager, sensor 1 in use, the system clock, no equipment). It is
// connected to the sentence layer for the whole test run; a test resets it with
// `TestHooks() = TestProgram{}`.

#include <functional>
#include <string>

#include "sentences/SentenceLayerNeeds.h"

namespace korvan::sentences {

struct TestProgram final : AlertsForSentences, MainWindowForSentences, EquipmentForSentences, ClockForSentences {
    // alert manager
    std::function<bool()> alarmManagerExists;  // unset: whether raiseAlert is set
    std::function<void(int slot, bool available)> setSensorState;
    std::function<void(int instanceKey, int alertType, const std::string& text)> raiseAlert;
    std::function<void(int instanceKey, int alertType)> rectifyAlert;
    std::function<void()> clockWasSet;
    std::function<void()> silenceAllAlarms;
    std::function<void()> remoteAcknowledge;
    // main window
    std::function<bool()> replayActive;
    std::function<int()> positionSensorInUse;      // unset: 0
    std::function<double()> speedOverGroundInUse;  // unset: that of the position sensor in use
    std::function<void(float)> showAutopilotHeading;
    std::function<void(float)> showDockingHeading;
    std::function<void(double nm)> setTripDistance;
    std::function<void()> positionUpdated;
    std::function<void()> targetsChanged;
    std::function<void()> paintOverlay;
    std::function<bool()> lopPageShowing;
    std::function<void(int number, const std::string& name, double dayFraction, float bearingDeg)> addRadarLop;
    std::function<void(int source, double dayFraction)> addBearing;
    std::function<void(const std::string& convertedLine)> decodeRouteSentence;
    std::function<void()> routeSentenceReceived;
    std::function<void()> dropLibraryRoute;
    // equipment managers
    std::function<bool()> routeControllerIsType4;
    std::function<bool()> secureSyncEnabled;
    std::function<bool()> emergencyPositionEnabled;
    std::function<bool()> emergencyPositionOn;
    std::function<void(ce::GeoPoint, bool unchanged)> receiveEmergencyPosition;
    std::function<void(int quality)> setEmergencyPositionQuality;
    std::function<void(char position, char interference, char jamming, char spoofing)> secureSyncUpdateStatus;
    std::function<void(const std::string& raw)> routeControllerParse;
    std::function<void(const TriNavItem&)> triNavUpdateItem;
    std::function<void(ce::GeoPoint, ce::GeoPoint)> storeTriNavLine;
    // PC clock
    std::function<UtcClockTime()> readUtcClock;               // unset: the system clock
    std::function<void(const UtcClockTime&)> setUtcClock;     // unset: nothing
    bool clockSetRefused = false;                             // the system refuses to set the clock

    bool AlarmManagerExists() const override;
    void SetSensorState(int slot, bool available) override;
    void RaiseAlert(int instanceKey, tagALARM_TYPES alertType, const std::string& text) override;
    void RectifyAlert(int instanceKey, tagALARM_TYPES alertType) override;
    void ClockWasSet() override;
    void SilenceAllAlarms() override;
    void RemoteAcknowledge() override;
    bool ReplayActive() const override;
    int PositionSensorInUse() const override;
    double SpeedOverGroundInUse() const override;
    void ShowAutopilotHeading(float degrees) override;
    void ShowDockingHeading(float degrees) override;
    void SetTripDistance(double nm) override;
    void PositionUpdated() override;
    void TargetsChanged() override;
    void PaintOverlay() override;
    bool LopPageShowing() const override;
    void AddRadarLop(int number, const std::string& name, double dayFraction, float bearingDeg) override;
    void AddBearing(int source, double dayFraction) override;
    void DecodeRouteSentences(const std::string& convertedLine) override;
    void RouteSentenceReceived() override;
    void DropLibraryRoute() override;
    bool RouteControllerIsType4() const override;
    bool SecureSyncEnabled() const override;
    bool EmergencyPositionEnabled() const override;
    bool EmergencyPositionOn() const override;
    void ReceiveEmergencyPosition(ce::GeoPoint position, bool unchanged) override;
    void SetEmergencyPositionQuality(int quality) override;
    void SecureSyncUpdateStatus(char position, char interference, char jamming, char spoofing) override;
    void RouteControllerParse(const std::string& raw) override;
    void TriNavUpdateItem(const TriNavItem& item) override;
    void StoreTriNavLine(ce::GeoPoint from, ce::GeoPoint to) override;
    UtcClockTime ReadUtcClock() const override;
    bool SetUtcClock(const UtcClockTime& time) override;
};

// The one test program, connected to the sentence layer.
TestProgram& TestHooks();

}  // namespace korvan::sentences
