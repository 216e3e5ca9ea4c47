#include "mainwindow/links/objects/ForTrackWindow.h"

#include <QToolButton>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/MainIni.h"
#include "core/settings/OwnTrackRingEmpty.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {

namespace {
win::IniFile& MainIni()
{
    static win::IniFile ini(core::MainIniPath(win::ProgramFolder()));
    ini.Reload();
    return ini;
}
}  // namespace

void MainWindowForTrackWindowOfForm::SetTrackButtons(bool down)
{
    for (QToolButton* b : {form_.TrackBtn, form_.TrackBtn2})
        if (b) b->setChecked(down);
    core::SettingsBlock.track_btn_down = down ? 1 : 0;
    loop::RequestFullRedraw();
}

void MainWindowForTrackWindowOfForm::TrackWindowHidden()
{
    if (form_.TrackBtn && form_.TrackBtn2) form_.TrackBtn2->setChecked(form_.TrackBtn->isChecked());
    // The data copy offers the past tracks only while they are shown.
    form_.UpdateDataCopyOptions();
}

void MainWindowForTrackWindowOfForm::SetTypingHoldOff(int seconds) { form_.SetTypingHoldOff(seconds); }

void MainWindowForTrackWindowOfForm::SetObjectRefreshCountdown(int seconds)
{
    objects_.ObjectRefreshCountdown = seconds;
}

void MainWindowForTrackWindowOfForm::ShowTrackList() { objects_.ShowObjectList(objects::kListTracks); }

// The tools the chart clicks use next: a left click on a past track recolours, cuts or deletes
// it; a right click ends them (the chart clicks' own rule).
void MainWindowForTrackWindowOfForm::SetTrackColourMode()
{
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.TrackColourMode = true;
}

void MainWindowForTrackWindowOfForm::SetTrackCutMode()
{
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.TrackCutMode = true;
}

void MainWindowForTrackWindowOfForm::SetTrackDeleteMode()
{
    objects_.store.links.TrackDeleteNotice = true;
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.ObjectDeleteMode = chartmanager::clicks::kDeleteTracks;
}

void MainWindowForTrackWindowOfForm::ClearOwnTrackRing()
{
    core::EmptyOwnTrackRing(core::SettingsBlock);  // the next point starts the ring again
    loop::RequestFullRedraw();
}

// The main window is labelled again: the route pick button's hint tells whether a past track
// may be picked as a route.
void MainWindowForTrackWindowOfForm::TrackToRouteChanged() { form_.cmbLanguageChange(nullptr); }

// The program's value, which the chart's drawing reads each frame and the settings save keeps;
// also written to the main ini at once.
double MainWindowForTrackWindowOfForm::TrackPeriodDays() const { return core::IniGlobals.track_select_last_num_days; }

void MainWindowForTrackWindowOfForm::SetTrackPeriodDays(double days)
{
    core::IniGlobals.track_select_last_num_days = days;
    MainIni().WriteFloat("Setup", "track_select_last_num_days", days);
}

double MainWindowForTrackWindowOfForm::FirstPeriodHours() const
{
    return MainIni().ReadFloat("Options", "tracks_hours_option_value", 1.0);
}

bool MainWindowForTrackWindowOfForm::ExportTrackSoundings() const
{
    return MainIni().ReadBool("Options", "export_track_soundings", false);
}

std::filesystem::path MainWindowForTrackWindowOfForm::ChooseSoundingsFile()
{
    vcl::FileDialogRequest request;
    request.initialDir = (win::ProgramFolder() / "Data").string();
    request.filter = "Excel CSV file (*.csv)|*.csv";
    const std::optional<std::string> chosen = vcl::FileDialogService().Save(request);
    return chosen ? std::filesystem::path(*chosen) : std::filesystem::path();
}

PastTracksWindow::PastTracksWindow(TForm1& form, MarinerObjects& objects) : window(form, objects), form_(form)
{
    dialog = std::make_unique<objects::TTrackDlg>(objects.store, window, &form);
    form.TrackDlg = dialog.get();
}

PastTracksWindow::~PastTracksWindow() { form_.TrackDlg = nullptr; }

}  // namespace korvan::mainwindow
