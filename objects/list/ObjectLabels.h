#pragma once
// The label texts of stored objects and of route waypoints on the chart.

#include <string>

#include "objects/StoreRecords.h"

namespace korvan::objects {

struct ObjectLabelChoices {
    bool trackLabels = false;       // past tracks are labelled
    bool symbolDateLabels = false;  // marks without a name show their date
};

// The label of a stored object (UTF-8): its name; without one a labelled track or a mark with
// date labels shows the local date "dd/mm-yy" ("---" when the time has none); " (!)" is
// appended when the object has a text of its own. A track without track labels has none.
std::string ObjectLabelText(const IdRecord& header, bool hasOwnText, const ObjectLabelChoices& choices);

// The label of route waypoint label number n (1 = the first waypoint; plus 1000 for a marked
// waypoint, plus 2000 for the ETA waypoint): "ETA", or "W n" when waypoint numbers are shown,
// with " (!)" for a waypoint with remarks.
struct WaypointLabel {
    std::string text;
    bool eta = false;
    bool marked = false;
};
WaypointLabel WaypointLabelText(int labelNumber, bool showWpNumbers, bool hasRemarks);

}  // namespace korvan::objects
