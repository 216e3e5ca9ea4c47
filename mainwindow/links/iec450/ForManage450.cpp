/*
 * Reports the main window's outer rectangle, window frame included, as it is when asked.
 */
#include "mainwindow/links/iec450/ForManage450.h"

#include "mainwindow/TForm1.h"

namespace korvan::mainwindow {

QRect MainWindowForManage450OfForm::MainWindowRect() const { return form_.frameGeometry(); }

}  // namespace korvan::mainwindow
