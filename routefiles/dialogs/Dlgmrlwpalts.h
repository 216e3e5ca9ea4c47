#pragma once
// "Next WP Options": for one waypoint of the current library route, the route in use there
// (first line) and the routes that can be taken from it. Choosing a further line switches the
// route at that waypoint; the selected option is previewed on the chart.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "routefiles/dialogs/LibraryListWindow.h"

class QKeyEvent;
class QListWidget;
class QPainter;
class QPushButton;

namespace korvan::vcl {
class Panel;
}

namespace korvan::routefiles {

class TMrlWpAltsDlg : public LibraryListWindow {
public:
    static constexpr int kItemHeight = 22;

    explicit TMrlWpAltsDlg(MainWindowForRouteLibraryDialogs* window, QWidget* parent = nullptr);

    // Fills the list for a waypoint of the current route; nothing changes when the library has
    // no options for it.
    void FillOptions(int32_t waypointIndex);
    void DrawPreview(QPainter& canvas);
    // The keys the window takes (Return, Up, Down, Right, F1, F2; with the keypad setting 1 the
    // digits 1, 3 and Home). True when taken; a key of the application level only is taken.
    bool IsShortCut(QKeyEvent& key, bool fromApplication = false) override;

    void FormShow();
    void ButtonSelectAltClick();
    // The keypad 7 runs the F2 command (library on, keypad setting 1, KeypadRadarF2).
    void FormKeyDown(QKeyEvent& key) override;

    QListWidget* ListBoxWPAlts;
    korvan::vcl::Panel* PanelBottom;
    QPushButton* ButtonSelectAlt;

    std::vector<std::pair<std::string, std::string>> WPOptions;  // (name, path); "" = main route
    int32_t WaypointIndex = -1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BindEvents();
    void SetListHeight(int listHeight);
};

}  // namespace korvan::routefiles
