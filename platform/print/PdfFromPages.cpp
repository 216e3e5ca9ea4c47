/*
 * Works out the file names of a numbered run of pages and replays the pages into one PDF. The
 * writer first measures every page, then opens the PDF and paints page by page, setting each
 * page's layout before that page begins. Any failure ends the run with a message, and an empty
 * string means success.
 */
#include "platform/print/PdfFromPages.h"

#include <QPainter>
#include <QPdfWriter>

#include <cctype>
#include <system_error>

#include "platform/print/PageFiles.h"

namespace fs = std::filesystem;

namespace korvan::print {
namespace {

constexpr int kPdfResolutionDpi = 600;

// Page sizes are kept upright: a sheet wider than high is its upright size turned.
QPageLayout PageLayoutOf(const QSizeF& mm)
{
    // A sheet of 297 x 210 mm becomes the size 210 x 297 in landscape.
    const bool wide = mm.width() > mm.height();
    return QPageLayout(QPageSize(wide ? mm.transposed() : mm, QPageSize::Millimeter),
                       wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

}  // namespace

std::optional<std::vector<fs::path>> PageFileSeries(const fs::path& firstPage, int pageCount)
{
    if (pageCount < 1) return std::nullopt;
    const std::string stem = firstPage.stem().string();
    size_t digits = 0;
    while (digits < stem.size() && std::isdigit(static_cast<unsigned char>(stem[stem.size() - 1 - digits]))) ++digits;
    // At most nine digits keep std::stol in range, even where long has 32 bits.
    if (digits == 0 || digits > 9) return std::nullopt;
    const std::string prefix = stem.substr(0, stem.size() - digits);
    const long first = std::stol(stem.substr(stem.size() - digits));
    std::vector<fs::path> pages;
    pages.reserve(size_t(pageCount));
    for (long n = first; n < first + pageCount; ++n) {
        std::string number = std::to_string(n);
        // "page9" with a count of 2 gives no series, as 10 does not fit in one digit.
        if (number.size() > digits) return std::nullopt;
        number.insert(0, digits - number.size(), '0');
        pages.push_back(firstPage.parent_path() / (prefix + number + firstPage.extension().string()));
    }
    return pages;
}

std::string WritePdfFromPages(const std::vector<fs::path>& pages, const fs::path& pdf)
{
    if (pages.empty()) return "no pages to convert";
    std::vector<QSizeF> sizes;
    // All pages are measured before the writer exists, so a missing one is reported without
    // starting a PDF.
    for (const fs::path& page : pages) {
        const QSizeF size = SvgPageSizeMm(page);
        if (size.isEmpty()) {
            std::error_code ec;
            return (fs::exists(page, ec) ? "not a page document: " : "missing page: ") + page.string();
        }
        sizes.push_back(size);
    }

    QPdfWriter writer(QString::fromStdString(pdf.string()));
    writer.setResolution(kPdfResolutionDpi);
    writer.setCreator("Srnemf2pdf");
    // Must precede begin(), which opens the first page with this layout.
    writer.setPageLayout(PageLayoutOf(sizes.front()));
    QPainter painter;
    if (!painter.begin(&writer)) return "cannot write " + pdf.string();
    for (size_t n = 0; n < pages.size(); ++n) {
        if (n > 0) {
            // Takes effect on the page that newPage starts, hence the order.
            writer.setPageLayout(PageLayoutOf(sizes[n]));
            if (!writer.newPage()) {
                painter.end();
                return "cannot write " + pdf.string();
            }
        }
        // Uses the writer's own resolution, so the rectangle covers the whole sheet in painter
        // coordinates.
        const QRectF sheet = writer.pageLayout().fullRectPixels(kPdfResolutionDpi);
        if (!PaintSvgPage(pages[n], painter, sheet)) {
            painter.end();
            return "not a page document: " + pages[n].string();
        }
    }
    if (!painter.end()) return "cannot write " + pdf.string();
    std::error_code ec;
    // When the size cannot be read the result is not 0, so the error code is checked too.
    if (fs::file_size(pdf, ec) == 0 || ec) return "cannot write " + pdf.string();
    return {};
}

}  // namespace korvan::print
