/*
 * Serves the past tracks window from the main form, the settings and the object store. Button
 * states, the own-track ring and the track period are changed here directly, while the colour, cut
 * and delete modes are recorded as flags. PastTracksWindow builds the dialog over the store and
 * publishes it in the form's TrackDlg for as long as it lives.
 */
#include "mainwindow/ForTrackWindow.h"

#include <QTimer>
#include <QToolButton>

#include "core/settings/IniGlobals.h"
#include "core/settings/MainIni.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {

namespace {
win::IniFile& MainIni()
{
    // One shared instance, made at the first call. It is reloaded before each use, ahead of writes
    // as well as reads, so that changes made to the file elsewhere are taken in.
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
    // The first button decides and the second follows it; the stored track_btn_down setting is
    // left alone.
    if (form_.TrackBtn && form_.TrackBtn2) form_.TrackBtn2->setChecked(form_.TrackBtn->isChecked());
}

void MainWindowForTrackWindowOfForm::SetObjectRefreshCountdown(int seconds)
{
    // Each call starts its own one-shot timer and does not replace an earlier one; 2 seconds
    // become 2000 ms. The form is the context object, so its destruction cancels the call, but
    // this object must also live until the timer fires.
    QTimer::singleShot(seconds * 1000, &form_, [this] { objects_.window.RequestChartRepaint(); });
}

void MainWindowForTrackWindowOfForm::ShowTrackList() { objects_.ShowObjectList(objects::kListTracks); }

void MainWindowForTrackWindowOfForm::SetTrackColourMode()
{
    trackColourMode = true;
    // Without a dialog the previously stored colour stays in force.
    if (form_.TrackDlg) objects_.window.trackWindowColour = form_.TrackDlg->TrackColourCodeValue();
    notBuilt_.Note("the track colour tool of the chart clicks");
}

void MainWindowForTrackWindowOfForm::SetTrackDeleteMode()
{
    trackDeleteMode = true;
    objects_.store.links.trackDeleteNotice = true;
    notBuilt_.Note("the track delete tool of the chart clicks");
}

void MainWindowForTrackWindowOfForm::ClearOwnTrackRing()
{
    for (core::TrackPoint& p : core::SettingsBlock.OwnTrackRing) p = {};
    loop::RequestFullRedraw();
}

void MainWindowForTrackWindowOfForm::TrackToRouteChanged() { notBuilt_.Note("the route tool bar's pick hint"); }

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
    // No chosen file becomes an empty path, which the caller has to test for.
    return chosen ? std::filesystem::path(*chosen) : std::filesystem::path();
}

PastTracksWindow::PastTracksWindow(TForm1& form, MarinerObjects& objects) : window(form, objects), form_(form)
{
    // The dialog works through window, which is declared before it and so is built earlier and
    // destroyed later.
    dialog = std::make_unique<objects::TTrackDlg>(objects.store, window, &form);
    form.TrackDlg = dialog.get();
}

// The destructor body runs before the members are destroyed, so the form's pointer is cleared
// while the dialog still exists and is never left dangling.
PastTracksWindow::~PastTracksWindow() { form_.TrackDlg = nullptr; }

}  // namespace korvan::mainwindow
