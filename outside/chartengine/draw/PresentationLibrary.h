#pragma once
// A presentation library ("S52"): its colour table for each colour scheme, the drawing of the
// objects of a set of queries (queryDraw), the objects such a drawing would show inside a
// screen rectangle (visibleObjects, for picking) and the no-data fills.

#include <QPolygon>
#include <memory>
#include <string>
#include <vector>

#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/view/Query.h"

namespace ce {

inline constexpr int32_t kNoDataFill = 22;
inline constexpr int32_t kNoDataPattern = 23;

class PresentationLibrary {
public:
    // The topic text of a library made outside the catalogue: the null GUID, which stands for
    // the default topic.
    static constexpr const char* kNullTopic = "{00000000-0000-0000-0000-000000000000}";

    explicit PresentationLibrary(std::string name = "S52", std::string version = {}, std::string topic = kNullTopic)
        : name_(std::move(name)), version_(std::move(version)), topic_(std::move(topic)) {}
    std::string name() const { return name_; }
    // The topic the library is registered under, as GUID text in braces.
    const std::string& topicText() const { return topic_; }
    // The library's edition text (its property 4); empty when it carries none.
    const std::string& version() const { return version_; }

    // Its symbolisation description: the set's name and its class identifier text ("{...}").
    // E_NOINTERFACE for a library this engine has no symbolisation class for.
    HRESULT describe(std::string& setName, std::string& classIdText) const;

    int colourCount() const { return kColourTableSize; }
    // COLORREFs of the scheme (0..4); E_INVALIDARG for another scheme.
    HRESULT colours(int32_t scheme, std::vector<uint32_t>& out) const;
    // The palette entry of each of its first colours in the palette the views draw with (one
    // index per colour, in colour order); E_INVALIDARG for none or more than colourCount().
    // Empty until set.
    HRESULT setPaletteIndexes(const std::vector<uint16_t>& indexes);
    const std::vector<uint16_t>& paletteIndexes() const { return paletteIndexes_; }

    // Collects the objects of the queries into ctx.draw for its play(). E_POINTER without a
    // draw object.
    HRESULT queryDraw(const std::vector<std::shared_ptr<Query>>& queries, DrawContext& ctx, const PropertyTable& properties);
    // The objects a drawing of the queries would show whose geometry meets ctx.rect (centred
    // screen coordinates; see PickHit), in drawing order.
    HRESULT visibleObjects(const std::vector<std::shared_ptr<Query>>& queries, const DrawContext& ctx,
                           const PropertyTable& properties, std::vector<std::shared_ptr<ChartObject>>& out);
    // Fills an outline (centred screen coordinates) with fill 22 (the no-data colour) or 23
    // (its dot pattern); E_INVALIDARG for another fill.
    HRESULT fillNoData(const QPolygon& outline, int32_t fill, DrawContext& ctx, int32_t scheme = kDayBright);

private:
    std::string name_;
    std::string version_;
    std::string topic_;
    std::vector<uint16_t> paletteIndexes_;
};

}  // namespace ce
