// The weather window's frame: construction, showing and hiding, the base view for the data in
// force, the message sheet, the option buttons and the window's place at the bottom of the
// screen.

#include "weather/window/TWeatherDlg2.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <iterator>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/SpeedButtonGroup.h"
#include "platform/win/Bus.h"
#include "platform/win/IniFile.h"
#include "weather/TGribLoadThread.h"
#include "weather/WeatherManager2.h"
#include "weather/window/WeatherWindowNeeds.h"
#include "weatherdownload/WeatherDLManager.h"
#include "platform/vcl/CloseOnEscape.h"

namespace korvan::weather {

namespace {

// The window constructed last, or null; not owned here.
TWeatherDlg2* g_window = nullptr;
WeatherWindowNeeds g_needs;

}  // namespace

// Keeps a copy of the whole structure. The window looks the main window up at each use, so
// connecting may also follow its construction.
void ConnectWeatherWindow(const WeatherWindowNeeds& needs) { g_needs = needs; }
const WeatherWindowNeeds& WeatherWindowConnections() { return g_needs; }

TWeatherDlg2* WeatherDlg2() { return g_window; }

// Builds the form, then sizes it, and publishes the window through g_window as the last step, so
// WeatherDlg2() does not give out a window whose controls or message handle are still to come.
TWeatherDlg2::TWeatherDlg2(QWidget* parent) : QWidget(parent)
{
    setObjectName("WeatherDlg2");
    setWindowTitle("Weather");
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    PendingRequest = std::make_unique<weatherdownload::WeatherRequest>();
    BuildForm();
    BindEvents();
    vcl::CloseOnEscape(*this);
    SetWindowSize(kBaseWidth, kBaseHeight);
    FrameLook = core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                              core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // The message end of the window, reached through Handle(). It reacts to the loaded weather
    // file and answers any other message with 0.
    busWindow_ = std::make_unique<win::BusWindow>(
        "TWeatherDlg2", "Weather",
        [this](const win::WindowMessage& m) -> win::LRESULT {
            if (m.msg == WM_WEATHER_FILE_LOADED) WeatherFileLoaded();
            return 0;
        },
        false);
    g_window = this;
}

TWeatherDlg2::~TWeatherDlg2()
{
    // If a second window has been built since, g_window points to that one and must survive the
    // end of this one.
    if (g_window == this) g_window = nullptr;
}

uint64_t TWeatherDlg2::Handle() const { return busWindow_->Handle(); }

MainWindowForWeatherWindow* TWeatherDlg2::MainWindow() const { return g_needs.mainWindow; }

void TWeatherDlg2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TWeatherDlg2::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormHide();
}

// Fixes the size and moves the window vertically, keeping its x. With a screen 1080 high, a height
// of 255 and a frame of 30, the top goes to 795. Without a screen the window's own height stands
// in for the screen's.
void TWeatherDlg2::SetWindowSize(int width, int height)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : height;
    setFixedSize(width, height);
    // The whole window, its frame included, ends at the bottom of the screen.
    const int frame = frameGeometry().height() - geometry().height();
    move(x(), screenHeight - height - frame);
}

void TWeatherDlg2::LeaveGraphPage()
{
    // The route editor's weather departures are the graph page's: only it sets them.
    if (MainWindowForWeatherWindow* main = MainWindow(); main && GraphPageActive) main->UseWeatherDepartures(false);
    // The panel may still be null here, unlike in FormHide, which uses it unchecked.
    if (pnlRouteTime) pnlRouteTime->hide();
    // Cleared after the test above, which needs the old value to know whether the departures must
    // be given back.
    GraphPageActive = false;
    ClearChartMarks();
}

void TWeatherDlg2::FormShow()
{
    if (MainWindowForWeatherWindow* main = MainWindow()) main->HideRoutingWindow();
    if (WtbTime->isVisible() && WtbTime->isEnabled()) {
        WtbTime->setFocus();
        WtbTime->update();
    }
    InitView();
}

// Undoes what the open window has set elsewhere: the timer, the chart marks, the main window's
// buttons, the weather departures and the overlay. The steps for the main window are skipped when
// none is connected.
void TWeatherDlg2::FormHide()
{
    DLTimer->stop();
    MainWindowForWeatherWindow* main = MainWindow();
    if (main) {
        ClearChartMarks();
        optionGroup_->SetDown(sbtData, false);
        main->RaiseWeatherButtons();
        // Must come before GraphPageActive is cleared below, or the route editor would go on using
        // the weather departures.
        if (GraphPageActive) main->UseWeatherDepartures(false);
    }
    pnlRouteTime->hide();
    GraphPageActive = false;
    if (WeatherManagerInstance && WeatherManagerInstance->IsOverlayShown()) WeatherManagerInstance->HideOverlay();
    if (main) main->RoutePositionAtTime(0, 0);
}

