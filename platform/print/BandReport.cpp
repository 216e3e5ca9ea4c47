/*
 * Lays a form's bands out into pages and paints those pages on any painter. Layout runs the form's
 * events and copies every band it places; Prepare stores the result for PaintPage, while Print
 * uses a result of its own, so each of the two runs the events anew. Both then go through
 * PaintSheet, which scales design pixels to the target, and PaintBand, which draws one band.
 * Painting works from the copies and fires no events.
 */
#include "platform/print/BandReport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPrinter>

#include <algorithm>
#include <optional>
#include <utility>

namespace korvan::print {

BandReport::BandReport(ReportPage page) : page_(page) {}
BandReport::~BandReport() = default;

const ReportBand* BandReport::Band(BandKind kind) const
{
    for (const ReportBand* band : bands_)
        if (band->kind == kind) return band;
    return nullptr;
}

std::vector<BandReport::PreparedPage> BandReport::Layout()
{
    std::vector<PreparedPage> pages;
    // Runs before the bands are looked up and the footer's place is worked out, so bands and
    // heights changed in this event still count. The footer's place then stays fixed for the whole
    // layout.
    BeforePrint();
    const ReportBand* title = Band(BandKind::Title);
    const ReportBand* header = Band(BandKind::ColumnHeader);
    const ReportBand* detail = Band(BandKind::Detail);
    const ReportBand* footer = Band(BandKind::PageFooter);
    const double top = DesignFromMm(page_.marginTopMm);
    const double footerTop = page_.HeightDesign() - DesignFromMm(page_.marginBottomMm) - (footer ? footer->height : 0.0);

    double y = top;
    bool pageHasDetail = false;
    // Labels and shapes are copied by value because the form refills the same band objects for the
    // next row; keeping the pointers would show the last row everywhere. Needs a page in `pages`,
    // so startPage adds one first.
    const auto place = [&](const ReportBand& band, double at) {
        std::vector<ReportLabel> labels;
        labels.reserve(band.labels.size());
        for (const ReportLabel* label : band.labels) labels.push_back(*label);
        std::vector<ReportShape> shapes;
        shapes.reserve(band.shapes.size());
        for (const ReportShape* shape : band.shapes) shapes.push_back(*shape);
        pages.back().bands.push_back({band.kind, at, band.height, band.colour, std::move(labels), std::move(shapes)});
    };
    const auto startPage = [&] {
        pages.push_back({paperColour, {}});
        y = top;
        pageHasDetail = false;
        if (pages.size() == 1 && title) {
            place(*title, y);
            y += title->height;
        }
        if (header) {
            place(*header, y);
            y += header->height;
        }
    };
    const auto endPage = [&] {
        if (footer) place(*footer, footerTop);
    };

    startPage();
    while (NeedData()) {
        // The detail height is read after this event, so a form may set it for each row. With
        // footerTop 1000 and height 30, a row at y 970 still fits, while one at 971 starts a new
        // page.
        if (detail && DetailBeforePrint()) {
            // A page takes at least one row, however little room its other bands leave.
            if (pageHasDetail && y + detail->height > footerTop) {
                endPage();
                startPage();
            }
            place(*detail, y);
            y += detail->height;
            pageHasDetail = true;
        }
        // Also runs for a row that was left out, so a form that steps to its next row here does
        // not meet the same row forever.
        DetailAfterPrint();
    }
    endPage();
    return pages;
}

void BandReport::Prepare()
{
    // While the events run, PageCount is 0, and an event that throws leaves no outdated pages
    // behind.
    pages_.clear();
    pages_ = Layout();
}

bool BandReport::PaintPage(int number, QPainter& painter, const QRectF& sheet) const
{
    // Tested before the cast: 0 would otherwise wrap round to a huge index.
    if (number < 1 || number > PageCount()) return false;
    PaintSheet(pages_[size_t(number - 1)], number, painter, sheet);
    return true;
}

void BandReport::PaintSheet(const PreparedPage& page, int number, QPainter& painter, const QRectF& sheet) const
{
    painter.save();
    // Moving comes before scaling, so the sheet's corner is in the caller's units. A sheet 400
    // wide for a design width of 800 gives a factor of 0.5.
    painter.translate(sheet.topLeft());
    painter.scale(sheet.width() / page_.WidthDesign(), sheet.height() / page_.HeightDesign());
    painter.fillRect(QRectF(0, 0, page_.WidthDesign(), page_.HeightDesign()), page.paper);
    for (const PlacedBand& band : page.bands) PaintBand(painter, band, page.paper, number);
    painter.restore();
}

void BandReport::PaintBand(QPainter& painter, const PlacedBand& band, const QColor& paper, int pageNumber) const
{
    const double left = DesignFromMm(page_.marginLeftMm);
    const QRectF area(left, band.top, page_.WidthDesign() - left - DesignFromMm(page_.marginRightMm), band.height);
    // A band of the sheet's colour needs no painting. The lines of one colour are one path,
    // which keeps the pages small.
    if (band.colour != paper) painter.fillRect(area, band.colour);
    std::vector<std::pair<QColor, QPainterPath>> lines;
    for (const ReportShape& shape : band.shapes) {
        auto same = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == shape.colour; });
        if (same == lines.end()) {
            same = lines.insert(lines.end(), {shape.colour, QPainterPath()});
            // With the default odd-even rule, the spot where two lines of one colour cross would
            // stay unpainted.
            same->second.setFillRule(Qt::WindingFill);
        }
        same->second.addRect(shape.rect.translated(area.topLeft()));
    }
    for (const auto& [colour, path] : lines) painter.fillPath(path, colour);

    // A point size is the label's size on the sheet: the device's resolution is taken out here,
    // and the painter's scale to the sheet puts it back in the sheet's proportion.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : int(kDesignDpi);
    std::optional<QFontMetricsF> metrics;
    for (const ReportLabel& label : band.labels) {
        const QString text = label.pageNumber ? QString::number(pageNumber) : label.caption;
        if (text.isEmpty()) continue;
        QFont font(fontFamily);
        // At twice kDesignDpi a 10 point label gets a 5 point font, which covers as many pixels as
        // 10 points at kDesignDpi.
        font.setPointSizeF(label.pointSize * kDesignDpi / (dpi > 0 ? dpi : kDesignDpi));
        font.setBold(label.bold);
        font.setStyleStrategy(QFont::PreferNoShaping);  // no ligatures: a printed or PDF text reads as written
        // Only changes of the painter's state make new groups on an SVG page.
        if (painter.font() != font || !metrics) {
            painter.setFont(font);
            metrics.emplace(font, painter.device());  // in the sheet's design pixels
        }
        // Text is drawn with the pen, so a pen of the right colour but without a solid line is
        // replaced as well.
        if (painter.pen().color() != label.colour || painter.pen().style() != Qt::SolidLine) painter.setPen(label.colour);
        const QRectF box = label.rect.translated(area.topLeft());
        const double width = metrics->horizontalAdvance(text);
        // For a box from 100 to 200 and a text 40 wide, centring starts at 130 and right alignment
        // at 160. An autoSize text wider than its box runs over the edge, on both sides when
        // centred.
        if (label.autoSize || width <= box.width()) {
            // One line, drawn at its base line.
            double x = box.left();
            if (label.alignment & Qt::AlignHCenter) x = box.center().x() - width / 2;
            else if (label.alignment & Qt::AlignRight) x = box.right() - width;
            painter.drawText(QPointF(x, box.top() + metrics->ascent()), text);
        } else {
            int flags = int(label.alignment) | Qt::AlignTop;
            if (label.wordWrap) flags |= Qt::TextWordWrap;
            painter.drawText(box, flags, text);
        }
    }
}

bool BandReport::Print(QPagedPaintDevice& device)
{
    const std::vector<PreparedPage> pages = Layout();
    device.setPageSize(QPageSize(page_.SizeMm(), QPageSize::Millimeter));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Puts the printer's origin at the paper's corner instead of its printable area, as the
    // design's own margins are already in the layout.
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setFullPage(true);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (size_t n = 0; n < pages.size(); ++n) {
        // The painter's begin has already opened the first page, so only later ones ask for a new
        // one.
        if (n > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        PaintSheet(pages[n], int(n + 1), painter, QRectF(0, 0, device.width(), device.height()));
    }
    return painter.end();
}

}  // namespace korvan::print
