/*
 * Draws each mariner symbol in black on a white square and collects the squares in an image list
 * with white as the transparent colour.
 */
#include "mainwindow/form/SymbolPictures.h"

#include <QPainter>

#include "mainwindow/edit/EditBarChoices.h"
#include "overlay/objects/SymbolStrip.h"

namespace korvan::mainwindow::form {

namespace {
constexpr int kCellPixels = 16;  // the strip's cell the glyphs are drawn for
}  // namespace

vcl::ImageList LoadSymbolPictures()
{
    static_assert(edit::kSymbolOfPicture.size() == size_t(kSymbolPictures));
    vcl::ImageList list(kSymbolPictureSize, kSymbolPictureSize);
    for (uint8_t symbol : edit::kSymbolOfPicture) {
        QImage picture(kSymbolPictureSize, kSymbolPictureSize, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter canvas(&picture);
        // Smoothed edges would add greys, which are neither transparent white nor the design black
        // that recolouring looks for.
        canvas.setRenderHint(QPainter::Antialiasing, false);
        // Scales by 24 / 16 = 1.5, so the pen of width 2 set below draws 3 pixels wide.
        canvas.scale(double(kSymbolPictureSize) / kCellPixels, double(kSymbolPictureSize) / kCellPixels);
        canvas.setPen(QPen(Qt::black, 2));
        canvas.setBrush(Qt::NoBrush);
        overlay::SymbolStrip::DrawCell(canvas, symbol);
        // Painting must be finished before the picture is handed over.
        canvas.end();
        list.Add(picture, qRgb(0xFF, 0xFF, 0xFF));
    }
    return list;
}

}  // namespace korvan::mainwindow::form
