/*
 * Ties the user-data copy, the LST route files and the route replication to the main window.
 * UserDataOfStore builds the store operations, the copy and the route files over one object store,
 * and these call back through the two MainWindowFor... classes for the clock, the boxes, the
 * station link and the route in hand. The ten-second tick drives CountDownReplication, which
 * starts the exports when a countdown ends, while a copy's result code travels the other way, into
 * the tick's deferred message. A route id of 0 stands throughout for "no stored route".
 */
#include "mainwindow/links/objects/ForUserData.h"

#include <cstdio>
#include <cstring>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/SidePagesChoices.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "navtools/copydlg/TDlgCopy.h"
#include "objects/list/ObjectFilter.h"
#include "objects/tracks/TrackSelection.h"
#include "objects/windows/TTrackDlg.h"
#include "platform/net/WSocketTcp.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

MainWindowForUserData::MainWindowForUserData(TForm1& form)
    : form_(form), replaceQuestion_(std::make_unique<navtools::TDlgCopy>(&form))
{
}

// Defined here, where TDlgCopy is a complete type: the header only declares it, and the unique_ptr
// needs the full class to delete it.
MainWindowForUserData::~MainWindowForUserData() = default;

uint32_t MainWindowForUserData::Now() const { return uint32_t(core::PcClockTime); }

bool MainWindowForUserData::ReplicationActive() const { return form_.ReplicationActive; }

bool MainWindowForUserData::ThirdUnit() const { return core::IniGlobals.unit_3; }

objects::ReplaceAnswer MainWindowForUserData::AskReplace(const objects::IdRecord& stored, const objects::IdRecord& incoming)
{
    navtools::TDlgCopy& question = *replaceQuestion_;
    // Kind, number and name come from the stored record; of the incoming one only the time is
    // shown, for comparison.
    question.SetQuestion({.kind = stored.kind,
                          .number = stored.id,
                          .name = win::LoadFixedText(stored.text, sizeof stored.text),
                          .storedTime = stored.time,
                          .incomingTime = incoming.time});
    question.FormShow();
    // The modal run blocks until the box closes, so the answer is read from the dialog's own
    // member afterwards and not from a return value.
    vcl::RunModal(question);
    // Closed without an answer, the stored object is replaced as after "Yes".
    switch (question.ReplaceAnswer) {
    case navtools::kReplaceNo: return objects::ReplaceAnswer::kNo;
    case navtools::kReplaceYesToAll: return objects::ReplaceAnswer::kYesToAll;
    case navtools::kReplaceNoToAll: return objects::ReplaceAnswer::kNoToAll;
    default: return objects::ReplaceAnswer::kYes;
    }
}

std::filesystem::path MainWindowForUserData::ProgramFolder() const { return win::ProgramFolder(); }

// The question is the language's ([AuxText] 3), under the archive's path.
bool MainWindowForUserData::ConfirmOverwrite(const std::filesystem::path& archive)
{
    const std::string question =
        form::LanguageText(form::kTextOverwriteBackup, "A backup of the user data exists already. Overwrite it?");
    // Only a clear Yes lets the archive be overwritten; every other result of the box counts as a
    // refusal.
    return vcl::ShowMessageBox(question, archive.string(), vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_TOPMOST) ==
           vcl::IDYES;
}

void MainWindowForUserData::SendToPartner(std::string_view sentence)
{
    net::WSocketTcp* link = form_.WSocket6.get();
    // Without a connected link the sentence is dropped: it is not queued, and the caller is not
    // told.
    if (link == nullptr || link->State() != net::SocketState::wsConnected) return;
    // A failed send must not reach the caller as an exception. It is logged and the link is
    // closed, so the connection is not used further in its failed state.
    try {
        link->SendStr(sentence);
    } catch (const std::exception& e) {
        win::LogError("UserData", std::string("station link: ") + e.what());
        link->Close();
    }
}

void MainWindowForUserData::SetCopyResultCode(objects::CopyResultCode code)
{
    // The texts are looked up now, in the language in use at this moment, and both are filled
    // whatever the code is; the code tells the tick what happened.
    loop::DeferredMessage& message = form_.MainLoopWork().tenSecond.deferred;
    message.code = int(code);
    message.text = form::LanguageText(form::kTextTransferUnreadable, "The received data file cannot be read.");
    message.routeWarning =
        form::LanguageText(form::kTextTransferRoutesReceived, "A received route has replaced the route in use.");
}

