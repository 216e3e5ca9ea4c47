/*
 * Builds and fills the printed chart status report on top of the band report base. The constructor
 * fixes the geometry once and hands the bands pointers to the form's own labels and lines.
 * PrepareForScreen and PrepareForOutput pick a colour set and run Prepare, which drops the old
 * pages and starts a new layout. The base's hooks lead to the form's events: QuickRepBeforePrint
 * rewinds CurrentRow and moves colours and summary texts into the labels, and the detail events
 * step through Data.Rows. Data has to be filled before pages are prepared.
 */
#include "apps/repolin/TReportCharts.h"

#include <cmath>
#include <initializer_list>

namespace korvan::repolin {
namespace {

constexpr double kRow = 20;           // the title block's rows
constexpr double kCaptionX = 8, kValueX = 202;

// Leaves autoSize, alignment, colour and pageNumber alone, so callers that need those set them
// separately. Left-out arguments mean plain 10 points: a second call on a label also resets its
// boldness and size.
void Place(print::ReportLabel& label, double x, double y, double width, double height, QString caption, bool bold = false,
           double pointSize = 10)
{
    label.rect = QRectF(x, y, width, height);
    label.caption = std::move(caption);
    label.bold = bold;
    label.pointSize = pointSize;
}

// A title block label: its width follows its text.
void TitleLabel(print::ReportLabel& label, double x, double y, QString caption, bool bold)
{
    Place(label, x, y, 300, kRow, std::move(caption), bold);
    label.autoSize = true;
}

// A vertical line drawn in the middle of its shape's width.
void VerticalLine(print::ReportShape& shape, double x, double width, double y, double height)
{
    // The line is one pixel wide whatever the given width: x 113 with width 5 gives floor(2.5) = 2
    // and so 115, while width 1 leaves x unchanged.
    shape.rect = QRectF(x + std::floor(width / 2), y, 1, height);
}

// Runs from x 1 to 717, where the left and right side lines stand, so the frame closes.
void HorizontalLine(print::ReportShape& shape, double y) { shape.rect = QRectF(1, y, 716, 1); }

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

// Takes the bytes from the low end: 0x0000FF becomes (255, 0, 0), red, and 0xFF0000 becomes blue.
// Bits above the lowest 24 are dropped.
QColor ToQColor(TColor colour) { return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)); }

// The default also catches codes outside the four, so such a row still prints, with an empty
// status cell. The result is a literal: never null and not to be freed.
const char* StatusText(int32_t status)
{
    switch (status) {
    case kStatusWithdrawn: return "Withdrawn";
    case kStatusNotUpToDate: return "Not Up to date";
    case kStatusUnknown: return "Unknown";
    case kStatusUpToDate: return "Up to date";
    default: return "";
    }
}

const char* ActionText(int32_t action)
{
    switch (action) {
    case kActionInstall: return "To be Installed";
    case kActionUpdate: return "To be Updated";
    case kActionRemove: return "To be Removed";
    case kActionNoAction: return "No action";
    default: return "";
    }
}

