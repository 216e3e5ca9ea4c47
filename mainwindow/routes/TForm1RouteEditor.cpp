// The route editor window: made with the managers, hidden until shown, deleted with the main
// window.

#include "mainwindow/TForm1.h"
#include "objects/windows/TWpDlg.h"

namespace korvan::mainwindow {

void TForm1::CreateRouteEditor(objects::ProgramForRouteEditor& program, objects::MainWindowForRouteEditor& window)
{
    WpDlg = std::make_unique<objects::TWpDlg>(program, window, this);
    WpDlg->setObjectName("WpDlg");
}

}  // namespace korvan::mainwindow