void MainWindowForUserData::ShowCopyMessage(std::string_view text, std::string_view caption,
                                            objects::CopyMessageKind kind)
{
    // Only a failure gets an icon; 0 adds no icon flag to the box.
    const uint32_t icon = kind == objects::CopyMessageKind::Failure ? vcl::MB_ICONERROR : 0;
    vcl::ShowMessageBox(std::string(text), std::string(caption), vcl::MB_OK | vcl::MB_TOPMOST | icon);
}

bool MainWindowForUserData::PartnerStationSet() const
{
    return form::StationAddressUsable(TForm1::StationAddress(TForm1::kSecondStationSlot));
}

bool MainWindowForUserData::OpenTransferFtpToPartner() { return form_.SendTransferFile(TForm1::kSecondStationSlot); }

void MainWindowForUserData::TakeImportedRoute(int32_t routeId)
{
    core::R_typ& route = *core::ActiveRoute;
    // An import fills the active route only while that has no stored id, so a route already in
    // hand is never replaced from here.
    if (route.routeId != 0) return;
    TakeStoredRoute(form_, route, routeId);
    loop::RequestOverlayRepaint();
}

std::filesystem::path MainWindowForRouteFiles::ProgramFolder() const { return win::ProgramFolder(); }

routefiles::LstDefaults MainWindowForRouteFiles::LastRouteDefaults() const
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    return {b.wp_index_std, b.wp_turn_std, b.wp_spd_std};
}

void MainWindowForRouteFiles::SetRouteSnapshotPresent() { core::RouteUndoAvailable = true; }

void MainWindowForRouteFiles::OpenTransferFtp()
{
    // CountDownReplication counts on this call after a written copy and exports the route itself
    // only when no copy was written. Without replication, or with no active route, nothing is
    // sent.
    if (form_.ReplicationActive && core::ActiveRoute != nullptr) copy_.ExportTransferData(true, core::ActiveRoute->routeId);
}

// Members are built in the order the class declares them, not in the order of this list. Each one
// takes references to those before it (data needs window, copy needs data, routeFiles needs
// routeFilesSide), so moving a declaration would hand over an object not yet built.
UserDataOfStore::UserDataOfStore(TForm1& form, objects::TDbObj& store)
    : window(form), data(store, window), copy(data, window), routeFilesSide(form, copy), routeFiles(store, routeFilesSide),
      form_(form)
{
}

void UserDataOfStore::AcknowledgeReplicatedRoute(int32_t routeId)
{
    const int32_t inHand = core::ActiveRoute != nullptr ? core::ActiveRoute->routeId : 0;
    // The store decides whether the acknowledgement counts, from the route in hand and from
    // whether a replication countdown is still running. Only a taken one redraws the chart; any
    // other outcome is just traced with its number.
    const objects::RouteAcknowledgement taken =
        data.AcknowledgeReplicatedRoute(routeId, inHand, window.countdowns.ReplicationCountdown.Running());
    if (taken != objects::RouteAcknowledgement::kTaken)
        win::Trace("UserData", "acknowledgement of route " + std::to_string(routeId) + " not taken (" +
                                   std::to_string(int(taken)) + ")");
    else
        loop::RequestFullRedraw();
}

void UserDataOfStore::CountDownReplication(bool uploadRunning)
{
    ReplicationCountdowns& c = window.countdowns;
    const int32_t inHand = core::ActiveRoute != nullptr ? core::ActiveRoute->routeId : 0;
    // The order of the tests matters. CountDown() is reached only when no upload runs, so the
    // countdown stands still during one. It comes before the ReplicationActive test, so it also
    // runs down while replication is off, and its end then passes without an export.
    if (!uploadRunning && c.ReplicationCountdown.CountDown() && form_.ReplicationActive)
        copy.ExportTransferData(false, inHand);
    // This countdown goes on during an upload, unlike the one above. Both can end in the same
    // tick, and then the marked routes are exported first.
    if (c.RouteExportCountdown.CountDown()) {
        // A written copy sends the route in hand itself (MainWindowForRouteFiles::OpenTransferFtp).
        if (!WriteActiveRouteCopy() && form_.ReplicationActive) copy.ExportTransferData(true, inHand);
    }
}

