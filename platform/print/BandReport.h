#pragma once
// A report form of bands, in the manner of the report pack the report forms were designed in:
// a title band on the first page, a column header band at the top of every page, one detail
// band for each row the form asks for, and a page footer band at the foot of every page (the
// last included). A report without rows still has its one page.
//
// The form owns its bands and their labels and lines, and fills them from its events:
// BeforePrint at the start of every layout, NeedData to ask whether another detail row follows,
// DetailBeforePrint to fill the detail band for the current row (or to leave it out), and
// DetailAfterPrint after each detail band. Prepare lays out every page and keeps each band as it
// was printed, so that a prepared page paints the same on the screen pages, the printer and a
// PDF, long after the events ran.
//
// Positions and sizes are design pixels (ReportPage.h); texts are drawn in the report's font
// family at the label's point size, whatever the resolution of the device.

#include <QColor>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <vector>

#include "platform/print/ReportPage.h"

namespace korvan::print {

// A text of a band. Labels are transparent: the band's colour shows through.
struct ReportLabel {
    QString caption;
    QRectF rect;              // from the band's top-left corner
    double pointSize = 10.0;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool autoSize = false;    // the label grows with its text on one line
    bool wordWrap = true;     // otherwise lines break at words within the label's width
    bool pageNumber = false;  // shows the number of the page it is printed on
    QColor colour = Qt::black;
};

// A line of a band: a rectangle filled with its colour (one design pixel wide or high).
struct ReportShape {
    QRectF rect;  // from the band's top-left corner
    QColor colour = Qt::black;
};

enum class BandKind { Title, ColumnHeader, Detail, PageFooter };

struct ReportBand {
    BandKind kind = BandKind::Detail;
    double height = 0;  // design pixels
    QColor colour = Qt::white;
    std::vector<ReportLabel*> labels;  // owned by the form
    std::vector<ReportShape*> shapes;  // owned by the form
};

class BandReport {
public:
    explicit BandReport(ReportPage page = {});
    virtual ~BandReport();
    BandReport(const BandReport&) = delete;
    BandReport& operator=(const BandReport&) = delete;

    const ReportPage& Page() const { return page_; }

    // Lays out all pages and keeps them; pages prepared before are released first.
    void Prepare();
    bool HasPages() const { return !pages_.empty(); }
    int PageCount() const { return int(pages_.size()); }
    void ReleasePages() { pages_.clear(); }

    // Paints prepared page `number` (1 .. PageCount) so that the sheet fills `sheet`, a rectangle
    // of the painter's device; false for a page that is not prepared.
    bool PaintPage(int number, QPainter& painter, const QRectF& sheet) const;

    // Lays the report out on its own (the prepared pages stay as they are) and prints every page
    // on `device` (a printer or a PDF writer), each sheet filling the device's whole page; false
    // when the device could not be painted on.
    bool Print(QPagedPaintDevice& device);

protected:
    // The bands of the form, each kind at most once; every band is as wide as the page within
    // its margins.
    void SetBands(std::vector<ReportBand*> bands) { bands_ = std::move(bands); }
    QString fontFamily = "Arial";
    // The sheet's colour, taken when a page is laid out (set it in BeforePrint): white for paper,
    // the band colour for pages shown on screen, so that no white sheet glares at night.
    QColor paperColour = Qt::white;

    virtual void BeforePrint() = 0;
    virtual bool NeedData() = 0;
    // Fills the detail band from the current row; false leaves the band out.
    virtual bool DetailBeforePrint() = 0;
    virtual void DetailAfterPrint() = 0;

private:
    struct PlacedBand {
        BandKind kind;
        double top;  // design pixels from the sheet's top
        double height;
        QColor colour;
        std::vector<ReportLabel> labels;
        std::vector<ReportShape> shapes;
    };
    struct PreparedPage {
        QColor paper;
        std::vector<PlacedBand> bands;
    };

    const ReportBand* Band(BandKind kind) const;
    std::vector<PreparedPage> Layout();
    void PaintSheet(const PreparedPage& page, int number, QPainter& painter, const QRectF& sheet) const;
    void PaintBand(QPainter& painter, const PlacedBand& band, const QColor& paper, int pageNumber) const;

    ReportPage page_;
    std::vector<ReportBand*> bands_;
    std::vector<PreparedPage> pages_;
};

}  // namespace korvan::print
