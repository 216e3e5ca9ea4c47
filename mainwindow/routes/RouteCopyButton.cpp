/*
 * Asks the operator, stores the active route as a new route object and turns the route in the
 * editor into that copy. The steps run in one handler on the button's click: question, store,
 * copy, display, then the change of the route's identity. Until the copy has an id the route's own
 * fields are not assigned, so a cancel, a closed store or a failed copy ends early.
 */
#include "mainwindow/routes/RouteCopyButton.h"

#include <QToolButton>

#include <ctime>
#include <string>

#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForQueryWindow.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/routes/RouteBarButton.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "objects/StoreRecords.h"
#include "objects/routes/RouteCopy.h"
#include "platform/vcl/MessageBoxes.h"

namespace korvan::mainwindow {

namespace {

const char* const kCopyRouteQuestion = "Copy the route?";
const char* const kQuestionCaption = "???";

}  // namespace

RouteCopyButton::RouteCopyButton(TForm1& form) : QObject(&form), form_(form)
{
    setObjectName("RouteCopyButton");
    btnCopyRt = AddRouteBarButton(form_, "btnCopyRt", "Copy", "Copy the route");
    connect(btnCopyRt, &QToolButton::clicked, this, [this] { RtCopyExecute(btnCopyRt); });
}

void RouteCopyButton::RtCopyExecute(QObject*)
{
    // Every way out of the handler goes through this, or the button would stay down after a cancel
    // or a failure.
    const auto raise = [this] {
        if (btnCopyRt != nullptr) btnCopyRt->setChecked(false);
    };
    form_.PointAtMessageBoxes();
    const std::string question = form::LanguageText(form::kTextCopyRoute, kCopyRouteQuestion);
    if (vcl::ShowMessageBox(question, kQuestionCaption,
                            vcl::MB_OKCANCEL | vcl::MB_ICONQUESTION | vcl::MB_TASKMODAL | vcl::MB_TOPMOST) != vcl::IDOK)
        return raise();
    MarinerObjects* objects = form_.MarinerObjectStore();
    if (objects == nullptr || !objects->open) return raise();
    core::R_typ& route = *core::ActiveRoute;
    // Runs before routeId and RouteLoadState change below, because the copy is made from the route
    // and load state as they were. An id of 0 means that nothing was stored.
    const int32_t id = objects::CopyRouteToStore(
        objects->store, route,
        {.now = uint32_t(std::time(nullptr)), .replicationActive = form_.ReplicationActive, .routeLoaded = form_.RouteLoadState});
    if (id == 0) return raise();
    // Failing to read the header back only skips the display; the editor still goes on with the
    // copy.
    if (objects->store.ReadHeader(objects::kKindRoute, id, objects->store.PickedHeader) == rec::kNoError &&
        objects->window.queryWindow != nullptr)
        objects->window.queryWindow->ShowPickedObject();
    // The copy belongs to no route library entry.
    if (&route == &core::PrimaryRoute) DropLibraryRoute(form_);
    route.routeId = id;
    route.alternatives.clear();
    // The library's route goes with its windows, unless route 1 still follows it (route 2 was
    // copied): dropping it then would take route 1's alternatives from under it.
    DropUnfollowedLibraryRoute(form_);
    form_.RouteLoadState = true;
    raise();
}

}  // namespace korvan::mainwindow
