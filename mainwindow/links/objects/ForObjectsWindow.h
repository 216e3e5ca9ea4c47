#pragma once
// The mariner objects window in the main program: what it needs of the main window (the object
// refresh, the symbol and line tool bars, the object list of lines, the important line), and
// the window itself, opened by the "Own symbols" buttons.

#include <memory>

#include "objects/windows/ObjectsWindowNeeds.h"
#include "objects/windows/TSymbDlg.h"

namespace korvan::mainwindow {

class TForm1;
struct MarinerObjects;

class MainWindowForObjectsWindowOfForm final : public objects::MainWindowForObjectsWindow {
public:
    MainWindowForObjectsWindowOfForm(TForm1& form, MarinerObjects& objects) : form_(form), objects_(objects) {}
    void SetObjectRefreshCountdown(int seconds) override;
    void SetOverlayDirty() override;
    void UpdateDataCopyOptions() override;
    int32_t SelectedLineId() const override;
    void OpenSymbolBar() override;
    void OpenLineBar() override;
    void HideObjectBars() override;
    void ShowLineList() override;
    void ShowLinePointList() override;

private:
    // A route being edited is finished and the route bar hidden.
    void FinishRouteBar();
    TForm1& form_;
    MarinerObjects& objects_;
};

// The window and its main-window side, owned by the composition root.
struct MarinerObjectsWindow {
    MarinerObjectsWindow(TForm1& form, MarinerObjects& objects);
    ~MarinerObjectsWindow();
    MainWindowForObjectsWindowOfForm window;
    std::unique_ptr<objects::TSymbDlg> dialog;
};

}  // namespace korvan::mainwindow
