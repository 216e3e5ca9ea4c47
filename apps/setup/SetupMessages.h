#pragma once
// The Setup program's message boxes (task-modal, topmost warning boxes with one OK button,
// through the message box service), and the settings code's view of the program: its
// messages go to those boxes; Setup holds no keys or sections of other windows, no route
// controller, chart display configuration or devices of the main program.

#include <string>

#include "core/settings/ProgramForSettings.h"
#include "platform/vcl/MessageBoxes.h"

namespace korvan::setup {

void ShowSetupWarning(const std::string& text, const std::string& caption);

class SetupSettingsHooks final : public core::ProgramForSettings {
public:
    const core::ExternalSetting* Find(std::string_view, std::string_view) const override { return nullptr; }
    const core::SectionHandler* Section(std::string_view) const override { return nullptr; }
    void Show(const core::OperatorMessage& message) const override;
    void StartRouteController(int) const override {}
    bool RouteControllerIsBrunvoll() const override { return false; }
    void RunAfterMainIni() const override {}
    std::optional<std::vector<std::pair<std::string, bool>>> ChartDbList() const override { return std::nullopt; }
    void SaveBearings() const override {}
    std::optional<int> ChartEngineVersion() const override { return std::nullopt; }
    std::optional<core::ComponentVersionTexts> ComponentVersions() const override { return std::nullopt; }
    void SaveDisplayConfigs() const override {}
    void RestoreSystemColours() const override {}
    void ReleaseDevices() const override {}
};

}  // namespace korvan::setup
