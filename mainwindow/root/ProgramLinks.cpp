#include "mainwindow/root/ProgramLinks.h"



#include "routeexchange/navstation/KinderManager.h"
#include "alerts/AlertManagerForCore.h"
#include "alerts/SentenceLayerCalls.h"
#include "alerts/windows/TAlertTestWin.h"
#include "mainwindow/links/alerts/ForAlerts.h"
#include "mainwindow/links/alerts/ForAlertList.h"
#include "mainwindow/links/alerts/ForAntiGrounding.h"
#include "mainwindow/links/alerts/ForChartDangerAlerts.h"
#include "mainwindow/messages/MainOutputLinks.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "overlay/OverlayPainter.h"

namespace korvan::mainwindow {

ProgramLinks::ProgramLinks(TForm1& form)
    : form_(form), windowForSentences_(form), programForTargets_(form), windowForOverlay_(form),
      windowForTargetPainting_(form, windowForOverlay_), aisActivationRing_(windowForTargetPainting_),
      targetsLayer_(windowForTargetPainting_), selectedTideStation_(tidesOfWindow_), tidalStreams_(tidesOfWindow_),
      tideTexts_(tidesOfWindow_), windowForChartMovement_(form, windowForOverlay_),
      windowForNavigationTools_(form, windowForOverlay_), chartViewsForScales_(form),
      windowForScales_(form, chartLegends_), windowForDisplay_(form, chartLegends_), windowForBlinkTimer_(form, windowForSentences_, scrollBlinker_),
      windowForChartWindows_(form, chartLegends_),
      chartLegends_(form, windowForChartWindows_, windowForChartWindows_, windowForDisplay_, windowForChartWindows_),
      overlaysForSupplementary_(form), routeMonitoring_(form)
{
}

ProgramLinks::~ProgramLinks()
{
    delete RouteLibraryDialogsOf(form_);  // its windows act on the library held here
    form_.OverlayPainter_.reset();  // it draws through the window and painters held here
    form_.ChartMovement_.reset();   // it moves the view through the window held here
    form_.TimeZeroLink = nullptr;    // Window procedure
    timeZeroClicks_.reset();
    form_.ConnectKeys(nullptr);      // Keyboard, wheel and keypad commands
    keyPreview_.reset();
    form_.UserDataExchange = nullptr;  // Station data transfer
    if (routeexchange::TheKinderManager == kinderManager_.get()) routeexchange::TheKinderManager = nullptr;
    ProgramSettings().Registry().values.erase(kNavStationRouteFolderKey);
    windowForSentences_.objectSentences = nullptr;  // Object sentences
    DisconnectOutput();
    DisconnectManagers();
    // Targets: the store saves a pending change as it goes.
    if (targets::ConnectedTargetWindowNeeds().window == &windowForTargetWindow_) targets::Connect(targets::TargetWindowNeeds{});
    if (targets::TheAisMessageManager() == aisMessages_.get()) targets::ConnectAisMessageManager(nullptr);
    if (iec450::ConnectedManage450Needs().window == &windowForManage450_) iec450::ConnectManage450({});
    form_.ConnectScreenImage(nullptr, nullptr);
    routeMonitoring_.DisconnectSettings(ProgramSettings().Registry());
    if (marinerObjects_) marinerObjects_->DisconnectSettings(ProgramSettings().Registry());  // Route display settings
    ProgramSettings().Registry().releaseSteps.clear();
    ProgramSettings().Registry().values.erase("Setup/furuno_net_own_ip");
    ProgramSettings().Registry().values.erase("Options/timezero_enabled");
    ProgramSettings().Registry().values.erase("Options/timezero_url");
    form_.DisconnectSetupPanelSettings(ProgramSettings().Registry());  // Monitor video input switching
    const core::CoreNeeds& coreNeeds = core::ConnectedCoreNeeds();
    if (coreNeeds.mainWindow == &form_) core::Connect(static_cast<core::MainWindowForCore*>(nullptr));
    if (coreNeeds.sentences == &ownShipForCore_) core::Connect(static_cast<core::SentenceLayerForCore*>(nullptr));
    if (coreNeeds.equipment == &noGnssMonitor_) core::Connect(static_cast<core::EquipmentForCore*>(nullptr));
    if (coreNeeds.startup == &programStartup_) core::Connect(static_cast<core::ProgramForStartup*>(nullptr));
}

}  // namespace korvan::mainwindow
