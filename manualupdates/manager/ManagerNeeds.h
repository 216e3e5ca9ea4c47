#pragma once
// What the manual update manager needs of the chart manager: its open databases (by name, each
// with the manual-update layer put on it when opened) and its chart views.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "outside/chartengine/store/GeoId.h"

namespace ce {
class Database;
class IManualUpdate;
}  // namespace ce

namespace korvan::manualupdates {

// The chart view kinds.
enum class ViewKind : int { All = 0, Main = 27, Overview = 28, Third = 29 };

// One chart cell drawn in the main view, as the chart legend lists it.
struct LegendCell {
    std::string databaseName;
    std::string dataSetName;  // the cell's name
    bool atCentre = false;    // the cell found at the view's centre
    int32_t agency = 0;       // its producing agency code
};

class ChartsForManualUpdates {
public:
    virtual ~ChartsForManualUpdates() = default;
    // The chart manager exists and is initialised.
    virtual bool Ready() const = 0;
    // The names of the open databases, in the chart manager's order.
    virtual std::vector<std::string> OpenDatabaseNames() const = 0;
    // How many chart databases are installed (open or not).
    virtual int InstalledDatabaseCount() const = 0;
    // The open database of that name (the empty name: the first); null when none.
    virtual std::shared_ptr<ce::Database> Database(const std::string& name) const = 0;
    // The object of the key text highlighted in every view of that kind, or the highlight
    // removed with an empty text.
    virtual void HighlightObjectInViews(ViewKind kind, const std::string& keyText, bool redraw) = 0;
    virtual void RedrawAllViews() = 0;
    // Every view of that kind centred on the data set of the named database at the data set's
    // compilation scale: 0 when the last such view showed it, 1 when no view matched.
    virtual int ShowDatasetInViews(ViewKind kind, const std::string& databaseName, const ce::GeoId& dataSetKey) = 0;
    // The cells the main view draws, as the legend lists them around the view's centre.
    virtual std::vector<LegendCell> LegendCells() const = 0;
};

}  // namespace korvan::manualupdates
