// The wind and wave limits of both display pages, kept in step: hidden until "Limits" is
// pressed; their up-downs set the routing manager's limits, which colour the route table, the
// graph's alarm band and the route on the chart.

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <string>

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

QWidget* TSWRoutingDlg::BuildLimitFields(QWidget& bottomPanel, QVBoxLayout& rows, QLineEdit*& windField,
                                        vcl::UpDown*& windUpDown, QLineEdit*& waveField, vcl::UpDown*& waveUpDown,
                                        const char* page)
{
    // Above the buttons, in view only while the panel is high enough for both rows.
    auto* panel = new QWidget(&bottomPanel);
    panel->setObjectName(("Panel" + std::string(page) + "LimitFields").c_str());
    panel->hide();
    auto* fields = new QHBoxLayout(panel);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(new QLabel("Wind ", panel));
    windField = LimitField(panel, ("ed" + std::string(page) + "WindAlarm").c_str(), "40 kn");
    windUpDown = LimitUpDown(panel, ("ud" + std::string(page) + "WindAlarm").c_str(), 80, 40);
    fields->addWidget(windField);
    fields->addWidget(windUpDown);
    fields->addWidget(new QLabel("Waves", panel));
    waveField = LimitField(panel, ("ed" + std::string(page) + "WaveAlarm").c_str(), "8 m");
    waveUpDown = LimitUpDown(panel, ("ud" + std::string(page) + "WaveAlarm").c_str(), 40, 16);
    fields->addWidget(waveField);
    fields->addWidget(waveUpDown);
    rows.addWidget(panel);
    return panel;
}

void TSWRoutingDlg::ShowLimits()
{
    const SWRoutingManager* manager = Manager();
    const double wind = manager ? manager->GetWindLimit() : 0, wave = manager ? manager->GetWaveLimit() : 0;
    for (vcl::UpDown* upDown : {udWindAlarm, udGWindAlarm}) upDown->SetPosition(static_cast<int>(std::floor(wind)));
    for (QLineEdit* field : {edWindAlarm, edGWindAlarm}) field->setText(QString::asprintf("%.0f kn", wind));
    for (vcl::UpDown* upDown : {udWaveAlarm, udGWaveAlarm}) upDown->SetPosition(static_cast<int>(std::floor(wave * 2)));
    for (QLineEdit* field : {edWaveAlarm, edGWaveAlarm}) field->setText(QString::asprintf("%.01f m", wave));
}

void TSWRoutingDlg::sbLimitsClick(QToolButton* clicked)
{
    const bool down = clicked->isChecked();
    for (QToolButton* button : {sbTableLimits, sbGraphLimits}) button->setChecked(down);
    if (down) ShowLimits();
    for (QWidget* panel : {PanelRtSumBottom, PanelGraphLeftBottom})
        panel->setFixedHeight(down ? kBottomPanelWithLimits : kBottomPanelHeight);
    for (QWidget* fields : {tableLimitFields_, graphLimitFields_}) fields->setVisible(down);
}

void TSWRoutingDlg::ApplyWindLimit(int knots)
{
    for (vcl::UpDown* upDown : {udWindAlarm, udGWindAlarm}) upDown->SetPosition(knots);
    for (QLineEdit* field : {edWindAlarm, edGWindAlarm}) field->setText(QString::asprintf("%d kn", knots));
    if (SWRoutingManager* manager = Manager()) manager->SetWindLimit(knots == 0 ? kNoLimit : knots);
}

void TSWRoutingDlg::ApplyWaveLimit(int halfMetres)
{
    for (vcl::UpDown* upDown : {udWaveAlarm, udGWaveAlarm}) upDown->SetPosition(halfMetres);
    for (QLineEdit* field : {edWaveAlarm, edGWaveAlarm}) field->setText(QString::asprintf("%.01f m", halfMetres * 0.5));
    if (SWRoutingManager* manager = Manager()) manager->SetWaveLimit(halfMetres == 0 ? kNoLimit : halfMetres * 0.5);
}

void TSWRoutingDlg::udWindAlarmClick()
{
    ApplyWindLimit(udWindAlarm->Position());
    FillRouteTable();
    if (MainWindowForRoutingWindow* main = MainWindow()) main->RequestChartRedraw();
}

void TSWRoutingDlg::udWaveAlarmClick()
{
    ApplyWaveLimit(udWaveAlarm->Position());
    FillRouteTable();
    if (MainWindowForRoutingWindow* main = MainWindow()) main->RequestChartRedraw();
}

void TSWRoutingDlg::udGWindAlarmClick()
{
    ApplyWindLimit(udGWindAlarm->Position());
    LoadGraphData();
    if (MainWindowForRoutingWindow* main = MainWindow()) main->RequestChartRedraw();
}

void TSWRoutingDlg::udGWaveAlarmClick()
{
    ApplyWaveLimit(udGWaveAlarm->Position());
    LoadGraphData();
    if (MainWindowForRoutingWindow* main = MainWindow()) main->RequestChartRedraw();
}

}  // namespace korvan::weatherrouting
