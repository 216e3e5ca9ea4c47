/*
 * Exchanges the design colours of images for those of a colour scheme. ImageListRecolourer holds a
 * source and a shown list per kind; on a scheme change it sends the source images of each range
 * through RecolorImage and RecolorPixels into the shown list, and keeps the results for the next
 * switch to that scheme. White stands for transparent whenever an image enters a list, so opaque
 * scheme colours must avoid it.
 */
#include "core/colours/RecolorImage.h"

#include "platform/vcl/ImageList.h"

namespace korvan::core {

namespace {

constexpr ColorRef kTransparentWhite = 0xFFFFFF;

// The byte orders differ: red is 0x0000FF as a ColorRef and 0xFFFF0000 as a QRgb, where qRgb also
// sets full alpha.
QRgb ToRgb(ColorRef c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }
ColorRef FromRgb(QRgb c) { return Rgb(qRed(c), qGreen(c), qBlue(c)); }

// The image with its transparent pixels in the transparent white, ready to be keyed again.
QImage TransparentAsWhite(QImage image) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) == 0) line[x] = ToRgb(kTransparentWhite);
    }
    return image;
}

}  // namespace

void RecolorPixels(QImage& image, std::span<const ColorRef> from, std::span<const ColorRef> to) {
    // Colours are paired by position, so lists of different length leave the image as it was.
    if (from.empty() || from.size() != to.size() || image.isNull()) return;
    // The loop reads each scan line as QRgb values, which needs 32-bit pixels with alpha not
    // multiplied in.
    if (image.format() != QImage::Format_ARGB32) image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            ColorRef c = FromRgb(line[x]);
            for (size_t k = 0; k < from.size(); ++k)
                if (c == (from[k] & 0xFFFFFF)) c = to[k] & 0xFFFFFF;
            // The new colour comes with full alpha from ToRgb; the pixel's own alpha is put back
            // so that transparent pixels can still be recognised afterwards.
            line[x] = (ToRgb(c) & 0x00FFFFFFu) | (line[x] & 0xFF000000u);
        }
    }
}

void RecolorImage(const vcl::ImageList* list, int index, std::span<const ColorRef> from,
                  int targetIndex, vcl::ImageList* targetList, std::span<const ColorRef> to) {
    if (!list || index < 0 || index >= list->Count() || from.empty() || from.size() != to.size())
        return;
    // Without a target list the result goes back into the source list itself, hence the cast.
    vcl::ImageList* target = targetList ? targetList : const_cast<vcl::ImageList*>(list);
    if (targetIndex < 0) targetIndex = index;
    if (targetIndex >= target->Count()) return;
    QImage bitmap = list->Image(index);
    RecolorPixels(bitmap, from, to);
    target->Replace(targetIndex, TransparentAsWhite(bitmap), ToRgb(kTransparentWhite));
}

const std::vector<ColorRef>& ImageDesignColours() {
    static const std::vector<ColorRef> colours{0x0000FF, 0x000080, 0x00FFFF, 0x008080,
                                               0x00FF00, 0x008000, 0x000000, 0x808080,
                                               0xC0C0C0, 0xFEFEFE, 0xFF0000};
    return colours;
}

// Must keep the order and length of ImageDesignColours: entry 2, yellow, replaces design colour
// 0x00FFFF.
std::vector<ColorRef> SchemeImageColours(const DerivedColours& d) {
    const SampleColours& s = d.samples;
    std::vector<ColorRef> out{
        s.red,
        ScaleColor(s.red, 0.5f, 0.5f, 0.5f),
        s.yellow,
        ScaleColor(s.yellow, 0.5f, 0.5f, 0.5f),
        s.green,
        ScaleColor(s.green, 0.66f, 0.66f, 0.66f),
        d.Sys(COLOR_BTNTEXT),
        d.Sys(COLOR_BTNSHADOW),
        d.Sys(COLOR_BTNFACE),
        d.Sys(COLOR_BTNHIGHLIGHT),
        s.blue,
    };
    // A pure white, such as a white button highlight, would be keyed out as transparent; 0xFEFEFE
    // looks the same and stays opaque.
    for (ColorRef& c : out)
        if ((c & 0xFFFFFF) == kTransparentWhite) c = 0xFEFEFE;
    return out;
}

ImageListKind::Range DefaultImageRange() {
    return ImageListKind::Range{0, -1, ImageDesignColours(), SchemeImageColours};
}

void ImageListRecolourer::Register(int kind, ImageListKind k) {
    // RecolorImage ignores a target index past the end, so the shown list is first filled up to
    // the length of the source.
    if (k.source && k.shown)
        for (int i = k.shown->Count(); i < k.source->Count(); ++i)
            k.shown->Add(TransparentAsWhite(k.source->Image(i)), ToRgb(kTransparentWhite));
    kinds_[kind] = std::move(k);
    lastScheme_.erase(kind);
}

int ImageListRecolourer::LastScheme(int kind) const {
    const auto it = lastScheme_.find(kind);
    // -1 matches no scheme from DeriveColours, which holds them to 0..2, so a kind's first
    // recolouring is not skipped.
    return it == lastScheme_.end() ? -1 : it->second;
}

void ImageListRecolourer::RecolorImageLists(int kind, const DerivedColours& colours) {
    const auto found = kinds_.find(kind);
    if (found == kinds_.end() || !found->second.source || !found->second.shown) return;
    if (LastScheme(kind) == colours.scheme) return;
    ImageListKind& k = found->second;
    const auto key = std::make_tuple(colours.presMode, kind, colours.scheme);
    auto cached = cache_.find(key);
    if (cached == cache_.end()) {
        // Starts from the source images, since the shown ones may no longer contain the design
        // colours.
        for (const ImageListKind::Range& r : k.ranges) {
            const std::vector<ColorRef> to = r.to ? r.to(colours) : std::vector<ColorRef>{};
            // A negative last means up to the final image: with 10 source images both -1 and 20
            // give 9.
            const int last = r.last < 0 ? k.source->Count() - 1 : std::min(r.last, k.source->Count() - 1);
            for (int i = std::max(0, r.first); i <= last; ++i) RecolorImage(k.source, i, r.from, i, k.shown, to);
        }
        std::vector<QImage> images;
        for (int i = 0; i < k.shown->Count(); ++i) images.push_back(k.shown->Image(i));
        cached = cache_.emplace(key, std::move(images)).first;
        ++rebuilds_;
    } else {
        for (int i = 0; i < static_cast<int>(cached->second.size()); ++i)
            k.shown->Replace(i, TransparentAsWhite(cached->second[i]), ToRgb(kTransparentWhite));
    }
    if (k.repaint) k.repaint();
    lastScheme_[kind] = colours.scheme;
}

}  // namespace korvan::core