// The bands keep addresses of this object's own members, so a memberwise copy would hold bands
// that point into the source object.
TReportCharts::TReportCharts()
{
    // 360 fits the layout with a route; QuickRepBeforePrint sets the title height anew for the
    // data at hand.
    ChartsTitleBand = {print::BandKind::Title, 360};
    ChartsColHeaderBand = {print::BandKind::ColumnHeader, 42};
    ChartsDetailBand = {print::BandKind::Detail, 16};
    ChartsPageFooterBand = {print::BandKind::PageFooter, 15};

    TitleLabel(QRTILabelTitle, kCaptionX, 5, "ENC Update Status Report", true);
    QRTILabelTitle.pointSize = 12;
    const struct {
        print::ReportLabel *caption, *value;
        double y;
        const char* text;
    } rows[] = {
        {&QRTILabelVesselName, &qrTIVesselName, 40, "Vessel Name:"},
        {&QRTILabelIdentifier, &qrTIIdentifier, 60, "Identifier:"},
        {&QRTILabelENCRefDate, &qrTIENCRefDate, 80, "ENC Update Reference Date:"},
        {&QRTILabelReportDate, &qrTIReportDate, 100, "Date of Report:"},
        {&QRTILabelContent, &qrTIContent, 120, "Content:"},
        {&QRTILabelStartWP, &qrTIStartWP, 140, "Start WP:"},
        {&QRTILabelEndWP, &qrTIEndWP, 160, "End WP:"},
    };
    for (const auto& row : rows) {
        TitleLabel(*row.caption, kCaptionX, row.y, row.text, true);
        TitleLabel(*row.value, kValueX, row.y, "", false);
    }
    TitleLabel(QRTILabelChartStatusSum, kCaptionX, 200, "Chart Status Summary", true);
    TitleLabel(QRTILabelChartStatus, kCaptionX, 220, "Chart Status", true);
    TitleLabel(QRTILabelCount, kValueX, 220, "Count", true);
    const struct {
        print::ReportLabel *caption, *value;
        const char* text;
    } counts[] = {
        {&QRTILabelTotal, &qrTITotal, "Total"},
        {&QRTILabelUpToDate, &qrTIUpToDate, "Up to Date"},
        {&QRTILabelNotUpToDate, &qrTINotUpToDate, "Not Up to Date"},
        {&QRTILabelWithdrawn, &qrTIWithdrawn, "Withdrawn"},
        {&QRTILabelUnknown, &qrTIUnknown, "Unknown"},
    };
    // Five rows from 240 to 320, the positions for a report with a route; without one
    // QuickRepBeforePrint moves them up by 40.
    double y = 240;
    for (const auto& count : counts) {
        TitleLabel(*count.caption, kCaptionX, y, count.text, false);
        TitleLabel(*count.value, kValueX, y, "", false);
        y += kRow;
    }
    // A label has to be in its band's list to get its colour as well, since QuickRepBeforePrint
    // colours by walking these lists.
    ChartsTitleBand.labels = {&QRTILabelTitle, &QRTILabelVesselName, &qrTIVesselName, &QRTILabelIdentifier, &qrTIIdentifier,
                              &QRTILabelENCRefDate, &qrTIENCRefDate, &QRTILabelReportDate, &qrTIReportDate, &QRTILabelContent,
                              &qrTIContent, &QRTILabelStartWP, &qrTIStartWP, &QRTILabelEndWP, &qrTIEndWP,
                              &QRTILabelChartStatusSum, &QRTILabelChartStatus, &QRTILabelCount, &QRTILabelTotal, &qrTITotal,
                              &QRTILabelUpToDate, &qrTIUpToDate, &QRTILabelNotUpToDate, &qrTINotUpToDate, &QRTILabelWithdrawn,
                              &qrTIWithdrawn, &QRTILabelUnknown, &qrTIUnknown};

    Place(qrCHDataServer, 8, 2, 703, 17, "Data Server:", true);
    qrCHDataServer.alignment = Qt::AlignHCenter;
    // The columns: caption and detail label at x with the width, and the line after them.
    const struct {
        print::ReportLabel *header, *detail;
        double x, width;
        const char* caption;
        print::ReportShape *headerLine, *detailLine;
        double lineX, lineWidth;
    } columns[] = {
        {&qrCHCellName, &qrCLCellName, 8, 96, "Cell Name", &QRCHshpSide1, &QRCLshpSide1, 113, 5},
        {&qrCHEdition, &qrCLEdition, 120, 48, "Edition", &QRCHshpSide2, &QRCLshpSide2, 177, 1},
        {&qrCHUpdate, &qrCLUpdate, 184, 50, "Update", &QRCHshpSide3, &QRCLshpSide3, 241, 1},
        {&qrCHIssueDate, &qrCLIssueDate, 248, 79, "Issue Date", &QRCHshpSide5, &QRCLshpSide5, 437, 1},
        {&qrCHStatus, &qrCLStatus, 444, 127, "Status", &QRCHshpSide6, &QRCLshpSide6, 577, 1},
        {&qrCHAction, &qrCLAction, 584, 127, "Action", nullptr, nullptr, 0, 0},
    };
    ChartsColHeaderBand.labels = {&qrCHDataServer};
    for (const auto& c : columns) {
        Place(*c.header, c.x, 23, c.width, 17, c.caption, true);
        Place(*c.detail, c.x, -1, c.width, 17, "");
        ChartsColHeaderBand.labels.push_back(c.header);
        ChartsDetailBand.labels.push_back(c.detail);
        // The last column has no line of its own; the right side line at 717 closes it.
        if (!c.headerLine) continue;
        VerticalLine(*c.headerLine, c.lineX, c.lineWidth, 22, 20);
        VerticalLine(*c.detailLine, c.lineX, c.lineWidth, -1, 15);
    }
    HorizontalLine(QRCHshpTop, 0);
    HorizontalLine(QRCHshpMid, 21);
    HorizontalLine(QRCHshpBottom, 40);
    VerticalLine(QRCHshpSideLeft, 1, 1, 1, 53);
    VerticalLine(QRCHshpSideRight, 717, 1, 1, 53);
    ChartsColHeaderBand.shapes = {&QRCHshpTop, &QRCHshpMid, &QRCHshpBottom, &QRCHshpSideLeft, &QRCHshpSideRight, &QRCHshpSide1,
                                  &QRCHshpSide2, &QRCHshpSide3, &QRCHshpSide5, &QRCHshpSide6};
    // From -2 to 14, with detail rows 16 high: the line of the next row starts at 16 - 2 = 14,
    // just where this one ends, so the sides run on without a gap.
    VerticalLine(QRCLshpSideLeft, 1, 1, -2, 16);
    VerticalLine(QRCLshpSideRight, 717, 1, -2, 16);
    HorizontalLine(QRCLshpBottom, 14);
    ChartsDetailBand.shapes = {&QRCLshpSideLeft, &QRCLshpSideRight, &QRCLshpSide1, &QRCLshpSide2, &QRCLshpSide3, &QRCLshpSide5,
                               &QRCLshpSide6, &QRCLshpBottom};

    Place(QRPFSysPageNum, 8, -1, 705, 17, "");
    QRPFSysPageNum.alignment = Qt::AlignHCenter;
    QRPFSysPageNum.pageNumber = true;
    ChartsPageFooterBand.labels = {&QRPFSysPageNum};

    SetBands({&ChartsTitleBand, &ChartsColHeaderBand, &ChartsDetailBand, &ChartsPageFooterBand});
}

