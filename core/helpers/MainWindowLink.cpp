#include "core/helpers/MainWindowLink.h"

namespace korvan::core {

namespace {
MainWindowLink* g_mainWindow = nullptr;
}

MainWindowLink* MainWindow() { return g_mainWindow; }
void SetMainWindowLink(MainWindowLink* link) { g_mainWindow = link; }

}  // namespace korvan::core
