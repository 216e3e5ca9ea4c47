#pragma once
// The past tracks window in the main program: what it needs of the main window (its Track
// buttons, the chart refresh, the main ini's track period keys, the save dialog), the window
// itself made over the program's object store, and the Track buttons that open it.
//
// Not built yet on the main window's side: the chart click handling's colour, cut and delete
// tools for tracks; the modes are kept here for them.

#include <memory>

#include "mainwindow/NotBuiltYet.h"
#include "objects/windows/TTrackDlg.h"
#include "objects/windows/TrackWindowNeeds.h"

namespace korvan::mainwindow {

class TForm1;
struct MarinerObjects;

class MainWindowForTrackWindowOfForm final : public objects::MainWindowForTrackWindow {
public:
    MainWindowForTrackWindowOfForm(TForm1& form, MarinerObjects& objects) : form_(form), objects_(objects) {}
    void SetTrackButtons(bool down) override;
    void TrackWindowHidden() override;
    void SetObjectRefreshCountdown(int seconds) override;
    void SetTypingHoldOff(int) override {}
    void ShowTrackList() override;
    void SetTrackColourMode() override;
    void SetTrackCutMode() override { trackCutMode = true; }
    void SetTrackDeleteMode() override;
    void ClearOwnTrackRing() override;
    void TrackToRouteChanged() override;
    double TrackPeriodDays() const override;
    void SetTrackPeriodDays(double days) override;
    double FirstPeriodHours() const override;
    bool ExportTrackSoundings() const override;
    std::filesystem::path ChooseSoundingsFile() override;

    bool trackColourMode = false, trackCutMode = false, trackDeleteMode = false;

private:
    TForm1& form_;
    MarinerObjects& objects_;
    NotBuiltYet notBuilt_{"PastTracks"};
};

// The window and its main-window side, owned by the composition root.
struct PastTracksWindow {
    PastTracksWindow(TForm1& form, MarinerObjects& objects);
    ~PastTracksWindow();
    MainWindowForTrackWindowOfForm window;
    std::unique_ptr<objects::TTrackDlg> dialog;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
