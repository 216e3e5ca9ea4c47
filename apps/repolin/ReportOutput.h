#pragma once
// The three ways the report printer delivers the report form: screen pages for the chart
// program's viewer, the default printer, or a PDF file. Each answers whether it succeeded; on
// failure it has written its reason to the error file.

#include <string>
#include <vector>

#include "apps/repolin/TReportCharts.h"

namespace korvan::repolin {

// "screen [fg_col bg_col bg_col_header]": the pages as Temp/Charts/Screen/page0001.emf on (SVG
// documents), the folder emptied of other files first. The three colours (decimal, 0x00BBGGRR)
// replace the screen colour set when all are given; a value that is no number, or -1, fails.
// A report of more than 9999 pages writes none.
bool RenderScreenPages(TReportCharts& form, const std::vector<std::string>& arguments);

// "print": on the default printer, in the output colours.
bool PrintReport(TReportCharts& form);

// "pdf <file>": the PDF through the converter (TReportCharts::ExportReportPdf).
bool SaveReportPdf(TReportCharts& form, const std::vector<std::string>& arguments);

}  // namespace korvan::repolin
