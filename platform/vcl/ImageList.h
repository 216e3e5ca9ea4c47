#pragma once
// The window library's image list: images of one fixed size, each with a transparent colour
// key, drawn by index. Images are held as ARGB32 with alpha 0 where the key colour was (the
// colour values stay, so a recolouring can still see them).

#include <QImage>
#include <QRgb>

#include <optional>
#include <vector>

class QIcon;
class QPainter;

namespace korvan::vcl {

// A copy of `image` as ARGB32 in which every pixel of colour `key` (alpha ignored) is
// transparent; the other pixels become opaque.
QImage WithTransparentKey(const QImage& image, QRgb key);

class ImageList {
public:
    ImageList(int width = 16, int height = 16) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }

    // Adds an image of the list's height whose width is a multiple of the list's width (a strip
    // is cut into several images, left to right). The transparent colour is `mask`, or without
    // one the bottom-left pixel's colour. Returns the index of the first image added, -1 when
    // the size does not fit.
    int Add(const QImage& image, std::optional<QRgb> mask = std::nullopt);
    // Replaces one image (of exactly the list's size); false when index or size do not fit.
    bool Replace(int index, const QImage& image, std::optional<QRgb> mask = std::nullopt);
    void Delete(int index);
    void Clear() { images_.clear(); }

    // The image at `index` (ARGB32, transparent where keyed); a null image when out of range.
    QImage Image(int index) const;

    // Draws image `index` with its top-left corner at (x, y); nothing when out of range.
    // A disabled image is drawn greyed.
    void Draw(QPainter& canvas, int x, int y, int index, bool enabled = true) const;
    QIcon Icon(int index) const;

private:
    int width_;
    int height_;
    std::vector<QImage> images_;
};

}  // namespace korvan::vcl
