#pragma once
// The past tracks window in the main program: what it needs of the main window (its Track
// buttons, the chart refresh, the main ini's track period keys, the save dialog), the window
// itself made over the program's object store, and the Track buttons that open it. Its colour,
// cut and delete tools are modes of the chart clicks.

#include <memory>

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
    // The main window rewrites the edit fields once the countdown runs out.
    void SetTypingHoldOff(int seconds) override;
    void ShowTrackList() override;
    void SetTrackColourMode() override;
    void SetTrackCutMode() override;
    void SetTrackDeleteMode() override;
    void ClearOwnTrackRing() override;
    void TrackToRouteChanged() override;
    double TrackPeriodDays() const override;
    void SetTrackPeriodDays(double days) override;
    double FirstPeriodHours() const override;
    bool ExportTrackSoundings() const override;
    std::filesystem::path ChooseSoundingsFile() override;

private:
    TForm1& form_;
    MarinerObjects& objects_;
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
