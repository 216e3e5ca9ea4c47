#include "mainwindow/root/ProgramLinks.h"

namespace korvan::mainwindow {

// The importer asks the program's error report window (made hidden with the program's windows)
// about the errors of a cell when no loading thread is attached; a start-up without that
// window (the main window alone) gets one of its own here.
void ProgramLinks::ConnectChartImportDialogs()
{
    chartloading::TFormCCErrorReport* report = chartloading::FormCCErrorReport();
    if (report == nullptr) {
        errorReport_ = std::make_unique<chartloading::TFormCCErrorReport>();
        report = errorReport_.get();
    }
    chartImport_.ConnectErrorReport(report);
}

}  // namespace korvan::mainwindow
