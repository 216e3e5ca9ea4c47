#pragma once
// What the program gives the sentence layer from above it: the main window's side, and the
// equipment managers', which are absent on purpose while the program has no route controller,
// no GNSS monitor and no TriNav manager.

#include "core/CoreNeeds.h"
#include "sentences/NoEquipmentManagers.h"
#include "sentences/SentenceLayerNeeds.h"

namespace korvan::objects {
class ObjectSentenceDecoder;
}

namespace korvan::mainwindow {

class TForm1;
class LogPage;
namespace autopilot {
class TAPForm;
}

class MainWindowForSentenceLayer final : public sentences::MainWindowForSentences {
public:
    explicit MainWindowForSentenceLayer(TForm1& form) : form_(form) {}
    // While the Log page's replay switch is down live sentences wait.
    bool ReplayActive() const override;
    int PositionSensorInUse() const override;
    // That of the COG/SOG sensor the own-ship update uses, else the dead-reckoned speed (0 while
    // own ship is not known).
    double SpeedOverGroundInUse() const override;
    // The autopilot panel and the docking window show the heading.
    void ShowAutopilotHeading(float degrees) override;
    void ShowDockingHeading(float degrees) override;
    // The speed log's distance since the odometer was zeroed, for the odometer.
    void SetTripDistance(double nm) override;
    // A fix of the position sensor in use makes the radar targets' positions computable.
    void PositionUpdated() override;
    // The changed target table is noted for the display.
    void TargetsChanged() override;
    // A new received bearing: the overlay is painted again (not a full redraw).
    void PaintOverlay() override;
    // An observed bearing becomes a line of position while the calculations window shows its
    // LOP page, and goes to the bearing list.
    bool LopPageShowing() const override;
    void AddRadarLop(int number, const std::string& name, double dayFraction, float bearingDeg) override;
    void AddBearing(int source, double dayFraction) override;
    // Another station's $PZRVS and $PZRVP go into the object store once it is open.
    void DecodeRouteSentences(const std::string& convertedLine) override;
    // The received-route countdown: the objects another station sent are drawn two seconds
    // after its last sentence.
    void RouteSentenceReceived() override;
    void DropLibraryRoute() override;
    objects::ObjectSentenceDecoder* objectSentences = nullptr;  // connected by the composition root
    const LogPage* logPage = nullptr;                           // connected by the composition root
    autopilot::TAPForm* apPanel = nullptr;                      // connected by the composition root

private:
    TForm1& form_;
};

using sentences::NoEquipmentManagers;

// No GNSS monitor: its antenna is at the conning position.
class NoGnssMonitor final : public core::EquipmentForCore {
public:
    core::GnssMonitorAntenna MonitorAntenna() const override { return {}; }
};

}  // namespace korvan::mainwindow
