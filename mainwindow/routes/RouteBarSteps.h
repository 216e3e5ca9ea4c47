#pragma once
// Steps shared by the route bar's handlers.

namespace korvan::core {
struct R_typ;
}

namespace korvan::mainwindow {

class TForm1;

// The edited route changed: the overlay draws it again, a shown waypoint ETA list follows
// (the route monitor and the sentence output read the routes on each pass) and the route
// transfer sends it to the other chart station.
void NoteRouteChanged(TForm1& form);
// Empties the route's waypoint slots; its header and texts are kept.
void ClearWaypoints(core::R_typ& route);
// The stored route `route.routeId` read again into `route` from the store, in its stored order
// or, with `forward` false, reversed; false when the store does not hold it.
bool ReloadFromStore(TForm1& form, core::R_typ& route, bool forward = true);
// `route` becomes the stored route `id`: read now, or by the next drawing of the stored
// objects when the store cannot give it at once.
void TakeStoredRoute(TForm1& form, core::R_typ& route, int32_t id);
// Monitoring of the primary route ends only when the operator agrees; true when it is off now.
bool StopMonitoringAgreed(TForm1& form);
// The main window's stop of route monitoring, asked for from the chart and the tools: monitoring
// ends when the operator agrees, and the shown route's check findings go with it. False when
// the operator refused.
bool StopRouteMonitoringAsked(TForm1& form);
// The same without the question (the silent form): the check findings shown for the route go too.
void StopRouteMonitoringSilently(TForm1& form);
// The route monitor panel's texts are written again at the next pass.
void RefreshRouteMonitorPanel(TForm1& form);

}  // namespace korvan::mainwindow
