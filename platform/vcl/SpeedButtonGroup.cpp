/*
 * Keeps checkable buttons in exclusive groups by correcting their checked states after a click or
 * a call from the program. AddButton records the button's group and connects to its clicked
 * signal; Clicked and SetDown then share RaiseOthers and the group's AllowAllUp setting.
 */
#include "platform/vcl/SpeedButtonGroup.h"

#include <QAbstractButton>

namespace korvan::vcl {

void SpeedButtonGroup::AddButton(QAbstractButton* button, int groupIndex) {
    // A button added twice keeps its first group and is not connected again.
    if (!button || groupOf_.count(button)) return;
    groupOf_[button] = groupIndex;
    button->setCheckable(groupIndex > 0);
    button->setChecked(false);
    connect(button, &QAbstractButton::clicked, this,
            [this, button](bool checked) { Clicked(button, checked); });
    // The pointer serves as a key here and is not dereferenced; without this, RaiseOthers would
    // reach a deleted button.
    connect(button, &QObject::destroyed, this, [this, button] { groupOf_.erase(button); });
}

// An unknown button reads as group 0, like a plain one.
int SpeedButtonGroup::GroupIndex(const QAbstractButton* button) const {
    const auto it = groupOf_.find(const_cast<QAbstractButton*>(button));
    return it == groupOf_.end() ? 0 : it->second;
}

void SpeedButtonGroup::SetAllowAllUp(int groupIndex, bool allow) { allowAllUp_[groupIndex] = allow; }

bool SpeedButtonGroup::AllowAllUp(int groupIndex) const {
    const auto it = allowAllUp_.find(groupIndex);
    return it != allowAllUp_.end() && it->second;
}

bool SpeedButtonGroup::Down(const QAbstractButton* button) const {
    return GroupIndex(button) > 0 && button->isChecked();
}

void SpeedButtonGroup::RaiseOthers(QAbstractButton* button) {
    const int group = GroupIndex(button);
    // setChecked emits no clicked signal, so this does not come back into Clicked.
    for (auto& [other, g] : groupOf_)
        if (other != button && g == group) other->setChecked(false);
}

void SpeedButtonGroup::SetDown(QAbstractButton* button, bool down) {
    const int group = GroupIndex(button);
    if (group == 0 || button->isChecked() == down) return;
    if (!down && !AllowAllUp(group)) return;
    button->setChecked(down);
    if (down) RaiseOthers(button);
}

QAbstractButton* SpeedButtonGroup::DownButton(int groupIndex) const {
    for (const auto& [button, g] : groupOf_)
        if (g == groupIndex && button->isChecked()) return button;
    return nullptr;
}

// Qt has toggled the button before this runs, so checkedNow is its new state.
void SpeedButtonGroup::Clicked(QAbstractButton* button, bool checkedNow) {
    const int group = GroupIndex(button);
    if (group == 0) return;
    if (checkedNow) {
        RaiseOthers(button);
    } else if (!AllowAllUp(group)) {
        button->setChecked(true);  // the down button of a group that may not be all up stays down
    }
}

}  // namespace korvan::vcl
