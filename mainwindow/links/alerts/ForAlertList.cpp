#include "mainwindow/links/alerts/ForAlertList.h"

#include <QSignalBlocker>
#include <QToolButton>

#include "alerts/AlarmManager.h"
#include "alerts/windows/TAlarmDlg.h"
#include "chartmanager/Objinspctor.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/objects/ForRouteEditor.h"
#include "platform/vcl/Panel.h"
#include "sentences/input/InputReading.h"
#include "targets/TArpaDlg.h"

namespace korvan::mainwindow {

AlertListForMainWindow::AlertListForMainWindow(TForm1& form)
    : form_(form), list_(std::make_unique<alerts::TAlarmList>(*this, alerts::TheAlarmManager))
{
    // At the left edge of the chart area; UpdateList sets the height and the top.
    list_->move(form_.MapPanel ? form_.MapPanel->mapToGlobal(QPoint(0, 0)).x() : 0, list_->y());
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours&) {
        if (list_->isVisible()) list_->UpdateList();
    });
}

AlertListForMainWindow::~AlertListForMainWindow() { core::RemoveColourSchemeListener(colourListener_); }

bool AlertListForMainWindow::Visible() const { return list_->isVisible(); }
void AlertListForMainWindow::Show() { list_->show(); }
void AlertListForMainWindow::Hide() { list_->hide(); }
void AlertListForMainWindow::UpdateList() { list_->UpdateList(); }

int AlertListForMainWindow::ChartPanelHeight() const
{
    return form_.MapPanel ? form_.MapPanel->height() : form_.height();
}

int AlertListForMainWindow::MainWindowHeight() const { return form_.height(); }

std::optional<int> AlertListForMainWindow::WaypointWindowHeight() const { return WaypointWindowHeightOf(form_); }

bool AlertListForMainWindow::RadarOverlayOn() const { return form_.RadarBtn && form_.RadarBtn->isChecked(); }

int AlertListForMainWindow::ColourScheme() const { return core::SettingsBlock.colour_mode; }

void AlertListForMainWindow::LayoutPanels() { form_.LayoutPanels(); }

void AlertListForMainWindow::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

void AlertListForMainWindow::SetDangerHighlightOptions(bool routeResults, bool ownShipDangers)
{
    if (form_.MainView) form_.MainView->SetDangerHighlightOptions(routeResults, ownShipDangers);
}

void AlertListForMainWindow::ReleaseAlertButton()
{
    // Released without running its handler: the list is already going.
    if (form_.btnAlert == nullptr) return;
    const QSignalBlocker quiet(form_.btnAlert);
    form_.btnAlert->setChecked(false);
}

bool AlertListForMainWindow::AntiGroundingVisible() const { return form_.AlarmDlg && form_.AlarmDlg->isVisible(); }

int32_t AlertListForMainWindow::AntiGroundingMode() const { return form_.AlarmDlg ? form_.AlarmDlg->mode : 0; }

void AlertListForMainWindow::HideAntiGrounding()
{
    if (form_.AlarmDlg) form_.AlarmDlg->hide();
}

void AlertListForMainWindow::ShowAntiGrounding(int32_t mode)
{
    if (form_.AlarmDlg == nullptr) return;
    form_.AlarmDlg->mode = mode;
    form_.AlarmDlg->show();
}

bool AlertListForMainWindow::InspectorVisible() const { return form_.CM93Inspector && form_.CM93Inspector->isVisible(); }

void AlertListForMainWindow::HideInspector()
{
    if (form_.CM93Inspector) form_.CM93Inspector->hide();
}

void AlertListForMainWindow::SetInspectorHeight(int height)
{
    if (form_.CM93Inspector) form_.CM93Inspector->resize(form_.CM93Inspector->width(), height);
}

void AlertListForMainWindow::ShowAlertObject(const alerts::TAlarm& alert)
{
    if (!form_.MainView || !form_.CM93Inspector) return;
    chartview::goGUID selection{};
    if (!form_.MainView->GetObjectSelection(alert.ExtraText, ce::GeoId{alert.ObjectKey}, selection)) return;
    form_.CM93Inspector->show();
    form_.CM93Inspector->ShowObjects({selection}, nullptr, true);
    form_.AlertObjectShown = true;
}

void AlertListForMainWindow::ShowTarget(int32_t slot) { targets::SelectAndShowTarget(slot); }

}  // namespace korvan::mainwindow
