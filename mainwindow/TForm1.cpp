#include "mainwindow/TForm1.h"
#include "mainwindow/startup/StartupBoxes.h"

#include "mainwindow/links/routemonitor/ForRouteMonitor.h"

#include <QCursor>
#include "alerts/VolumeManager.h"
#include "mainwindow/links/targets/ForRadarOverlay.h"
#include "targets/radar/RadarManager3.h"
#include "weatherdownload/WeatherDLManager.h"
#include "overlay/OverlayPainter.h"
#include "objects/windows/TWpDlg.h"  // Route editor

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

#include "alerts/AlarmManager.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/Setupdate.h"
#include "chartview/MapView.h"
#include "outside/tideserver/TideServer.h"
#include "tides/TTManager.h"
#include "weather/MapViewForWeather.h"
#include "weather/WeatherManager2.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "platform/vcl/Panel.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/ProgramForSettings.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/InitApplication.h"
#include "core/startup/Splash.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "mainwindow/messages/NetworkInputSocket.h"
#include "mainwindow/ftp/StationFtpClient.h"  // Station data transfer
#include "platform/net/FtpServer.h"
#include "platform/net/WSocketServer.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/win/Bus.h"
#include "platform/win/Sound.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/output/OutputLinks.h"
#include "sentences/targets/TargetConnector.h"

namespace korvan::mainwindow {

TForm1* Form1 = nullptr;

win::HWND TForm1::WindowHandle() const { return busWindow_ ? busWindow_->Handle() : 0; }

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName("Form1");
    setWindowTitle("Brisline KORVAN");
    RestartStartupBoxes();  // the boxes of this window's start-up wait for its end
    setWindowFlag(Qt::FramelessWindowHint);
    setFont(vcl::FormFont("Haettenschweiler", 20));
    resize(kClientWidth, kClientHeight);

    iTimers1 = new vcl::MultiTimer(this);
    iTimers1->setObjectName("iTimers1");
    iTimers1->SetInterval(1, 100);
    iTimers1->SetInterval(2, 200);
    iTimers1->SetInterval(3, 1000);
    iTimers1->SetInterval(4, 10000);
    iTimers1->SetInterval(5, 5000);
    iThreadTimers1 = new vcl::MultiTimer(this);
    iThreadTimers1->setObjectName("iThreadTimers1");
    iThreadTimers1->SetInterval(1, 20);
    iThreadTimers1->SetInterval(2, 200);

    CreateChartArea();
    CreateSidePanel();
    CreateAlertButton();
    CreateChartSettingsPanel();  // Chart manager links
    CreateDataPanels();
    CreateOdometer();
    CreateMessagePanel();
    CreatePanelShells();
    CreateDeadReckoningControls();  // Dead-reckoning inputs
    CreateNumericEdits();
    CreateSidePages();
    CreateSafetyControls();  // Safety page
    CreateServicePanel();
    CreateDataTransferControls();  // Station data transfer
    CreateEditBars();
    CreateEditBarButtons();  // Route, symbol and line tool bars
    CreateToolBars();
    LoadToolBarPictures();
    ApplyLanguageTexts({});
    ckHide->hide();
    ckHide2->hide();
    // With a splash window the main window fills the screen the splash stands on.
    if (core::frmSplash != nullptr) {
        core::SetSplashStatus("Main form");
        if (const QScreen* screen = core::frmSplash->screen()) setGeometry(screen->geometry());
    }
    InstallHints();
    // Until the settings are loaded the ship is the never-configured one, so nothing is saved.
    core::SettingsBlock.mmsi = core::kUnconfiguredMmsi;
    // The chart and overview boxes are opaque: nothing erases them before their picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ToolBar1->raise();
    ToolBar2->raise();
    pnLogo->raise();
    PlaceToolBars();

    busWindow_ = std::make_unique<win::BusWindow>("TForm1", "Brisline KORVAN",
                                                  [this](const win::WindowMessage& m) { return Dispatch(m); });
    CreateSockets();
    CreateFtpServer();
    CreateRemoteViewServer();
    root_ = std::make_unique<CompositionRoot>(*this);
    root_->ConnectForMainWindow();
    mainLoop_ = std::make_unique<MainLoopParts>(*this, root_->RouteMonitoringWork());
    RequireConnected("main loop", mainLoop_->Missing());
    CheckServiceMode();
    core::SetSplashStatus("Aux. forms");
    volumeManager_ = std::make_unique<alerts::VolumeManager>();
    Form1 = this;
    BindEvents();
    BindToolBarEvents();
    BindEditBarEvents();  // Route, symbol and line tool bars
    BindDayNightEvents();
    BindChartHandlingEvents();  // Chart handling
    CreateSetupPanels();  // Setup menus, check panels, video switching
}

void TForm1::BindEvents()
{
    iTimers1->SetOnTimer(1, [this] { iTimers1Timer1(iTimers1); });
    iTimers1->SetOnTimer(3, [this] { iTimers1Timer3(iTimers1); });
    iTimers1->SetOnTimer(4, [this] { iTimers1Timer4(iTimers1); });
    iTimers1->SetOnTimer(2, [this] { iTimers1Timer2(iTimers1); });
    iTimers1->SetOnTimer(5, [this] { iTimers1Timer5(iTimers1); });
    iThreadTimers1->SetOnTimer(1, [this] { iThreadTimers1Timer1(iThreadTimers1); });
    iThreadTimers1->SetOnTimer(2, [this] { iThreadTimers1Timer2(iThreadTimers1); });  // Chart manager links
    BindScalePanelEvents();  // Scale panel
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The splash stands over the start-up until it is closed: once this window is up.
    QTimer::singleShot(0, this, [this] { core::KeepSplashOver(*this); });
    if (!event->spontaneous()) FormShow(this);
}

void TForm1::FormShow(QObject*) { iTimers1->SetEnabled(3, true); }

void TForm1::CopyLiveValues(core::SettingsBlock_typ& block)
{
    // The conning display is the low two bits of the display flags.
    block.conning = static_cast<decltype(block.conning)>(ConningStatusWord & 0x3);
    // The choices the window shows now, whatever changed them since the last save.
    if (dtCopyFrom != nullptr) block.copy_after = double(QDate(1899, 12, 30).daysTo(dtCopyFrom->date()));
    if (Daylight != nullptr && Daylight->currentIndex() >= 0) block.colour_mode = uint8_t(Daylight->currentIndex());
    if (DispMode != nullptr && DispMode->currentIndex() >= 0) block.dispmode = uint8_t(DispMode->currentIndex());
    const auto down = [](const QToolButton* button, uint8_t& field) {
        if (button != nullptr) field = button->isChecked() ? 1 : 0;
    };
    down(TrackBtn, block.track_btn_down);
    down(SymbolBtn, block.symb_btn_down);
    down(Arpa1Btn, block.arpa1_btn_down);
    down(Arpa2Btn, block.arpa2_btn_down);
    down(AisBtn, block.ais_btn_down);  // AIS targets shown
    core::IniGlobals.distance_odometer = LogDistanceNm();  // saved with the main settings
}

QPoint TForm1::CentrePoint() const { return QPoint((width() + 1) / 2, (height() + 1) / 2); }

void TForm1::PointAtMessageBoxes() const
{
    QCursor::setPos(mapToGlobal(CentrePoint()) + QPoint(-25, 60));
}

}  // namespace korvan::mainwindow
