#include "mainwindow/managers/StandInManagers.h"

#include "platform/win/Trace.h"

namespace korvan::mainwindow {

void StandInTideManager::Init(const std::string& mainWindowTitle)
{
    win::LogError("TTManager::Init", "no tide prediction server on this system: tides are off (window \"" +
                                         mainWindowTitle + "\")");
}

}  // namespace korvan::mainwindow
