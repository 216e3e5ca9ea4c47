#pragma once
// What the past tracks window needs of the main window: its Track buttons, countdowns and tool
// modes, the settings kept outside the settings block, and the save dialog.

#include <filesystem>

namespace korvan::objects {

class MainWindowForTrackWindow {
public:
    virtual ~MainWindowForTrackWindow() = default;
    // TrackBtn and TrackBtn2 down (past tracks shown) or up.
    virtual void SetTrackButtons(bool down) = 0;
    // The window was hidden: TrackBtn2 takes TrackBtn's state and the copy options follow.
    virtual void TrackWindowHidden() = 0;
    virtual void SetObjectRefreshCountdown(int seconds) = 0;
    virtual void SetTypingHoldOff(int seconds) = 0;
    // Track tools on and the object list showing the tracks (its Retour button disabled).
    virtual void ShowTrackList() = 0;
    virtual void SetTrackColourMode() = 0;  // the next clicked track takes TrackColourCode
    virtual void SetTrackCutMode() = 0;
    virtual void SetTrackDeleteMode() = 0;  // EditToolState 1 with its one-time notice
    virtual void ClearOwnTrackRing() = 0;
    // The route tool bar's pick button is relabelled for the track-to-route choice.
    virtual void TrackToRouteChanged() = 0;
    // track_select_last_num_days (main ini [Setup]).
    virtual double TrackPeriodDays() const = 0;
    virtual void SetTrackPeriodDays(double days) = 0;
    virtual double FirstPeriodHours() const = 0;  // tracks_hours_option_value
    virtual bool ExportTrackSoundings() const = 0;  // [Options] export_track_soundings
    // The save dialog for the soundings; empty when cancelled.
    virtual std::filesystem::path ChooseSoundingsFile() = 0;
};

}  // namespace korvan::objects
