#pragma once
// The main window's keys: the key preview that hands every key and wheel turn of the main
// window to the key commands first, and what the key commands need of the main window. The
// buttons are pressed as the operator would press them.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>

#include "chartmanager/keys/MainKeyCommands.h"

class QKeyEvent;
class QToolButton;

namespace korvan::sentences {
class MainWindowForSentences;
}

namespace korvan::mainwindow {

class TForm1;
class ScreenTestPanel;
class ChartLegendWindows;

class WindowForKeys final : public chartmanager::keys::MainWindowForKeys {
public:
    WindowForKeys(TForm1& form, const sentences::MainWindowForSentences& speeds, ChartLegendWindows& legends)
        : form_(form), speeds_(speeds), legends_(legends)
    {
    }
    ~WindowForKeys() override;

    bool StartupComplete() const override;
    void RegisterOperatorActivity() override;
    bool FocusedFieldOwnsKey(chartmanager::keys::KeyPhase phase) const override;
    bool ExternalVideoShown() const override;
    void RestoreMonitorInput() override;
    bool CrossPanelVisible() const override;
    QSize MainViewSize() const override;
    bool LogDateDroppedDown() const override;
    bool HorizontalKeysTaken() const override;
    bool VerticalKeysTaken() const override;
    bool ServiceMode() const override;
    int32_t KeypadLevel() const override;
    bool RouteLibraryKeypadRadar() const override;
    bool TimeZeroLinkActive() const override;
    bool VideoWindowEnabled() const override;
    int32_t ShortcutCommand(int functionKey) const override;
    bool WheelZoom() const override;
    int32_t AutopilotType() const override;
    bool ChartManagerExists() const override;
    bool EditBarVisible(chartmanager::keys::EditBar bar) const override;
    bool ButtonDown(chartmanager::keys::KeyButton button) const override;
    bool DeadReckoningOn() const override;
    bool SentenceInputThisSecond() const override;
    double OwnSpeedKn() const override;
    int64_t ClockSeconds() const override;
    double NowDays() const override;
    int32_t DaylightIndex() const override;
    QPoint CursorPoint() const override;
    QPoint OwnShipScreen() const override;
    int32_t ScaleStep() const override;
    double MainViewScale() const override;
    bool RouteLibraryHasRoutes() const override;

    void MapBoxClick(bool right, bool withSender, uint8_t shift, QPoint at) override;
    void HandleAcknowledgeKey(bool escape) override;
    void ShowF1Panel(bool shown) override;
    bool F1PanelShown() const override;
    void FinishEditBar(chartmanager::keys::EditBar bar, int times) override;
    void ZoomIn(uint8_t shift) override;
    void ZoomOut(uint8_t shift) override;
    void SetButtonDown(chartmanager::keys::KeyButton button, bool down) override;
    void ClickButton(chartmanager::keys::KeyButton button) override;
    void CentreAtScreenPoint(QPoint at) override;
    void DropDown(chartmanager::keys::KeyCombo combo) override;
    void SetDaylight(int32_t index) override;
    void SetPaletteMode(bool mode) override;
    void ExecuteShortcutCommand(int32_t command) override;
    void ToggleTzView() override;
    void SendTimeZeroCommand(chartmanager::keys::TimeZeroCommand command) override;
    void SetHeartbeatStopped(bool stopped) override;
    void ShowHeartbeatStopped() override;
    void StopDeadReckoning() override;
    void StartDeadReckoning() override;
    void RequestTrackPoint() override;
    void PlaceMarkAtShip(int32_t key) override;
    void BringUpNameBase() override;
    void ShowLegend() override;
    void StartSymbolEdit() override;
    void StartLineEdit() override;
    void ToggleRouteAlternatives() override;
    void OpenRouteEditing() override;
    void ToggleRouteLibraryOptions() override;
    void ActivateRoute() override;
    void StopRouteMonitoring() override;
    void StepWheelField(chartmanager::keys::WheelField field, int direction) override;
    bool WheelFieldFocused(chartmanager::keys::WheelField field) const override;
    void SetZoomPreviewPending() override;
    void ZoomToStepAtCursor(int32_t step) override;
    void AfterKey(bool withSender) override;
    void ShowTestSquare(chartmanager::keys::TestSquareColour colour) override;
    void HideTestPanel() override;
    void MoveChartTo(ce::GeoPoint at, double scale) override;
    bool EnterScreenTest() override;
    void ApplyScreenTestLook() override;
    void LeaveScreenTest(bool restoreWorld) override;
    void PressDefaults() override;
    void PointAtDefaultsWindow(QPoint offset) override;

    ce::GeoPoint CursorGeo{};   // the chart position the screen test moved to
    ScreenTestPanel* TestPanel() const { return testPanel_; }

private:
    std::array<QToolButton*, 2> Buttons(chartmanager::keys::KeyButton button) const;
    QWidget* Named(const char* name) const;
    bool Shown(const char* name) const;
    void ResetChartMovedTime();

    TForm1& form_;
    const sentences::MainWindowForSentences& speeds_;
    ChartLegendWindows& legends_;  // F4: the legend button
    ScreenTestPanel* testPanel_ = nullptr;   // made on the first test square, owned by the window
};

// The key preview: key presses and releases for the main window's widgets, and wheel turns
// over them, reach the key commands before the widget that has the focus. A key the commands
// take is dropped; one they leave goes on to the focused widget.
class KeyPreview final : public QObject {
public:
    KeyPreview(TForm1& form, chartmanager::keys::MainKeyCommands& keys);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The event is the key's first delivery to a widget of the main window, not its way up
    // from a widget that left it to that widget's parents.
    bool FirstDeliveryInForm(QObject* watched, const QKeyEvent* event) const;
    // The key commands' answer: true when they took the key.
    bool Handle(const QKeyEvent& key);

    // The last key the commands left to the widget it was delivered to.
    struct PassedOn {
        const QEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint64 timestamp = 0;
        QPointer<QWidget> receiver;
    };

    TForm1& form_;
    chartmanager::keys::MainKeyCommands& keys_;
    PassedOn passedOn_;
};

}  // namespace korvan::mainwindow
