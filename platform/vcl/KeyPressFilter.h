#pragma once
// A control's key presses as a character handler sees them (an OnKeyPress): the first
// character of each key press is handed over; a handler that sets it to 0 swallows the key.

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace korvan::vcl {

class KeyPressFilter final : public QObject {
public:
    KeyPressFilter(QObject* parent, std::function<void(char16_t&)> handler) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty()) return false;
        char16_t key = text.at(0).unicode();
        handler_(key);
        return key == 0;
    }

private:
    std::function<void(char16_t&)> handler_;
};

}  // namespace korvan::vcl
