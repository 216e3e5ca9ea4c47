/*
 * Buttons and the associated edit's arrow keys meet in Step, which computes the new value in
 * StepBy; SetPosition clamps its own. Both then go through Change, which asks the handlers, stores
 * the value and refreshes the edit in that order.
 */
#include "platform/vcl/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvan::vcl {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        // Without focus of their own, the buttons leave the keyboard in the edit while they are
        // clicked.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { Step(UpDownButton::Next); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(UpDownButton::Prev); });
}

void UpDown::SetMin(int v) {
    min_ = v;
    // The other bound gives way, since std::clamp in SetPosition needs min_ <= max_: with 0..100,
    // SetMin(150) makes the range 150..150.
    if (max_ < min_) max_ = min_;
    if (position_ < min_) position_ = min_;
}

void UpDown::SetMax(int v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    if (position_ > max_) position_ = max_;
}

bool UpDown::Change(int value, UpDownDirection direction) {
    bool allow = true;
    if (OnChanging) OnChanging(allow);
    // Asked only if OnChanging left the change allowed; a refusal by either handler leaves
    // position and edit untouched.
    if (allow && OnChangingEx) OnChangingEx(allow, value, direction);
    if (!allow) return false;
    position_ = value;
    ShowInAssociate();
    return true;
}

bool UpDown::SetPosition(int value) {
    value = std::clamp(value, min_, max_);
    if (value == position_) return true;
    // Compared again because setText in Change can run slots that move the position once more.
    return Change(value, UpDownDirection::None) && position_ == value;
}

void UpDown::Step(UpDownButton button) {
    const bool up = button == UpDownButton::Next;
    if (StepBy(up ? increment_ : -increment_)) emit Click(button);
}

bool UpDown::StepBy(int amount) {
    const bool up = amount > 0;
    // Added in 64 bits so that a step near the limits of int cannot overflow before it is
    // compared. With 0..100, position 98 and amount 5 give 103, which becomes 100, or 0 when
    // wrapping; the excess is not carried over.
    long long next = static_cast<long long>(position_) + amount;
    if (next > max_) next = wrap_ ? min_ : max_;
    if (next < min_) next = wrap_ ? max_ : min_;
    return next == position_ || Change(static_cast<int>(next), up ? UpDownDirection::Up : UpDownDirection::Down);
}

void UpDown::SetAssociate(QLineEdit* edit) {
    if (associate_) associate_->removeEventFilter(this);
    associate_ = edit;
    if (associate_) {
        associate_->installEventFilter(this);
        ShowInAssociate();
    }
}

void UpDown::ShowInAssociate() {
    if (associate_) associate_->setText(QString::number(position_));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? UpDownButton::Next : UpDownButton::Prev);
            // Consumed here, so the edit itself never handles these two keys.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace korvan::vcl
