#pragma once
// The splash window of the main program: a picture, the program's version and one line of
// start-up status that the start-up code of several subsystems writes.
//
// frmSplash is the program-wide pointer to it: null when the splash was suppressed
// ("/NOSPLASH") or has been destroyed. Callers go through SetSplashStatus, which tests it.

#include <QWidget>

#include <string>

class QLabel;
class QPushButton;

namespace korvan::core {

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 440;
    static constexpr int kClientHeight = 286;

    // Border-less, stay-on-top, centred on the screen; not scaled with the system font.
    explicit TfrmSplash(QWidget* parent = nullptr);

    // While the window is visible the status label takes the text; in either case the label
    // is repainted at once, so the text shows while start-up keeps the event loop busy.
    void SetStatusText(const std::string& text);
    // Runs the chart engine support's version detection, then writes the version label.
    void FormShow(QObject* sender);
    // Closes (hides) the window.
    void btnOKClick(QObject* sender);
    // From now on the window stands over `mainWindow` (see KeepSplashOver).
    void StandOver(QWidget& mainWindow);

    QLabel* txInfo = nullptr;    // status line
    QLabel* txVer = nullptr;     // version
    QLabel* txOwner1 = nullptr;  // owner's lines
    QLabel* txOwner2 = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BindEvents();
    bool standingOver_ = false;  // shown again by StandOver: not a new showing
};

extern TfrmSplash* frmSplash;

// The version label's text: every ".x." (any case) of the version text becomes ".1." below
// chart engine version 502 and ".2." from it on.
std::string SplashVersionText(int chartEngineVersion);

// Shows the splash window as the program's start does, before its windows are made: a new one
// (a shown one goes first), whose showing runs the version detection (FormShow).
void ShowSplash();

// The splash window, when it exists, stands over `mainWindow` from now on: a window manager
// keeps it above that window, however the main window is raised or maximised, until it goes.
void KeepSplashOver(QWidget& mainWindow);

// SetStatusText on the splash window when it exists; nothing otherwise.
void SetSplashStatus(const std::string& text);

// Destroys the splash window when it exists and clears frmSplash.
void DestroySplash();

// The chart engine version the support detected (402 until it ran, or while nobody
// registered it in the settings hooks).
int CurrentChartEngineVersion();

}  // namespace korvan::core
