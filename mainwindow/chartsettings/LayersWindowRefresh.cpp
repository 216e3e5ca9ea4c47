/*
 * Presses the layers button twice in a row, which leaves an open window open; without a window, or
 * with a hidden one, nothing is pressed.
 */
#include "mainwindow/chartsettings/LayersWindowRefresh.h"

#include "mainwindow/links/navtools/ForSupplementary.h"
#include "navtools/layers/TSupplementaryDlg.h"

namespace korvan::mainwindow {

void RefreshShownLayersWindow(const TForm1& form)
{
    SupplementaryWindow* layers = SupplementaryWindowOf(form);
    if (layers == nullptr || layers->Dialog() == nullptr || layers->Dialog()->isHidden()) return;
    layers->btnSupDataClick();
    layers->btnSupDataClick();
}

}  // namespace korvan::mainwindow
