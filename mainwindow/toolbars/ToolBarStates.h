#pragma once
// Once a second the tool bars follow the state of the system: the query tool is offered only
// while nothing is edited, and the route, symbol and line bars (while shown) enable the buttons
// that may be used now. Nothing here changes data; a query tool that is switched off on the way
// hides its windows as a press of the button would.

namespace korvan::mainwindow {

class TForm1;

void RefreshToolBarStates(TForm1& form);

}  // namespace korvan::mainwindow
