#pragma once
// The route bar's right-click route display options. While the route pick button is down, a
// right click on it switches whether the other stored routes are drawn during the pick
// ([Options] show_all_routes_select); while "New", "More" or "Edit" is down, a right click on
// that button switches whether they are drawn while a route is drawn or changed ([Options]
// show_all_routes_edit). Each switch asks for the chart image and the overlay to be redrawn
// (the other routes are drawn into the chart image); a right click on a raised button changes
// nothing. The flags are kept and saved with the main settings.
//
// Made by the settings stage after the route pick button exists; a child of the main window.
// Main thread only.

#include <QObject>

class QToolButton;

namespace korvan::mainwindow {

class TForm1;
class MainWindowForMarinerObjects;

class RouteDisplayOptions final : public QObject {
    Q_OBJECT
public:
    RouteDisplayOptions(TForm1& form, MainWindowForMarinerObjects& settings);

    // A mouse press on one of the route bar buttons served; only the right button acts.
    void RouteButtonMouseDown(QToolButton* button, Qt::MouseButton pressed);

    // The route bar buttons that carry an option (those of the bar that exist).
    int ButtonsServed() const { return served_; }

private:
    TForm1& form_;
    MainWindowForMarinerObjects& settings_;
    int served_ = 0;
};

}  // namespace korvan::mainwindow
