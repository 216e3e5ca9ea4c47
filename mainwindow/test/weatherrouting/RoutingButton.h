#pragma once
// The route bar's weather routing button as the officer finds it: the bar shown (the route tool
// down) and its once-a-second pass run, which offers the button while the routing window's
// settings enable routing. The program makes the routing window before its start-up; these
// tests make theirs after it, so the pass is what shows the button.

#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"

namespace korvan::mainwindow::test {

inline void OfferRoutingButton(TForm1& form)
{
    if (form.RouteBar->isHidden()) form.RouteBtn->click();
    form.iTimers1Timer3(nullptr);
}

}  // namespace korvan::mainwindow::test
