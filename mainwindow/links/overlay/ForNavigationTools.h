#pragma once
// What the navigation tool painters read of the main window: the EBL and VRM panels' visibility,
// the markers' bearings, ranges and origins, and own ship as the overlay pass reads it.

#include "overlay/navtools/ProgramForNavigationTools.h"

namespace korvan::mainwindow {

class TForm1;
class MainWindowForOverlay;

class MainWindowForNavigationTools final : public overlay::ProgramForNavigationTools {
public:
    MainWindowForNavigationTools(const TForm1& form, const MainWindowForOverlay& overlay) : form_(form), overlay_(overlay)
    {
    }
    overlay::NavigationToolsForOverlay NavigationTools() const override;

private:
    const TForm1& form_;
    const MainWindowForOverlay& overlay_;
};

}  // namespace korvan::mainwindow
