#pragma once
// What the 200 ms blink timer drives in the program: the chart lights' rhythm counters, the
// alert indicator, the keypad's alert lamp (the keyboard's Scroll Lock light) and the distance
// run from the speed over ground in use, the alert list window's blink phase and, every two
// seconds in standby mode, the harbour-mode panel's colours. The alert manager holds no blink,
// so the cycle always restarts.

#include <filesystem>
#include <optional>

#include "chartmanager/BlinkTimer.h"

namespace korvan::sentences {
class MainWindowForSentences;
}

namespace korvan::mainwindow {

class TForm1;

// The Scroll Lock light through the kernel's LED class (/sys/class/leds/<input>::scrolllock):
// its brightness file is the light's state, and writing it switches the light. Without such a
// LED, or without the right to write it, the lamp reports the keys as not taken.
class ScrollLockLamp final : public chartmanager::KeyboardForBlinker {
public:
    // `ledsFolder`: where the LED class lists its lights.
    explicit ScrollLockLamp(std::filesystem::path ledsFolder = "/sys/class/leds");
    bool ScrollLockOn() const override;
    bool ToggleScrollLock() override;

private:
    std::optional<std::filesystem::path> brightness_;
};

class WindowForBlinkTimer final : public chartmanager::MainWindowForBlinkTimer {
public:
    WindowForBlinkTimer(TForm1& form, const sentences::MainWindowForSentences& speeds, chartmanager::ScrollBlinker& blinker)
        : form_(form), speeds_(speeds), blinker_(blinker)
    {
    }
    bool FormsReady() const override;
    void AdvanceLightRhythms() override;
    void SetAlertListBlinkPhase(int32_t phase) override;
    void PaintAlertIndicator() override;
    bool KeypadEnabled() const override;
    void BlinkKeypadLamp() override;
    bool AlertBlinkHold() const override;
    void RefreshHarbourPanelColours() override;
    bool DistanceFromLog() const override;
    double OwnSpeedKn() const override;

private:
    TForm1& form_;
    const sentences::MainWindowForSentences& speeds_;
    chartmanager::ScrollBlinker& blinker_;
};

}  // namespace korvan::mainwindow
