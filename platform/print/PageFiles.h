#pragma once
// Report pages as files: one SVG document per page, of the sheet's size in millimetres, which a
// viewer reads back with QSvgRenderer and the PDF converter replays into its PDF. The programs
// keep their page files' names (page0001.emf, temp0001.emf); only the contents are SVG.

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace korvan::print {

// Paints one page onto `painter` so that the sheet fills `sheet` (device coordinates).
using PagePainter = std::function<void(QPainter& painter, const QRectF& sheet)>;

// Writes the page that `paint` draws as an SVG document of `sheetMm` into `file` (created or
// replaced). Empty when done; otherwise what failed, with the path and the system's reason (a
// partly written file is removed).
std::string WriteSvgPage(const std::filesystem::path& file, const QSizeF& sheetMm, const PagePainter& paint);

// Paints an SVG page file onto `painter` to fill `target`; false (nothing painted) when the file
// cannot be read or is no SVG document. The page's texts are drawn as texts in their fonts (Qt's
// SVG renderer would draw them as outlines, which leaves a PDF without text): a page of groups,
// rectangles and texts in plain colours, as the report forms write them, is drawn item by item;
// any other page by Qt's renderer, its texts drawn after its graphics.
bool PaintSvgPage(const std::filesystem::path& file, QPainter& painter, const QRectF& target);

// One page document read once and painted as often as needed, as PaintSvgPage paints a file (a
// viewer keeps the page it shows and paints it again at every new size).
class SvgPage {
public:
    SvgPage();
    ~SvgPage();
    SvgPage(SvgPage&&) noexcept;
    SvgPage& operator=(SvgPage&&) noexcept;
    // Reads the document; false, and the page empty, when it is no SVG page.
    bool Load(const QByteArray& document);
    bool IsValid() const;
    // The page's view box in its user units; empty for an empty page.
    QRectF ViewBox() const;
    // Paints the page to fill `target` (device coordinates); nothing for an empty page.
    void Paint(QPainter& painter, const QRectF& target) const;

private:
    struct Read;
    std::unique_ptr<Read> read_;
};

// The page's size as its document gives it (millimetres for the pages WriteSvgPage writes);
// empty when the file is no SVG document.
QSizeF SvgPageSizeMm(const std::filesystem::path& file);

}  // namespace korvan::print
