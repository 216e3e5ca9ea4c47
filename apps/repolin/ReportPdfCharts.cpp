// The chart report as a PDF: its pages in the output colours through the converter, the screen
// pages prepared again afterwards when they were prepared before.

#include "apps/repolin/PdfThroughConverter.h"
#include "apps/repolin/ReportPaths.h"
#include "apps/repolin/TReportCharts.h"
#include "platform/win/Trace.h"

namespace korvan::repolin {

bool TReportCharts::ExportReportPdf(const std::string& destination, std::string& reason)
{
    reason.clear();
    const int preparedBefore = PreparedFor;
    bool done = false;
    try {
        if (destination.empty()) {
            reason = "No destination filename specified.";
        } else {
            if (PreparedFor != kPreparedForOutput) PrepareForOutput(false);
            done = WritePdfThroughConverter(*this, PdfWorkFolder(), destination, reason);
        }
    } catch (const std::exception& e) {
        win::LogError("TReportCharts::ExportReportPdf", e.what());
        done = false;
    }
    try {
        if (preparedBefore == kNotPrepared) ReleasePages();
        else if (preparedBefore == kPreparedForScreen) PrepareForScreen(true);
    } catch (const std::exception& e) {
        win::LogError("TReportCharts::ExportReportPdf", e.what());
    }
    return done;
}

}  // namespace korvan::repolin
