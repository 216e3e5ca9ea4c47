#include "core/state/RouteRecord.h"

namespace korvan::core {

R_typ PrimaryRoute;
R_typ SecondaryRoute;
R_typ RouteScratch;
R_typ* ActiveRoute = &PrimaryRoute;

int32_t CurrentWaypointIndex = 0;
double PixelsPerNm = 1.0;
double WheelOverDistance = 0.0;

}  // namespace korvan::core
