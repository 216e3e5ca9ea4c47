// The request page: the current route's name, the departure, the goal with the settings it
// uses (loading conditions, optimizer settings, costs), "Send Request" and "Cancel".

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cstring>

#include "core/state/RouteRecord.h"
#include "platform/vcl/UpDown.h"
#include "weatherrouting/window/RoutingWindowNeeds.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::weatherrouting {

namespace {

QLineEdit* NumberEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QComboBox* ListBox(QWidget* parent, const char* name, const QStringList& items, int index)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setCurrentIndex(index);
    return combo;
}

// An up-down with its edit beside it; the edit shows what the page writes into it.
vcl::UpDown* UpDownWithEdit(QWidget* parent, const char* name, int max, int position, QLineEdit*& edit,
                            const char* editName, QHBoxLayout*& row)
{
    edit = new QLineEdit(parent);
    edit->setObjectName(editName);
    edit->setReadOnly(true);
    auto* upDown = new vcl::UpDown(parent);
    upDown->setObjectName(name);
    upDown->SetMin(0);
    upDown->SetMax(max);
    upDown->SetPosition(position);
    row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(upDown);
    return upDown;
}

QString Tenths(int position, const char* unit) { return QString::asprintf("%.01f %s", position * 0.1, unit); }

}  // namespace

