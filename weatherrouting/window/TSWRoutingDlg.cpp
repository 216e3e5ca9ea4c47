// The routing window's frame: construction with the routing manager, the settings and the
// exchange folder; showing and hiding; the route slot the main window's buttons choose; the
// notices of the message panel.

#include "weatherrouting/window/TSWRoutingDlg.h"

#include <QHideEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <system_error>

#include "outside/chartengine/weathergraph/TimeSeriesProviders.h"

#include "core/frame/FrameDecorator.h"
#include "platform/win/Paths.h"
#include "platform/win/PlatformIni.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/ExchangeFolder.h"
#include "weatherrouting/window/RoutingWindowNeeds.h"

namespace korvan::weatherrouting {

namespace {

TSWRoutingDlg* g_window = nullptr;
RoutingWindowNeeds g_needs;

}  // namespace

void ConnectRoutingWindow(const RoutingWindowNeeds& needs) { g_needs = needs; }
const RoutingWindowNeeds& RoutingWindowConnections() { return g_needs; }

TSWRoutingDlg* SWRoutingDlg() { return g_window; }

TSWRoutingDlg::TSWRoutingDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName("SWRoutingDlg");
    setWindowTitle("SeaWare Routing");
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    PageControlMain = new QStackedWidget(this);
    PageControlMain->setObjectName("PageControlMain");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControlMain);
    BuildTablePage();
    BuildGraphPage();
    BuildRequestPage();
    ShowPage(TabSheetRequest);  // as designed: the first display page takes the display height

    if (SWRoutingManagerInstance == nullptr) {
        manager_ = std::make_unique<SWRoutingManager>();
        SWRoutingManagerInstance = manager_.get();
    }
    LoadRoutingSettings();
    std::error_code error;
    std::filesystem::create_directories(win::ResolveNoCase(win::ProgramFolder(), "Routing"), error);
    const ExchangeFolder exchange =
        ChooseExchangeFolder(NavboxDirSetting, win::ProgramFolder(), win::LoadPlatformSettings().drives);
    NavboxDir = exchange.folder;
    DemoMode = exchange.demoMode;

    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    g_window = this;
}

TSWRoutingDlg::~TSWRoutingDlg()
{
    // The request page's tabs that the chosen goal left out of the tab widget have no parent.
    for (QWidget* tab : {TabSheetReqLoading, TabSheetReqOptimizer, TabSheetReqCosts})
        if (tab != nullptr && tab->parent() == nullptr) delete tab;
    if (g_window == this) g_window = nullptr;
    if (manager_ && SWRoutingManagerInstance == manager_.get()) SWRoutingManagerInstance = nullptr;
}

MainWindowForRoutingWindow* TSWRoutingDlg::MainWindow() const { return g_needs.mainWindow; }
SWRoutingManager* TSWRoutingDlg::Manager() const { return SWRoutingManagerInstance; }

void TSWRoutingDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
    // The first showing's frame is known once the window manager has framed the window.
    QTimer::singleShot(0, this, [this] { StandOnMonitorBottom(); });
}

void TSWRoutingDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) FormHide();
}

void TSWRoutingDlg::FormShow()
{
    // The routing window and the weather window do not show together.
    MainWindowForRoutingWindow* main = MainWindow();
    if (!main) return;
    main->CloseWeatherWindow();
    main->SetRoutingButtonDown(true);
}

void TSWRoutingDlg::FormHide()
{
    if (MainWindowForRoutingWindow* main = MainWindow()) {
        main->ClearRoutePositionMarkers();
        main->SetRoutingButtonDown(false);
    }
    SaveRoutingSettings();
}

void TSWRoutingDlg::ShowPage(QWidget* page)
{
    // Only the page shown counts for the window's smallest size: each page sets its own.
    for (int i = 0; i < PageControlMain->count(); ++i) {
        QWidget* each = PageControlMain->widget(i);
        each->setSizePolicy(each == page ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                            each == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    PageControlMain->setCurrentWidget(page);
    PageControlMain->adjustSize();
}

bool TSWRoutingDlg::IsRequestPageActive() const { return PageControlMain->currentWidget() == TabSheetRequest; }

void TSWRoutingDlg::ShowSelectedSlotOrHide(int slot)
{
    if (!isVisible() || !Manager()->HasRouteData(slot)) hide();
    else if (PageControlMain->currentWidget() == TabSheetGraph) ShowGraph();
    else ShowTable();
}

void TSWRoutingDlg::SelectRoute(int slot)
{
    SWRoutingManager* manager = Manager();
    if (!manager) return;
    manager->SelectRouteSlot(slot);
    // The page is refreshed for the slot now selected, not the one shown before.
    SelectedSlot = manager->GetSelectedSlot();
    ShowSelectedSlotOrHide(slot);
}

void TSWRoutingDlg::SwapRoutes()
{
    SWRoutingManager* manager = Manager();
    if (!manager) return;
    manager->SwapRouteSlots();
    ShowSelectedSlotOrHide(SelectedSlot);
}

void TSWRoutingDlg::ShowNotice(const std::string& line1, const std::string& line2, int seconds) const
{
    if (MainWindowForRoutingWindow* main = MainWindow())
        main->ShowMessagePanel(line1, line2, "OK", "", RoutingMessageKind::Notice, seconds);
}

}  // namespace korvan::weatherrouting
