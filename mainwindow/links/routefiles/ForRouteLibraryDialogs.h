#pragma once
// The route library's two windows in the main program: "Route Options" (the alternatives of
// the library route taken as the primary route) and "Next WP Options" (the routes that can be
// taken at the waypoint ahead), made with the main window and destroyed before it; the route
// tool bar's library button (btnAddRt) that shows and hides the options; their previews on the
// overlay (layers 50 and 51); the route options command (F1/F2 command 21, Shift+F3); the
// waypoint alternatives offered by route monitoring; the main window's cursor keys passed to
// the visible window; and the drop of the library route when the primary route taken from it
// is deleted, replaced or rebuilt.

#include <QObject>

#include <memory>

#include "overlay/OverlayLayerTable.h"
#include "routefiles/dialogs/RouteLibraryDialogNeeds.h"

class QKeyEvent;
class QToolButton;

namespace korvan::routefiles {
class TMrlOptionsDlg;
class TMrlWpAltsDlg;
}
namespace korvan::routemonitor {
struct RouteMonitorState;
struct RouteMonitorOutputs;
}

namespace korvan::mainwindow {

class TForm1;

class MainWindowForRouteLibraryDialogsOfForm final : public routefiles::MainWindowForRouteLibraryDialogs {
public:
    MainWindowForRouteLibraryDialogsOfForm(TForm1& form, routefiles::MultiRouteLibrary& library)
        : form_(form), library_(library)
    {
    }
    void Attach(routefiles::TMrlOptionsDlg& options, QToolButton& addButton)
    {
        options_ = &options;
        addButton_ = &addButton;
    }

    routefiles::MultiRouteLibrary& RouteLibrary() override { return library_; }
    // A pixel of the overlay bitmap: the main view's pixel moved by the overlay's pan offset.
    bool GeoToScreen(const ce::GeoPoint& position, QPoint& pixel) const override;
    bool RouteButtonDown() const override;
    void ReleaseRouteButton() override;
    void EndRouteEditing() override;
    bool ObjectListExists() const override;
    bool ObjectListVisible() const override;
    // The library's current route becomes the primary route (its state and monitoring kept),
    // its legs are computed again and the route editor and the chart follow.
    void RecalculateRoute() override;
    int32_t ShortcutCommand(routefiles::FunctionKey key) const override;
    void ExecuteShortcutCommand(int32_t command) override;
    int32_t KeypadSetting() const override;
    void FormKeyDown(QKeyEvent& key) override;
    void FormKeyUp(QKeyEvent& key) override;
    int32_t WaypointAhead() const override;
    bool RouteOptionsVisible() const override;
    void RefillRouteOptions() override;

private:
    TForm1& form_;
    routefiles::MultiRouteLibrary& library_;
    routefiles::TMrlOptionsDlg* options_ = nullptr;
    QToolButton* addButton_ = nullptr;
};

// The preview of one library window on the overlay, drawn while the window is visible.
template <class Dialog>
class LibraryPreviewLayer final : public overlay::LayerPainter {
public:
    explicit LibraryPreviewLayer(Dialog& dialog) : dialog_(dialog) {}
    void Paint(overlay::OverlayCanvas& on, bool tick) override;

private:
    Dialog& dialog_;
};

// Owned by the main window (a child named "RouteLibraryDialogs"); the composition root deletes
// it before the route library goes.
class RouteLibraryDialogs final : public QObject {
    Q_OBJECT
public:
    RouteLibraryDialogs(TForm1& form, routefiles::MultiRouteLibrary& library, overlay::OverlayLayerTable& layers);
    ~RouteLibraryDialogs() override;
    RouteLibraryDialogs(const RouteLibraryDialogs&) = delete;
    RouteLibraryDialogs& operator=(const RouteLibraryDialogs&) = delete;

    bool Connected() const { return Options != nullptr && WpAlts != nullptr && btnAddRt != nullptr; }

    // The route bar's library button: hides the shown options window; with a library route
    // shows it; otherwise picks a stored route into the primary route as the route pick does.
    void RtAddExecute(QObject* sender);
    // The route bar's Finish while the library button shows the options: they are hidden and
    // true comes back (the Finish does nothing else).
    bool FinishShownOptions();
    // Command 21 "Route options" of F1, F2 and the keypad.
    void RouteOptionsCommand();
    // Long Shift+F3 with library routes: shows or hides the options window.
    void ToggleRouteOptions();
    // Short Shift+F3: closes the options window when shown and stops; else closes the
    // alternatives window when shown and steps the waypoint ahead to its next alternative while
    // the route is monitored.
    void ToggleRouteAlternatives();
    // The 200 ms pass: the options window's selection that a refill moved.
    void ApplyPendingSelection();
    // After each route monitoring pass: offers the waypoint ahead's alternatives when own ship
    // comes near it, hides the window while the ship turns.
    void OfferWaypointAlternatives(const routemonitor::RouteMonitorState& state,
                                   const routemonitor::RouteMonitorOutputs& outputs, double sogKnots);
    // The main window's shortcut hook: Up, Right and Down (with keypad setting 1 also Home, 1
    // and 3) for the visible alternatives window, else the options window, else the object list.
    bool IsShortCut(QKeyEvent& key);
    // The object list took a route into the primary route: the next waypoint's options go, the
    // shown route options follow the new library route or go with the old one.
    void FollowTakenRoute();
    // The primary route no longer comes from the library: both windows go, the library drops
    // its route and the route's link is emptied. Nothing happens without a link.
    void DropLibraryRoute();
    // The library drops its route and both windows go, whichever route followed it.
    void ClearLibraryRoute();

    routefiles::TMrlOptionsDlg* Options = nullptr;
    routefiles::TMrlWpAltsDlg* WpAlts = nullptr;
    QToolButton* btnAddRt = nullptr;

private:
    void ShowOptions();
    void HideOptions();
    // Hidden by the operator: the library button goes up and the route editing ends.
    void CloseOptions();
    // While the route is monitored and the waypoint ahead has alternatives: its next one is
    // taken (the primary route follows); false when there is none to step to.
    bool SteppedToNextAlternative();
    // The common start of both Shift+F3 keys: without library alternatives the route is
    // activated, shown options are hidden; true when that was all.
    bool ShiftF3Done();

    TForm1& form_;
    routefiles::MultiRouteLibrary& library_;
    MainWindowForRouteLibraryDialogsOfForm window_;
    std::unique_ptr<LibraryPreviewLayer<routefiles::TMrlOptionsDlg>> optionsPreview_;
    std::unique_ptr<LibraryPreviewLayer<routefiles::TMrlWpAltsDlg>> wpAltsPreview_;
};

// The main window's library windows; null before the settings stage and after the root went.
RouteLibraryDialogs* RouteLibraryDialogsOf(const TForm1& form);
// DropLibraryRoute of the main window's windows, when they exist.
void DropLibraryRoute(TForm1& form);
// Unless the primary route follows the library's route, the library drops it and its windows go.
void DropUnfollowedLibraryRoute(TForm1& form);

}  // namespace korvan::mainwindow
