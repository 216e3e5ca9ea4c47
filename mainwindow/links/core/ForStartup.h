#pragma once
// The program's side of the start-up: the main window's centre and own address, the primary
// screen, the host's addresses, the system's driver libraries and the chart loading set-up (the
// chart import engines and the chart loading window) and the five chart display
// configurations with their viewing-group trees, the bearing list's saved bearings and the
// safety edits' texts. The object store is opened, with its 100 past-track selection slots
// empty, by the composition root when it makes the managers, after this stage: its two steps
// here have nothing left to do. No subsystem has start values of its own to set here.

#include "core/startup/StartupNeeds.h"
#include "mainwindow/links/chartloading/ForChartLoading.h"

namespace korvan::mainwindow {

class TForm1;

class ProgramStartup final : public core::ProgramForStartup {
public:
    ProgramStartup(TForm1& form, ChartLoadingOfProgram& chartLoading) : form_(form), chartLoading_(chartLoading) {}
    void InitializeChartLoading() override { chartLoading_.InitializeChartLoading(); }
    void ClearTrackSelection() override {}
    core::ScreenSize Screen() const override;
    std::optional<QPoint> MainWindowCentre() const override;
    std::vector<std::pair<std::string, std::function<void()>>> StartValues() override { return {}; }
    void OpenObjectStore() override {}
    void LoadBearings() override;
    void LoadDisplayConfiguration(int configuration) override;
    void ShowSafetyTexts(const core::SafetyEditTexts& texts) override;
    std::vector<std::string> HostAddresses() const override;
    void SetOwnAddress(const std::string& address) override;
    void ApplyDockingColours() override;
    core::DriverLibraryLoader& DriverLoader() override;

private:
    TForm1& form_;
    ChartLoadingOfProgram& chartLoading_;
};

}  // namespace korvan::mainwindow
