#pragma once
// The status sentences composed for the NCS ($PNAX), Kongsberg ($PKME) and Schottel ($PFEC)
// route controllers, without checksum.

#include <string>

#include "navtools/acr/ACRManager.h"

namespace korvan::navtools {

// `nowDays`: the program's time as a day number since 30 December 1899.
std::string PnaxSentence(const AcrRouteProgress& progress, const AcrOwnShipValues& own);
std::string PkmeSentence(const AcrRouteProgress& progress, const AcrOwnShipValues& own, double nowDays);
std::string PfecSentence(const AcrRouteProgress& progress);

}  // namespace korvan::navtools
