/*
 * Two layers ask the program object for a hovered index, check its range, and draw a text through
 * DrawLabel at the panned place. The waypoint index runs into the hovered route, the leg label
 * index into the global InfoLabelList, and both are read afresh on each pass.
 */
#include "overlay/editing/HoverLabels.h"

#include <QFont>
#include <QFontMetrics>

#include "overlay/OverlayPrimitives.h"
#include "platform/win/TextCodec.h"

namespace korvan::overlay {

namespace {

constexpr QPoint kNoteOffset{8, 0};
constexpr int kDirtyLeft = 20, kDirtyRight = 200, kDirtyAbove = 16, kDirtyBelow = 30;
constexpr int kLabelDirtyMargin = 5;

// The first line of a note, at most kNoteMaxCharacters characters.
QString FirstLineOf(const std::string& note)
{
    // Without a line break `end` is npos and substr keeps the whole note. The cut to 80 comes
    // after the conversion, so it counts QString characters and cannot split a UTF-8 sequence.
    const size_t end = note.find_first_of("\r\n");
    QString line = QString::fromStdString(win::Cp1252ToUtf8(note.substr(0, end)));
    return line.left(kNoteMaxCharacters);
}

}  // namespace

void HoveredWaypointLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    const int w = program_.HoveredRouteWaypoint();
    const core::R_typ& route = program_.HoveredRoute();
    if (w < 0 || w >= route.count) return;
    const core::WP_typ& wp = route.waypoints[w];
    const QPoint at = ApplyPanOffset(on.frame, wp.screenX, wp.screenY);
    // For waypoint 0 the && stops before the call, so wholeMark is false and the fixed box is
    // marked, even when there is no note to draw.
    const bool wholeMark = w > 0 && program_.DrawWheelOverMark(on.canvas, w, on.frame.OverlayPanOffset);
    if (!wholeMark) AddOverlayDirtyRect(at.x() - kDirtyLeft, at.y() - kDirtyAbove, at.x() + kDirtyRight, at.y() + kDirtyBelow);
    if (wp.remarks.empty()) return;
    const QPoint text = at + kNoteOffset;
    DrawLabel(on.canvas, on.primitives, text.x(), text.y(), program_.WindowColour(), FirstLineOf(wp.remarks),
              on.frame.palette.SNDG2, false);
}

void HoveredCourseLabelLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    const int i = program_.HoveredInfoLabel();
    if (i < 0 || i >= int(InfoLabelList.size())) return;
    const infolabeltyp& label = InfoLabelList[size_t(i)];
    const QFontMetrics metrics(LabelFont(on.frame.displaySizeFactor));
    const int width = metrics.horizontalAdvance(label.text), height = metrics.height();
    const QPoint centre = ApplyPanOffset(on.frame, label.x, label.y);
    DrawLabel(on.canvas, on.primitives, centre.x() - width / 2 - 2, centre.y() - height / 2, program_.WindowColour(),
              label.text, on.frame.palette.NINFO, false);
    // A text 40 wide and 14 high centred on 300, 80 marks 275..325 by 68..92.
    AddOverlayDirtyRect(centre.x() - width / 2 - kLabelDirtyMargin, centre.y() - height / 2 - kLabelDirtyMargin,
                        centre.x() + width / 2 + kLabelDirtyMargin, centre.y() + height / 2 + kLabelDirtyMargin);
}

}  // namespace korvan::overlay
