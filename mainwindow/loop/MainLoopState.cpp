/*
 * Defines the shared loop state and its reset, which also clears core's alert request.
 */
#include "mainwindow/loop/MainLoopState.h"

namespace korvan::mainwindow::loop {

MainLoopState MainLoop;

void ResetMainLoopState()
{
    MainLoop = MainLoopState{};
    core::AlertUpdatePending = false;
}

}  // namespace korvan::mainwindow::loop
