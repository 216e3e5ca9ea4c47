#pragma once
// The chart texts of a played scene, by S-52 text group: names for position reporting,
// geographic names, light descriptions and important text (vertical clearances). Each group is
// switched by its bit of view property 131 (the text flags of the viewing-group tree); without
// that property every group is drawn. A text that would overlap one already drawn is left out,
// and each text stays inside the screen part its data set was drawn in.

#include <QColor>
#include <QRegion>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/Scene.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace ce {

inline constexpr int32_t kPropTextFlags = 131;

enum TextGroupFlag : int32_t {
    kTextImportant = 0x2,         // 1100 "Important text"
    kTextPositionNames = 0x4,     // 1211 "Name for position reporting"
    kTextLightDescription = 0x10, // 1220 "Light description"
    kTextGeographicNames = 0x80,  // 1212 "Geographic name"
};

// The text an object shows (a light description, a clearance or a name) with its group and
// place on the device (from the object's geometry); false when it shows none.
bool sceneTextOf(const ChartObject& object, const ObjectGeometry& geometry, const DrawContext& ctx, SceneText& out);

// Draws the texts of the shown items of the resolved scene (`shown`: each item's presentation);
// `clip` holds each data set's screen region (device pixels), `colours` the colour table of the
// scheme. On a picture's painter they are drawn on the chart texts' glyph thread (the caller
// waiting), whose fonts serve every frame, so that no frame's caller loads fonts of its own.
void drawChartTexts(QPainter& dc, const Scene& scene, const std::vector<Presentation>& shown,
                    const std::vector<QRegion>& clip, const std::vector<QColor>& colours,
                    const PropertyTable& properties);

// Has the texts that drawChartTexts may place of the resolved scene on the painter laid out on
// the chart texts' glyph thread ahead of what is queued there, not waiting for them: given
// before the scene's items are painted, they are laid out while the items are painted, and
// drawChartTexts finds them there.
// Nothing on a painter that is not a picture's.
void layOutChartTexts(const QPainter& dc, const Scene& scene, const std::vector<Presentation>& shown,
                      const PropertyTable& properties);

// Has the fonts of the chart texts loaded on the chart texts' glyph thread, with the pictures of
// the letters, figures and signs most texts are made of, not waiting for them.
void prepareChartTexts();

}  // namespace ce
