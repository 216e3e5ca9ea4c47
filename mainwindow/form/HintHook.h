#pragma once
// The application's show-hint event: every hint the application is about to show goes to the
// handler first, which shows it itself (returns true) or leaves it to the toolkit.

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

namespace korvan::mainwindow::form {

class HintHook : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(QWidget* control, QPoint globalPos)>;
    // Installed on the application while `owner` lives.
    HintHook(QObject* owner, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
};

}  // namespace korvan::mainwindow::form