// Brings the window back to its base view, at each showing and after a weather file has loaded. It
// ends early with an error page when there is no initialized manager, and with the view controls
// disabled when no data is loaded; otherwise it fills the controls, reports problems and puts the
// overlay up.
void TWeatherDlg2::InitView()
{
    SetWindowSize(kBaseWidth, kBaseHeight);
    LeaveGraphPage();
    MainWindowForWeatherWindow* main = MainWindow();
    int left = main ? main->ChartAreaLeft() : 0;
    // Keeps the window clear of the main panel. At a left of 200 and a width of 481 it would reach
    // 681; a panel at 500 moves it to 19, and a panel at 300 would give -181, held at 0.
    if (left > 0)
        if (const std::optional<int> panel = main->MainPanelLeft(); panel && *panel < left + width())
            left = std::max(0, *panel - width());
    move(left, y());

    PageControlLeft->show();
    PageControlClient->setCurrentWidget(TabSheetUnits);
    RaiseOptionButtons();
    ShowMainPage();
    PageControlVisibility->setCurrentWidget(TabSheetVisEasy);
    btnViewMode->setText(QString::fromStdString(CustomCaption));

    WeatherManager2* manager = WeatherManagerInstance;
    // The steps below call the manager, so this must return before them.
    if (!manager || !manager->IsInitialized()) {
        ShowErrorPage("ERROR\n\nWeather components are not initalized");
        return;
    }
    weatherdownload::WeatherDLManager* download = main ? main->Download() : nullptr;
    sbtData->setEnabled(download && download->Initialised);
    InitTimeControls();

    std::string w, c;
    manager->GetWeatherLoadError(&w);
    manager->GetCycloneLoadError(&c);
    const std::string d = download ? download->LastError : std::string();
    // Taken once into a local, because both the page without data and the page with data use it.
    const bool noCyclones = manager->TakeNoCyclonesFlag();
    if (!d.empty()) {
        ShowMessagePage("Weather Download component error:" + d + "\n");
        // Cleared once it has been put on the page, so the same error is not reported at the next
        // showing.
        download->LastError.clear();
    } else if (!manager->IsDataLoaded()) {
        // Without any error text the main page stays up, and the disabled controls below are the
        // only sign that there is no data.
        if (!w.empty() || !c.empty()) {
            std::string text = "No weather data has been loaded.\n\n";
            if (!w.empty()) text += "Weather Data error: " + w + "\n";
            if (!c.empty())
                text += "Cyclone Data error: " + c + "\n";
            else if (noCyclones)
                text += "No cyclones in effect at last download.\n";
            ShowMessagePage(text);
        }
        btnViewMode->setEnabled(false);
        lblCursorInfo->setEnabled(false);
        cmbCursorInfo->setEnabled(false);
        sbtTimeline->setEnabled(false);
        for (QToolButton* button : EasyButtons) button->setEnabled(false);
        return;
    }

    FillViewControls(true, true);
    // The message sheet may be in front at this point, and the focus then stays away from the time
    // bar behind it.
    if (WtbTime->isEnabled() && PageControlLeft->currentWidget() == TabSheetLeftMain) WtbTime->setFocus();
    btnViewMode->setEnabled(true);
    lblCursorInfo->setEnabled(true);
    cmbCursorInfo->setEnabled(true);
    sbtTimeline->setEnabled(true);

    const bool setsIntact = manager->GetAlarmCondition().TakeSetsIntact();
    if (noCyclones || !setsIntact || !w.empty() || !c.empty()) {
        std::string text;
        if (noCyclones) text += "No cyclones in effect at last download.\n";
        if (!setsIntact) text += "Current weather data lacks parameters set in active alarm conditions. Review alarm settings.\n";
        if (!w.empty()) text += "Weather Data Error: " + w + "\n";
        if (!c.empty()) text += "Cyclone Data Error: " + c + "\n";
        ShowMessagePage(text);
    }
    // The texts were copied into w and c above, so clearing them now does not affect the message
    // on show.
    manager->ClearLoadErrors();
    // Route weather is brought up to date before the overlay appears. When the overlay is already
    // up this is skipped, and WeatherFileLoaded does the update itself.
    if (!manager->IsOverlayShown()) {
        UpdateRouteWeather();
        if (RouteWeatherShown()) RequestRouteWeatherRepaint();
        manager->ShowOverlay();
    }
}

