#pragma once
// What the program gives its chart views from above them: the object inspector's picks go to
// the manual update manager of the Manual Update window. (The weather overlay is in
// links/weather/.)

#include "chartview/ChartViewNeeds.h"

namespace korvan::mainwindow {

class TForm1;

class ManualUpdatesOfForm final : public chartview::ManualUpdatesForView {
public:
    explicit ManualUpdatesOfForm(TForm1& form) : form_(form) {}
    void ObjectInspectorSelect(const std::string& databaseName, const ce::GeoId& id) override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
