/*
 * Stands between the GNSS monitor's manager and the main window and passes calls both ways.
 * Clicks, the tick and decoded sentences arrive here and go on to manager_, which answers through
 * the WindowForSecureSync overrides that show, fill and lay out the panel. Sentences for the route
 * controller or TriNav go straight on to those two objects. The constructor builds the panel
 * controls and the log window before it connects the manager, and the destructor undoes the
 * settings, colour and manager registrations while the manager still exists.
 */
#include "mainwindow/links/navtools/ForSecureSync.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsRegistry.h"
#include "mainwindow/frame/SettingBindings.h"
#include "mainwindow/links/navtools/ForRouteController.h"
#include "mainwindow/links/navtools/ForTriNav.h"
#include "mainwindow/TForm1.h"
#include "navtools/secsync/SecSyncPanelControls.h"
#include "navtools/secsync/TMSecSyncLogDlg.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {
namespace {

constexpr const char* kObjectName = "GnssMonitorOfWindow";
constexpr const char* kEnabledKey = "Options/enable_msecuresync";
constexpr const char* kPositionKey = "Options/enable_msecuresync_pos";
constexpr const char* kFromBowKey = "Options/msecuresync_m_from_bow";
constexpr const char* kToStbdKey = "Options/msecuresync_m_to_stbd";
constexpr const char* kOffsetStep = "GNSS monitor antenna offset";

// Reads the scheme at the moment of the call and keeps nothing, so a fill after a scheme change
// gets the new colours.
navtools::SecSyncPanelColours SchemeColours()
{
    const core::DerivedColours& c = core::CurrentColours();
    return {.face = core::ToQColor(c.Sys(core::COLOR_BTNFACE)),
            .text = core::ToQColor(c.Sys(core::COLOR_WINDOWTEXT)),
            .HighlightPanelColour = core::ToQColor(c.StatusPanelFace),
            .HighlightPanelTextColour = core::ToQColor(c.StatusPanelText),
            .grayText = core::ToQColor(c.Sys(core::COLOR_GRAYTEXT))};
}

}  // namespace

GnssMonitorOfWindow::GnssMonitorOfWindow(TForm1& form, core::SettingsRegistry& registry,
                                         RouteControllerOfWindow& routeController, TriNavOfWindow& triNav)
    : QObject(&form),
      form_(form),
      registry_(registry),
      manager_(std::make_unique<navtools::MSecureSyncManager>(win::ProgramFolder() / "Log")),
      routeController_(routeController),
      triNav_(triNav)
{
    setObjectName(kObjectName);
    navtools::MSecureSyncManager& m = *manager_;
    if (form.SecSyncPanel != nullptr) {
        // Without SecSyncPanel, panel_ stays null and the monitor runs with no panel; a null test
        // on panel_ therefore covers form_.SecSyncPanel too.
        panel_ = new navtools::SecSyncPanelControls(*form.SecSyncPanel);
        panel_->OnUsePositionClick = [this] { chkSecSyncUsePosClick(); };
        panel_->OnLogClick = [this] { btnSecSyncLogClick(); };
        form.SecSyncPanel->hide();
    }
    logWindow_ = std::make_unique<navtools::TMSecSyncLogDlg>(m.Events(), [&form] { return form.height(); }, &form);
    logWindow_->hide();
    // Routes the label's events through eventFilter(); Qt drops the filter by itself when this
    // object is destroyed.
    if (form.txGPS != nullptr) form.txGPS->installEventFilter(this);

    registry_.values[kEnabledKey] = FlagSetting(m.Enabled);
    registry_.values[kPositionKey] = FlagSetting(m.EmergencyPositionAllowed);
    registry_.values[kFromBowKey] = IntSetting(m.AntennaFromBow);
    registry_.values[kToStbdKey] = IntSetting(m.AntennaToStarboard);
    // The offset needs the conn position as well as the antenna distances, so it is worked out in
    // a step after the main settings are read, not here.
    registry_.SetAfterMainIniStep(kOffsetStep, [this] {
        manager_->UpdatePositionOffset(core::SettingsBlock.conn_bow, core::SettingsBlock.conn_stbd);
        manager_->RefreshPanel(false, false);
    });
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours&) {
        if (manager_->Enabled) manager_->RefreshPanel(false, false);
    });
    // Comes after panel_ and logWindow_ are set, because EventsChanged() uses logWindow_ without a
    // null test.
    m.Connect(this);
    navtools::SetTheSecureSync(&m);
}

