#include "mainwindow/loop/MainLoopState.h"

namespace korvan::mainwindow::loop {

MainLoopState MainLoop;

void ResetMainLoopState() { MainLoop = MainLoopState{}; }

}  // namespace korvan::mainwindow::loop
