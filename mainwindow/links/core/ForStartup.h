#pragma once
// The program's side of the start-up: the main window's centre and own address, the primary
// screen, the host's addresses, the system's driver libraries and the chart loading set-up (the
// chart import engines and the chart loading window) and the five chart display
// configurations with their viewing-group trees, the bearing list's saved bearings and the
// safety edits' texts.
//
// The object store is made and its files opened at the "Init Db" step, by the composition
// root, before the settings block is loaded; the windows over it (the object list over the
// route library that the managers make) and its links are connected in the settings stage,
// and nothing reads or writes the store before then.
//
// Two steps of the start-up have no work left here, as their work is done by the objects
// that own it, where those objects are made:
// - the 100 past-track selection slots are the object store's (`ShownObjectList`) and start
//   empty when the store is made;
// - the shared state's start values are given when the program starts (the own-ship sensors
//   by the program entry; the radars' own-ship records, the INS integrity letters and the
//   colour schemes' drawing colours as the records' own start values) and, for the target
//   table, by the settings stage before the first sentence is read.

#include <functional>
#include <utility>

#include "core/startup/StartupNeeds.h"
#include "mainwindow/links/chartloading/ForChartLoading.h"

namespace korvan::mainwindow {

class TForm1;

class ProgramStartup final : public core::ProgramForStartup {
public:
    ProgramStartup(TForm1& form, ChartLoadingOfProgram& chartLoading, std::function<void()> openObjectStore)
        : form_(form), chartLoading_(chartLoading), openObjectStore_(std::move(openObjectStore)) {}
    void InitializeChartLoading() override { chartLoading_.InitializeChartLoading(); }
    void ClearTrackSelection() override {}
    core::ScreenSize Screen() const override;
    std::optional<QPoint> MainWindowCentre() const override;
    std::vector<std::pair<std::string, std::function<void()>>> StartValues() override { return {}; }
    void OpenObjectStore() override { openObjectStore_(); }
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
    std::function<void()> openObjectStore_;  // the composition root's store opening
};

}  // namespace korvan::mainwindow