void TSWRoutingDlg::BuildRequestPage()
{
    TabSheetRequest = new QWidget;
    TabSheetRequest->setObjectName("TabSheetRequest");
    PageControlMain->addWidget(TabSheetRequest);
    auto* page = new QVBoxLayout(TabSheetRequest);
    page->setContentsMargins(6, 6, 6, 6);

    auto* head = new QFormLayout;
    edtReqRtName = new QLineEdit(TabSheetRequest);
    edtReqRtName->setObjectName("edtReqRtName");
    head->addRow("Route name", edtReqRtName);
    dtpReqDepartDate = new QDateEdit(TabSheetRequest);
    dtpReqDepartDate->setObjectName("dtpReqDepartDate");
    dtpReqDepartDate->setDisplayFormat("dddd, d. MMMM yyyy");
    // A drop-down calendar, as a date picker has, and the narrower cut of the window's face a
    // point smaller: the long date of any day fits beside its time in the page's width.
    dtpReqDepartDate->setCalendarPopup(true);
    QFont narrow = dtpReqDepartDate->font();
    narrow.setStretch(QFont::SemiCondensed);
    if (narrow.pointSizeF() > 1) narrow.setPointSizeF(narrow.pointSizeF() - 1);
    else if (narrow.pixelSize() > 1) narrow.setPixelSize(narrow.pixelSize() - 1);
    dtpReqDepartDate->setFont(narrow);
    dtpReqDepartTime = new QTimeEdit(TabSheetRequest);
    dtpReqDepartTime->setObjectName("dtpReqDepartTime");
    dtpReqDepartTime->setDisplayFormat("HH:mm");
    dtpReqDepartTime->setButtonSymbols(QAbstractSpinBox::NoButtons);  // arrow keys and wheel step it
    constexpr int kTimeFieldMargins = 12;
    dtpReqDepartTime->setFixedWidth(QFontMetrics(dtpReqDepartTime->font()).horizontalAdvance("00:00") + kTimeFieldMargins);
    auto* departure = new QHBoxLayout;
    departure->setSpacing(4);
    departure->addWidget(dtpReqDepartDate, 1);
    departure->addWidget(dtpReqDepartTime);
    head->addRow("Departure", departure);
    cmbReqPriority = ListBox(TabSheetRequest, "cmbReqPriority",
                             {"Evaluate existing route", "Target arrival time", "Shortest sailing time",
                              "Lowest fuel consumption", "Lowest total cost"},
                             0);
    head->addRow("Optimize for", cmbReqPriority);
    page->addLayout(head);

    PageControlReqSet = new QTabWidget(TabSheetRequest);
    PageControlReqSet->setObjectName("PageControlReqSet");
    page->addWidget(PageControlReqSet, 1);

    TabSheetReqLoading = new QWidget;
    auto* loading = new QFormLayout(TabSheetReqLoading);
    edtReqDraught = NumberEdit(TabSheetReqLoading, "edtReqDraught");
    edtReqTrim = NumberEdit(TabSheetReqLoading, "edtReqTrim");
    edtReqDispl = NumberEdit(TabSheetReqLoading, "edtReqDispl");
    edtReqLCG = NumberEdit(TabSheetReqLoading, "edtReqLCG");
    edtReqTPI = NumberEdit(TabSheetReqLoading, "edtReqTPI");
    edtReqContainers = NumberEdit(TabSheetReqLoading, "edtReqContainers");
    lblReqContainers = new QLabel("Containers in stack", TabSheetReqLoading);
    loading->addRow("Mean draught (m)", edtReqDraught);
    loading->addRow("Trim (m)", edtReqTrim);
    loading->addRow("Displacement (m3)", edtReqDispl);
    loading->addRow("LCG (m)", edtReqLCG);
    loading->addRow("TPI (tonnes / cm3)", edtReqTPI);
    loading->addRow(lblReqContainers, edtReqContainers);

    TabSheetReqOptimizer = new QWidget;
    auto* optimizer = new QFormLayout(TabSheetReqOptimizer);
    QHBoxLayout* row = nullptr;
    udReqSpeedMin = UpDownWithEdit(TabSheetReqOptimizer, "udReqSpeedMin", 400, 160, edtReqSpeedMin, "edtReqSpeedMin", row);
    optimizer->addRow("Speed min", row);
    udReqSpeedMax = UpDownWithEdit(TabSheetReqOptimizer, "udReqSpeedMax", 400, 190, edtReqSpeedMax, "edtReqSpeedMax", row);
    optimizer->addRow("max", row);
    chbReqMaxWaves = new QCheckBox("Maximum wave height", TabSheetReqOptimizer);
    chbReqMaxWaves->setObjectName("chbReqMaxWaves");
    udReqMaxWaves = UpDownWithEdit(TabSheetReqOptimizer, "udReqMaxWaves", 40, 16, edtReqMaxWaves, "edtReqMaxWaves", row);
    optimizer->addRow(chbReqMaxWaves, row);
    cmbReqAccuracy = ListBox(TabSheetReqOptimizer, "cmbReqAccuracy", {"Low", "Normal", "High"}, 2);
    optimizer->addRow("Accuracy", cmbReqAccuracy);
    cmbReqGeoSpread = ListBox(TabSheetReqOptimizer, "cmbReqGeoSpread", {"Narrow", "Normal", "Wide"}, 1);
    optimizer->addRow("Spread", cmbReqGeoSpread);
    lblReqArrival = new QLabel("Target arrival", TabSheetReqOptimizer);
    dtpReqArriveDate = new QDateEdit(TabSheetReqOptimizer);
    dtpReqArriveDate->setObjectName("dtpReqArriveDate");
    dtpReqArriveDate->setDisplayFormat("d. MMM yyyy");
    dtpReqArriveDate->setCalendarPopup(true);
    dtpReqArriveTime = new QTimeEdit(TabSheetReqOptimizer);
    dtpReqArriveTime->setObjectName("dtpReqArriveTime");
    dtpReqArriveTime->setDisplayFormat("HH:mm");
    auto* arrival = new QHBoxLayout;
    arrival->addWidget(dtpReqArriveDate, 1);
    arrival->addWidget(dtpReqArriveTime);
    optimizer->addRow(lblReqArrival, arrival);

    TabSheetReqCosts = new QWidget;
    auto* costs = new QFormLayout(TabSheetReqCosts);
    edtReqDayCosts = NumberEdit(TabSheetReqCosts, "edtReqDayCosts");
    edtReqEarlyCosts = NumberEdit(TabSheetReqCosts, "edtReqEarlyCosts");
    edtReqLateCosts = NumberEdit(TabSheetReqCosts, "edtReqLateCosts");
    edtReqFuelCosts = NumberEdit(TabSheetReqCosts, "edtReqFuelCosts");
    costs->addRow("Day cost /24hrs", edtReqDayCosts);
    costs->addRow("Early arr. cost /24hrs", edtReqEarlyCosts);
    costs->addRow("Late arr. cost /24hrs", edtReqLateCosts);
    costs->addRow("Fuel cost /tonne", edtReqFuelCosts);

    auto* buttons = new QHBoxLayout;
    btnReqSend = new QPushButton("Send Request", TabSheetRequest);
    btnReqSend->setObjectName("btnReqSend");
    btnReqCancel = new QPushButton("Cancel", TabSheetRequest);
    btnReqCancel->setObjectName("btnReqCancel");
    buttons->addStretch(1);
    buttons->addWidget(btnReqSend);
    buttons->addWidget(btnReqCancel);
    page->addLayout(buttons);

    udReqMaxWavesClick();
    udReqSpeedMinClick();
    udReqSpeedMaxClick();
    cmbReqPriorityChange();
    connect(cmbReqPriority, &QComboBox::currentIndexChanged, this, [this] { cmbReqPriorityChange(); });
    connect(udReqMaxWaves, &vcl::UpDown::Click, this, [this] { udReqMaxWavesClick(); });
    connect(udReqSpeedMin, &vcl::UpDown::Click, this, [this] { udReqSpeedMinClick(); });
    connect(udReqSpeedMax, &vcl::UpDown::Click, this, [this] { udReqSpeedMaxClick(); });
    connect(btnReqCancel, &QPushButton::clicked, this, [this] { btnReqCancelClick(); });
    connect(btnReqSend, &QPushButton::clicked, this, [this] { btnReqSendClick(); });
}

