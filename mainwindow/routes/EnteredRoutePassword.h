#pragma once
// The route password the operator typed in the object information window unlocks every route
// with the same password until a route is taken into the route editor or a new route is drawn.

#include <string>

namespace korvan::mainwindow {

class TForm1;

void ForgetEnteredRoutePassword(TForm1& form);
// The password typed, empty when none (or without the object information window).
std::string EnteredRoutePassword(const TForm1& form);

}  // namespace korvan::mainwindow
