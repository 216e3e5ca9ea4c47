/*
 * Applies edits from the ship particulars page to the shared settings block. The Change functions
 * test a new value against its partner, store it if allowed, and report what the controls must do
 * next; a refused value leaves the block untouched. Typed text is parsed and range-limited apart
 * from storing, so the caller joins the two steps. The row table holds pointers into the live
 * settings, so a write through a row changes them directly.
 */
#include "apps/setup/ship/ShipDataRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "apps/setup/settings/SetupValues.h"
#include "core/settings/SettingsBlock.h"

namespace korvan::setup {

namespace {

core::SettingsBlock_typ& B = core::SettingsBlock;

}  // namespace

const std::vector<ShipValueRow>& PlainShipValues()
{
    // Built once, on the first call. The rows keep addresses, not values, and stay valid after
    // ResetSetupValues because that assigns into the same object. Each row sets exactly one of the
    // two field pointers, so test which is null before writing.
    static const std::vector<ShipValueRow> rows = {
        {"udLength", " Ship size (m.) ", "Length", &B.boat_length, nullptr, 1, 500, true},
        {"udBeam", " Ship size (m.) ", "Beam", &B.boat_width, nullptr, 1, 100, true},
        {"udHeight", " Ship size (m.) ", "Height", &B.boat_height, nullptr, 1, 100, false},
        {"udConnBow", " Conning position ", "m. from bow", &B.conn_bow, nullptr, 1, 500, true},
        {"udConnStbd", " Conning position ", "m. center -> starbrd.", &B.conn_stbd, nullptr, -50, 50, true},
        {"udConnHeight", " Conning position ", "m. height", &B.conn_height, nullptr, 1, 50, false},
        {"udGpsBow1", " Position sensor 1 ", "m. from bow", &B.gps_bow1, nullptr, 1, 500, true},
        {"udGpsStbd1", " Position sensor 1 ", "m. center -> starbrd.", &B.gps_stbd1, nullptr, -50, 50, true},
        {"udGpsBow2", " Position sensor 2 ", "m. from bow", &B.gps_bow2, nullptr, 1, 500, true},
        {"udGpsStbd2", " Position sensor 2 ", "m. center -> starbrd.", &B.gps_stbd2, nullptr, -50, 50, true},
        {"udRadarBow1", " Radar antenna 1 ", "m. from bow", &B.radar_bow1, nullptr, 1, 500, true},
        {"udRadarStbd1", " Radar antenna 1 ", "m. center -> starbrd.", &B.radar_stbd1, nullptr, -50, 50, true},
        {"udRadarBow2", " Radar antenna 2 ", "m. from bow", &B.radar_bow2, nullptr, 1, 500, true},
        {"udRadarStbd2", " Radar antenna 2 ", "m. center -> starbrd.", &B.radar_stbd2, nullptr, -50, 50, true},
        {"udAnchorBow", " Anchor ", "m. from bow", nullptr, &Values.anchor_bow, 1, 500, true},
        {"udAnchorStbd", " Anchor ", "m. center -> starbrd.", nullptr, &Values.anchor_stbd, -50, 50, true},
        {"udDptBow", " Depth transducer ", "m. from bow", &B.dpt_bow, nullptr, 1, 500, true},
        {"udScreenSize", " Monitor size,  main menu ", "inches", &B.screen_size, nullptr, 19, 26, false},
    };
    return rows;
}

// The factor lies just under 0.1 so that rounding error cannot lift a whole metre to the next one:
// 50 dm gives 4.999995 and so 5, while 51 dm gives 6.
int SafeDepthFloorOf(int draughtDm) { return static_cast<int>(std::ceil(draughtDm * 0.0999999)); }

DepthChange ChangeDraughtMin(int dm, bool keyQuiet)
{
    DepthChange c;
    if (dm > B.draught_max) {
        c.refused = true;
        return c;
    }
    B.draught_min = static_cast<int16_t>(dm);
    // Only reports the new safe depth; B.safe_depth stays as it was until the caller moves the
    // up-down. With a safe depth of 5 m and dm 53, 50 < 53 gives 6. The small subtraction stops 50
    // dm from becoming 6.
    if (B.safe_depth * 10 < dm) c.safeDepthTo = static_cast<int>(std::ceil(dm * 0.1 - 1e-9));
    c.rewriteBox = keyQuiet;
    return c;
}

DepthChange ChangeDraughtMax(int dm, bool keyQuiet)
{
    DepthChange c;
    if (dm < B.draught_min) {
        c.refused = true;
        return c;
    }
    B.draught_max = static_cast<int16_t>(dm);
    c.rewriteBox = keyQuiet;
    return c;
}

DepthChange ChangeSafeDepth(int metres, bool keyQuietStrict)
{
    DepthChange c;
    if (metres * 10 < B.draught_min) {
        c.refused = true;
        // The refusal stands either way; the correction is offered only once typing has paused, so
        // a half-typed number is not replaced. With a minimum draught of 53 dm, 5 m is refused and
        // 6 is proposed.
        if (keyQuietStrict) c.safeDepthTo = SafeDepthFloorOf(B.draught_min);
        return c;
    }
    B.safe_depth = static_cast<int16_t>(metres);
    c.rewriteBox = true;
    return c;
}

DepthChange ChangeTransducer(int dm, bool keyQuiet)
{
    DepthChange c;
    B.boat_transducer = dm;
    c.rewriteBox = keyQuiet;
    return c;
}

int32_t LeadingNumber(const std::string& text)
{
    std::size_t i = text.find_first_not_of(' ');
    int64_t n = 0;
    // Capping after each digit keeps n small enough that the next n * 10 + 9 fits in 64 bits. An
    // empty or all-blank text gives i = npos, so the loop never runs and the result is 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = std::min<int64_t>(n * 10 + (text[i] - '0'), INT32_MAX);
    return static_cast<int32_t>(n);
}

std::optional<double> ReadTypedDepth(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    const auto isPoint = [](char ch) { return ch == '.' || ch == ','; };
    if (isPoint(text.front()) || isPoint(text.back())) return std::nullopt;
    std::string t = text;
    int points = 0;
    for (char& ch : t) {
        if (isPoint(ch)) {
            ch = '.';
            ++points;
        } else if (ch < '0' || ch > '9') {
            // A sign, blank or exponent ends here too, so a result is never negative.
            return std::nullopt;
        }
    }
    if (points > 1) return std::nullopt;
    return std::strtod(t.c_str(), nullptr);
}

std::string DecimetreText(int dm)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", dm / 10.0);
    return text;
}

DiagramPoint DiagramPosition(int bowMetres, int starboardMetres, int lengthMetres, int beamMetres)
{
    // A length or beam of 0 (never given by the controls) puts the marker at the bow's centre.
    const int y = lengthMetres != 0 ? bowMetres * kDiagramHeight / lengthMetres : 0;
    // Multiplying before dividing keeps the integer precision. At 50 m of a 100 m length y is 7250
    // / 100 = 72; at -5 m of a 20 m beam x is -14 + 29 = 15, left of the centre.
    const int x = (beamMetres != 0 ? starboardMetres * kDiagramWidth / beamMetres : 0) + kDiagramWidth / 2;
    return {x, y};
}

void EraseOwnTrack()
{
    std::memset(B.OwnTrackRing, 0, sizeof B.OwnTrackRing);
    B.track_ring_index = 0;
}

}  // namespace korvan::setup
