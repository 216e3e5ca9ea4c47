#pragma once
// The chart texts of a played scene, by S-52 text group: names for position reporting,
// geographic names, light descriptions and important text (vertical clearances). Each group is
// switched by its bit of view property 131 (the text flags of the viewing-group tree); without
// that property every group is drawn. A text that would overlap one already drawn is left out,
// and each text stays inside the screen part its data set was drawn in. The texts are placed
// first, one after the other, and then drawn: on the whole frame or band by band.

#include <QColor>
#include <QRegion>
#include <QString>
#include <functional>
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

// A text of the scene placed for drawing: its baseline's start and its box on the device, the
// data set whose clip it is drawn through.
struct PlacedText {
    QString text;
    QPointF baseline;
    QRectF box;
    bool italic = false;
    uint32_t dataSet = 0;
};

// Places the texts of the shown items of the resolved scene (`shown`: each item's presentation),
// those of the groups that the text flags switch on; `clip` holds each data set's screen region
// (device pixels), inside which a text's centre must lie.
std::vector<PlacedText> placeChartTexts(const Scene& scene, const std::vector<Presentation>& shown,
                                        const std::vector<QRegion>& clip, const PropertyTable& properties);

// Draws placed texts in the scheme's colour for texts (`colours`: the colour table), each through
// the clip that clipOf gives for its data set (none where that is empty); with `rows`, only the
// texts whose pixels may lie in those rows (the painter clipped to them: the others leave them
// as they are).
void drawPlacedTexts(QPainter& dc, const std::vector<PlacedText>& texts, const std::function<const QRegion&(uint32_t)>& clipOf,
                     const std::vector<QColor>& colours, const QRect* rows);

}  // namespace ce
