/*
 * Holds the one registered main window pointer, without owning it; a position time-out count of
 * exactly 0 still counts as available.
 */
#include "core/helpers/MainWindowLink.h"

#include "core/state/GlobalState.h"

namespace korvan::core {

namespace {
MainWindowLink* g_mainWindow = nullptr;
}

MainWindowLink* MainWindow() { return g_mainWindow; }
void SetMainWindowLink(MainWindowLink* link) { g_mainWindow = link; }

bool MainWindowLink::Position1Available() const { return SensorTimeouts[0] >= 0; }

}  // namespace korvan::core
