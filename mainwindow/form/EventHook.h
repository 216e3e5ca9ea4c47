#pragma once
// Runs a handler for one kind of event of a control (the window library's OnKeyUp,
// OnMouseMove, ...), after the control has handled it.

#include <QEvent>
#include <QObject>

#include <functional>

namespace korvan::mainwindow::form {

class EventHook : public QObject {
    Q_OBJECT
public:
    // Watches `control` for events of `type`; the hook lives as long as the control.
    EventHook(QObject* control, QEvent::Type type, std::function<void(QEvent*)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QEvent::Type type_;
    std::function<void(QEvent*)> handler_;
};

}  // namespace korvan::mainwindow::form
