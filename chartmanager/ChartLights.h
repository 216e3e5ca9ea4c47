#pragma once
// The lights the chart engine does not draw itself: lights flashing in their own rhythm, sector
// limit lines of the lead sectors and of all sectors, the visibility circle, and up to three
// pinned lights chosen by click. Sector limits are in tenths of a degree, true bearings from
// the light; equal limits mean no sector (all-round lights carry 1800/1800). Main thread only:
// the flashing from the 100 ms timer, the rhythm counters from the 200 ms blink timer.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>

#include "chartview/MapViewTypes.h"

class QPainter;

namespace korvan::chartmanager {

struct WindowColours;

// One light sector as the overlay keeps it.
struct TMapLightSector {
    bool inSector = false;     // the reference point lies in the sector
    bool lit = false;          // the flash marker is drawn
    uint8_t periodClass = 0;   // 0..8; above 8 the light does not flash
    uint8_t colourCode = 0;    // 1 red, 3 green, 4 white or yellow, 5 other
    uint8_t characterMask = 0; // the bits of the rhythm pattern that make it shine
    int16_t range = 0;         // nominal range, tenths of a nautical mile
    int32_t height = 0;        // tenths of a metre
    int32_t sectorStart = 0, sectorEnd = 0;  // tenths of a degree
    QPoint screen;
    ce::GeoPoint position{};
    std::string text;
};
TMapLightSector LightSectorFrom(const chartview::TMapLightRecord& record);

enum LightColour : uint8_t { kLightRed = 1, kLightGreen = 3, kLightWhite = 4, kLightOther = 5 };
inline constexpr int32_t kAllRoundSector = 1800;
inline constexpr int32_t kRhythmClasses = 9;
inline constexpr std::array<uint8_t, kRhythmClasses> kRhythmLength = {10, 15, 20, 25, 30, 40, 50, 60, 75};
// The rhythm patterns, tick 0 first: a light of class k shines at tick t when pattern byte t
// AND its character mask is not 0.
extern const std::array<std::vector<uint8_t>, kRhythmClasses> LightRhythms;

// The nine phase counters, advanced every 200 ms.
struct RhythmCounters {
    std::array<uint8_t, kRhythmClasses> tick{};
    void Advance();
};

// The light shines now (always, while active lights are off).
bool LightShines(const TMapLightSector& light, const RhythmCounters& counters, bool activeLights);
// The bearing (tenths of a degree, 0..3599) lies in the sector.
bool BearingInSector(int32_t sectorStart, int32_t sectorEnd, int32_t bearingTenths);
// A white sector at most 20 degrees wide (or at least 340) marks a leading line.
bool IsLeadSector(const TMapLightSector& light);

// Draws or erases flash markers of lights whose phase changed; `paint` is called with the light
// index and the new state. Whether any marker changed.
template <typename Paint>
bool BlinkActiveLights(std::vector<TMapLightSector>& lights, const RhythmCounters& counters, bool activeLights, Paint paint)
{
    bool any = false;
    for (size_t i = 0; i < lights.size(); ++i) {
        TMapLightSector& l = lights[i];
        if (l.periodClass >= kRhythmClasses) continue;
        const bool on = LightShines(l, counters, activeLights);
        if (on == l.lit) continue;
        const bool allRound = l.sectorStart == kAllRoundSector && l.sectorEnd == kAllRoundSector;
        if (on && !(l.inSector || allRound)) continue;
        paint(i, on);
        any = true;
    }
    return any;
}

// Paints (on) or erases (off, from the clean chart picture) a light's flash marker; nothing for
// a light outside the chart rectangle.
void PaintLightFlash(QPainter& canvas, bool on, QPoint pan, const QRect& chart, TMapLightSector& light,
                     const QImage& cleanChart, const WindowColours& colours);

// Recomputes the in-sector flags from the reference pixel; true when the probe crossed the
// limit of a narrow white sector (a repaint is due).
bool UpdateLightPositions(std::vector<TMapLightSector>& lights, QPoint reference, double chartRotationDeg,
                          bool leadSectors, bool probeInPanel);

// The chart's projection for the sector lines.
class ChartProjectionForLights {
public:
    virtual ~ChartProjectionForLights() = default;
    virtual bool GeoToScreen(const ce::GeoPoint& p, QPoint& out) const = 0;
};

// What the sector painting reads of the chart and the settings.
struct SectorPaintContext {
    const ChartProjectionForLights* projection = nullptr;
    double chartRotationDeg = 0;
    double pixelsPerNm = 0;       // of the main view
    int32_t connHeight = 0;       // [ShipData] conn_height, metres
    bool fullLightLines = false;
    bool leadSectors = false;
    bool probeInPanel = false;
};

// One sector limit line: plain from the light to its range, and, with a colour code, a line in
// the light's colour beside it (on the start side for side +1, the other for -1).
void PaintSectorLine(QPainter& canvas, const SectorPaintContext& context, const WindowColours& colours,
                     int32_t angleTenths, int32_t side, uint8_t colourCode, int32_t rangeTenths, QPoint lightPixel,
                     const ce::GeoPoint& lightPosition);

// The three pinned lights, oldest first.
struct LightSelectionSlot {
    bool used = false;
    uint8_t mode = 0;  // 0 left click, 1 right click
    int32_t height = 0;
    ce::GeoPoint position{};
    QPoint screen;
    struct Entry {
        bool used = false;
        TMapLightSector light;
    };
    std::array<Entry, 20> lights{};
};
struct LightSelectionSlots {
    std::array<LightSelectionSlot, 3> slot{};
    void Clear() { slot = {}; }
    // A click on a light (within 19 pixels): pins it, changes its mode or unpins it. False when
    // no light was taken.
    bool SelectLightAt(uint8_t mode, QPoint click, const std::vector<TMapLightSector>& lights, int32_t bandStep,
                       bool bearingToolDown);
};

// The sectors and visibility circles of the pinned lights, then the full light lines and the
// lead sectors of all lights.
void PaintLightSectors(QPainter& canvas, LightSelectionSlots& pinned, const std::vector<TMapLightSector>& lights,
                       const SectorPaintContext& context, const WindowColours& colours);

// The light for the camera near the marker: the narrowest sector holding the marker, with the
// runner-up it replaced.
struct CameraLightChoice {
    int32_t best = -1;
    int32_t runnerUp = -1;
};
CameraLightChoice ChooseCameraLight(const std::vector<TMapLightSector>& lights, QPoint marker);

// The two camera texts for a choice: the description and characteristic of the best light, or
// the characteristics of the best and the runner-up; text2 keeps its value where the rule says.
void CameraLightTexts(const CameraLightChoice& choice, const std::vector<TMapLightSector>& lights,
                      const std::vector<ce::GeoPoint>& descriptionPositions, const std::vector<std::string>& descriptions,
                      std::string& text1, std::string& text2);

// The camera's light: while the camera control is on and the camera follows no target, the
// light near the camera marker becomes the camera's companion value and names the camera texts.
struct CameraLightSearch {
    bool cameraLinked = false;  // the camera link has placed its marker
    int32_t bandStep = 0;
    QPoint marker;              // the camera marker on the chart panel
};
struct CameraLightTarget {
    int32_t target = -1;     // the target slot the camera follows; -1 none
    int32_t targetAux = -1;  // the chosen light; -1 none
    std::string text1, text2;
};
// True when a light was chosen. Without a link, with a target followed, beyond band step 13 or
// without lights none is, and the texts are cleared unless a target is followed.
bool SelectCameraLight(const CameraLightSearch& search, const std::vector<TMapLightSector>& lights,
                       const std::vector<ce::GeoPoint>& descriptionPositions, const std::vector<std::string>& descriptions,
                       CameraLightTarget& camera);

// The long description of a light's position (empty when none).
std::string LightDescription(const std::vector<TMapLightSector>& lights, int32_t index,
                             const std::vector<ce::GeoPoint>& descriptionPositions,
                             const std::vector<std::string>& descriptions);
std::string LightText(const std::vector<TMapLightSector>& lights, int32_t index);

}  // namespace korvan::chartmanager
