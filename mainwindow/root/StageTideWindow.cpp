#include "mainwindow/root/ProgramLinks.h"

#include "mainwindow/TForm1.h"

namespace korvan::mainwindow {

// The tide window, on the tide manager of the managers stage, with the Chart page's Tide button.
void ProgramLinks::MakeTideWindow()
{
    if (!tideWindow_) tideWindow_ = std::make_unique<TideWindowOfWindow>(form_);
    tideWindow_->Start();
}

}  // namespace korvan::mainwindow
