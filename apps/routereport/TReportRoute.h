#pragma once
// The route report form: A4 landscape with 10 mm margins; a title block with the route's name,
// the time the data was made and the route's total distance and time; the column header; one
// detail row per waypoint (its position, and the leg to the next waypoint: distance, course,
// speed, lane, turn radius, delay and time, then its notes on one line); the page number at the
// foot of every page. Texts are Arial (bold captions, the title 12 points bold).

#include <cstdint>
#include <vector>

#include "platform/print/BandReport.h"
#include "reports/route/TReportRouteData.h"

namespace korvan::routereport {

// A colour as the command line gives it, 0x00BBGGRR; a system colour code (high bit set) is
// taken as `fallback`.
QColor ColourArgument(int64_t value, QColor fallback);

class TReportRoute final : public print::BandReport {
public:
    TReportRoute();

    reports::TReportRouteData Data;  // texts as Windows-1252 bytes
    QColor TextColour = Qt::black, BandColour = Qt::white, HeaderColour = QColor(0xF0, 0xF0, 0xF0);

private:
    void BeforePrint() override;
    bool NeedData() override;
    bool DetailBeforePrint() override;
    void DetailAfterPrint() override {}

    print::ReportBand title_, header_, detail_, footer_;
    print::ReportLabel titleCaption_, routeName_, created_, distanceCaption_, distance_, timeCaption_, time_;
    std::vector<print::ReportLabel> headerLabels_, detailLabels_;
    std::vector<print::ReportShape> headerLines_, detailLines_;
    print::ReportLabel pageNumber_;
    std::size_t row_ = 0;
};

}  // namespace korvan::routereport
