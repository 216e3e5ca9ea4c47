/*
 * Answers the object information window's requests to the main program and connects that window
 * with the picture window. Route lookups go to the shared route records, view and input requests
 * go to the form, and track requests go to the object store or the settings block. Picking an
 * object fills the store's picked header first; ShowPickedObject then passes that header to the
 * dialog. The picture window calls back through its own small adapter, which reaches the dialog
 * through the same QueryWindow. The two free functions at the end give other code access to the
 * typed route password.
 */
#include "mainwindow/links/objects/ForQueryWindow.h"

#include <QComboBox>
#include <QImageReader>

#include <cmath>

#include "chartmanager/Objinspctor.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/routes/EnteredRoutePassword.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForPositionWindow.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/windows/TWpDlg.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::mainwindow {

namespace {

// Search radius, in screen pixels, for chart objects around the asked position.
constexpr int kObjectHitPixels = 10;

bool Visible(const QWidget* w) { return w != nullptr && w->isVisible(); }

}  // namespace

// Searches the active route first, so it wins when two records carry the same id. ActiveRoute must
// not be null here, and it may itself point at the primary record, which is then just compared
// twice. The result points into the shared record, so changes made through it are seen by the
// whole program.
core::R_typ* MainWindowForQueryWindowOfForm::PickedRoute(int32_t id)
{
    for (core::R_typ* route : {core::ActiveRoute, &core::PrimaryRoute, &core::SecondaryRoute})
        if (route->routeId == id) return route;
    return nullptr;
}

bool MainWindowForQueryWindowOfForm::RouteStoredForward() const
{
    return form_.ChartClicks == nullptr || form_.ChartClicks->State.RouteForward;
}

// An id that matches none of the three records reloads nothing, but the repaint is still
// requested.
void MainWindowForQueryWindowOfForm::ReloadRoute(int32_t id)
{
    // Loaded again the way it was loaded: a route shown Retour stays Retour.
    if (core::R_typ* route = PickedRoute(id)) ReloadFromStore(form_, *route, RouteStoredForward());
    objects_.window.RequestChartRepaint();
}

void MainWindowForQueryWindowOfForm::RouteRemarksChanged() { RefreshRouteMonitorPanel(form_); }

bool MainWindowForQueryWindowOfForm::RouteReplicationActive() const { return form_.ReplicationActive; }

ce::GeoPoint MainWindowForQueryWindowOfForm::LastPickPosition() const { return form_.PickPosition; }

void MainWindowForQueryWindowOfForm::SetLastPickPosition(const ce::GeoPoint& position) { form_.PickPosition = position; }

// An empty rectangle tells the caller that no route editor is on screen.
QRect MainWindowForQueryWindowOfForm::RouteEditorFrame() const
{
    const QWidget* editor = form_.WpDlg.get();
    return Visible(editor) ? editor->frameGeometry() : QRect();
}

void MainWindowForQueryWindowOfForm::UpdateRouteEditor()
{
    if (Visible(form_.WpDlg.get())) form_.WpDlg->UpdateRoute(true);
}

void MainWindowForQueryWindowOfForm::ShowRouteEditorAgain()
{
    objects::TWpDlg* editor = form_.WpDlg.get();
    if (!Visible(editor)) return;
    editor->raise();
    editor->activateWindow();
    editor->setFocus();
}

QRect MainWindowForQueryWindowOfForm::MainWindowFrame() const { return form_.frameGeometry(); }

int MainWindowForQueryWindowOfForm::OverlayWidth() const { return form_.MapBox ? form_.MapBox->width() : form_.width(); }

std::string MainWindowForQueryWindowOfForm::LanguageShown() const
{
    return form_.cmbLanguage ? form_.cmbLanguage->currentText().toStdString() : std::string();
}

void MainWindowForQueryWindowOfForm::HideChartInspectors()
{
    if (Visible(form_.CM93Inspector.get())) form_.CM93Inspector->hide();
}

void MainWindowForQueryWindowOfForm::FocusPositionWindow()
{
    if (!Visible(positions_.dialog.get())) return;
    positions_.dialog->activateWindow();
    positions_.dialog->setFocus();
}

void MainWindowForQueryWindowOfForm::LayoutPanels() { form_.LayoutPanels(); }

// The stored objects are drawn into the chart image: a changed name, fill or time shows after
// the next chart repaint.
void MainWindowForQueryWindowOfForm::SetOverlayDirty()
{
    loop::RequestFullRedraw();
    objects_.window.RequestChartRepaint();
}

// If the object lookup fails, the list is emptied and the inspector still opens, with the caption
// for this position and no objects, so results of an earlier pick don't stay on show.
void MainWindowForQueryWindowOfForm::ShowChartObjectsAt(const ce::GeoPoint& position)
{
    chartmanager::TCM93Inspector* inspector = form_.CM93Inspector.get();
    chartview::MapView* view = form_.MapBoxView;
    if (inspector == nullptr || view == nullptr) return;
    std::vector<chartview::goGUID> objects;
    if (!view->GetObjectsAt(position, kObjectHitPixels, objects)) objects.clear();
    if (inspector->isHidden()) inspector->show();
    inspector->setWindowTitle(QString::fromStdString(chartmanager::CursorPickCaption(position)));
    inspector->ShowObjects(objects, nullptr, false);
}

