#include "apps/chartloader/ChartivoProgram.h"

#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdlib>
#include <exception>
#include <string>

#include "chartloading/dialogs/ChartLoaderNames.h"
#include "apps/chartloader/LoaderStartup.h"
#include "apps/chartloader/LoadingMode.h"
#include "apps/chartloader/ShellLockSequence.h"
#include "apps/chartloader/Splash.h"
#include "apps/chartloader/StartRefusal.h"
#include "chartloading/dialogs/Unitabout.h"
#include "apps/chartloader/Unitbg.h"
#include "chartimport/S63Manager.h"
#include "chartloading/certificates/CertificatePageNeeds.h"
#include "chartloading/certificates/CertificatesPage.h"
#include "chartloading/dialogs/TFormCCErrorReport.h"
#include "chartloading/engines/ChartLoadingEngineSet.h"
#include "chartloading/sync/SyncManager.h"
#include "chartloading/window/TCIMainWin.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Bus.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/Trace.h"

namespace korvan::chartloader {

namespace {

// The application's standard box for an error that escaped.
void ShowEscapedError(const std::string& what)
{
    win::LogError("Chartivo", "error escaped: " + what);
    vcl::ShowMessageBox(what, chartloading::kProgramName, vcl::MB_OK | vcl::MB_ICONERROR);
}

// The chart loading window as the main window: it sizes itself for its certificates page.
class WindowSizeForCertificates final : public chartloading::WindowForCertificatePage {
public:
    explicit WindowSizeForCertificates(chartloading::TCIMainWin& window) : window_(window) {}
    void SetWindowSize(int width, int height) override { window_.SetWindowSize(width, height); }

private:
    chartloading::TCIMainWin& window_;
};

void RunWindows(ChartLoadingMode mode, TBgWin& background, TfrmSplash& splash)
{
    chartloading::ChartLoadingEngineSet engines;
    chartloading::sync::SyncManager sync;
    chartloading::TCIMainWin window({nullptr, &sync, nullptr}, nullptr);
    window.NavtorMode = mode == ChartLoadingMode::Navtor;
    window.BaseCaption = std::string(chartloading::kProgramName) + " v" + chartloading::kVersion;
    window.setWindowTitle(QString::fromStdString(window.BaseCaption));
    WindowSizeForCertificates sizing(window);
    auto* certificates = new chartloading::CertificatesPage(nullptr, &sizing);
    window.AddCertificatesPage(certificates);
    const LoaderStartupResult started = LoaderStartup(window, engines, &splash);
    certificates->SetImportManager(chartimport::TheS63Manager);

    chartloading::TFormCCErrorReport errorReport;
    engines.ConnectErrorReport(&errorReport);
    const chartloading::TAboutWin about;
    background.SetFocusWindow(&window);
    // Here the chart loading window is the main window: the service finds it on the bus by its
    // class and caption and sends its messages to it; its one-second timer ticks the link.
    win::BusWindow busWindow("TCIMainWin", window.BaseCaption,
                             [&window](const win::WindowMessage& message) -> win::LRESULT {
                                 window.TakeSyncMessage(message);
                                 return 0;
                             });
    sync.SetNotifyWindow(busWindow.Handle());
    // The program ends with its chart loading window, whatever other window is still shown.
    window.OnClosed = [] { QCoreApplication::exit(0); };
    QTimer timerSecond;
    QObject::connect(&timerSecond, &QTimer::timeout, &window, [&window] { window.SyncTick(); });
    timerSecond.start(1000);

    if (!splash.KeepOpen()) splash.hide();
    if (started.stopped) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    if (started.showCertificates) window.PageControlMainSub->setCurrentWidget(window.TabCertificates);
    // Test aid: the loop ends that many milliseconds after the start-up.
    if (const char* exitAfter = std::getenv(kExitAfterStartupVariable); exitAfter != nullptr && *exitAfter != '\0')
        QTimer::singleShot(std::atoi(exitAfter), QCoreApplication::instance(), &QCoreApplication::quit);
    if (!win::TerminationRequested()) QApplication::exec();
    // The window goes before the engines: a running job is stopped and joined first.
    engines.StopChartJobs();
    engines.ConnectChartLoadingWindow(nullptr);
}

}  // namespace

int RunChartivo()
{
    if (StartRefused()) return 0;
    // Other programs find the running loader by this window.
    const win::BusWindow application(kApplicationClass, chartloading::kProgramName,
                                     [](const win::WindowMessage&) -> win::LRESULT { return 0; }, false);
    TBgWin* background = nullptr;
    TfrmSplash* splash = nullptr;
    bool locked = false;
    try {
        const ChartLoadingMode mode = SelectChartLoadingMode();
        QApplication::setApplicationName(chartloading::kProgramName);
        QApplication::setQuitOnLastWindowClosed(false);
        win::QuitOnTerminationSignals();
        background = new TBgWin;
        background->show();
        QApplication::processEvents();
        splash = new TfrmSplash;
        splash->show();
        QApplication::processEvents();
        LockShell();
        locked = true;
        RunWindows(mode, *background, *splash);
    } catch (const std::exception& e) {
        ShowEscapedError(e.what());
    } catch (...) {
        ShowEscapedError("");
    }
    if (locked) ReleaseShell();
    delete splash;
    delete background;
    return 0;
}

}  // namespace korvan::chartloader
