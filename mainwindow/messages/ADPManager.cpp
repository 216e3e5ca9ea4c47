#include "mainwindow/messages/ADPManager.h"

namespace korvan::mainwindow {

ADPManager TheADPManager;

// Without the programs' automation objects nothing is shown or hidden.
bool ADPManager::ShowProgram(int /*index*/, bool /*show*/) const { return false; }

bool ADPManager::SetShowAllowed(bool allowed)
{
    const bool result = showAllowed_ && !allowed && HideAll();
    showAllowed_ = allowed;
    return result;
}

bool ADPManager::IsProgramAvailable(int /*index*/) const { return Initialised() && showAllowed_; }

}  // namespace korvan::mainwindow
