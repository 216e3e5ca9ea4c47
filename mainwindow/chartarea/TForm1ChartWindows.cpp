// The chart object inspector and the chart engine update panel: made with the managers, hidden
// until their callers show them, deleted with the main window.

#include "chartmanager/Objinspctor.h"
#include "chartmanager/Setupdate.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/TForm1.h"

namespace korvan::mainwindow {

void TForm1::CreateChartWindows(chartmanager::MainWindowForInspector& forInspector,
                                chartmanager::MainWindowForChartUpdate& forUpdate)
{
    CM93Inspector = std::make_unique<chartmanager::TCM93Inspector>(forInspector, this);
    CM93Inspector->setObjectName("CM93Inspector");
    // [Options] chart_update_order_address: where update orders go when the engine names none.
    Cm93Update = std::make_unique<chartmanager::TCm93Update>(forUpdate, core::IniGlobals.chart_update_order_address, this);
    Cm93Update->setObjectName("Cm93Update");
}

}  // namespace korvan::mainwindow
