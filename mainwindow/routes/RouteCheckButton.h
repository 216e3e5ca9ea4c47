#pragma once
// The route bar's route-check button (btnRtDng): while the chosen route has no anti-grounding
// results in the alert window, it runs the route check again; once it has, it shows or hides the
// alert window's results of that route.
//
// Made by the settings stage; a child of the main window. Main thread only.

#include <QObject>

class QToolButton;

namespace korvan::mainwindow {

class TForm1;

class RouteCheckButton final : public QObject {
    Q_OBJECT
public:
    explicit RouteCheckButton(TForm1& form);

    // True while the chosen route (route 1 or route 2) has results in the alert window.
    bool ChosenRouteHasResults() const;
    void btnRtDngClick(QObject* sender);
    // The chosen route's results no longer hold for it (its changes were dropped): the alert
    // window forgets them and is put away while it lists them, and the button offers the check
    // to run again.
    void ForgetChosenRouteResults();
    // The button's picture of the route bar's list: the results, or with none yet the check
    // to run. Set only when it changes, unless `always` (the list was recoloured).
    void ShowPicture(bool always);

    QToolButton* btnRtDng = nullptr;

private:
    TForm1& form_;
    int picture_ = -1;  // shown on the button
};

}  // namespace korvan::mainwindow
