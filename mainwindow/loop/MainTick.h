#pragma once
// One pass of the main loop's 100 ms timer, in its fixed order: the request flags served, the
// chart view and overlay kept in step, the indications refreshed, every sentence input read
// and decoded, the own ship updated about once a second, and the pass's countdowns run.
// Main thread only; the pass has no re-entrance guard and is entered only from the timer.

#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/loop/MainTickNeeds.h"

namespace korvan::mainwindow::loop {

// What the pass reads of the program besides its needs.
struct MainTickInputs {
    bool MainLoopEnabled = false;      // clear: the pass does nothing at all
    bool standbyAvailable = true;      // alarm_lane
    double standbySpeedLimitKnots = 0.0;
    double standbyTimeLimitMinutes = 0.0;
};

// Runs one pass. Every need must be connected.
void RunMainTick(MainLoopState& state, const MainTickNeeds& needs, const MainTickInputs& inputs);

// The pass's view change served on its own (as the pass serves it): the main view's geometry,
// scale and status taken and the chart repainted when a view change was asked for and the
// settings are loaded (a remote picture in another colour scheme is drawn by the third view,
// so it holds back none of them).
// The main window runs it as soon as the main view shows a new drawing, so that a zoom does not
// wait for the next pass.
void ServeViewChange(MainLoopState& state, const MainTickNeeds& needs);

// The input reading of the pass (step 18): every polled serial port, the six network
// channels with their one shared budget of 128 repeat reads, the 450 queues.
void ReadInputs();

}  // namespace korvan::mainwindow::loop
