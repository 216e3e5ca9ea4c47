#pragma once
// The route monitor panel's layout cycling: a click on the panel (`WpPanelClick`) shows the next
// of its four layouts, standard -> turn -> large -> second ETA -> standard, and keeps the one
// shown as [Options] cur_route_mon_type (written with the settings).
//
// Made by the settings stage; a child of the main window, so it lives as long as the panel.

#include <QObject>

#include <cstdint>

namespace korvan::mainwindow {

class TForm1;

// The cur_route_mon_type after a click on the panel showing the layout of `current`; a value
// out of 0..3 shows the standard layout, so the turn layout comes next.
int32_t NextRoutePanelLayout(int32_t current);

// The click: the next layout, shown at once (TForm1RoutePanel.cpp).
void WpPanelClick(TForm1& form);

class RoutePanelCycling final : public QObject {
    Q_OBJECT
public:
    explicit RoutePanelCycling(TForm1& form);
};

}  // namespace korvan::mainwindow