// This is the same field that the position window and the route editor write, so a caller that
// changes it for a while should read it first and put it back.
int MainWindowForQueryWindowOfForm::KeypadEntryMode() const { return form_.MainLoopWork().keypadPress.entryMode; }

void MainWindowForQueryWindowOfForm::SetKeypadEntryMode(int mode) { form_.MainLoopWork().keypadPress.entryMode = mode; }

uint32_t MainWindowForQueryWindowOfForm::StationTimeUtc() const { return uint32_t(core::PcClockTime); }

// On false both outputs are left untouched. Id 0 is refused before the comparison, so it can't
// match a store whose current track id is also 0.
bool MainWindowForQueryWindowOfForm::CurrentTrack(int32_t id, double& lengthNm, int& points) const
{
    const objects::TrackCounters& track = objects_.store.track;
    if (id == 0 || id != track.currentTrackId) return false;
    lengthNm = track.distanceNm;
    points = track.pointCounter;
    return true;
}

// The index is a slot of the ring, not an age. The two arrays run in parallel: the same slot holds
// the position and its extra readings.
std::optional<objects::OwnTrackPointInfo> MainWindowForQueryWindowOfForm::OwnTrackPoint(int index) const
{
    if (index < 0 || index >= core::kTrackRingSize) return std::nullopt;
    const core::TrackPoint& p = core::SettingsBlock.OwnTrackRing[index];
    const core::TrackPointExtra& e = core::SettingsBlock.OwnTrackRingExtra[index];
    // A slot at exactly 0/0 counts as empty; one zero coordinate alone is still accepted.
    if (p.lon == 0 && p.lat == 0) return std::nullopt;
    objects::OwnTrackPointInfo info;
    info.index = index;
    info.position = {p.lon, p.lat};
    // The ring keeps scaled integers: a cogX10 of 1234 becomes 123.4 degrees, and a waterTempX100
    // of 1850 becomes 18.5 degrees.
    info.courseDeg = p.cogX10 * 0.1;
    info.speedKn = p.sogX10 * 0.1;
    // Clamped before the cast, because a negative time would wrap to a huge unsigned value.
    info.time = uint32_t(std::max(p.timeSeconds, 0));
    info.depthM = e.depthX10 * 0.1;
    info.waterTempC = e.waterTempX100 * 0.01;
    info.windMs = e.windSpeedX100 * 0.01;
    info.windDirDeg = e.windDirectionX10 * 0.1;
    return info;
}

bool MainWindowForQueryWindowOfForm::SecondPastTrackShown() const
{
    return core::SettingsBlock.ship_pos2_show != 0 && core::SettingsBlock.trk_show_visible2 != 0;
}

// The picture window shows the picture with its path as caption, and its "Remove Picture".
bool MainWindowForQueryWindowOfForm::ShowPicture(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path));
    // Turns the picture as its orientation metadata says; QImageReader doesn't do so by default.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    // A missing or unreadable file returns false and leaves the picture window as it was.
    if (picture.isNull()) return false;
    query_.picture->Open(QString::fromStdString(path), picture, true);
    return true;
}

void MainWindowForQueryWindowOfForm::HidePicture()
{
    if (Visible(query_.picture.get())) query_.picture->hide();
}

bool MainWindowForPictureWindowOfForm::SideToolBar() const { return form_.VerticalToolBarMode(); }

bool MainWindowForPictureWindowOfForm::InformationWindowExists() const { return query_.dialog != nullptr; }

// Needs an existing dialog; InformationWindowExists tells whether there is one.
void MainWindowForPictureWindowOfForm::RemoveObjectPictureLink() { query_.dialog->RemovePictureLink(); }

// Members are built in their declared order, so the dialog comes last and is destroyed first. Both
// adapters receive *this before the dialog exists and only keep the reference; they must not use
// it while being constructed.
QueryWindow::QueryWindow(TForm1& form, MarinerObjects& objects, PositionWindow& positions,
                         vcl::KeyboardLayoutSwitch& layouts, TenSecondCountdown& replication)
    : pictureSide(form, *this), picture(std::make_unique<objects::TObjPic>(pictureSide, &form)),
      window(form, objects, positions, *this, replication),
      dialog(std::make_unique<objects::TQueryDlg>(objects.store, window, layouts, &form)),
      objects_(objects)
{
}

void QueryWindow::ShowPickedObject(int waypoint, int infoNumber, bool storedPoint)
{
    // A route shown without a waypoint shows its own texts.
    if (objects_.store.PickedHeader.kind == objects::kKindRoute && infoNumber == 0) infoNumber = 1;
    dialog->ShowObject({.header = objects_.store.PickedHeader,
                        .waypoint = waypoint,
                        .infoNumber = infoNumber,
                        .storedPoint = storedPoint});
}

// Gives an empty string while the object store or its query window doesn't exist yet, the same
// result as when no password was typed.
std::string EnteredRoutePassword(const TForm1& form)
{
    const MarinerObjects* objects = form.MarinerObjectStore();
    return objects != nullptr && objects->window.queryWindow != nullptr
               ? objects->window.queryWindow->window.EnteredRoutePassword()
               : std::string();
}

void ForgetEnteredRoutePassword(TForm1& form)
{
    MarinerObjects* objects = form.MarinerObjectStore();
    if (objects != nullptr && objects->window.queryWindow != nullptr) objects->window.queryWindow->window.ClearEnteredRoutePassword();
}

}  // namespace korvan::mainwindow
