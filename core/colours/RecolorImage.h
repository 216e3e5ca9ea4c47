#pragma once
// Recolouring of image lists for the colour schemes: one image pixel by pixel through a
// from/to colour list, and the image-list kinds of the windows with their cache per
// (presentation, kind, scheme).

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"

#include <QImage>

#include <functional>
#include <map>
#include <span>
#include <tuple>
#include <vector>

namespace korvan::vcl {
class ImageList;
}

namespace korvan::core {

// Maps the colour of every pixel, row by row and column by column: the entries k = 0, 1, ...
// of `from` are tested in order against the pixel's current colour and a match makes it
// to[k], so a later entry can change a pixel again. Alpha is kept. Nothing happens unless the
// lists are non-empty and of equal length.
void RecolorPixels(QImage& image, std::span<const ColorRef> from, std::span<const ColorRef> to);

// Recolours image `index` of `list` into image `targetIndex` (below 0: index) of `targetList`
// (null: `list`), with white (0xFFFFFF) as the new transparent colour; transparent pixels of
// the source stay transparent. Does nothing on a missing list, an index outside its list or
// colour lists that are empty or of different length.
void RecolorImage(const vcl::ImageList* list, int index, std::span<const ColorRef> from,
                  int targetIndex, vcl::ImageList* targetList, std::span<const ColorRef> to);

// The design colours the tool-bar images are drawn in: red, dark red, yellow, olive, green,
// dark green, black, grey, silver, near-white, blue.
const std::vector<ColorRef>& ImageDesignColours();
// The colours of a scheme for those design colours, in the same order. No colour is pure
// white, which would turn transparent.
std::vector<ColorRef> SchemeImageColours(const DerivedColours& colours);

// One image-list kind (1..7): the unrecoloured source list, the list shown, the colour lists
// of its image ranges, and what repaints its bar or window.
struct ImageListKind {
    struct Range {
        int first = 0;
        int last = -1;  // -1: to the end of the list
        std::vector<ColorRef> from;
        std::function<std::vector<ColorRef>(const DerivedColours&)> to;
    };
    vcl::ImageList* source = nullptr;
    vcl::ImageList* shown = nullptr;
    std::vector<Range> ranges;
    std::function<void()> repaint;
};

// A range over the whole list with the design colours and SchemeImageColours.
ImageListKind::Range DefaultImageRange();

class ImageListRecolourer {
public:
    // Registers a kind; the shown list is filled from the source when it has fewer images.
    void Register(int kind, ImageListKind k);

    // Gives the kind's shown list the colours of `colours.scheme`: nothing when that scheme
    // was the last applied to the kind; else from the cache for (presentation, kind, scheme),
    // or rebuilt from the source and cached. Then repaints and remembers the scheme.
    void RecolorImageLists(int kind, const DerivedColours& colours);

    // Forgets the schemes last applied (all -1), so that the next call rebuilds every kind.
    void ForgetAppliedSchemes() { lastScheme_.clear(); }
    int LastScheme(int kind) const;
    int Rebuilds() const { return rebuilds_; }  // how many lists were built from their source

private:
    std::map<int, ImageListKind> kinds_;
    std::map<int, int> lastScheme_;
    std::map<std::tuple<int, int, int>, std::vector<QImage>> cache_;
    int rebuilds_ = 0;
};

}  // namespace korvan::core
