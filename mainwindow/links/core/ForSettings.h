#pragma once
// The program's settings record: what the settings code needs of the program. The keys,
// sections and steps that windows and managers hold are registered in its registry while they
// exist (the main window's own address, the route library's section and rescan, ...); operator
// messages go to the program's windows; the chart engine version is the detected one; the
// system colours saved at start go back on the way out; the chart database list is the main
// window's while the managers stage has connected it; the display configurations are the five
// viewing-group trees and chart display configurations; the bearing list writes its bearing
// file; the route controller is started with its kind, and with the Brunvoll ACR its
// [Brunvoll] section is read and written in place of [CEBL].

#include "core/settings/ProgramForSettings.h"
#include "core/settings/SettingsRegistry.h"

namespace korvan::core {
class MainWindowForCore;
}
namespace korvan::navtools {
class ACRManager;
}

namespace korvan::mainwindow {

class ProgramSettingsRecord final : public core::ProgramForSettings {
public:
    core::SettingsRegistry& Registry() { return registry_; }
    // The window whose chart set list is saved as [SelectedChartDBs]; null: none is saved.
    void SetChartSetList(const core::MainWindowForCore* window) { chartSetList_ = window; }

    const core::ExternalSetting* Find(std::string_view section, std::string_view key) const override;
    const core::SectionHandler* Section(std::string_view name) const override;
    void Show(const core::OperatorMessage& message) const override;
    // The route controller the settings load starts; null: none (the settings read [CEBL]).
    void SetRouteController(navtools::ACRManager* manager) { routeController_ = manager; }
    void StartRouteController(int kind) const override;
    bool RouteControllerIsBrunvoll() const override;
    void RunAfterMainIni() const override;
    std::optional<std::vector<std::pair<std::string, bool>>> ChartDbList() const override;
    void SaveBearings() const override;
    std::optional<int> ChartEngineVersion() const override;
    std::optional<core::ComponentVersionTexts> ComponentVersions() const override;
    void SaveDisplayConfigs() const override;
    void RestoreSystemColours() const override;
    void ReleaseDevices() const override;

private:
    core::SettingsRegistry registry_;
    const core::MainWindowForCore* chartSetList_ = nullptr;
    navtools::ACRManager* routeController_ = nullptr;
};

}  // namespace korvan::mainwindow
