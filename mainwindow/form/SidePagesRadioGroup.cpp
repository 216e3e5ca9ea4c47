/*
 * Keeps a column of radio buttons and a list of pointers to them in item order, so an item's index
 * is its place in that list. The group owns the buttons as their parent widget.
 */
#include "mainwindow/form/SidePagesRadioGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace korvan::mainwindow::form {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 2, 6, 2);
    column->setSpacing(0);
}

void RadioGroup::SetItems(const QStringList& items)
{
    // Deleting a button also takes it out of the layout and the group.
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    for (const QString& item : items) {
        auto* b = new QRadioButton(item, this);
        b->setFocusPolicy(Qt::NoFocus);
        layout()->addWidget(b);
        connect(b, &QRadioButton::clicked, this, &RadioGroup::Click);
        buttons_.push_back(b);
    }
}

QStringList RadioGroup::Items() const
{
    QStringList items;
    for (const QRadioButton* b : buttons_) items << b->text();
    return items;
}

int RadioGroup::ItemIndex() const
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return int(i);
    return -1;
}

void RadioGroup::SetItemIndex(int index)
{
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // An auto-exclusive button that is checked cannot be unchecked by code, so -1 would
        // otherwise leave the old choice standing. Click stays silent here, as setChecked does not
        // emit clicked.
        buttons_[i]->setAutoExclusive(false);
        buttons_[i]->setChecked(int(i) == index);
        buttons_[i]->setAutoExclusive(true);
    }
}

}  // namespace korvan::mainwindow::form
