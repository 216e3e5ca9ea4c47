/*
 * Lets a test put targets near the view centre, paint them and look for coloured pixels. The
 * fixture's constructor resets the global settings and the target table, connects the table's link
 * and starts the view; its destructor takes the link away again. Target fills a slot, Paint draws
 * that slot with values read afresh from FakeTargetProgram, and At, Count and Near inspect the
 * bitmap. The bitmap keeps its pixels between paints, so a test with several cases calls Clear
 * between them.
 */
#pragma once
// A target painter's surroundings in the overlay tests: an empty chart view, a white overlay
// bitmap with distinct overlay colours, the target table connected to the core's display filter
// and the program side as plain fields.

#include <QImage>
#include <QPainter>

#include <memory>
#include <utility>
#include <vector>

#include "chartview/test/ViewFixture.h"
#include "core/CoreNeeds.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "overlay/targets/ProgramForTargetPainting.h"
#include "overlay/targets/TargetPainter.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetTableLinkImpl.h"

namespace korvan::overlay::test {

// The getters hand out the public fields at each call, so a changed field takes effect on the next
// paint. What the painters send back is recorded for the test to compare.
class FakeTargetProgram : public ProgramForTargetPainting {
public:
    TargetWindowForPainting TargetWindow() const override { return window; }
    OwnShipForTargets OwnShip() const override { return own; }
    bool ReplayActive() const override { return false; }
    bool BlinkPhase() const override { return blink; }
    Colour WindowColour() const override { return 0x00FFFFFF; }
    bool AisShown() const override { return aisShown; }
    // `radar` must be 0 or 1, as the array access is not checked.
    bool RadarTargetsShown(int radar) const override { return radarShown[size_t(radar)]; }
    std::string RadarDescription(int radar) const override { return radar == 0 ? "RADAR ONE X" : "RADAR TWO X"; }
    int32_t CameraTargetSlot() const override { return cameraSlot; }
    void StoreCameraTarget(const CameraTargetData& data) override { camera = data; }
    // Keeps the key and the direction of each call in order, true for raised and false for
    // rectified; the alarm type and the text are dropped.
    void RaiseAlert(int32_t key, tagALARM_TYPES, const std::string&) override { alerts.emplace_back(key, true); }
    void RectifyAlert(int32_t key, tagALARM_TYPES) override { alerts.emplace_back(key, false); }
    void RequestChartRepaint() override { ++repaints; }

    TargetWindowForPainting window;
    OwnShipForTargets own;
    bool blink = false;
    bool aisShown = true;
    std::array<bool, 2> radarShown{true, true};
    // Slots count from 0, so -1 matches none.
    int32_t cameraSlot = -1;
    CameraTargetData camera;
    std::vector<std::pair<int32_t, bool>> alerts;
    int repaints = 0;
};

// Distinct colours for the roles the painters tell apart.
inline constexpr Colour kTargetColour = 0x0000A000;  // green
inline constexpr Colour kAlarmColour = 0x000000FF;   // red
inline constexpr Colour kYellow = 0x0000FFFF;
inline constexpr Colour kBlack = 0x00000000;

class TargetCanvasTest : public ::testing::Test {
protected:
    // The second value is the latitude in steps of 360 / 2^32 degrees: 457000000 is about 38.3
    // degrees.
    static constexpr ce::GeoPoint kCentre{-910000000, 457000000};

    TargetCanvasTest()
    {
        // The settings and the table are global and keep what an earlier test left in them, so
        // they are reset before the link is connected.
        core::SettingsBlock = {};
        core::IniGlobals = {};
        // A test that wants name labels has to turn them on itself.
        core::IniGlobals.targets_show_name = false;
        sentences::InitTargetTable();
        core::Connect(&sentences::TargetTableLinkOfTable());
        harness.start(nullptr, kCentre, 30000);
        // The frame's scales are set by hand and do not follow the view's scale.
        frame.pixelsPerNm = 200;
        frame.pixelsPerMm = 3.78f;
        frame.densityPerMm = 3;
        frame.palette.target = frame.palette.ARPAT = kTargetColour;
        frame.palette.DNGHL = kAlarmColour;
        frame.palette.LITYW = kYellow;
        frame.palette.SNDG2 = kBlack;
        // Far outside the bitmap, so that no target lies under the cursor.
        frame.cursor = {-1000, -1000};
        program.own = {.position = kCentre, .positionValid = true, .courseOverGround = 0, .speedOverGround = 10};
        Clear();
    }
    // The cast names the overload of Connect that is meant; a bare nullptr has no type to choose
    // by.
    ~TargetCanvasTest() override { core::Connect(static_cast<core::TargetTableLink*>(nullptr)); }

    void Clear() { bitmap.fill(Qt::white); }

    // A target in slot `slot` at `offset` pixels from the view centre.
    sentences::Arpa_typ& Target(int slot, int8_t kind, QPoint offset = {})
    {
        sentences::Arpa_typ& t = sentences::TargetTable[size_t(slot)];
        // Slot 1 becomes 1001 as a radar target and 211000001 otherwise; tests of the radar
        // buttons overwrite the number.
        t.Number = kind == kKindRadar ? 1000 + slot : 211000000 + slot;
        t.Kind = kind;
        t.Status = 'T';
        // Motion, heading and CPA values start as unknown, so a test sets just those it is about.
        t.Cog = t.Sog = t.Tcpa = t.Cpa = t.Bct = t.Bcr = sentences::kNotAvailable;
        t.Dynamic.Heading = 4095;
        t.Dynamic.CogTenths = 3600;
        t.Dynamic.Rot = -128;
        t.Acquisition = 'N';
        const QPoint at = Centre() + offset;
        ce::GeoPoint pos{};  // the record is packed: no reference to its field
        harness.view.ScreenToGeo(at, pos);
        t.Pos = pos;
        // Paint goes straight to PaintTarget without the layer that refreshes screen points, so
        // the point must be right already.
        t.ScreenPos = {at.x(), at.y()};
        return t;
    }
    QPoint Centre() const { return {200, 200}; }

    // Draws one slot without the target loop: screen point and CPA values are taken as the test
    // left them. The painter ends on return, so the bitmap can be read at once.
    void Paint(int slot, bool force = false, bool* filtered = nullptr)
    {
        QPainter canvas(&bitmap);
        OverlayCanvas on{bitmap, canvas, harness.view, frame, {1.0f, 0.0f, bitmap.rect(), 0, 0}};
        PaintTarget(on, ReadTargetPassValues(program), program, slot, force, filtered, {});
    }

    QColor At(QPoint p) const { return bitmap.pixelColor(p); }
    // Counts exact matches only; a pixel blended with the background does not count.
    int Count(Colour colour) const
    {
        const QColor c = ToQColor(colour);
        int n = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x) n += bitmap.pixelColor(x, y) == c;
        return n;
    }
    // Whether any pixel of `colour` lies within `r` of `p`.
    bool Near(QPoint p, Colour colour, int r = 1) const
    {
        // Searches a square, not a circle: r = 1 looks at 9 pixels and r = 0 at the point alone.
        // Points outside the bitmap are passed over.
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (bitmap.valid(p + QPoint(dx, dy)) && bitmap.pixelColor(p + QPoint(dx, dy)) == ToQColor(colour))
                    return true;
        return false;
    }

    // View and bitmap have the same size, which is what makes Centre() the middle of both.
    chartview::test::ViewHarness harness{QSize(400, 400)};
    QImage bitmap{400, 400, QImage::Format_RGB32};
    OverlayFrame frame;
    FakeTargetProgram program;
};

}  // namespace korvan::overlay::test
