#include "apps/routereport/TReportRoute.h"

#include <iterator>

#include "platform/win/TextCodec.h"

namespace korvan::routereport {
namespace {

// A4 landscape. The report viewer cuts a band of 4.5 % of the page's width (13.4 mm here) from
// every edge of a screen page: the margins are wider, so it cuts only paper.
constexpr print::ReportPage kLandscape{297.0, 210.0, 15.0, 15.0, 15.0, 15.0};
constexpr double kRowHeight = 17;

struct Column {
    const char* caption;
    double width;  // design pixels
    Qt::Alignment alignment;
};
// The detail row's columns, in the order of the data file's fields.
constexpr Column kColumns[] = {
    {"WP", 32, Qt::AlignRight},        {"Latitude", 104, Qt::AlignLeft},   {"Longitude", 108, Qt::AlignLeft},
    {"Dist.(NM)", 64, Qt::AlignRight}, {"Course", 62, Qt::AlignRight},     {"Spd.(kn)", 60, Qt::AlignRight},
    {"Lane(NM)", 64, Qt::AlignRight},  {"Turn(NM)", 64, Qt::AlignRight},   {"Delay(min)", 70, Qt::AlignRight},
    {"Leg time", 120, Qt::AlignLeft},  {"Notes", 0, Qt::AlignLeft},  // the notes take the rest of the row
};
constexpr int kColumnCount = int(std::size(kColumns));

QString Text(const std::string& cp1252) { return QString::fromStdString(win::Cp1252ToUtf8(cp1252)); }

print::ReportLabel Label(double x, double y, double width, QString caption, bool bold = false, double pointSize = 10)
{
    print::ReportLabel label;
    label.rect = QRectF(x, y, width, kRowHeight);
    label.caption = std::move(caption);
    label.bold = bold;
    label.pointSize = pointSize;
    label.wordWrap = false;
    return label;
}

}  // namespace

QColor ColourArgument(int64_t value, QColor fallback)
{
    if (value < 0 || value > 0xFFFFFF) return fallback;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

TReportRoute::TReportRoute() : BandReport(kLandscape)
{
    const double width = print::DesignFromMm(kLandscape.widthMm - kLandscape.marginLeftMm - kLandscape.marginRightMm);
    title_ = {print::BandKind::Title, 112};
    header_ = {print::BandKind::ColumnHeader, 22};
    detail_ = {print::BandKind::Detail, kRowHeight};
    footer_ = {print::BandKind::PageFooter, 18};

    titleCaption_ = Label(8, 4, 400, "Route Report", true, 12);
    routeName_ = Label(8, 30, width - 16, "", true);
    created_ = Label(8, 50, width - 16, "");
    distanceCaption_ = Label(8, 72, 120, "Total distance:", true);
    distance_ = Label(130, 72, 200, "");
    timeCaption_ = Label(8, 90, 120, "Total time:", true);
    time_ = Label(130, 90, 300, "");
    title_.labels = {&titleCaption_, &routeName_, &created_, &distanceCaption_, &distance_, &timeCaption_, &time_};

    headerLabels_.reserve(kColumnCount);
    detailLabels_.reserve(kColumnCount);
    headerLines_.reserve(kColumnCount + 2);
    detailLines_.reserve(kColumnCount + 1);
    double x = 0;
    for (const Column& column : kColumns) {
        const double w = column.width > 0 ? column.width : width - x;
        headerLabels_.push_back(Label(x + 3, 2, w - 6, column.caption, true));
        headerLabels_.back().alignment = column.alignment;
        detailLabels_.push_back(Label(x + 3, 0, w - 6, ""));
        detailLabels_.back().alignment = column.alignment;
        headerLines_.push_back({QRectF(x, 0, 1, 22)});
        detailLines_.push_back({QRectF(x, 0, 1, kRowHeight)});
        x += w;
    }
    headerLines_.push_back({QRectF(width - 1, 0, 1, 22)});
    headerLines_.push_back({QRectF(0, 0, width, 1)});
    headerLines_.push_back({QRectF(0, 21, width, 1)});
    detailLines_.push_back({QRectF(width - 1, 0, 1, kRowHeight)});
    detailLines_.push_back({QRectF(0, kRowHeight - 1, width, 1)});
    for (auto& label : headerLabels_) header_.labels.push_back(&label);
    for (auto& line : headerLines_) header_.shapes.push_back(&line);
    for (auto& label : detailLabels_) detail_.labels.push_back(&label);
    for (auto& line : detailLines_) detail_.shapes.push_back(&line);

    pageNumber_ = Label(0, 1, width, "");
    pageNumber_.alignment = Qt::AlignHCenter;
    pageNumber_.pageNumber = true;
    footer_.labels = {&pageNumber_};
    SetBands({&title_, &header_, &detail_, &footer_});
}

void TReportRoute::BeforePrint()
{
    row_ = 0;
    paperColour = title_.colour = detail_.colour = footer_.colour = BandColour;
    header_.colour = HeaderColour;
    for (print::ReportBand* band : {&title_, &header_, &detail_, &footer_}) {
        for (print::ReportLabel* label : band->labels) label->colour = TextColour;
        for (print::ReportShape* shape : band->shapes) shape->colour = TextColour;
    }
    routeName_.caption = Data.Title.empty() ? QString("Waypoint list") : Text(Data.Title);
    created_.caption = Text(Data.Created);
    distance_.caption = Data.TotalDistance.empty() ? QString() : Text(Data.TotalDistance) + " NM";
    time_.caption = Text(Data.TotalTime);
}

bool TReportRoute::NeedData() { return row_ < Data.Waypoints.size(); }

bool TReportRoute::DetailBeforePrint()
{
    const reports::TReportRouteWP& wp = Data.Waypoints[row_++];
    const std::string* fields[] = {&wp.Number, &wp.Latitude, &wp.Longitude, &wp.Distance, &wp.Course, &wp.Speed,
                                   &wp.Lane,   &wp.TurnRadius, &wp.Delay, &wp.LegTime, &wp.Notes};
    for (int c = 0; c < kColumnCount; ++c) detailLabels_[c].caption = Text(*fields[c]);
    detailLabels_.back().caption.replace('\n', " / ");
    return true;
}

}  // namespace korvan::routereport
