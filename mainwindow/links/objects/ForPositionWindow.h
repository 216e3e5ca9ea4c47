#pragma once
// The position entry window in the main program: the chart view it moves and clicks, the
// "Auto" buttons it releases, and the window itself, owned by the composition root.
//
// The "Pos." button that opens the window is one of the window openers (WindowOpeners.h).

#include <memory>

#include "objects/windows/PositionWindowNeeds.h"
#include "objects/windows/TPositionDlg.h"

namespace korvan::mainwindow {

class TForm1;
struct MarinerObjects;

class MainWindowForPositionWindowOfForm final : public objects::MainWindowForPositionWindow {
public:
    MainWindowForPositionWindowOfForm(TForm1& form, MarinerObjects& objects) : form_(form), objects_(objects) {}
    ce::GeoPoint ChartCentre() const override;
    void PositionWindowShown(bool shown) override;
    void ReleaseAutoButtons() override;
    bool CentreChartAt(const ce::GeoPoint& position) override;
    void SetEnteredPosition(const ce::GeoPoint& position) override
    {
        enteredPosition = position;
        positionEntered = true;
    }
    bool PlacingOrEditing() const override;
    QPoint GeoToScreen(const ce::GeoPoint& position) const override;
    void ChartClickAt(const QPoint& pixel) override;
    void FinishEdit() override;
    void ClosePositionWindow() override;
    bool RestoreMonitorInput() override;
    QString StepCaption(int step) const override;

    ce::GeoPoint enteredPosition{};
    bool positionEntered = false;  // a position was typed and taken since the program started
    bool windowShown = false;

private:
    TForm1& form_;
    MarinerObjects& objects_;
};

struct PositionWindow {
    PositionWindow(TForm1& form, MarinerObjects& objects);
    MainWindowForPositionWindowOfForm window;
    std::unique_ptr<objects::TPositionDlg> dialog;
};

}  // namespace korvan::mainwindow
