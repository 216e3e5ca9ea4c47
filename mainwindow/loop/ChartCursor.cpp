/*
 * Turns a mouse position and the editing mode into a cursor number in two steps, keeping no state
 * between calls. ModeCursorOf and KeepsArrow reduce the mode flags to the values that
 * ChartCursorInputs takes as modeCursor and keepArrow. ChooseChartCursor then lets the edge zones
 * override the mode's cursor before its last substitutions.
 */
#include "mainwindow/loop/ChartCursor.h"

namespace korvan::mainwindow::loop {

namespace {
constexpr int kEdge = 20;
constexpr int kBarWidth = 48;
constexpr int kRouteBarHeight = 420, kSymbolBarHeight = 804, kLineBarHeight = 488;
constexpr int kRouteBarPopUpBelow = 390;
constexpr int kSideCorner = 200;
constexpr int kTopBottomCorner = 267;
constexpr int kDockedMargin = 40;

// Three shapes along an edge: before the first corner, between, after the second.
int AlongEdge(int at, int corner, int length, int first, int middle, int last)
{
    // With a length of 1000 and a corner of 200, positions up to 199 give the first shape, 200 to
    // 800 the middle one and 801 onwards the last.
    if (at < corner) return first;
    if (at <= length - corner) return middle;
    return last;
}

std::optional<int> ZoneCursor(const ChartCursorInputs& in, bool& popRouteBar)
{
    // A visible bar widens the left zone from 20 to 48 pixels, but only down to that bar's own
    // height. Because the left is tested first, it decides the shape where zones overlap.
    const bool left = in.x < kEdge || (in.routeBarVisible && in.x < kBarWidth && in.y < kRouteBarHeight) ||
                      (in.symbolBarVisible && in.x < kBarWidth && in.y < kSymbolBarHeight) ||
                      (in.lineBarVisible && in.x < kBarWidth && in.y < kLineBarHeight);
    if (left) {
        const bool barsHidden = !in.routeBarVisible && !in.symbolBarVisible && !in.lineBarVisible;
        if (in.routeButtonDown && barsHidden && in.y < kRouteBarPopUpBelow && in.horizontalToolBar) {
            popRouteBar = true;
            // No value tells ChooseChartCursor to return at once, with the pop-up flag set and the
            // cursor field still at its default.
            return std::nullopt;
        }
        return AlongEdge(in.y, kSideCorner, in.height, kCursorMoveNW, kCursorMoveW, kCursorMoveSW);
    }
    if (in.x > in.width - kEdge) return AlongEdge(in.y, kSideCorner, in.height, kCursorMoveNE, kCursorMoveE, kCursorMoveSE);
    if (in.y < kEdge && !in.onScreenIndication)
        return AlongEdge(in.x, kTopBottomCorner, in.width, kCursorMoveNW, kCursorMoveN, kCursorMoveNE);
    // A docked window whose top is at 700 starts the bottom zone at y 661.
    if (in.y > in.height - kEdge || (in.dockedTop && in.y > *in.dockedTop - kDockedMargin))
        return AlongEdge(in.x, kTopBottomCorner, in.width, kCursorMoveSW, kCursorMoveS, kCursorMoveSE);
    return in.modeCursor;
}
}  // namespace

int ModeCursorOf(const ChartModeInputs& in)
{
    constexpr int kDrawing = 2, kEditing = 3;
    if (in.areaSelectionPending) return in.deletingArea ? kCursorDeleteArea : kCursorDrag;
    if (in.routeGenerationSecondPoint) return kCursorDeleteArea;
    if (in.queryDown) return kCursorHelp;
    if (in.routeIndexDown) return kCursorArrow;
    switch (in.objectDeleteMode) {
    case 1: case 3: case 5: case 7: return kCursorDelete;
    case 2: return kCursorHook;
    default: break;
    }
    if (in.trackCut) return kCursorCut;
    if (in.trackColour) return kCursorDrag;
    if (in.calculatorMarksEp) return kCursorArrow;
    // An empty optional means the mode is off and the next test decides; a present false gives the
    // arrow, a present true the drag cursor.
    if (in.symbolEditPick) return *in.symbolEditPick ? kCursorDrag : kCursorArrow;
    if (in.bearingListPick) return *in.bearingListPick ? kCursorDrag : kCursorArrow;
    if (in.calculatorCursor) return *in.calculatorCursor;
    if (in.objectSelectKind == 1 || in.objectSelectKind == 3) return kCursorHook;
    if (in.objectSelectKind == 2 && in.routePickOnChart) return kCursorHook;
    for (const int state : {in.routeEditState, in.lineEditState})
        if (state == kDrawing || state == kEditing) return kCursorArrow;
    return kCursorEcdis;
}

bool KeepsArrow(const ChartModeInputs& in)
{
    constexpr int kEditing = 3;
    return (in.routeEditState == kEditing || in.lineEditState == kEditing) && !in.pendingPick;
}

ChartCursorChoice ChooseChartCursor(const ChartCursorInputs& in)
{
    ChartCursorChoice choice;
    const std::optional<int> zone = ZoneCursor(in, choice.popRouteBar);
    if (!zone) return choice;
    int c = *zone;
    // Edge cursors pass both substitutions unchanged, since these match only the arrow and the
    // ECDIS cross-hair.
    if (c == kCursorArrow && !in.keepArrow) c = kCursorDrag;
    if (in.mouseMoved && c == kCursorEcdis) c = kCursorEcs;
    choice.cursor = c;
    return choice;
}

}  // namespace korvan::mainwindow::loop
