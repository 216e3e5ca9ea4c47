/*
 * Shows a one-row window for picking an entry of a fixed alert table and passes its type and
 * instance key to the alert manager. The combo box is filled in table order, so its current index
 * is also the index into items_. The three button handlers go through Selected, which finds the
 * entry and its key and gives up when nothing is selected or no manager exists. The key is worked
 * out afresh at each press, so the same entry and instance must be set when an alert is rectified
 * or acknowledged as when it was raised.
 */
#include "alerts/windows/TAlertTestWin.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "alerts/AlarmManager.h"
#include "alerts/windows/AlertWindowLook.h"
#include "platform/vcl/FixedRowHeight.h"
#include "platform/vcl/UpDown.h"

namespace korvan::alerts {

namespace {
// "Updating charts, antigrounding off": a type without a row in the definition table.
constexpr tagALARM_TYPES kChartsUpdatingType = AlertTypeOfCode(554);
constexpr int kListRowHeight = 22;  // pixels, the drop-down's rows
constexpr int kRowHeight = 28;      // pixels, the controls of the window's one row
constexpr int kButtonWidth = 72;    // pixels, "Activate", "Rectify" and "Ack"
}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The order matters: a row's place in the drop-down is its index here. In the three
// waypoint entries the key 0 is only a filler, because NeedsInstance makes Selected take the
// up-down's position instead.
const std::vector<TAlertTestItem>& AlertTestItems()
{
    static const std::vector<TAlertTestItem> items{
        {AT_ANCHOR_WATCH_ALARM, 1283, "Anchor watch", false, "Anchor watch (Alarm)"},
        {AT_SAFETY_CONTOUR, 1257, "Crossing safety contour", false, "Crossing Safety Contour"},
        {AT_MARINERS_DANGER, 1267, "Mariners danger object", false, ""},
        {AT_OFF_TRACK, 1261, "Vessel OFF TRACK", false, "Vessel off track"},
        {AT_ANCHOR_WATCH_WARNING, 1551, "Anchor watch", false, "Anchor watch (Warning)"},
        {AT_NAV_HAZARD_WARNING, 1538, "Navigational hazard, see danger list", false, "Navigational Hazard (Warning)"},
        {AT_LOST_MONITOR, 1273, "Lost monitor control and alert buzzer", false, ""},
        {AT_LOST_ECDIS_NETWORK_LINK, 1547, "", false, "Lost network link to other ECDIS"},
        {AT_LOST_CHART_SYNC_LINK, 1553, "", false, "Lost synchronization link for charts"},
        {kChartsUpdatingType, 1554, "", false, "Updating charts, antigrounding off"},
        {AT_WATCHDOG_OFFLINE, 1556, "System watchdog is offline", false, ""},
        {AT_NEW_WP_CHANGE_COURSE, 0, "New WP Change course", true, "Waypoint alert"},
        {AT_CRITICAL_ROUTE_POINT, 0, "Critical point at WP #", true, "Route critical point"},
        {AT_FINAL_WP_PASSED, 0, "Final WP passed", true, "Final waypoint passed"},
        {AT_INVALID_DATUM_1, 1265, "", false, "Invalid datum Position 1"},
        {AT_INVALID_DATUM_2, 1266, "", false, "Invalid datum Position 2"},
        {AT_LOST_POSITION_1_WARNING, 1558, "", false, "Lost sensor Position 1"},
        {AT_LOST_POSITION_2_WARNING, 1559, "", false, "Lost sensor Position 2"},
        {AT_LOST_HEADING_1_WARNING, 1527, "", false, "Lost sensor Heading 1 (Warning)"},
        {AT_LOST_HEADING_2_WARNING, 1528, "", false, "Lost sensor Heading 2 (Warning)"},
        {AT_LOST_WATER_SPEED_WARNING, 1529, "", false, "Lost sensor Water Speed"},
        {AT_LOST_AIS_SENSOR, 3534, "", false, "Lost sensor AIS"},
        {AT_SOUNDER_POSITION_MISMATCH, 1552, "Sounder position mismatch in Setup/Sounder", false, "Sounder position err. Setup/Sounder"},
        {AT_TARGET_BUFFER_FULL, 1549, "Target buffer full Reduce Ais range", false, "Target buffer full reduce range"},
        {AT_TARGET_BUFFER_NEAR_FULL, 1548, "Target buffer use > 95% Reduce Ais range", false, "Target buffer use > 95% reduce range"},
        {AT_NAV_HAZARD_CAUTION, 2034, "Navigational hazard, see danger list", false, "Navigational Hazard (Caution)"},
        {AT_REFER_TO_PAPER_CHARTS, 2026, "", false, "Refer to paper charts"},
        {AT_REFER_TO_PAPER_CHARTS_OR_S52, 2027, "Refer to paper charts or S52 presentation", false, "Refer to paper charts or S52 pres."},
        {AT_LOST_VDR_SCREENSHOT_LINK, 2037, "", false, "Lost display contact with VDR"},
        {AT_LOST_HEADING_1_CAUTION, 2035, "", false, "Lost sensor Heading 1 (Caution)"},
        {AT_LOST_HEADING_2_CAUTION, 2036, "", false, "Lost sensor Heading 2 (Caution)"},
        {AT_LOST_WIND, 1536, "", false, "Lost sensor Relative Wind"},
        {AT_LOST_INS_INTEGRITY, 2038, "", false, "Lost sensor integrity info from INS"},
        {AT_HEADING_DIFFERENCE, 1268, "", false, "Heading difference limit exceeded"},
        {AT_SLEEPING_AIS_FILTER, 2028, "Sleeping AIS targets hidden (DIST above x NM)", false, "Sleeping AIS target filter active"},
        {AT_SLEEPING_CLASS_B_FILTER, 2029, "Sleeping AIS class B hidden (DIST above x NM)", false, "Sleeping AIS class B filter active"},
        {AT_REFER_TO_NAVTEX, 2032, "Refer to Navtex window for full message list", false, "Refer to Navtex wnd for full msg list"},
    };
    return items;
}

// items_ is a copy of the table, filled before the body runs, and it is not changed afterwards.
// manager_ stays a reference to the program's pointer, so a manager created after this window is
// found as well.
TAlertTestWin::TAlertTestWin(AlarmManager* const& manager, QWidget* parent)
    : QWidget(parent), manager_(manager), items_(AlertTestItems())
{
    BeginAlertWindow(*this, "AlertTestWin", "INTERNAL INTERFACE Alert Test");

    lbAlert = new QLabel("Alert", this);
    lbAlert->setObjectName("lbAlert");
    cmbAlerts = new QComboBox(this);
    cmbAlerts->setObjectName("cmbAlerts");
    cmbAlerts->setFixedWidth(273);
    cmbAlerts->setMaxVisibleItems(25);
    // A view does not take ownership of its delegate, so the combo box is made its parent and
    // deletes it.
    cmbAlerts->setItemDelegate(new vcl::FixedRowHeight(kListRowHeight, cmbAlerts));
    // An entry without a Label is listed under its Text, as "Mariners danger object" is. One of
    // the two must be filled, or the row would be blank.
    for (const TAlertTestItem& item : items_)
        cmbAlerts->addItem(QString::fromStdString(item.Label.empty() ? item.Text : item.Label));
    lbInstance = new QLabel("Instance", this);
    lbInstance->setObjectName("lbInstance");
    edInstance = new QLineEdit("1", this);
    edInstance->setObjectName("edInstance");
    edInstance->setFixedWidth(41);
    udInstance = new vcl::UpDown(this);
    udInstance->setObjectName("udInstance");
    // TakeTypedInstance reads these limits back through Min and Max, so a change here also changes
    // which typed numbers are accepted.
    udInstance->SetMin(1);
    udInstance->SetMax(1000);
    udInstance->SetPosition(1);
    udInstance->SetWrap(false);
    udInstance->SetAssociate(edInstance);
    btnActivate = new QPushButton("Activate", this);
    btnActivate->setObjectName("btnActivate");
    btnRectify = new QPushButton("Rectify", this);
    btnRectify->setObjectName("btnRectify");
    btnAck = new QPushButton("Ack", this);
    btnAck->setObjectName("btnAck");

    // One row in the form's 685 x 32 client area: the controls 28 pixels high, the buttons as
    // wide as the form made them.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    // The list gives the order from left to right. The height of 28 plus the margins of 2 above
    // and below makes the 32 pixels of the client area.
    for (QWidget* w : std::initializer_list<QWidget*>{lbAlert, cmbAlerts, lbInstance, edInstance, udInstance,
                                                      btnActivate, btnRectify, btnAck}) {
        w->setFixedHeight(kRowHeight);
        row->addWidget(w);
    }
    for (QPushButton* b : {btnActivate, btnRectify, btnAck}) b->setFixedWidth(kButtonWidth);
    // The stretch takes the spare width, so the controls stay together at the left, also while the
    // three instance controls are hidden and leave their room free.
    row->addStretch();

    // No signal is connected yet, so the handler is called by hand to hide or show the instance
    // controls for the first entry. Without that call they would be visible beside an entry that
    // does not use them.
    cmbAlerts->setCurrentIndex(0);
    cmbAlertsChange();
    BindEvents();
    FinishAlertWindow(*this, core::FormBorderStyle::Dialog, QSize(685, 32));
}

void TAlertTestWin::BindEvents()
{
    connect(cmbAlerts, &QComboBox::currentIndexChanged, this, [this] { cmbAlertsChange(); });
    // editingFinished comes on Enter or when the box loses the focus, not at each key, so a
    // half-typed number is left alone.
    connect(edInstance, &QLineEdit::editingFinished, this, [this] { TakeTypedInstance(); });
    connect(btnActivate, &QPushButton::clicked, this, [this] { btnActivateClick(); });
    connect(btnRectify, &QPushButton::clicked, this, [this] { btnRectifyClick(); });
    connect(btnAck, &QPushButton::clicked, this, [this] { btnAckClick(); });
}

// Shows the instance controls only for entries that need an instance. Index -1 means no selection
// and is tested first, which keeps it from reaching items_. Indexes 11 to 13, the waypoint
// entries, show the controls; index 0, "Anchor watch (Alarm)", hides them.
void TAlertTestWin::cmbAlertsChange()
{
    const int index = cmbAlerts->currentIndex();
    const bool instance = index >= 0 && items_[static_cast<size_t>(index)].NeedsInstance;
    lbInstance->setVisible(instance);
    edInstance->setVisible(instance);
    udInstance->setVisible(instance);
}

void TAlertTestWin::TakeTypedInstance()
{
    bool number = false;
    const int typed = edInstance->text().trimmed().toInt(&number);
    // The order of the tests matters: SetPosition changes the up-down and is reached only by a
    // number within the limits. With the position at 5, " 12 " moves it to 12, while "1001", "0"
    // or "abc" leave it and put "5" back into the box.
    if (!number || typed < udInstance->Min() || typed > udInstance->Max() || !udInstance->SetPosition(typed))
        edInstance->setText(QString::number(udInstance->Position()));
}

// On false, item and key are left as they were, so callers must test the result before using them.
// On true, item points into items_ and stays valid as long as the window.
bool TAlertTestWin::Selected(const TAlertTestItem*& item, int32_t& key)
{
    const int index = cmbAlerts->currentIndex();
    if (index < 0 || !manager_) return false;
    item = &items_[static_cast<size_t>(index)];
    // The typed text is taken here too, because a button press that leaves the focus in the box
    // sends no editingFinished and the old position would be used.
    if (item->NeedsInstance) TakeTypedInstance();
    key = item->NeedsInstance ? udInstance->Position() : item->Key;
    return true;
}

// Fills the instance key into the entry's text before raising the alert. "Critical point at WP #"
// with instance 5 becomes "Critical point at WP 5"; a text without "#" goes out unchanged.
void TAlertTestWin::btnActivateClick()
{
    const TAlertTestItem* item = nullptr;
    int32_t key = 0;
    if (!Selected(item, key)) return;
    std::string text;
    for (char c : item->Text) {
        if (c == '#') text += std::to_string(key);
        else text += c;
    }
    manager_->RaiseAlert(key, item->Type, text);
}

// Finds the alert by key and type alone. After activating instance 3 and moving the up-down to 4,
// this asks for instance 4 and not for the one raised.
void TAlertTestWin::btnRectifyClick()
{
    const TAlertTestItem* item = nullptr;
    int32_t key = 0;
    if (Selected(item, key)) manager_->RectifyAlert(key, item->Type, nullptr, false);
}

void TAlertTestWin::btnAckClick()
{
    const TAlertTestItem* item = nullptr;
    int32_t key = 0;
    if (Selected(item, key)) manager_->AcknowledgeAlert(key, item->Type);
}

}  // namespace korvan::alerts
