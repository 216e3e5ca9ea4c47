// The chart display settings on the main window: the chart settings panel on the "Chart" tab,
// the application of every display setting to the main and overview views, and the delayed
// application a change asks for. Every operator change of the panel writes its configuration
// entry, brings the panel in line and applies the settings to the views.

#include <QCheckBox>
#include <QTimer>

#include "chartmanager/ChartSettingsPanel.h"
#include "chartmanager/DatePeriods.h"
#include "chartmanager/Mapconfig.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/ChartSettingsPage.h"
#include "mainwindow/ForDisplaySettings.h"
#include "mainwindow/TForm1.h"
#include "platform/win/IniFile.h"

namespace korvan::mainwindow {

void TForm1::CreateChartSettingsPanel()
{
    pnCSMain = new ChartSettingsPage(TabChart);
    constexpr int kPanelWidth = 262, kPanelHeight = 300;
    pnCSMain->setGeometry(0, 0, kPanelWidth, kPanelHeight);
    chartmanager::InitChartSettingsTags(*pnCSMain);
    pnCSMain->OnChanged = [this](int32_t key) { ChartSettingsChanged(key); };
    DisplayApplyTimer = new QTimer(this);
    DisplayApplyTimer->setObjectName("DisplayApplyTimer");
    DisplayApplyTimer->setSingleShot(true);
    connect(DisplayApplyTimer, &QTimer::timeout, this, [this] { SettingsApplyCountdownDone(); });
}

void TForm1::ConnectDisplaySettings(WindowForDisplaySettings* window)
{
    displayWindow_ = window;
    chartmanager::TMapConfig::Windows = window;
}

void TForm1::ApplyDisplaySettings()
{
    if (displayWindow_ == nullptr) return;
    chartmanager::ApplyDisplaySettings(*displayWindow_, DisplaySettings);
}

void TForm1::UpdateMiniMapSettings()
{
    if (displayWindow_ == nullptr) return;
    chartmanager::UpdateMiniMapSettings(*displayWindow_, DisplaySettings);
}

void TForm1::UpdateChartSettingsControls()
{
    if (displayWindow_ == nullptr || pnCSMain == nullptr) return;
    chartmanager::UpdateChartSettingsControls(chartmanager::TodayDate(), chartmanager::ActiveMapConfig(), *pnCSMain,
                                              *displayWindow_);
}

void TForm1::RequestApplyDisplaySettings() { SetSettingsApplyCountdown(0); }

void TForm1::ForceSafeHazardDisplay()
{
    if (!core::SettingsBlock.always_show_safe_hazards) return;
    ckSafeHazards->setChecked(true);
    core::SettingsBlock.auto_safe_haz = 1;
    ckSafeHazards->setEnabled(false);
}

void TForm1::LoadChartSettingsTexts(const std::filesystem::path& languageFile)
{
    if (pnCSMain == nullptr) return;
    win::IniFile language(languageFile);
    for (chartmanager::TMapConfig& config : chartmanager::MapConfigs) config.LoadTexts(&language);
    chartmanager::LoadChartSettingsTexts(&language, chartmanager::ActiveMapConfig(), *pnCSMain);
    CategoryHint = language.ReadString("ToolBar", "h4", chartmanager::kCategoryHintDefault);
}

void TForm1::ShowChartSettingsPage(int32_t page)
{
    if (pnCSMain != nullptr) chartmanager::ShowChartSettingsPage(page, *pnCSMain);
}

}  // namespace korvan::mainwindow
