#pragma once
// What the chart library window needs of the program: the chart manager's open databases, the
// main chart view (its boundary overlay, redraw and centring), the chart import engines, the
// chart loading window and the main window's place and state.

#include <QRect>

#include <memory>
#include <string>
#include <vector>

#include "outside/chartengine/store/GeoId.h"

namespace ce {
class Database;
}

namespace korvan::chartview {
class CXChartCatalogue;
}

namespace korvan::chartlibrary {

class ProgramForChartLibrary {
public:
    virtual ~ProgramForChartLibrary() = default;

    // The chart manager exists and has been initialised.
    virtual bool ChartManagerReady() const = 0;
    // The open chart databases' names in the manager's order, and one of them (null when none
    // of that name is open).
    virtual std::vector<std::string> OpenDatabaseNames() const = 0;
    virtual std::shared_ptr<ce::Database> OpenDatabase(const std::string& name) const = 0;

    // The main chart view's boundary overlay (null while the view is not ready) and a redraw of
    // the view after the overlay changed.
    virtual std::shared_ptr<chartview::CXChartCatalogue> BoundaryOverlay() = 0;
    virtual void RedrawMainView() = 0;
    // The main view centred on a data set at its compilation scale; false when it could not be.
    virtual bool ShowDatasetOnChart(const std::string& database, const ce::GeoId& key) = 0;
    // Releases the two "Auto" buttons (automatic chart movement with own ship).
    virtual void ReleaseAutoButtons() = 0;

    // The S-57 importer exists, and imports now; the chart import manager exists.
    virtual bool ImporterExists() const = 0;
    virtual bool ImporterImporting() const = 0;
    virtual bool ImportManagerExists() const = 0;
    // The outdated-cell list holds the cell for that database.
    virtual bool IsCellOutdated(const std::string& database, const std::string& cell) const = 0;

    // Removes the cell with all its updates from the database through the chart loading
    // window's delete job; the library is hidden meanwhile and shown again at the end.
    virtual void DeleteCellFromDatabase(const std::string& database, const std::string& cell) = 0;
    // Hides the chart windows (this one included) and shows the chart loading window.
    virtual void OpenChartLoadingWindow() = 0;

    // Where the window docks: the main window's chart panel's left edge and width, and the main
    // window's bottom edge, in screen pixels.
    virtual QRect ChartPanelPlace() const = 0;
    // The program is closing.
    virtual bool ProgramTerminating() const = 0;
    // The main window shows another video input on the display, and switching it back.
    virtual bool ExternalVideoShown() const = 0;
    virtual void RestoreMonitorInput() = 0;
};

}  // namespace korvan::chartlibrary
