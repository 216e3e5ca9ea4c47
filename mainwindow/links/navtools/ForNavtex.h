#pragma once
// The NAVTEX window as the main window holds it: the window made once at start-up over the
// main window's chart panel, panels, NAVTEX buttons and caution; NavtexBtn and NavtexBtn2 show
// and hide it (TForm1::NavtexBtnClick), a right press on the pressed button toggles it alone
// (TForm1::NavtexBtnMouseDown); the one-second tick asks the receiver for its masks and
// refreshes the list after new messages and while the button is down.

#include <QObject>

#include <memory>

#include "navtools/navtex/NavtexNeeds.h"

namespace korvan::navtools {
class TNavtexDlg;
}

namespace korvan::mainwindow {

class TForm1;

class WindowForNavtex final : public navtools::MainWindowForNavtex {
public:
    explicit WindowForNavtex(TForm1& form) : form_(form) {}
    QPoint MainWindowTopLeft() const override;
    int MainWindowHeight() const override;
    int ChartPanelWidth() const override;
    void LayoutPanels() override;
    void RequestChartRepaint() override;
    void RaiseNavtexCaution() override;
    void RectifyNavtexCaution() override;
    bool NavtexButtonDown() const override;
    bool ShuttingDown() const override;
    void RegisterOperatorActivity() override;
    void CentreMainViewAndStopAutoMovement(const ce::GeoPoint& point) override;
    bool PrintLines(const QStringList& lines) override;

private:
    TForm1& form_;
};

// A child of the main window, found with NavtexWindowOf.
class NavtexWindow final : public QObject {
    Q_OBJECT
public:
    explicit NavtexWindow(TForm1& form);
    ~NavtexWindow() override;
    NavtexWindow(const NavtexWindow&) = delete;
    NavtexWindow& operator=(const NavtexWindow&) = delete;

    // The window is made and both buttons' right presses are hooked.
    bool Connected() const;
    navtools::TNavtexDlg* Dialog() const { return dialog_.get(); }

    // TForm1::NavtexBtnClick after the twin is in step: the window follows the button.
    void ButtonChanged(bool down);
    // The one-second tick's NAVTEX step: the receiver's mask request when it is due, and the
    // list refreshed after new messages or masks, and every second while the button is down.
    void OnceASecond();

private:
    TForm1& form_;
    WindowForNavtex window_;
    std::unique_ptr<navtools::TNavtexDlg> dialog_;
    int hookedButtons_ = 0;
};

NavtexWindow* NavtexWindowOf(const TForm1& form);

}  // namespace korvan::mainwindow
