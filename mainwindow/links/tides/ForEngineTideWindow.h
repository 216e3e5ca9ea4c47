#pragma once
// What the chart engine's tide window (used without the tide prediction server) needs of the
// main window: the chart manager's calculators, the main view's time, the charts' tide port
// layer, the window's place, the Tide button and the local-time text of the language file.

#include "tides/windows/EngineTideWindowNeeds.h"

class QToolButton;

namespace korvan::mainwindow {

class TForm1;

class EngineTideWindowOfWindow final : public tides::windows::MainWindowForEngineTideWindow {
public:
    EngineTideWindowOfWindow(TForm1& form, QToolButton& btnTide) : form_(form), btnTide_(btnTide) {}

    ce::tide::TidalCalculator* TideCalculator() override;
    ce::tide::StreamCalculator* StreamCalculator() override;
    double MainViewDateTime() const override;
    std::optional<bool> SupplementaryLayerOn(const std::string& kind, int id) override;
    void SetSupplementaryLayer(const std::string& kind, int id, bool on) override;
    int MainWindowHeight() const override;
    void LayoutPanels() override;
    void ReleaseTideButton() override;
    void OperatorActivity() override;
    std::string LocalTimeText() const override;

private:
    TForm1& form_;
    QToolButton& btnTide_;
};

}  // namespace korvan::mainwindow
