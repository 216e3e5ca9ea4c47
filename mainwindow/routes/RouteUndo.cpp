/*
 * Gives the route bar one step back, by way of two snapshot files located from the program folder.
 * SaveRouteSnapshot has them written before an operation changes the route. A click on the button
 * checks the files, asks the user, ends route monitoring if that is agreed, and swaps the stored
 * route for the snapshot inside a transaction. Only after the commit does the active route in
 * memory take the restored one.
 */
#include "mainwindow/routes/RouteUndo.h"

#include <QToolButton>

#include <exception>

#include "chartview/MapView.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "objects/StoreRecords.h"
#include "objects/exchange/StoreTransaction.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

constexpr int kRouteBarIdleSeconds = 60;
constexpr const char* kSection = "RouteSnapshot";

}  // namespace

RouteUndo::RouteUndo(TForm1& form, UserDataOfStore& userData) : QObject(&form), form_(form), userData_(userData)
{
    setObjectName("RouteUndo");
    btnRtUndo = new QToolButton(form_.RouteBar);
    btnRtUndo->setObjectName("btnRtUndo");
    btnRtUndo->setText("Undo");
    btnRtUndo->setToolTip("Undo the last route operation");
    btnRtUndo->setAutoRaise(true);
    btnRtUndo->setFocusPolicy(Qt::NoFocus);
    form_.RouteBar->Arrange();
    form_.RouteBar->resize(form_.RouteBar->width(), form_.RouteBar->height() + form_.RouteBar->ButtonHeight());
    connect(btnRtUndo, &QToolButton::clicked, this, [this] { btnRtUndoClick(btnRtUndo); });
}

void RouteUndo::SaveRouteSnapshot(const char* operation)
{
    // The slot is told by address, so anything other than PrimaryRoute counts as secondary.
    const objects::LstRouteKind kind =
        core::ActiveRoute == &core::PrimaryRoute ? objects::LstRouteKind::kPrimary : objects::LstRouteKind::kSecondary;
    userData_.routeFiles.SaveRouteSnapshot(kind, operation);
}

void RouteUndo::btnRtUndoClick(QObject*)
{
    // A failed undo leaves the store as it was.
    try {
        UndoLastRouteOperation();
    } catch (const std::exception& e) {
        // The exception has to end here, since Qt does not support exceptions thrown out of a
        // slot.
        win::LogError("RouteUndo", e.what());
    }
}

void RouteUndo::UndoLastRouteOperation()
{
    const std::filesystem::path home = win::ProgramFolder();
    const std::filesystem::path idFile = objects::ActiveRouteFiles::SnapshotId(home);
    const std::filesystem::path lstFile = objects::ActiveRouteFiles::SnapshotLst(home);
    std::error_code ec;
    // Both files are needed: one names the route and the operation, the other is what gets
    // imported. With the error code overload a path that cannot be examined counts as absent
    // instead of throwing.
    if (!std::filesystem::exists(idFile, ec) || !std::filesystem::exists(lstFile, ec)) {
        vcl::ShowMessageBox("No route snapshots have been made yet, there is nothing to undo.", "KORVAN", vcl::MB_OK);
        return;
    }
    win::IniFile ini(idFile);
    const int32_t id = ini.ReadInteger(kSection, "route_num", 0);
    // 0 is also the default for a missing route_num, so a file without an id ends the undo without
    // a question.
    if (id == 0) return;
    const std::string name = ini.ReadString(kSection, "route_name", "");
    const std::string operation = ini.ReadString(kSection, "route_operation", "");
    // snprintf cuts the text to 511 characters and a terminator, so a very long route name
    // shortens the question and cannot overrun the buffer.
    char question[512];
    if (name.empty())
        std::snprintf(question, sizeof question,
                      "Undo %s operation on the route with id '%d'?\nThe restored route will be selected.",
                      operation.c_str(), id);
    else
        std::snprintf(question, sizeof question, "Undo %s operation on the route '%s'?\nThe restored route will be selected.",
                      operation.c_str(), name.c_str());
    form_.PointAtMessageBoxes();
    if (vcl::ShowMessageBox(question, "Undo route operation?",
                            vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_TASKMODAL | vcl::MB_TOPMOST) != vcl::IDYES)
        return;
    // This returns true at once when nothing is monitored. A No ends the undo before the store is
    // touched.
    if (!StopMonitoringAgreed(form_)) return;
    // The restored route goes into the slot that is active now, which need not be the one the
    // snapshot was taken from.
    core::R_typ& route = *core::ActiveRoute;
    if (&route == &core::PrimaryRoute) RefreshRouteMonitorPanel(form_);

    MarinerObjects* mariners = form_.MarinerObjectStore();
    if (mariners == nullptr || !mariners->open) return;
    // The route gives way to its snapshot in one transaction: a snapshot that cannot be read
    // back leaves the route as it was.
    objects::StoreTransaction transaction(mariners->store.Engine());
    // The result is not looked at: after an undone "delete" the store may no longer hold a route
    // with this id. The old route has to go before the import, or both would be stored.
    mariners->store.DeleteObject(objects::kKindRoute, id);
    objects::CopySelection selection;
    selection.kinds.routes = true;
    userData_.data.BeginRun();
    const objects::CopyOutcome outcome = userData_.copy.Import(lstFile, selection, true, {});
    // Commit is reached only when the import succeeded and returned a route id. In the other cases
    // the function returns with the transaction uncommitted.
    if (!outcome.ok || outcome.firstRouteId == 0 || !transaction.Commit()) {
        win::LogError("RouteUndo", "the route snapshot could not be restored: " + outcome.error);
        ShowRouteFileImport(lstFile, 0, {}, outcome.error);
        return;
    }
    // The route is loaded by the id the import returned, not by the old `id`, as the two may
    // differ. If the load fails, TakeStoredRoute marks it as pending.
    TakeStoredRoute(form_, route, outcome.firstRouteId);
    form_.RouteBarIdleCountdown = kRouteBarIdleSeconds;
    // Recorded only after the commit, so a failed undo leaves both marks as they were.
    ini.WriteBool(kSection, "route_restored", true);
    core::RouteUndoAvailable = false;
    if (form_.MapBoxView != nullptr) form_.MapBoxView->ClearRouteCheckResults(0);
    form_.PaintOverlay(false);
}

}  // namespace korvan::mainwindow
