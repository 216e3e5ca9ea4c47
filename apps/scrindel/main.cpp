// Scrindel, the screen sender: screenshots of the chart display and the charts-in-use text to
// the voyage data recorder as IEC 61162-450 binary file transfers.

#include <QApplication>
#include <QSessionManager>

#include <exception>

#include "apps/scrindel/QtScreen.h"
#include "apps/scrindel/SenderNetConfigHost.h"
#include "apps/scrindel/TConfigWin.h"
#include "apps/scrindel/TLogViewWin.h"
#include "apps/scrindel/TMainWin.h"
#include "netconfig/TNetConfigWin.h"
#include "platform/vcl/MessageBoxes.h"

int main(int argc, char** argv) {
    using namespace korvan::scrindel;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        TMainWin MainWin;
        TLogViewWin LogViewWin(MainWin);
        TConfigWin ConfigWin(MainWin);
        SenderNetConfigHost netHost(MainWin);
        korvan::netconfig::TNetConfigWin NetConfigWin(netHost);
        NetConfigForSender networkSettings(NetConfigWin);
        QtScreen screen;
        MainWin.Connect({LogViewWin, ConfigWin, NetConfigWin, screen, networkSettings});
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &MainWin,
                         [&MainWin](QSessionManager&) { MainWin.EndSession(); });
        MainWin.showMinimized();
        return QApplication::exec();
    } catch (const std::exception& e) {
        korvan::vcl::ShowMessageBox(e.what(), "Scrindel", korvan::vcl::MB_OK | korvan::vcl::MB_ICONERROR);
        return 1;
    }
}
