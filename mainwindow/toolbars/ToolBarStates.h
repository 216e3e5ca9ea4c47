#pragma once
// Once a second the tool bars follow the state of the system: the query tool is offered only
// while nothing is edited, and the route, symbol and line bars (while shown) enable the buttons
// that may be used now. Nothing here changes data; a query tool that is switched off on the way
// hides its windows as a press of the button would.

#include "mainwindow/loop/ToolBarRules.h"

namespace korvan::mainwindow {

class TForm1;

void RefreshToolBarStates(TForm1& form);
// The route windows close themselves once they have nothing left to show: the waypoint table
// without a route, and the anti-grounding alerts window without the results it lists (a route's
// check with no route chosen or edited and the alert list closed, or own ship's dangers when
// none are left).
void RefreshRouteWindows(TForm1& form);
// The state of the system as the route bar's button rules read it.
loop::RouteBarState RouteBarStateOf(TForm1& form, bool objectEditActive);

}  // namespace korvan::mainwindow
