#pragma once
// Paints the items of a scene, in their presentation, from their device geometry onto the
// scene's painter.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QPolygonF>
#include <deque>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "outside/chartengine/draw/AreaFill.h"
#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/Scene.h"
#include "outside/chartengine/draw/LaidOutTexts.h"
#include "outside/chartengine/draw/ThinLines.h"
#include "outside/chartengine/draw/raster/SmallOutline.h"

namespace ce {

class AliasedTexts;

// A depth as the chart shows it: the whole metres, and below 31 m the tenths as a smaller figure
// set low beside them (empty when the tenths are 0); truncated, so that a sounding never reads
// deeper than it is. A drying height gives the figures of its height.
struct SoundingFigures {
    QString metres, tenths;
    friend bool operator==(const SoundingFigures&, const SoundingFigures&) = default;
};
SoundingFigures soundingFigures(double depth);

// What of an item is painted: the whole of it, or of a danger its lines or its symbol alone.
enum class ItemPart { Whole, Lines, Symbol };

class ObjectPainter {
public:
    ObjectPainter(const DrawContext& ctx, const Scene& scene, const std::vector<QColor>& colours, const DepthSettings& depths);
    void paint(const SceneItem& item, const Presentation& presentation, ItemPart part = ItemPart::Whole);
    // Parts of the scene's device geometry as lines in the pen of the colour token and width.
    void lines(uint32_t firstPart, uint32_t partCount, int32_t token, int width, Qt::PenStyle style = Qt::SolidLine);
    // The painter is this painter's own while the items are painted: its pen and brush are set
    // only for what it paints itself, not for what goes straight into the frame.
    void ownPainter() { ownPainter_ = true; }
    // The region the painter is now clipped to; null: the painter's own clip. Thin solid lines
    // are written into the frame directly where it is known what they are clipped to. The region
    // is read until the next call (symbols work out its rows when they first need them): it lives
    // until then.
    void clipTo(const QRegion* region);
    // Whether an item in the presentation gets the same pixels painted in bands of rows (each
    // band's painter clipped to it) as in one piece: all but the isolated danger, whose symbol's
    // cross goes through the painter's path for wide lines, which cuts the lines themselves at the
    // bounds of the clip. Its symbol is the same where painted through a clip of the same bounds.
    static bool paintsAlikeInBands(const Presentation& presentation);
    // How far the symbol of such an item reaches from its anchor, pixels.
    static constexpr int kDangerSymbolReach = 10;
    // How far beyond its points and its anchor an item in the presentation paints at most, pixels
    // (its pen, its symbol, figures or sector lines), and more.
    static float reachOf(const Presentation& presentation);
    // The same for lines of the width, pixels.
    static float lineReach(int width);
    // The least and greatest y of a part's points, device pixels (the least above the greatest
    // for a part of no points).
    using PartRows = ce::PartRows;
    // The rows of each part of the scene, by part, worked out beforehand: lines are then passed
    // over by them where their points lie beyond the clip's rows. They outlive the painter.
    void knowPartRows(std::span<const PartRows> rows) { partRows_ = rows; }
    // Whether the painter paints as it is: untransformed, aliased, opaque and over what is there
    // (its clip aside). Thin lines and bands of a frame take only such a painter.
    static bool paintsPlain(const QPainter& painter);

private:
    // A pen of the values, made once for the painter's items (one made anew for each item costs
    // its allocation and its comparison with the painter's): of a colour token, looked up by the
    // token; of a colour, by the colour.
    struct MadePen {
        int32_t token;  // -1: made of a colour
        QColor colour;
        int width;
        Qt::PenStyle style;
        Qt::PenCapStyle cap;
        QPen pen;
        // What the lines take of it, worked out once: its colour, whether its ends stand out,
        // its dashes (empty: solid) and their offset, and whether the frame takes it directly
        // (drawn, solid and opaque).
        uint32_t argb;
        bool squareEnds;
        QList<qreal> dashes;
        double dashOffset;
        bool plain;
    };
    static MadePen madeOf(int32_t token, const QColor& colour, int width, Qt::PenStyle style, Qt::PenCapStyle cap);
    const MadePen& madePen(int32_t token, int width, Qt::PenStyle style = Qt::SolidLine, Qt::PenCapStyle cap = Qt::SquareCap);
    const MadePen& madePen(const QColor& colour, int width, Qt::PenStyle style, Qt::PenCapStyle cap);
    QColor colour(int32_t token) const;
    // Whether part i of the scene lies wholly above or below the clip's rows, by more than `reach` pixels.
    bool outsideRows(uint32_t part, float reach) const;
    // Part i of the scene as a polygon (the painter's scratch polygon).
    const QPolygonF& polygon(uint32_t part);
    // Part i of the scene as the ring of an area: with a clip, each run of points wholly above or
    // below its rows shortened to its first and last point (the edges between them cross none of
    // the rows), which fills the rows with the same pixels.
    const QPolygonF& ring(uint32_t part);
    // The item's rings filled in the brush.
    void fillArea(const SceneItem& item, const QBrush& fill);
    // Whether fills in the brush may go straight into the frame, as the painter fills them.
    bool directFill(const QBrush& fill) const;
    // Polylines on the device in the pen; solid lines wider than a pixel as thin lines side by side.
    void stroke(uint32_t firstPart, uint32_t partCount, const MadePen& pen);
    // Whether thin lines in the pen may go straight into the frame, as the painter draws them.
    bool directThinLines(const MadePen& pen) const;
    void soundings(const SceneItem& item);
    void danger(QPointF at, const Presentation& p);
    // The outline the isolated danger's pen strokes round its circle, centred on the origin, as
    // the lines the painter fills it with (made once for all painters, read-only after).
    static const QPainterPath& dangerCircleOutline();
    // The same, filled straight into the frame (made once for all painters, read-only after).
    static const SmallOutline& dangerCircleFill();
    // Fills the outline moved to the anchor in the brush straight into the frame, where the
    // painter would fill the same pixels; false where it is left to the painter.
    bool fillDirectly(const SmallOutline& outline, QPointF at, const QBrush& fill);
    // The frame and clip symbols are filled straight into, worked out when first needed.
    void knowSymbolClip();
    // A symbol's straight line from a to b in the pen, the painter's pen already: straight into
    // the frame where the painter would draw the same pixels (a solid pen with square ends wider
    // than a pixel, raster/SquareCappedLine.h), else by the painter.
    void symbolLine(QPointF a, QPointF b, const QPen& pen);
    void light(const SceneItem& item, QPointF at);
    void buoyOrBeacon(const SceneItem& item, QPointF at, bool buoy);

