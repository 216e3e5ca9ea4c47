#pragma once
// The main window as the user settings files and the default reset see it: each listed setting
// read and stored where the program keeps it (the settings file's key rows, the settings block,
// the danger highlight words), its control set and its handler run; the window-wide steps of a
// load and of the reset. Made by the settings stage with the defaults window it serves.

#include <memory>

#include "chartmanager/DefaultControlSettings.h"

namespace korvan::core {
class ProgramForSettings;
}
namespace korvan::chartmanager::keys {
class MainKeyCommands;
class MainWindowForKeys;
}

namespace korvan::mainwindow {

class TForm1;
class TDefaultsWin;
class DangerHighlightOfWindow;
class WindowForDisplaySettings;

class MainWindowForUserSettings final : public chartmanager::DefaultSettingsWindow {
public:
    // `keys` holds the screen test mode that `forKeys` leaves.
    MainWindowForUserSettings(TForm1& form, const core::ProgramForSettings& settings,
                              WindowForDisplaySettings& display, DangerHighlightOfWindow& highlight,
                              chartmanager::keys::MainKeyCommands& keys, chartmanager::keys::MainWindowForKeys& forKeys);
    ~MainWindowForUserSettings() override;
    MainWindowForUserSettings(const MainWindowForUserSettings&) = delete;
    MainWindowForUserSettings& operator=(const MainWindowForUserSettings&) = delete;

    TDefaultsWin& Window() { return *window_; }

    // chartmanager::UserSettingsWindow
    chartmanager::UserValue SettingValue(const std::string& section, const std::string& key) const override;
    void ApplySetting(const std::string& section, const std::string& key, const chartmanager::UserValue& value) override;
    void RunStep(chartmanager::UserLoadStep step) override;
    void EndInteractiveState() override;
    int32_t Presentation() const override;
    void SwitchPresentation(int32_t presMode) override;
    void SetInt1Magnification(int32_t tenths) override;
    void SendMonitorBrightness() override;
    void SetDisplayApplyCountdown(int32_t seconds) override;
    // chartmanager::DefaultSettingsWindow
    chartview::MapView* MainView() override;
    bool MapManagerExists() const override;
    void HideDefaultsWindow() override;
    void SetDisplayCategory(int32_t category) override;
    void RunDefaultStep(chartmanager::DefaultStep step) override;
    QSize ChartBoxSize() const override;
    QSize ScreenSize() const override;
    int32_t CurrentScale() const override;
    double BoatWidthMetres() const override;
    double PixelsPerNm() const override;
    double PixelsPerMm() const override;

    // The main view's danger highlight: the route's part while the route panel is hidden and the
    // setting asks for it, or while the alerts window lists a route's check results.
    void RefreshDangerHighlight();

private:
    void ClearSelectedTarget();
    void ClosePickTools();
    void FinishOpenEdit();
    void RestoreRoute1();

    TForm1& form_;
    const core::ProgramForSettings& settings_;
    WindowForDisplaySettings& display_;
    DangerHighlightOfWindow& highlight_;
    chartmanager::keys::MainKeyCommands& keys_;
    chartmanager::keys::MainWindowForKeys& forKeys_;
    std::unique_ptr<TDefaultsWin> window_;
};

}  // namespace korvan::mainwindow