// Sets colours, captions and summary positions again for each layout, because the same labels
// serve screen and output pages and reports with or without a route.
void TReportCharts::QuickRepBeforePrint()
{
    // The previous layout leaves the row counter at the end of the rows; without this reset a
    // second one would print no detail rows.
    CurrentRow = 0;
    const QColor text = ToQColor(TextColor), band = ToQColor(BandColor), header = ToQColor(HeaderColor);
    paperColour = ChartsTitleBand.colour = ChartsDetailBand.colour = ChartsPageFooterBand.colour = band;
    ChartsColHeaderBand.colour = header;
    for (print::ReportBand* b : {&ChartsTitleBand, &ChartsColHeaderBand, &ChartsDetailBand, &ChartsPageFooterBand}) {
        for (print::ReportLabel* label : b->labels) label->colour = text;
        for (print::ReportShape* shape : b->shapes) shape->colour = text;
    }

    qrTIVesselName.caption = Text(Data.VesselName);
    qrTIIdentifier.caption = Text(Data.Identifier);
    qrTIENCRefDate.caption = Text(Data.UpdateReferenceText);
    qrTIReportDate.caption = Text(Data.ReportDateText);
    qrTIContent.caption = Text(Data.ContentText);
    qrTITotal.caption = QString::number(Data.TotalCount);
    // 12 of 40 charts gives "12 / 40"; with no charts it is "0 / 0", as nothing is divided.
    const auto share = [&](int32_t count) { return QString("%1 / %2").arg(count).arg(Data.TotalCount); };
    qrTIUpToDate.caption = share(Data.UpToDateCount);
    qrTINotUpToDate.caption = share(Data.NotUpToDateCount);
    qrTIWithdrawn.caption = share(Data.WithdrawnCount);
    qrTIUnknown.caption = share(Data.UnknownCount);

    // Without a route the summary takes the place of the waypoint rows: its heading goes to 160,
    // where "End WP:" would stand.
    double summaryY = 160;
    if (Data.RouteLoaded) {
        QRTILabelStartWP.caption = "Start WP:";
        QRTILabelEndWP.caption = "End WP:";
        qrTIStartWP.rect.setHeight(kRow);
        qrTIEndWP.rect.setHeight(kRow);
        qrTIStartWP.caption = Text(Data.StartWaypointText);
        qrTIEndWP.caption = Text(Data.EndWaypointText);
        summaryY = 200;
    } else {
        // The waypoint labels stay in the band's list, so they are emptied rather than removed;
        // otherwise they would print over or next to the moved summary.
        QRTILabelStartWP.caption = QRTILabelEndWP.caption = qrTIStartWP.caption = qrTIEndWP.caption = "";
    }
    QRTILabelTitle.caption = Data.AllCharts ? "Chart Update Status Report" : "ENC Update Status Report";
    QRTILabelENCRefDate.caption = Data.AllCharts ? "Update Reference Date:" : "ENC Update Reference Date:";

    QRTILabelChartStatusSum.rect.moveTop(summaryY);
    QRTILabelChartStatus.rect.moveTop(summaryY + 20);
    QRTILabelCount.rect.moveTop(summaryY + 20);
    double y = summaryY + 40;
    // This list and the one of the values below must keep the same order, or counts would land
    // beside the wrong captions.
    for (print::ReportLabel* row : {&QRTILabelTotal, &QRTILabelUpToDate, &QRTILabelNotUpToDate, &QRTILabelWithdrawn, &QRTILabelUnknown}) {
        row->rect.moveTop(y);
        y += kRow;
    }
    y = summaryY + 40;
    for (print::ReportLabel* value : {&qrTITotal, &qrTIUpToDate, &qrTINotUpToDate, &qrTIWithdrawn, &qrTIUnknown}) {
        value->rect.moveTop(y);
        y += kRow;
    }
    // The last summary row ends at summaryY + 140, which leaves 20 pixels free: the height is 360
    // with a route and 320 without.
    ChartsTitleBand.height = summaryY + 160;
    qrCHDataServer.caption = Text(Data.DataServerText);
}