bool UserDataOfStore::WriteActiveRouteCopy()
{
    // On a third unit the test stops here and returns false with no file written, which makes
    // CountDownReplication fall back to the direct export. The kind follows from which record
    // ActiveRoute points to: PrimaryRoute gives the primary file, anything else the secondary.
    return !core::IniGlobals.unit_3 &&
           routeFiles.ExportActiveRoutes(core::ActiveRoute == &core::PrimaryRoute ? objects::LstRouteKind::kPrimary
                                                                                 : objects::LstRouteKind::kSecondary);
}

void UserDataOfStore::ImportTransferFile(const std::filesystem::path& file, bool fromForeignStation)
{
    objects::CopySelection selection;
    // All four kinds are taken: tracks, routes, symbols, and lines with areas.
    selection.kinds = {true, true, true, true};
    const objects::TransferReception reception{.inProgress = true, .fromPartner = !fromForeignStation};
    // The import uses the same call as a backup. With the delete and export flags both false it
    // neither removes nor writes out objects, and the reception record marks the file as received,
    // from the partner unless it came from a foreign station.
    if (!copy.BackupUserData(file, selection, false, false, false, reception))
        win::LogError("UserData", "the transfer file " + file.string() + " was not imported");
}

void UserDataOfStore::BackupUserData(const UserDataBackupRequest& request)
{
    objects::CopySelection selection;
    selection.kinds = {.tracks = request.tracks, .routes = request.routes, .symbols = request.symbols,
                       .lines = request.linesAndAreas};
    selection.shownOnly = request.displaySelectionOnly;
    selection.askOverwrite = request.askBeforeOverwrite;
    selection.oldFormat = request.oldFormat;
    double fromDate = request.fromDate;
    selection.fromTime = uint32_t(core::DateToTimeT(fromDate));
    // "Display selection": the route in hand, the tracks and objects the chart shows now.
    selection.activeRouteId = core::ActiveRoute->routeId;
    // The name is a fixed array, so strnlen bounds the read: a name that fills it with no closing
    // zero ends at the array's end.
    selection.activeRouteName = std::string(core::ActiveRoute->name, strnlen(core::ActiveRoute->name, sizeof core::ActiveRoute->name));
    // Without a track window the track bounds keep the defaults of the selection.
    if (form_.TrackDlg != nullptr) {
        const objects::TrackTimeBounds tracks = form_.TrackDlg->Bounds();
        selection.tracksWindow = {tracks.from, tracks.to, tracks.after};
    }
    const objects::ObjectFilter shown = objects::CurrentObjectFilter();
    selection.objectsWindow = {shown.ObjectFilterFromTime, shown.ObjectFilterToTime, shown.ObjectFilterAfterTime};
    // Only the lowest six bits are kept as colour flags; 0xC5, for example, becomes 0x05.
    selection.objectColourBits = uint8_t(shown.ObjectFilterColours & 0x3F);
    selection.objectTimeFilterOn = shown.ObjectFilterOn;
    if (request.limitedArea) {
        // A limited copy without its area takes nothing rather than everything.
        if (!request.area) {
            win::LogError("UserData", "a limited copy was asked for without its area: nothing is copied");
            return;
        }
        selection.area = request.area;
    }
    // Failure is only logged here, and the request's sender gets no result back.
    if (!copy.BackupUserData(request.file, selection, request.deleteObjects, request.exportObjects, false))
        win::LogError("UserData", "the copy of user data with " + request.file.string() + " did not complete");
}

void ShowRouteFileImport(const std::filesystem::path& file, int32_t routeId, const std::string& routeName,
                         const std::string& error)
{
    const std::string path = file.string();
    // The route snapshot is stored without a box. The text is looked for in the whole path,
    // folders included, and in this exact case; a snapshot that gave no route still reports it.
    if (routeId != 0 && path.find("RouteSnapshot") != std::string::npos) return;
    // A longer text is cut at 511 characters. The reason is joined on afterwards as a string, so a
    // long path cannot push it out.
    char text[512];
    if (routeId == 0)
        std::snprintf(text, sizeof text, "%s '%s'",
                      form::LanguageText(form::kTextNoRoutesToImport, "No valid routes were found to import in ").c_str(),
                      path.c_str());
    else
        std::snprintf(text, sizeof text, "%s '%s'",
                      form::LanguageText(form::kTextRouteImportedAs, "The route has been imported as").c_str(),
                      routeName.c_str());
    const std::string reason = routeId == 0 && !error.empty() ? "\nReason:" + error : "";
    vcl::ShowMessageBox(text + reason, "Import", vcl::MB_OK);
}

}  // namespace korvan::mainwindow
