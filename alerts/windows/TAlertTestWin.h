#pragma once
// "INTERNAL INTERFACE Alert Test": raises, rectifies and acknowledges any of 37 chosen alerts
// by hand, with the same instance keys as the conditions that normally cause them, so that the
// alert display, sounds and sentences can be exercised.

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "alerts/AlarmTypes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvan::vcl {
class UpDown;
}

namespace korvan::alerts {

class AlarmManager;

struct TAlertTestItem {
    tagALARM_TYPES Type = AT_NONE;
    int32_t Key = 0;
    std::string Text;        // every "#" becomes the instance key; empty: the table text
    bool NeedsInstance = false;
    std::string Label;       // empty: Text is shown
};

// The 37 entries in list order.
const std::vector<TAlertTestItem>& AlertTestItems();

class TAlertTestWin : public QWidget {
public:
    // `manager` is read through a pointer to the program's one manager (empty while none).
    explicit TAlertTestWin(AlarmManager* const& manager, QWidget* parent = nullptr);

    void cmbAlertsChange();
    void btnActivateClick();
    void btnRectifyClick();
    void btnAckClick();

    QLabel* lbAlert;
    QLabel* lbInstance;
    QComboBox* cmbAlerts;
    QPushButton* btnActivate;
    QLineEdit* edInstance;
    vcl::UpDown* udInstance;
    QPushButton* btnRectify;
    QPushButton* btnAck;

private:
    void BindEvents();
    // The instance typed into edInstance becomes the up-down's position when it is a whole
    // number from 1 to 1000; anything else gives way to the position, shown again.
    void TakeTypedInstance();
    // The selected entry and its instance key; false when nothing can be done.
    bool Selected(const TAlertTestItem*& item, int32_t& key);

    AlarmManager* const& manager_;
    std::vector<TAlertTestItem> items_;
};

}  // namespace korvan::alerts
