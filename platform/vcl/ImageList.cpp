/*
 * Keeps equally sized pictures with a transparent colour and draws them by index. Add and Replace
 * check the size, settle the key colour and store the result of WithTransparentKey, so Draw, Icon
 * and Image can rely on ARGB32 pixels. An index is a position in the vector: deleting a picture
 * moves the later ones down by one.
 */
#include "platform/vcl/ImageList.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace korvan::vcl {

QImage WithTransparentKey(const QImage& image, QRgb key) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyRgb = key & 0x00FFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb rgb = line[x] & 0x00FFFFFFu;
            // With key 0xFFFF00FF, a pixel 0xFFFF00FF becomes 0x00FF00FF, while 0x80123456 becomes
            // 0xFF123456: the source's own alpha is not kept.
            line[x] = rgb == keyRgb ? rgb : (rgb | 0xFF000000u);
        }
    }
    return out;
}

namespace {

QRgb MaskOf(const QImage& image, std::optional<QRgb> mask) {
    return mask ? *mask : image.pixel(0, image.height() - 1);
}

}  // namespace

int ImageList::Add(const QImage& image, std::optional<QRgb> mask) {
    if (image.isNull() || image.height() != height_ || width_ <= 0 || image.width() % width_ != 0)
        return -1;
    // The key is settled on the whole strip before cutting, so every piece uses the strip's
    // bottom-left colour and not its own.
    const QRgb key = MaskOf(image, mask);
    const int first = Count();
    for (int x = 0; x < image.width(); x += width_)
        images_.push_back(WithTransparentKey(image.copy(x, 0, width_, height_), key));
    return first;
}

bool ImageList::Replace(int index, const QImage& image, std::optional<QRgb> mask) {
    if (index < 0 || index >= Count() || image.isNull() || image.size() != QSize(width_, height_))
        return false;
    images_[index] = WithTransparentKey(image, MaskOf(image, mask));
    return true;
}

void ImageList::Delete(int index) {
    if (index >= 0 && index < Count()) images_.erase(images_.begin() + index);
}

QImage ImageList::Image(int index) const {
    return index >= 0 && index < Count() ? images_[index] : QImage();
}

void ImageList::Draw(QPainter& canvas, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= Count()) return;
    if (enabled) {
        canvas.drawImage(x, y, images_[index]);
        return;
    }
    // scanLine detaches this copy from the shared pixel data, so the stored picture keeps its
    // colours.
    QImage grey = images_[index];
    for (int yy = 0; yy < grey.height(); ++yy) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(yy));
        for (int xx = 0; xx < grey.width(); ++xx) {
            // Halving and lifting squeezes the brightness into 96..223: black gives 96, white 127
            // + 96 = 223.
            const int g = qGray(line[xx]) / 2 + 96;
            line[xx] = qRgba(g, g, g, qAlpha(line[xx]));
        }
    }
    canvas.drawImage(x, y, grey);
}

QIcon ImageList::Icon(int index) const {
    return index >= 0 && index < Count() ? QIcon(QPixmap::fromImage(images_[index])) : QIcon();
}

}  // namespace korvan::vcl
