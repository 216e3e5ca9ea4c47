/*
 * Serves the settings code by passing lookups and steps to the registry and the remaining requests
 * to the bearing list, the display settings files and the route controller. The chart set window
 * and the route controller are borrowed pointers that may be null, so both are tested at each use.
 * Whoever sets them must set null again before the object goes.
 */
#include "mainwindow/links/core/ForSettings.h"

#include "chartmanager/DisplaySettingsFiles.h"
#include "core/CoreNeeds.h"
#include "core/startup/InitApplication.h"
#include "navtools/acr/ACRManager.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "navtools/brglist/TBrgList.h"
#include "platform/win/Paths.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow {

const core::ExternalSetting* ProgramSettingsRecord::Find(std::string_view section, std::string_view key) const
{
    return registry_.Find(section, key);
}

const core::SectionHandler* ProgramSettingsRecord::Section(std::string_view name) const
{
    return registry_.Section(name);
}

void ProgramSettingsRecord::Show(const core::OperatorMessage& message) const { core::ShowOperatorMessage(message); }

void ProgramSettingsRecord::RunAfterMainIni() const { registry_.RunAfterMainIniSteps(); }

void ProgramSettingsRecord::SaveBearings() const
{
    // The list is looked up at each save; when there is none, no bearings are exported and nothing
    // is reported.
    if (auto* list = ProgramWindow<navtools::brglist::TBrgList>()) list->ExportBearings(true);
}

// The optional is filled whether or not a detection has run, so the caller gets what the variable
// holds at this moment. ComponentVersions does the same with its two texts.
std::optional<int> ProgramSettingsRecord::ChartEngineVersion() const { return viewinggroups::CMapEngineVersion; }

std::optional<core::ComponentVersionTexts> ProgramSettingsRecord::ComponentVersions() const
{
    return core::ComponentVersionTexts{viewinggroups::CMapEngineVersionText, viewinggroups::AioSdkVersionText};
}

void ProgramSettingsRecord::SaveDisplayConfigs() const { chartmanager::WriteDisplaySettings(win::ProgramFolder()); }

void ProgramSettingsRecord::RestoreSystemColours() const
{
    core::RunSettingsStep("SaveSettings", "system colours", [] { core::RestoreSystemColours(); });
}

void ProgramSettingsRecord::ReleaseDevices() const { registry_.RunReleaseSteps(); }

std::optional<std::vector<std::pair<std::string, bool>>> ProgramSettingsRecord::ChartDbList() const
{
    // Without a window the result is nullopt, not an empty list, so that "no list to save" stays
    // distinct from a list with no rows.
    if (chartSetList_ == nullptr) return std::nullopt;
    return chartSetList_->ChartSetRows();
}

void ProgramSettingsRecord::StartRouteController(int kind) const
{
    // With no controller set the request is dropped and not remembered, so SetRouteController has
    // to come before the settings load that starts it.
    if (routeController_ != nullptr) routeController_->SetConnection(true, kind);
}

bool ProgramSettingsRecord::RouteControllerIsBrunvoll() const
{
    return routeController_ != nullptr && routeController_->IsBrunvoll();
}

}  // namespace korvan::mainwindow
