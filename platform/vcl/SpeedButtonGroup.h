#pragma once
// Speed buttons with the window library's group rules, over checkable Qt buttons:
//  - group index 0: a plain push button, never down;
//  - buttons of one group index above 0 are exclusive: pressing an up button puts it down and
//    raises the one that was down (without running that button's click handlers);
//  - pressing the down button raises it only when the group allows all up; otherwise it stays
//    down (its click handlers still run).
// The group fixes the down states before the button's other clicked() handlers run, so a
// form's click handler (connected after AddButton) sees the final states.

#include <QObject>

#include <map>
#include <vector>

class QAbstractButton;

namespace korvan::vcl {

class SpeedButtonGroup : public QObject {
    Q_OBJECT
public:
    explicit SpeedButtonGroup(QObject* parent = nullptr) : QObject(parent) {}

    void AddButton(QAbstractButton* button, int groupIndex);
    int GroupIndex(const QAbstractButton* button) const;

    // AllowAllUp is a property of the whole group.
    void SetAllowAllUp(int groupIndex, bool allow);
    bool AllowAllUp(int groupIndex) const;

    bool Down(const QAbstractButton* button) const;
    // Sets the down state as the program would (no click handlers run): down raises the other
    // buttons of the group; raising the down button is ignored unless the group allows all up.
    void SetDown(QAbstractButton* button, bool down);

    // The down button of a group, or null when all are up.
    QAbstractButton* DownButton(int groupIndex) const;

private:
    void Clicked(QAbstractButton* button, bool checkedNow);
    void RaiseOthers(QAbstractButton* button);

    std::map<QAbstractButton*, int> groupOf_;
    std::map<int, bool> allowAllUp_;
};

}  // namespace korvan::vcl