void TSWRoutingDlg::ShowRequestPage()
{
    setFixedSize(kRequestPageWidth, kRequestPageHeight);
    ShowPage(TabSheetRequest);
    const QDateTime now = QDateTime::currentDateTime();
    dtpReqDepartDate->setDate(now.date());
    dtpReqDepartTime->setTime(now.addSecs(3600).time());
    dtpReqArriveDate->setDate(now.date().addDays(7));
    dtpReqArriveTime->setTime(dtpReqDepartTime->time());
    if (MainWindowForRoutingWindow* main = RoutingWindowConnections().mainWindow) main->LayoutPanels();
    const core::R_typ& route = *core::ActiveRoute;
    edtReqRtName->setText(QString::fromLatin1(route.name, qsizetype(strnlen(route.name, sizeof route.name))));
    cmbReqPriorityChange();
    if (!isVisible()) show();
}

void TSWRoutingDlg::cmbReqPriorityChange()
{
    const auto goal = static_cast<RoutingGoal>(cmbReqPriority->currentIndex());
    const bool optimising = goal != RoutingGoal::EvaluateRoute;
    const bool costs = goal == RoutingGoal::LowestTotalCost;
    // The tabs in their order, each only while the goal uses it.
    PageControlReqSet->clear();
    PageControlReqSet->addTab(TabSheetReqLoading, "Loading conditions");
    if (optimising) PageControlReqSet->addTab(TabSheetReqOptimizer, "Optimizer settings");
    if (costs) PageControlReqSet->addTab(TabSheetReqCosts, "Costs");
    if (optimising) {
        const bool arrival = goal == RoutingGoal::TargetArrivalTime || costs;
        for (QWidget* w : {static_cast<QWidget*>(lblReqArrival), static_cast<QWidget*>(dtpReqArriveDate),
                           static_cast<QWidget*>(dtpReqArriveTime)})
            w->setVisible(arrival);
    }
    PageControlReqSet->setCurrentWidget(optimising ? TabSheetReqOptimizer : TabSheetReqLoading);
}

void TSWRoutingDlg::udReqMaxWavesClick()
{
    edtReqMaxWaves->setText(QString::asprintf("%.01f m", udReqMaxWaves->Position() * 0.5));
}
void TSWRoutingDlg::udReqSpeedMinClick() { edtReqSpeedMin->setText(Tenths(udReqSpeedMin->Position(), "kn")); }
void TSWRoutingDlg::udReqSpeedMaxClick() { edtReqSpeedMax->setText(Tenths(udReqSpeedMax->Position(), "kn")); }

void TSWRoutingDlg::btnReqCancelClick() { hide(); }

}  // namespace korvan::weatherrouting
