#pragma once
// What the program gives its chart views from above them. The manual chart updates are not
// built: the object inspector's picks are only traced. (The weather overlay is in
// links/weather/.)

#include "chartview/ChartViewNeeds.h"

namespace korvan::mainwindow {

class NoManualUpdates final : public chartview::ManualUpdatesForView {
public:
    void ObjectInspectorSelect(const std::string& databaseName, const ce::GeoId& id) override;
};

}  // namespace korvan::mainwindow
