#include "mainwindow/root/ProgramLinks.h"

#include "mainwindow/TForm1.h"
#include "tides/windows/EngineTideWindowNeeds.h"

namespace korvan::mainwindow {

// The tide window, on the tide manager of the managers stage, with the Chart page's Tide button;
// the chart engine's tide window (made with the program's windows) on the chart manager.
void ProgramLinks::MakeTideWindow()
{
    if (!tideWindow_) tideWindow_ = std::make_unique<TideWindowOfWindow>(form_);
    tides::windows::ConnectEngineTideWindow({.mainWindow = &tideWindow_->EngineWindowLink()});
    tideWindow_->Start();
    RequireConnected("tide window", tides::windows::EngineTideWindowConnections().Missing());
}

}  // namespace korvan::mainwindow
