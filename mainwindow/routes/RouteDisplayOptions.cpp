#include "mainwindow/routes/RouteDisplayOptions.h"

#include <QMouseEvent>
#include <QToolButton>

#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/loop/MainLoopState.h"

namespace korvan::mainwindow {

namespace {

struct RouteOption {
    const char* button;
    bool MainWindowForMarinerObjects::*flag;
};

using M = MainWindowForMarinerObjects;

// Route pick and route library add: shown while a route is chosen; new, continued and changed
// routes: shown while one is drawn or changed.
constexpr RouteOption kOptions[] = {
    {"btnPickRt", &M::showAllRoutesSelect},
    {"btnAddRt", &M::showAllRoutesSelect},
    {"btnDrawRt", &M::showAllRoutesEdit},
    {"btnDrawPlusRt", &M::showAllRoutesEdit},
    {"btnChangeRt", &M::showAllRoutesEdit},
};

const RouteOption* OptionOf(const QToolButton* button)
{
    for (const RouteOption& option : kOptions)
        if (button->objectName() == QLatin1String(option.button)) return &option;
    return nullptr;
}

}  // namespace

RouteDisplayOptions::RouteDisplayOptions(TForm1& form, MainWindowForMarinerObjects& settings)
    : QObject(&form), form_(form), settings_(settings)
{
    setObjectName("RouteDisplayOptions");
    for (const RouteOption& option : kOptions) {
        auto* button = form_.findChild<QToolButton*>(QLatin1String(option.button));
        if (button == nullptr) continue;  // the route library's add button is not on this bar
        new form::EventHook(button, QEvent::MouseButtonPress,
                            [this, button](QEvent* e) { RouteButtonMouseDown(button, static_cast<QMouseEvent*>(e)->button()); });
        ++served_;
    }
}

void RouteDisplayOptions::RouteButtonMouseDown(QToolButton* button, Qt::MouseButton pressed)
{
    if (pressed != Qt::RightButton || button == nullptr || !button->isChecked()) return;
    const RouteOption* option = OptionOf(button);
    if (option == nullptr) return;
    bool& shown = settings_.*(option->flag);
    shown = !shown;
    // The other routes are part of the chart image: the next tick redraws it and the overlay.
    loop::RequestFullRedraw();
}

}  // namespace korvan::mainwindow
