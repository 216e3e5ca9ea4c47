#include "mainwindow/root/CompositionRoot.h"

#include "mainwindow/TForm1.h"
#include "mainwindow/root/ProgramLinks.h"

namespace korvan::mainwindow {

CompositionRoot::CompositionRoot(TForm1& form) : links_(std::make_unique<ProgramLinks>(form)) {}

CompositionRoot::~CompositionRoot() = default;

MarinerObjects* CompositionRoot::Mariners() const { return links_->Mariners(); }
UserDataOfStore* CompositionRoot::UserData() const { return links_->UserData(); }
PositionWindow* CompositionRoot::Positions() const { return links_->Positions(); }
PositionListWindow* CompositionRoot::PositionList() const { return links_->PositionList(); }
QueryWindow* CompositionRoot::Query() const { return links_->Query(); }
ChartLegendWindows& CompositionRoot::ChartLegends() { return links_->ChartLegends(); }
AisTargetList* CompositionRoot::AisList() const { return links_->AisList(); }
MainWindowForUserSettings* CompositionRoot::UserSettings() const { return links_->UserSettings(); }

ChartMarks& CompositionRoot::MarksOf(TForm1& form) { return form.root_->links_->chartMarks_; }
ChartLightsOfWindow& CompositionRoot::LightsOf(TForm1& form) { return *form.root_->links_->chartLights_; }
reports::VDRDataCollector* CompositionRoot::VdrDataOf(TForm1& form)
{
    return form.root_ ? &form.root_->links_->vdrData_ : nullptr;
}
reports::pip::VidorraManager* CompositionRoot::VideoLinkOf(TForm1& form)
{
    return form.root_ ? &form.root_->links_->videoLink_ : nullptr;
}
reports::navprogram::TZManager* CompositionRoot::TimeZeroOf(TForm1& form)
{
    return form.root_ ? &form.root_->links_->timeZero_ : nullptr;
}
chartmanager::ScrollBlinker* CompositionRoot::KeypadBlinkerOf(TForm1& form)
{
    return form.root_ ? &form.root_->links_->scrollBlinker_ : nullptr;
}
MarCalcOfWindow* CompositionRoot::MarCalcOf(TForm1& form) { return form.root_ ? form.root_->links_->marCalc_.get() : nullptr; }

TideWindowOfWindow* CompositionRoot::TideWindowOf(TForm1& form) { return form.root_ ? form.root_->links_->TideWindow() : nullptr; }
RoutingWindowOfMainWindow* CompositionRoot::RoutingWindowOf(TForm1& form)
{
    return form.root_ ? &form.root_->links_->RoutingWindow() : nullptr;
}
SarWindow* CompositionRoot::SarWindowOf(TForm1& form) { return form.root_ ? form.root_->links_->sarWindow_.get() : nullptr; }
ChartImportOfProgram* CompositionRoot::ChartImportOf(TForm1& form) { return form.root_ ? &form.root_->links_->chartImport_ : nullptr; }
ChartLoadingOfProgram* CompositionRoot::ChartLoadingOf(TForm1& form) { return form.root_ ? &form.root_->links_->chartLoading_ : nullptr; }
chartloading::TCIMainWin* CompositionRoot::ChartLoadingWindowOf(TForm1& form)
{
    return form.root_ ? form.root_->links_->chartLoading_.Window() : nullptr;
}
vcl::KeyboardLayoutSwitch& CompositionRoot::KeyboardLayoutOf(TForm1& form) { return form.root_->links_->keyboardLayout_; }

void CompositionRoot::ConnectForMainWindow() { links_->ConnectForMainWindow(); }
void CompositionRoot::ConnectForManagers() { links_->ConnectForManagers(); }
void CompositionRoot::ConnectForSettings() { links_->ConnectForSettings(); }
void CompositionRoot::ConnectForChartManager() { links_->ConnectForChartManager(); }
void CompositionRoot::ConnectForWeatherDownload() { links_->ConnectForWeatherDownload(); }
sentences::MonitorThreadLinks CompositionRoot::MonitorLinks() const { return links_->MonitorLinks(); }
chartview::ManualUpdatesForView& CompositionRoot::ManualUpdatesForViews() { return links_->ManualUpdatesForViews(); }
tides::MainWindowForTides& CompositionRoot::TideManagerWindow() { return links_->TideManagerWindow(); }
TideWindowOfWindow* CompositionRoot::TideWindow() { return links_->TideWindow(); }
WeatherOfWindow& CompositionRoot::WeatherLayerForViews() { return links_->WeatherLayerForViews(); }
RouteMonitoring& CompositionRoot::RouteMonitoringWork() { return links_->RouteMonitoringWork(); }
overlay::RouteCheckStarter& CompositionRoot::RouteChecks() { return links_->RouteChecks(); }
void CompositionRoot::DisconnectOutput() { links_->DisconnectOutput(); }
void CompositionRoot::DisconnectManagers() { links_->DisconnectManagers(); }

}  // namespace korvan::mainwindow
