/*
 * Keeps the chart's lights as TMapLightSector values and decides which of them flash, get sector
 * lines or are offered to the camera. LightSectorFrom fills them, and UpdateLightPositions marks
 * those whose sector holds a probe point; the lead-sector lines and the camera choice read that
 * mark. RhythmCounters and LightShines tell whether a light is on, and PaintLightFlash draws or
 * wipes its ring. LightSelectionSlots holds up to three pinned lights, which PaintLightSectors
 * draws. Bearings, sector limits and light ranges are in tenths, and colours are packed with red
 * in the lowest byte.
 */
#include "chartmanager/ChartLights.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "chartmanager/WindowColours.h"
#include "outside/chartengine/geo/GreatCircle.h"

namespace korvan::chartmanager {

// A row belongs to a periodClass and is read at that class's counter; LightShines ands the byte
// there with the light's mask, so one row serves lights with different masks.
const std::array<std::vector<uint8_t>, kRhythmClasses> LightRhythms = {{
    {0x00, 0x08, 0x04, 0x8E, 0x02, 0xCB, 0x0F, 0xEF, 0x1F, 0xFF},
    {0x00, 0x00, 0x0C, 0x0E, 0x02, 0x02, 0x0E, 0x0F, 0xC7, 0x27, 0xAF, 0x4F, 0x8F, 0x3F, 0xFF},
    {0x00, 0x00, 0x08, 0x0C, 0x04, 0x06, 0x0A, 0x0A, 0x02, 0x06, 0x8F, 0x0F, 0x0F, 0xEF, 0x2F, 0x0F, 0xCF, 0x1F, 0x3F,
     0xFF},
    {0x00, 0x00, 0x08, 0x0C, 0x04, 0x06, 0x0A, 0x0A, 0x02, 0x06, 0x0E, 0x0E, 0x0F, 0x0F, 0x0F, 0x8F, 0x0F, 0x0F, 0xEF,
     0x2F, 0x1F, 0xDF, 0x1F, 0x3F, 0xFF},
    {0x00, 0x00, 0x00, 0x08, 0x0C, 0x0C, 0x06, 0x06, 0x02, 0x0A, 0x0A, 0x0A, 0x06, 0x06, 0x06,
     0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x8F, 0x4F, 0x2F, 0xAF, 0x2F, 0x5F, 0x9F, 0x1F, 0x3F, 0xFF},
    {0x00, 0x00, 0x00, 0x08, 0x08, 0x0C, 0x04, 0x04, 0x06, 0x0E, 0x0A, 0x0A, 0x02, 0x02, 0x02, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E,
     0x8F, 0x8F, 0x0F, 0x2F, 0x2F, 0x2F, 0xEF, 0xEF, 0x2F, 0x0F, 0x0F, 0x0F, 0xCF, 0xDF, 0x1F, 0x3F, 0x3F, 0x3F, 0xFF, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x08, 0x0C, 0x0C, 0x0C, 0x04, 0x06, 0x02, 0x02, 0x0A, 0x0A, 0x0A, 0x0E, 0x06,
     0x06, 0x06, 0x06, 0x0E, 0x0E, 0x8E, 0x0E, 0x0E, 0x8F, 0x0E, 0x0E, 0x8F, 0x0E, 0x0E, 0x8F, 0x0E, 0x0E,
     0xAF, 0x2E, 0x6E, 0xEF, 0x2E, 0x0E, 0x8F, 0x8E, 0xDE, 0xDF, 0x9E, 0xBE, 0xBF, 0xBE, 0xFE, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x08, 0x0C, 0x0C, 0x0E, 0x06, 0x06, 0x06, 0x02, 0x02,
     0x0A, 0x0A, 0x0A, 0x0A, 0x0E, 0x06, 0x06, 0x06, 0x06, 0x06, 0x2E, 0x2E, 0x2E, 0x2E, 0x2E, 0x6F, 0x6E, 0x6E, 0x6F, 0x6E,
     0x8E, 0x8F, 0x0E, 0x0E, 0x0F, 0x4E, 0xCE, 0xCF, 0x4E, 0x4E, 0x3F, 0x3E, 0xBE, 0xBF, 0x3E, 0x7E, 0x7F, 0x7E, 0xFE, 0xFF},
    {0x30, 0x30, 0x09, 0x06, 0x06, 0x09, 0x30, 0x30, 0x1F, 0x16, 0x10, 0x19, 0x30, 0x26, 0x27, 0x20, 0x20, 0x29, 0x22,
     0x02, 0x09, 0x00, 0x04, 0x0F, 0x02, 0x80, 0x89, 0x04, 0x06, 0x43, 0x40, 0x80, 0x8D, 0x06, 0x02, 0x49, 0x40, 0xB0,
     0xBB, 0x02, 0x00, 0x4D, 0x44, 0xB2, 0xB3, 0x10, 0x14, 0x5D, 0x52, 0xB2, 0xA9, 0x24, 0x24, 0x6B, 0x62, 0xA0, 0x89,
     0x00, 0x02, 0x43, 0x44, 0x84, 0x89, 0x02, 0x02, 0x4D, 0x44, 0xC0, 0xCB, 0x42, 0x44, 0x4D, 0x40, 0xC2, 0xC3},
}};

namespace {

constexpr int32_t kFullCircleTenths = 3600;
constexpr int32_t kLeadSectorMaxTenths = 200;
// For limits on either side of north: 3550 to 50 differs by 3500 though the sector is 10 degrees
// wide.
constexpr int32_t kLeadSectorMinTenths = 3400;
constexpr int kSelectWindowPx = 20;   // |dx| and |dy| below this take a light
constexpr int kCameraWindowPx = 19;   // |dx| and |dy| at most this
constexpr int32_t kLastLightBandStep = 13;  // lights are picked up to this band step

uint32_t colourOfCode(uint8_t code, const WindowColours& c, bool& known)
{
    // The flag is needed because 0 is itself a colour, black.
    known = true;
    switch (code) {
    case kLightRed: return c.ColourLITRD;
    case kLightGreen: return c.ColourLITGN;
    case kLightWhite: return c.ColourLITYW;
    case kLightOther: return c.ColourCHMGD;
    default: known = false; return 0;
    }
}

QColor qcolour(uint32_t colorref)
{
    return QColor(int(colorref & 0xFF), int(colorref >> 8 & 0xFF), int(colorref >> 16 & 0xFF));
}

// The coloured line beside a limit, by the screen direction of the limit in 22.5 degree steps.
constexpr int kBesideDx[] = {2, 2, 2, 0, 0, 0, -1, -2, -2, -2, -2, 0, 0, 0, 1, 2, 2};
// Bearings from 0 to 360 give steps 0 to 16. With side 1 the shift lies clockwise of the limit:
// (2, 0) for a line going up, (0, 2) for one going right; side -1 turns it round.
constexpr int kBesideDy[] = {0, 0, 1, 2, 2, 2, 2, 0, 0, 0, -1, -2, -2, -2, -2, 0, 0};
constexpr int32_t kNoRange = 9999;
// Geographic range of a light from its height and the eye's height (nautical miles per
// square-root metre).
constexpr double kVisibilityFactor = 2.08;

}  // namespace

// Draws a limit from the light outwards. Code 0 gives one plain line; any other gives a black line
// with a second one beside it in the light's colour. Callers pass side 1 for the start and -1 for
// the end, which puts both coloured lines inside the sector, since sectors run clockwise.
void PaintSectorLine(QPainter& canvas, const SectorPaintContext& context, const WindowColours& colours,
                     int32_t angleTenths, int32_t side, uint8_t colourCode, int32_t rangeTenths, QPoint lightPixel,
                     const ce::GeoPoint& lightPosition)
{
    if (!context.projection) return;
    const double a = angleTenths * 0.1;
    ce::GeoPoint endGeo{};
    if (ce::geo::DirPosComputation(lightPosition, endGeo, a * std::numbers::pi / 180.0, rangeTenths * 0.1) != 0) return;
    QPoint end;
    if (!context.projection->GeoToScreen(endGeo, end)) return;
    QPen pen = canvas.pen();
    pen.setColor(colourCode == 0 ? qcolour(colours.ColourCHBLK) : QColor(Qt::black));
    canvas.setPen(pen);
    canvas.drawLine(lightPixel, end);
    if (colourCode == 0) return;
    bool known = false;
    const uint32_t c = colourOfCode(colourCode, colours, known);
    // An unknown code leaves the pen black for the second line.
    if (known) pen.setColor(qcolour(c));
    canvas.setPen(pen);
    // Takes the chart's rotation off the true bearing: 45 degrees at a rotation of 90 gives -45,
    // then 315, step 14 and shift (1, -2).
    double screenAngle = a - context.chartRotationDeg;
    if (screenAngle < 0) screenAngle += 360.0;
    const size_t k = std::min(size_t(screenAngle / 22.5), std::size(kBesideDx) - 1);
    const QPoint shift(kBesideDx[k] * side, kBesideDy[k] * side);
    canvas.drawLine(lightPixel + shift, end + shift);
}

void PaintLightSectors(QPainter& canvas, LightSelectionSlots& pinned, const std::vector<TMapLightSector>& lights,
                       const SectorPaintContext& context, const WindowColours& colours)
{
    if (!context.projection) return;
    canvas.save();
    QPen pen(Qt::black, 1, Qt::DashLine);
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    for (LightSelectionSlot& slot : pinned.slot) {
        if (!slot.used) continue;
        // Worked out again at each painting from the stored position, so the pin follows a moved
        // or rescaled chart.
        context.projection->GeoToScreen(slot.position, slot.screen);
        int32_t r = kNoRange;
        for (const auto& entry : slot.lights) {
            const TMapLightSector& l = entry.light;
            // Lights with equal limits have no sector lines to draw. Mode 1 shows every colour,
            // the other modes white alone.
            if (!entry.used || l.sectorStart == l.sectorEnd || (slot.mode != 1 && l.colourCode != kLightWhite)) continue;
            // Mode 0 uses each light's own range; otherwise the smallest so far counts, so ranges
            // 100, 60, 80 are drawn as 100, 60, 60.
            r = slot.mode == 0 ? l.range : std::min<int32_t>(r, l.range);
            PaintSectorLine(canvas, context, colours, l.sectorStart, 1, l.colourCode, r, slot.screen, slot.position);
            PaintSectorLine(canvas, context, colours, l.sectorEnd, -1, l.colourCode, r, slot.screen, slot.position);
        }
        const int radius = int(context.pixelsPerNm * kVisibilityFactor * std::sqrt(double(std::max(context.connHeight, 0))) *
                               std::sqrt(std::max(slot.height, 0) * 0.1));
        canvas.setPen(QPen(qcolour(colours.ColourLITYW), 1, Qt::DashLine));
        canvas.drawEllipse(slot.screen, radius, radius);
        canvas.setPen(QPen(Qt::black, 1, Qt::DashLine));
        canvas.drawEllipse(slot.screen, radius + 2, radius + 2);
    }
    if (context.fullLightLines || context.leadSectors)
        for (const TMapLightSector& l : lights) {
            if (context.fullLightLines && l.sectorStart != l.sectorEnd) {
                PaintSectorLine(canvas, context, colours, l.sectorStart, 1, 0, l.range, l.screen, l.position);
                PaintSectorLine(canvas, context, colours, l.sectorEnd, -1, 0, l.range, l.screen, l.position);
            }
            // Lead sectors are lined only while the probe is in them and in the panel, on top of
            // any plain lines drawn just before.
            if (context.leadSectors && l.inSector && context.probeInPanel && IsLeadSector(l)) {
                PaintSectorLine(canvas, context, colours, l.sectorStart, 1, kLightWhite, l.range, l.screen, l.position);
                PaintSectorLine(canvas, context, colours, l.sectorEnd, -1, kLightWhite, l.range, l.screen, l.position);
            }
        }
    canvas.restore();
}

TMapLightSector LightSectorFrom(const chartview::TMapLightRecord& r)
{
    TMapLightSector l;
    l.periodClass = r.rhythmClass;
    l.colourCode = r.colourClass;
    l.characterMask = r.pattern;
    l.range = r.rangeTenths;
    l.height = r.heightTenths;
    l.sectorStart = r.sector1;
    l.sectorEnd = r.sector2;
    l.screen = QPoint(r.screenX, r.screenY);
    l.position = r.position;
    // The description may fill its array without a closing zero, so the length is bounded by the
    // array.
    l.text = std::string(r.description, strnlen(r.description, sizeof r.description));
    return l;
}

void RhythmCounters::Advance()
{
    // Every class steps at once, so lights of one class keep time with each other. A class of
    // length 10 runs 0 to 9 and starts again.
    for (size_t k = 0; k < tick.size(); ++k) tick[k] = uint8_t(tick[k] + 1 >= kRhythmLength[k] ? 0 : tick[k] + 1);
}

bool LightShines(const TMapLightSector& light, const RhythmCounters& counters, bool activeLights)
{
    if (!activeLights) return true;
    // Must come before the lookup, as periodClass indexes both arrays.
    if (light.periodClass >= kRhythmClasses) return false;
    const auto& pattern = LightRhythms[light.periodClass];
    return (pattern[counters.tick[light.periodClass] % pattern.size()] & light.characterMask) != 0;
}

bool BearingInSector(int32_t s, int32_t e, int32_t b)
{
    // A sector across north is unrolled: 3500 to 100 becomes 3500 to 3700, and bearing 50 becomes
    // 3650, inside.
    if (e < s) {
        e += kFullCircleTenths;
        if (b < s) b += kFullCircleTenths;
    }
    // The start belongs to the sector and the end does not, so adjoining sectors never both claim
    // a bearing; equal limits hold none.
    return s <= b && b < e;
}

bool IsLeadSector(const TMapLightSector& l)
{
    const int32_t width = std::abs(l.sectorStart - l.sectorEnd);
    return l.colourCode == kLightWhite && width > 0 && (width <= kLeadSectorMaxTenths || width >= kLeadSectorMinTenths);
}

void PaintLightFlash(QPainter& canvas, bool on, QPoint pan, const QRect& chart, TMapLightSector& light,
                     const QImage& cleanChart, const WindowColours& colours)
{
    const int x = light.screen.x() + pan.x(), y = light.screen.y() + pan.y();
    // A light off the chart is left alone, its lit flag included.
    if (x < chart.left() + pan.x() || x > chart.right() + pan.x() || y < chart.top() + pan.y() || y > chart.bottom() + pan.y())
        return;
    if (on) {
        QPen pen = canvas.pen();
        bool known = false;
        const uint32_t c = colourOfCode(light.colourCode, colours, known);
        if (known) pen.setColor(qcolour(c));
        pen.setWidth(6);
        canvas.setPen(pen);
        canvas.setBrush(Qt::NoBrush);
        canvas.drawEllipse(QRect(QPoint(x - 4, y - 5), QPoint(x + 5, y + 4)));
    } else {
        // Covers the ring together with its 6 pixel pen, which reaches 3 pixels beyond the ring's
        // rectangle on each side. The source is taken without the pan and only the target is
        // shifted by it.
        const QRect from(QPoint(light.screen.x() - 7, light.screen.y() - 8), QPoint(light.screen.x() + 8, light.screen.y() + 7));
        canvas.drawImage(QPoint(x - 7, y - 8), cleanChart, from);
    }
    light.lit = on;
}

bool UpdateLightPositions(std::vector<TMapLightSector>& lights, QPoint p, double rotation, bool lead, bool probeInPanel)
{
    bool alertLead = false;
    for (TMapLightSector& l : lights) {
        if (l.sectorStart == l.sectorEnd) {
            l.inSector = false;
            continue;
        }
        // On the light itself there is no bearing, and the point (0, 0) is skipped as well; the
        // light keeps its earlier inSector.
        if (p == l.screen || p == QPoint(0, 0)) continue;
        // Bearing from the light to the probe, clockwise from the top of the screen, as the sector
        // limits also run outwards from the light. Light at (100, 100), probe at (200, 100) and
        // rotation 30 give 90 + 30 = 120 degrees, or 1200 tenths.
        double b = std::atan2(double(p.x() - l.screen.x()), double(l.screen.y() - p.y())) * 180.0 / std::numbers::pi + rotation;
        b = std::fmod(b, 360.0);
        if (b < 0) b += 360.0;
        const bool in = BearingInSector(l.sectorStart, l.sectorEnd, int32_t(b * 10));
        // Reports the change, entering or leaving, not the stay. The loop goes on after a hit
        // because the remaining lights need their inSector renewed.
        if ((l.inSector || in) && lead && in != l.inSector && probeInPanel && IsLeadSector(l)) alertLead = true;
        l.inSector = in;
        if (!in) l.lit = false;
    }
    return alertLead;
}

bool LightSelectionSlots::SelectLightAt(uint8_t mode, QPoint click, const std::vector<TMapLightSector>& lights,
                                        int32_t bandStep, bool bearingToolDown)
{
    if (bandStep > kLastLightBandStep || lights.empty() || bearingToolDown) return false;
    size_t found = lights.size();
    // The first light within reach wins, not the nearest.
    for (size_t i = 0; i < lights.size(); ++i)
        if (std::abs(lights[i].screen.x() - click.x()) < kSelectWindowPx &&
            std::abs(lights[i].screen.y() - click.y()) < kSelectWindowPx) {
            found = i;
            break;
        }
    if (found == lights.size()) return false;
    const TMapLightSector& light = lights[found];

    int held = -1;
    for (int k = 0; k < 3; ++k)
        if (slot[size_t(k)].used && slot[size_t(k)].position == light.position) {
            held = k;
            break;
        }
    if (held >= 0) {
        LightSelectionSlot& s = slot[size_t(held)];
        // A click on a pinned light in another mode switches its mode; the same mode unpins it.
        if (s.mode != mode) {
            s.mode = mode;
        } else {
            // Unpin: the older slots move up into its place.
            for (int k = held; k > 0; --k) slot[size_t(k)] = slot[size_t(k - 1)];
            slot[0] = {};
        }
        return true;
    }
    // Slot 2 is the newest and 0 the oldest, so a fourth pin drops the oldest.
    slot[0] = slot[1];
    slot[1] = slot[2];
    LightSelectionSlot& s = slot[2];
    s = {};
    s.used = true;
    s.mode = mode;
    s.position = light.position;
    s.screen = light.screen;
    s.height = light.height;
    size_t n = 0;
    // Takes the lights drawn at the same pixel until the slot is full. None before `found` can
    // share it, or the search would have stopped there.
    for (size_t i = found; i < lights.size() && n < s.lights.size(); ++i)
        if (lights[i].screen == light.screen) s.lights[n++] = {true, lights[i]};
    return true;
}

CameraLightChoice ChooseCameraLight(const std::vector<TMapLightSector>& lights, QPoint marker)
{
    CameraLightChoice c;
    // One more than a full circle, so an all-round light can still win when no sector does.
    int32_t bestWidth = kFullCircleTenths + 1;
    for (size_t i = 0; i < lights.size(); ++i) {
        const TMapLightSector& l = lights[i];
        if (std::abs(l.screen.x() - marker.x()) > kCameraWindowPx || std::abs(l.screen.y() - marker.y()) > kCameraWindowPx)
            continue;
        int32_t width;
        if (l.sectorStart == kAllRoundSector && l.sectorEnd == kAllRoundSector) {
            width = kFullCircleTenths;
        } else {
            if (!l.inSector) continue;
            width = l.sectorEnd - l.sectorStart;
            // Limits 3500 to 100 give -3400, which becomes 200.
            if (width < 0) width += kFullCircleTenths;
        }
        if (width < bestWidth) {
            c.runnerUp = c.best;
            c.best = int32_t(i);
            bestWidth = width;
        }
    }
    return c;
}

void CameraLightTexts(const CameraLightChoice& c, const std::vector<TMapLightSector>& lights,
                      const std::vector<ce::GeoPoint>& positions, const std::vector<std::string>& descriptions,
                      std::string& text1, std::string& text2)
{
    if (c.best < 0) {
        text1.clear();
        text2.clear();
        return;
    }
    const auto description = [&](int32_t i) { return LightDescription(lights, i, positions, descriptions); };
    // With a single light, the description found for its position goes first and the light's own
    // text second.
    if (c.runnerUp < 0) {
        text1 = description(c.best);
        if (!text1.empty())
            text2 = LightText(lights, c.best);
        else
            text1 = LightText(lights, c.best);
        return;
    }
    text1 = LightText(lights, c.best);
    text2 = LightText(lights, c.runnerUp);
    // When one of the two texts is missing, the runner-up's description takes the first line and
    // the remaining text the second; without a description that text moves up to the first.
    if (!text1.empty() && !text2.empty()) return;
    if (!text1.empty()) {
        text2 = text1;
        text1 = description(c.runnerUp);
        if (text1.empty()) {
            text1 = text2;
            text2.clear();
        }
        return;
    }
    text1 = description(c.runnerUp);
    if (text1.empty()) {
        text1 = text2;
        text2.clear();
    }
}

bool SelectCameraLight(const CameraLightSearch& search, const std::vector<TMapLightSector>& lights,
                       const std::vector<ce::GeoPoint>& positions, const std::vector<std::string>& descriptions,
                       CameraLightTarget& camera)
{
    // A target already set keeps its texts and loses only targetAux; with none set, the texts are
    // emptied too.
    if (!search.cameraLinked || camera.target != -1 || search.bandStep > kLastLightBandStep || lights.empty()) {
        camera.targetAux = -1;
        if (camera.target == -1) {
            camera.text1.clear();
            camera.text2.clear();
        }
        return false;
    }
    const CameraLightChoice choice = ChooseCameraLight(lights, search.marker);
    CameraLightTexts(choice, lights, positions, descriptions, camera.text1, camera.text2);
    camera.targetAux = choice.best;
    return choice.best >= 0;
}

std::string LightDescription(const std::vector<TMapLightSector>& lights, int32_t index,
                             const std::vector<ce::GeoPoint>& positions, const std::vector<std::string>& descriptions)
{
    if (index < 0 || size_t(index) >= lights.size()) return {};
    // Positions are compared exactly and the first match wins; the loop stops at the end of the
    // shorter list.
    for (size_t i = 0; i < positions.size() && i < descriptions.size(); ++i)
        if (positions[i] == lights[size_t(index)].position) return descriptions[i];
    return {};
}

std::string LightText(const std::vector<TMapLightSector>& lights, int32_t index)
{
    return index >= 0 && size_t(index) < lights.size() ? lights[size_t(index)].text : std::string();
}

}  // namespace korvan::chartmanager
