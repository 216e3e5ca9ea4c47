#include "mainwindow/links/chartview/ForChartViews.h"

#include "mainwindow/links/manualupdates/ForManualUpdates.h"

namespace korvan::mainwindow {

void ManualUpdatesOfForm::ObjectInspectorSelect(const std::string& databaseName, const ce::GeoId& id)
{
    // The window is made after the views; before it, a pick concerns nobody.
    if (ManualUpdateWindow* updates = ManualUpdateWindowOf(form_)) updates->manager->ObjectInspectorSelect(databaseName, id);
}

}  // namespace korvan::mainwindow
