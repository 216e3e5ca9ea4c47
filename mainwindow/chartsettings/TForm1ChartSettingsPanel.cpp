// The chart display settings on the main window: the chart settings panel on the "Chart" tab,
// the application of every display setting to the main and overview views, and the delayed
// application a change asks for (with the symbols sized for a changed size factor). Every operator change of the panel writes its configuration
// entry, brings the panel in line and applies the settings to the views.

#include <QCheckBox>
#include <QTimer>

#include "chartmanager/ChartSettingsPanel.h"
#include "chartmanager/DatePeriods.h"
#include "chartmanager/Mapconfig.h"
#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "mainwindow/links/chartmanager/ForDisplaySettings.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/ViewScale.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/IniFile.h"

namespace korvan::mainwindow {

void TForm1::CreateChartSettingsPanel()
{
    pnCSMain = new ChartSettingsPage(TabChart);
    constexpr int kPanelWidth = 262, kPanelHeight = 300;
    pnCSMain->setGeometry(0, 0, kPanelWidth, kPanelHeight);
    chartmanager::InitChartSettingsTags(*pnCSMain);
    pnCSMain->OnChanged = [this](int32_t key) { ChartSettingsChanged(key); };
    SettingsApplyCountdown = new QTimer(this);
    SettingsApplyCountdown->setObjectName("SettingsApplyCountdown");
    SettingsApplyCountdown->setSingleShot(true);
    connect(SettingsApplyCountdown, &QTimer::timeout, this, [this] { ApplyChartSettingsNow(); });
    DisplaySettingsFlagTimer = new QTimer(this);
    DisplaySettingsFlagTimer->setObjectName("DisplaySettingsFlagTimer");
    DisplaySettingsFlagTimer->setSingleShot(true);
    connect(DisplaySettingsFlagTimer, &QTimer::timeout, this, [this] { ApplyDisplaySettings(); });
}

void TForm1::StartSettingsApplyCountdown(int seconds)
{
    constexpr int kMsPerSecond = 1000;
    if (SettingsApplyCountdown != nullptr) SettingsApplyCountdown->start(seconds * kMsPerSecond);
}

void TForm1::ApplyChartSettingsNow()
{
    SaveSettingsCountdown = kSettingsSaveDelaySeconds;
    if (MainView == nullptr) return;
    MainView->BeginUpdate();
    // The symbols are sized for the factor when it changed; the presentation opened again for
    // it takes the display settings.
    const int factor = udXfact->Position();
    if (factor != AppliedSizeFactor) {
        AppliedSizeFactor = factor;
        const float resolution = core::SettingsBlock.resolution_factor;
        const int32_t size = loop::PresentationSizeFor(factor, resolution > 0.0f ? resolution : 1.0);
        MainView->SetPresentationSize(size, size);
    }
    ApplyDisplaySettings();
    MainView->EndUpdate();
    (core::SettingsBlock.pres_mode == core::kPresInt1 ? PaperChartFactor : S52Factor) = factor;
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

void TForm1::RequestApplyDisplaySettings()
{
    if (DisplaySettingsFlagTimer != nullptr) DisplaySettingsFlagTimer->start(0);
}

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
