#include "mainwindow/links/chartview/ForChartViews.h"

#include "platform/win/Com.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

void NoManualUpdates::ObjectInspectorSelect(const std::string& databaseName, const ce::GeoId& id)
{
    korvan::win::Trace("ManualUpdateManager::ObjectInspectorSelect",
                       "Inspector selected " + korvan::win::GuidToString(ce::toGuid(id)) + " of " + databaseName);
}

}  // namespace korvan::mainwindow