    // The same as a pen, and a brush of a colour token made once.
    const QPen& pen(int32_t token, int width, Qt::PenStyle style = Qt::SolidLine, Qt::PenCapStyle cap = Qt::SquareCap);
    const QBrush& brush(int32_t token);

    const DrawContext& ctx_;
    const Scene& scene_;
    QPainter& painter_;
    const std::vector<QColor>& colours_;
    DepthSettings depths_;
    // The figures of the soundings, whole metres and tenths, which drawings repeat.
    static LaidOutTexts& soundingTexts();
    static LaidOutTexts& tenthsTexts();
    LaidOutTexts& soundingTexts_;
    LaidOutTexts& tenthsTexts_;
    // The same from the process's shared glyphs (null where there are none), looked up once.
    AliasedTexts* sharedMetres_ = nullptr;
    AliasedTexts* sharedTenths_ = nullptr;
    bool sharedLooked_ = false;
    std::deque<MadePen> pens_;  // a deque: the pens handed out stay where they are as more are made
    struct MadeBrush {
        int32_t token;
        QBrush brush;
    };
    std::deque<MadeBrush> brushes_;
    QPolygonF polygon_;
    QPainterPath path_;  // an area with holes (fillArea)
    QPainterPath dangerCircle_;  // the danger circle's outline at the anchor in hand (danger)
    QPolygonF shifted_;  // a part moved by a pixel's fraction (stroke)
    std::vector<QPointF> shifts_;  // the moves of a wide line's thin copies (stroke)
    std::optional<ThinLines> thinLines_;  // when the painter paints on a frame of 32-bit pixels
    std::optional<AreaFill> areaFill_;    // the same
    std::span<const PartRows> partRows_;  // empty: unknown
    std::vector<std::span<const DevicePoint>> rings_;  // an area's rings (fillArea)
    // The frame and clip symbols are filled straight into (fillDirectly): the clip given to
    // clipTo, its rows worked out when a symbol first needs them.
    std::optional<FrameBits> symbolFrame_;
    RegionRows symbolClip_;
    QRect symbolBox_;
    const QRegion* symbolRegion_ = nullptr;
    bool symbolClipSet_ = false;
    bool clipKnown_ = true;               // the painter's clip is the one given to clipTo
    // The painter untransformed, aliased, opaque and painting over, as it stays while the items are painted.
    bool plainPainter_ = false;
    bool ownPainter_ = false;  // see ownPainter()
    // The rows of the region given to clipTo (unbounded without one): lines beyond them are not drawn.
    float rowsTop_ = std::numeric_limits<float>::lowest(), rowsBottom_ = std::numeric_limits<float>::max();
};

}  // namespace ce
