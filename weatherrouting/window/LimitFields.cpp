// The wind and wave limits of the table page: hidden until "Limits" is pressed; their
// up-downs set the routing manager's limits, which colour the route table and the route on
// the chart.

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "platform/vcl/UpDown.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/RoutingWindowNeeds.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::weatherrouting {

namespace {

constexpr double kNoLimit = 99.0;  // what a limit set to 0 stores

vcl::UpDown* LimitUpDown(QWidget* parent, const char* name, int max, int position)
{
    auto* upDown = new vcl::UpDown(parent);
    upDown->setObjectName(name);
    upDown->SetMin(0);
    upDown->SetMax(max);
    upDown->SetWrap(true);
    upDown->SetPosition(position);
    return upDown;
}

QLineEdit* LimitField(QWidget* parent, const char* name, const char* text)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    return field;
}

}  // namespace

void TSWRoutingDlg::BuildLimitFields(QVBoxLayout& rows)
{
    QWidget* panel = PanelRtSumBottom;
    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel("Wind ", panel));
    edWindAlarm = LimitField(panel, "edWindAlarm", "40 kn");
    udWindAlarm = LimitUpDown(panel, "udWindAlarm", 80, 40);
    fields->addWidget(edWindAlarm);
    fields->addWidget(udWindAlarm);
    fields->addWidget(new QLabel("Waves", panel));
    edWaveAlarm = LimitField(panel, "edWaveAlarm", "8 m");
    udWaveAlarm = LimitUpDown(panel, "udWaveAlarm", 40, 16);
    fields->addWidget(edWaveAlarm);
    fields->addWidget(udWaveAlarm);
    rows.addLayout(fields);
    connect(udWindAlarm, &vcl::UpDown::Click, this, [this] { udWindAlarmClick(); });
    connect(udWaveAlarm, &vcl::UpDown::Click, this, [this] { udWaveAlarmClick(); });
}

void TSWRoutingDlg::ShowLimits()
{
    const SWRoutingManager* manager = Manager();
    const double wind = manager ? manager->GetWindLimit() : 0, wave = manager ? manager->GetWaveLimit() : 0;
    udWindAlarm->SetPosition(static_cast<int>(std::floor(wind)));
    edWindAlarm->setText(QString::asprintf("%.0f kn", wind));
    udWaveAlarm->SetPosition(static_cast<int>(std::floor(wave * 2)));
    edWaveAlarm->setText(QString::asprintf("%.01f m", wave));
}

void TSWRoutingDlg::sbLimitsClick()
{
    const bool down = sbTableLimits->isChecked();
    if (down) ShowLimits();
    PanelRtSumBottom->setFixedHeight(down ? kBottomPanelWithLimits : kBottomPanelHeight);
}

void TSWRoutingDlg::udWindAlarmClick()
{
    const int knots = udWindAlarm->Position();
    edWindAlarm->setText(QString::asprintf("%d kn", knots));
    if (SWRoutingManager* manager = Manager()) manager->SetWindLimit(knots == 0 ? kNoLimit : knots);
    FillRouteTable();
    if (MainWindowForRoutingWindow* main = MainWindow()) main->RequestChartRedraw();
}

void TSWRoutingDlg::udWaveAlarmClick()
{
    const double metres = udWaveAlarm->Position() * 0.5;
    edWaveAlarm->setText(QString::asprintf("%.01f m", metres));
    if (SWRoutingManager* manager = Manager()) manager->SetWaveLimit(udWaveAlarm->Position() == 0 ? kNoLimit : metres);
    FillRouteTable();
    if (MainWindowForRoutingWindow* main = MainWindow()) main->RequestChartRedraw();
}

}  // namespace korvan::weatherrouting