// False from the start when there are no rows, so an empty report has no detail lines.
bool TReportCharts::QuickRepNeedData() { return CurrentRow < int(Data.Rows.size()); }

// Fills the detail labels from the current row without moving on, so a repeated call for the same
// row gives the same texts. The bounds check protects the index below.
bool TReportCharts::ChartsDetailBandBeforePrint()
{
    if (CurrentRow >= int(Data.Rows.size())) return false;
    const TReportChartsCellDisplay& row = Data.Rows[size_t(CurrentRow)];
    qrCLCellName.caption = Text(row.CellName);
    qrCLEdition.caption = QString::number(row.Edition);
    qrCLUpdate.caption = QString::number(row.Update);
    qrCLIssueDate.caption = Text(row.IssueDate);
    qrCLStatus.caption = StatusText(row.Status);
    qrCLAction.caption = ActionText(row.Action);
    return true;
}

// The one place that advances the row; it must follow the printing of the row, not its filling.
void TReportCharts::ChartsDetailBandAfterPrint() { ++CurrentRow; }

// Colours go in before the base lays out, since QuickRepBeforePrint reads them then. The purpose
// is recorded last, because ReleasePages has just cleared it.
void TReportCharts::Prepare(TColor text, TColor band, TColor header, int purpose)
{
    ReleasePages();
    TextColor = text;
    BandColor = band;
    HeaderColor = header;
    BandReport::Prepare();
    PreparedFor = purpose;
}

// One set of pages exists at a time, so preparing for the screen discards output pages and the
// other way round. A change to Data or to the colour set is not noticed here: the caller has to
// pass force.
void TReportCharts::PrepareForScreen(bool force)
{
    if (!force && PreparedFor == kPreparedForScreen) return;
    Prepare(ScreenTextColor, ScreenBandColor, ScreenHeaderColor, kPreparedForScreen);
}

void TReportCharts::PrepareForOutput(bool force)
{
    if (!force && PreparedFor == kPreparedForOutput) return;
    Prepare(OutputTextColor, OutputBandColor, OutputHeaderColor, kPreparedForOutput);
}

// Clears the mark together with the pages, so the next unforced prepare call does lay out again.
void TReportCharts::ReleasePages()
{
    BandReport::ReleasePages();
    PreparedFor = kNotPrepared;
}

}  // namespace korvan::repolin