void TWeatherDlg2::ShowErrorPage(const std::string& text)
{
    // Without the buttons the user cannot dismiss the page; ShowMessagePage and ShowMainPage bring
    // them back.
    PanelMessageButtons->hide();
    SetWindowSize(kBaseWidth, kBaseHeight);
    StaticTextMessage->setText(QString::fromStdString(text));
    PageControlLeft->setCurrentWidget(TabSheetMessage);
    // Paints at once instead of waiting for the event loop.
    repaint();
}

void TWeatherDlg2::ShowMessagePage(const std::string& text)
{
    PanelMessageButtons->show();
    StaticTextMessage->setText(QString::fromStdString(text));
    PageControlLeft->setCurrentWidget(TabSheetMessage);
}

void TWeatherDlg2::ShowMainPage()
{
    PageControlLeft->setCurrentWidget(TabSheetLeftMain);
    PanelMessageButtons->show();
}

void TWeatherDlg2::btnMessageOkClick() { PageControlLeft->setCurrentWidget(TabSheetLeftMain); }

// Changes the buttons alone and runs no page's hide function, so a caller must reset the page and
// the window size itself, as InitView does.
void TWeatherDlg2::RaiseOptionButtons()
{
    for (QToolButton* button : {sbtLegend, sbtData, sbtUnits, sbtTimeline, sbtAlarms}) optionGroup_->SetDown(button, false);
}

// Reads the button's state after the click: down opens the page, up closes it. The units button
// works the same way.
void TWeatherDlg2::sbtLegendClick() { optionGroup_->Down(sbtLegend) ? ShowLegendPage() : HideLegendPage(); }
void TWeatherDlg2::sbtUnitsClick() { optionGroup_->Down(sbtUnits) ? ShowUnitsPage() : HideUnitsPage(); }

// Each text is read with the present one as the default, so a missing key changes nothing. The
// options are fitted on both paths, with or without a language file.
void TWeatherDlg2::ApplyLanguage(const win::IniFile* language)
{
    if (!language) {
        FitOptions();
        return;
    }
    constexpr const char* kSection = "WeatherDlg";
    auto text = [&](const char* key, const std::string& current) { return language->ReadString(kSection, key, current); };
    CustomCaption = text("10c", CustomCaption);
    EasyCaption = text("10e", EasyCaption);
    const bool easyShown = PageControlVisibility->currentWidget() == TabSheetVisEasy;
    // The button names the view it leads to, so the caption depends on the page now in front.
    btnViewMode->setText(QString::fromStdString(easyShown ? CustomCaption : EasyCaption));
    static const char* const kCursorKeys[] = {"11a", "11b", "11c", "11d", "11e"};
    // Renaming the chosen item can make the combo box signal a changed text; blocked, so that a
    // new language is not taken for a new choice.
    const QSignalBlocker keep(cmbCursorInfo);
    // Bounded by both the items and the keys, so a list of another length is not overrun.
    for (int i = 0; i < cmbCursorInfo->count() && i < int(std::size(kCursorKeys)); ++i)
        cmbCursorInfo->setItemText(i, QString::fromStdString(text(kCursorKeys[i], cmbCursorInfo->itemText(i).toStdString())));
    FitOptions();
}

void TWeatherDlg2::WeatherFileLoaded()
{
    // A hidden window has nothing to refresh, and FormShow runs InitView at the next showing
    // anyway.
    if (!isVisible()) return;
    InitView();
    UpdateRouteWeather();
    if (RouteWeatherShown()) RequestRouteWeatherRepaint();
}

bool TWeatherDlg2::RouteWeatherShown() const { return !Route1WeatherPoints.empty() || !Route2WeatherPoints.empty(); }

void TWeatherDlg2::RequestRouteWeatherRepaint()
{
    if (MainWindowForWeatherWindow* main = MainWindow()) main->RequestChartRepaint();
}

// True when the manager and the download component both exist and are initialized. Without a main
// window there is no download component to ask, so the answer is false.
bool TWeatherDlg2::BothReady() const
{
    const WeatherManager2* manager = WeatherManagerInstance;
    const MainWindowForWeatherWindow* main = MainWindow();
    const weatherdownload::WeatherDLManager* download = main ? main->Download() : nullptr;
    return manager && manager->IsInitialized() && download && download->Initialised;
}

}  // namespace korvan::weather