GnssMonitorOfWindow::~GnssMonitorOfWindow()
{
    // The colour listener and the settings step both capture this, so they have to be gone before
    // the members are destroyed.
    core::RemoveColourSchemeListener(colourListener_);
    for (const char* key : {kEnabledKey, kPositionKey, kFromBowKey, kToStbdKey}) registry_.values.erase(key);
    registry_.RemoveAfterMainIniStep(kOffsetStep);
    // Clears the program-wide pointer only if it still names this manager; one set since by
    // another owner stays.
    if (navtools::TheSecureSync() == manager_.get()) navtools::SetTheSecureSync(nullptr);
    manager_->Connect(nullptr);
}

GnssMonitorOfWindow* GnssMonitorOf(TForm1& form)
{
    return form.findChild<GnssMonitorOfWindow*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
}

void GnssMonitorOfWindow::chkSecSyncUsePosClick()
{
    if (panel_ == nullptr) return;
    QCheckBox& box = *panel_->chkSecSyncUsePos;
    // Using the emergency position takes both status data and a position. If either is absent, a
    // box just ticked is cleared again and the next line passes false to the manager.
    if (!manager_->HasStatusData() || !manager_->HasEmergencyPosition()) box.setChecked(false);
    manager_->SetUseEmergencyPosition(box.isChecked());
}

void GnssMonitorOfWindow::btnSecSyncLogClick() { logWindow_->setVisible(logWindow_->isHidden()); }

bool GnssMonitorOfWindow::txGPSClick()
{
    if (!manager_->Enabled) return false;
    // Asks for the opposite of the present state: a shown panel gives SetPanelPinned(false), a
    // hidden one SetPanelPinned(true).
    manager_->SetPanelPinned(!PanelVisible());
    return true;
}

void GnssMonitorOfWindow::Tick()
{
    if (manager_->Enabled) manager_->Tick();
}

bool GnssMonitorOfWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A true result ends the event here and the label never gets the press. With the monitor off,
    // txGPSClick() gives false and the label handles the press itself.
    if (watched == form_.txGPS && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        return txGPSClick();
    return QObject::eventFilter(watched, event);
}

bool GnssMonitorOfWindow::PanelExists() const { return panel_ != nullptr; }
// isHidden() tests the panel's own hide state, so a panel counts as visible even while its parent
// is off screen.
bool GnssMonitorOfWindow::PanelVisible() const { return panel_ != nullptr && !form_.SecSyncPanel->isHidden(); }
// This and the next two methods use the panel without a null test, so PanelExists() must be true
// before they are called.
void GnssMonitorOfWindow::SetPanelVisible(bool visible) { form_.SecSyncPanel->setVisible(visible); }
void GnssMonitorOfWindow::SetUsePositionBox(bool checked) { panel_->chkSecSyncUsePos->setChecked(checked); }
void GnssMonitorOfWindow::FillPanel(const navtools::SecSyncPanelView& view) { panel_->Fill(view, SchemeColours()); }
void GnssMonitorOfWindow::LayoutPanels() { form_.LayoutPanels(); }

void GnssMonitorOfWindow::EventsChanged()
{
    if (panel_ != nullptr) panel_->EnableLog(SchemeColours());
    if (logWindow_->isVisible()) logWindow_->Update();
}

bool GnssMonitorOfWindow::RouteControllerIsType4() const { return routeController_.Manager().IsBrunvoll(); }

void GnssMonitorOfWindow::RouteControllerParse(const std::string& raw) { routeController_.RouteControllerParse(raw); }

void GnssMonitorOfWindow::TriNavUpdateItem(const sentences::TriNavItem& item) { triNav_.UpdateItem(item); }

void GnssMonitorOfWindow::StoreTriNavLine(ce::GeoPoint from, ce::GeoPoint to) { triNav_.StoreLine(from, to); }

double GnssMonitorOfWindow::ProgramUtcNow() const { return core::NowWithOffset(); }

void GnssMonitorOfWindow::ReceiveEmergencyPosition(ce::GeoPoint position, bool unchanged)
{
    manager_->ReceiveEmergencyPosition(position, unchanged);
}

// The decoder hands the fix's quality last, once the fix is stored.
void GnssMonitorOfWindow::SetEmergencyPositionQuality(int quality)
{
    // The quality goes in first, so it is already in place when NoteEmergencyFix() runs.
    manager_->EmergencyPosition().quality = quality;
    manager_->NoteEmergencyFix();
}

void GnssMonitorOfWindow::SecureSyncUpdateStatus(char position, char interference, char jamming, char spoofing)
{
    manager_->UpdateStatus(position, interference, jamming, spoofing);
}

}  // namespace korvan::mainwindow
