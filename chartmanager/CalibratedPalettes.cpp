/*
 * Writes one palette INI file from a folder of .PAL tables, the monitor's background levels and
 * the palettes of the presentation libraries. WriteCalibratedPalettes checks its inputs, deletes
 * the old output and then goes through the presentations: in own mode S52 and C-Map take the
 * calibrated tables, the others their registered palette file, with the library filling the
 * schemes it lacks. Those other colours are brightened through an integer HSV round trip, while
 * the tint touches the night table of S52 alone. Packed colours carry red in the lowest byte.
 */
#include "chartmanager/CalibratedPalettes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chartmanager/ColorCalibrator.h"
#include "chartmanager/PaletteFile.h"
#include "outside/chartengine/draw/PresentationLibrary.h"
#include "platform/win/IniFile.h"
#include "platform/win/RegistryStore.h"
#include "platform/win/Trace.h"

namespace korvan::chartmanager {

using korvan::win::E_ABORT;
using korvan::win::E_FAIL;
using korvan::win::E_INVALIDARG;
using korvan::win::HRESULT;
using korvan::win::S_OK;

namespace {

// All six must exist even when own is off and they go unread, or when an Auto_S52- table takes the
// place of one.
constexpr std::array<const char*, 6> kRequired{"S52-DAY.PAL", "S52-DUSK.PAL", "S52-NIGHT.PAL",
                                               "INT1-DAY.PAL", "INT1-DUSK.PAL", "INT1-NIGHT.PAL"};
// Schemes j = 0..4 and the background level (0 day, 1 dusk, 2 night) that scales each.
constexpr std::array<int, kPaletteSchemes> kSchemeBackground{0, 1, 2, 1, 2};
// Keys written for each illumination table of the calibrated sections.
const std::array<std::vector<const char*>, 3> kTableKeys{{{"Day Bright"}, {"Dusk", "Day Whiteback"}, {"Night", "Day Blackback"}}};
// The position ties each name to its keys in kTableKeys and to the tests on t below: 0 writes the
// colour count, 2 takes the tint.
constexpr const char* kTables[3] = {"DAY", "DUSK", "NIGHT"};
// Matched against the index held in each pair, not against its place in the list.
constexpr int32_t kCHGRF = 4, kCHRED = 5, kCHBRN = 10, kLANDA = 21, kLANDF = 22, kDEPIT = 32;

// h is in whole degrees 0 to 359, s and v run 0 to 255; h is 999 for greys, which fromHsv never
// reads because it returns early on s == 0.
struct Hsv {
    int32_t h, s, v;
};

Hsv toHsv(int32_t r, int32_t g, int32_t b)
{
    const int32_t v = std::max({r, g, b}), delta = v - std::min({r, g, b});
    const int32_t s = v == 0 ? 0 : delta * 255 / v;
    // With v at most 255, s is 0 only when delta is 0, so this return also keeps the divisions by
    // delta from dividing by zero.
    if (s == 0) return {999, 0, v};
    float h = 0;
    if (r == v)
        h = float(g - b) / float(delta);
    else if (g == v)
        h = 2.0f + float(b - r) / float(delta);
    else
        h = 4.0f + float(r - g) / float(delta);
    h *= 60.0f;
    if (h < 0) h += 360.0f;
    return {int32_t(h), s, v};
}

uint32_t fromHsv(Hsv c, uint32_t old)
{
    if (c.s == 0) return uint32_t(c.v) | uint32_t(c.v) << 8 | uint32_t(c.v) << 16 | (old & 0xFF000000u);
    const float h = (c.h == 360 ? 0.0f : float(c.h)) / 60.0f;
    const int i = int(h);
    const float f = h - float(i), v = float(c.v) / 255.0f, s = float(c.s) / 255.0f;
    const float p = 255 * v * (1 - s), q = 255 * v * (1 - s * f), t = 255 * v * (1 - s * (1 - f)), w = 255 * v;
    float rgb[3];
    switch (i) {
    case 0: rgb[0] = w, rgb[1] = t, rgb[2] = p; break;
    case 1: rgb[0] = q, rgb[1] = w, rgb[2] = p; break;
    case 2: rgb[0] = p, rgb[1] = w, rgb[2] = t; break;
    case 3: rgb[0] = p, rgb[1] = q, rgb[2] = w; break;
    case 4: rgb[0] = t, rgb[1] = p, rgb[2] = w; break;
    case 5: rgb[0] = w, rgb[1] = p, rgb[2] = q; break;
    default: return old;
    }
    return uint32_t(int32_t(rgb[0])) | uint32_t(int32_t(rgb[1])) << 8 | uint32_t(int32_t(rgb[2])) << 16 | (old & 0xFF000000u);
}

// Background level 0..255 of [Monitor] key; empty or missing 255, not a number 255.
int32_t backgroundLevel(const korvan::win::IniFile& ini, const char* key)
{
    const std::string text = ini.ReadString("Monitor", key, "255");
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "120x" gives 255, not 120.
    if (text.empty() || end == text.c_str() || *end != '\0') return 255;
    // A level outside 1..255 would make the factor infinite or negative: full brightness.
    return v >= 1 && v <= 255 ? int32_t(v) : 255;
}

std::vector<uint32_t> colours(const std::vector<std::pair<int32_t, uint32_t>>& pairs)
{
    std::vector<uint32_t> out;
    for (const auto& p : pairs) out.push_back(p.second);
    return out;
}

// The calibrated section of one prefix ("Auto_S52-"/"S52-" or "INT1-"); false when a table is
// unreadable.
bool writeCalibratedSection(korvan::win::IniFile& ini, const std::filesystem::path& folder, const char* section, bool int1,
                            bool tint, float tintLevel)
{
    for (int t = 0; t < 3; ++t) {
        const std::string table = kTables[t];
        std::filesystem::path file = folder / ((int1 ? "INT1-" : "S52-") + table + ".PAL");
        // Chosen table by table, so an automatic day table can stand beside a plain night one.
        if (!int1 && std::filesystem::exists(folder / ("Auto_S52-" + table + ".PAL"))) file = folder / ("Auto_S52-" + table + ".PAL");
        const std::optional<ColourTable> read = ColorCalibrator::ReadPalFile(file, table);
        if (!read) return false;
        std::vector<std::pair<int32_t, uint32_t>> pairs;
        for (const tagCALCOLOR& c : ColorCalibrator::ToCalibratedList(*read)) pairs.emplace_back(c.index, c.colour);
        // The count of the day table is stored for all three tables.
        if (t == 0) ini.WriteInteger(section, "Colors", int(pairs.size()));
        // The list is written without indices, so the place in it is the only sign of which colour
        // is which; pairs with equal indices keep their order.
        std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (t == 2 && tint) ApplyNightTint(pairs, tintLevel);
        const std::string list = FormatColourList(colours(pairs));
        for (const char* key : kTableKeys[size_t(t)]) ini.WriteString(section, key, list);
    }
    return true;
}

}  // namespace

// Level 204 gives factor 1.25: red 200, green 100, blue 50 becomes h 20, s 191, v 200, then v
// grows to 250 and the result is 250, 125, 62.
uint32_t ScaleByBackground(uint32_t colour, double factor)
{
    Hsv c = toHsv(int32_t(colour & 0xFF), int32_t(colour >> 8 & 0xFF), int32_t(colour >> 16 & 0xFF));
    // With factor 2.5 a v of 1 gives 2.5 and rounds to 2.
    const double v = std::nearbyint(c.v * factor);  // the default rounding: half to even
    c.v = v < 0 || v > 255 ? 255 : int32_t(v);
    return fromHsv(c, colour);
}

void ApplyNightTint(std::vector<std::pair<int32_t, uint32_t>>& pairs, float t)
{
    // Both bases are gathered first, as the pairs may come in any order. Neither base is itself a
    // tinted index, so a second call gives the same result. With duplicates the last one counts.
    uint32_t red = 0, grey = 0;
    for (const auto& [index, colour] : pairs) {
        if (index == kCHRED) red = colour;
        if (index == kCHGRF) grey = colour;
    }
    // A blue reduction outside 0..100 % would give a channel below 0 or above 255: it stays at
    // the nearest end instead of wrapping round to another colour.
    auto channel = [](uint32_t c, int shift, float factor) {
        return uint32_t(std::clamp(factor * float(c >> shift & 0xFF), 0.0f, 255.0f));
    };
    auto make = [&](uint32_t base, float fr, float fg, float fb) {
        // Packs three channels and leaves the fourth byte 0. With t 0.5, a red of 240, 100, 101
        // gives kLANDF 240, 100, 50, as the cast drops the fraction.
        return channel(base, 0, fr) | channel(base, 8, fg) << 8 | channel(base, 16, fb) << 16;
    };
    for (auto& [index, colour] : pairs) {
        if (index == kLANDA) colour = make(red, 0.6f, 0.6f, 0.6f - 0.6f * t);
        if (index == kCHBRN) colour = make(red, 0.8f, 0.8f, 0.8f - 0.8f * t);
        if (index == kLANDF) colour = make(red, 1.0f, 1.0f, 1.0f - t);
        if (index == kDEPIT) colour = make(grey, 0.8f, 0.8f, 0.8f);
    }
}

namespace {

// One scheme's colour list, scaled by the scheme's background factor.
void writeScheme(korvan::win::IniFile& ini, const std::string& section, int scheme, std::vector<uint32_t> list, double factor)
{
    // At level 255 the factor is exactly 1 and the colours go out as read; the HSV round trip
    // would lose fractions.
    if (factor != 1.0)
        for (uint32_t& c : list) c = ScaleByBackground(c, factor);
    ini.WriteString(section, kSchemeKeys[size_t(scheme)], FormatColourList(list));
}

// The palette file a presentation library registers under its topic: the section ("Name") and
// the file (<Path>/<Name>.pal); an empty section when the library registers none.
struct RegisteredPalette {
    std::string section;
    std::filesystem::path file;
};

RegisteredPalette registeredPalette(const TMapSymbolization& p)
{
    namespace w = korvan::win;
    const auto guid = w::GuidFromString(p.topic);
    // A topic that doesn't parse as a GUID is looked up under the literal key "error".
    const std::string topic = guid ? "{" + w::GuidToLowerString(*guid) + "}" : "error";
    RegisteredPalette out;
    w::HKEY pres = 0;
    if (w::RegOpenKeyEx(w::HKEY_LOCAL_MACHINE, "SOFTWARE\\C-Map\\Topics\\" + topic + "\\Pres", w::KEY_READ, &pres) != 0) return out;
    std::string name;
    for (uint32_t i = 0; w::RegEnumKeyEx(pres, i, &name) == 0; ++i) {
        // An exact match, letter case included, whereas Windows opens keys by name without regard
        // to case.
        if (name != p.name) continue;
        w::HKEY key = 0;
        if (w::RegOpenKeyEx(pres, name, w::KEY_READ, &key) == 0) {
            w::RegValue path, section;
            // Name is read before Path because the file name is made from it.
            if (w::RegQueryValueEx(key, "Name", &section) == 0) out.section = section.text;
            if (w::RegQueryValueEx(key, "Path", &path) == 0 && !path.text.empty())
                out.file = std::filesystem::path(path.text) / (out.section + ".pal");
            w::RegCloseKey(key);
        }
        break;
    }
    w::RegCloseKey(pres);
    return out;
}

}  // namespace

HRESULT WriteCalibratedPalettes(const CalibratedPaletteInput& in)
{
    if (in.outputFile.empty() || in.colourFolder.empty() || !in.presentations || in.presentations->empty()) return E_INVALIDARG;
    std::error_code ec;
    // These checks come before the removal below, so a refused call leaves the old output in
    // place.
    for (const char* name : kRequired)
        if (!std::filesystem::exists(in.colourFolder / name, ec)) return E_ABORT;
    std::filesystem::path monitor = in.colourFolder / "Auto_Monitor.cfg";
    if (!std::filesystem::exists(monitor, ec)) monitor = in.colourFolder / "monitor.cfg";
    if (!std::filesystem::exists(monitor, ec)) return E_ABORT;
    const korvan::win::IniFile monitorIni(monitor);
    double factors[3];
    const char* keys[3] = {"BackDay", "BackDusk", "BackNight"};
    // Levels are held to 1..255, so the factors run from 1 to 255 and v never falls; level 128
    // gives about 1.99.
    for (int i = 0; i < 3; ++i) factors[i] = 255.0 / backgroundLevel(monitorIni, keys[i]);

    // Without the removal, sections of an earlier run would stay in the file.
    std::filesystem::remove(in.outputFile, ec);
    korvan::win::IniFile ini(in.outputFile);
    HRESULT result = S_OK;
    {
        // The inner block ends the batch before LastWriteResult is read.
        korvan::win::IniFile::BatchScope batch(ini);
        for (const TMapSymbolization& p : *in.presentations) {
            if (in.own && p.name == "S52") {
                if (!writeCalibratedSection(ini, in.colourFolder, "S52", false, in.nightTint, in.tintLevel)) {
                    // Ends the loop, so later presentations aren't written; the write check below
                    // still runs, and its E_ABORT wins over this E_FAIL.
                    result = E_FAIL;
                    break;
                }
                continue;
            }
            if (in.own && p.name == "C-Map") {
                if (!writeCalibratedSection(ini, in.colourFolder, "CMap", true, false, 0)) {
                    result = E_FAIL;
                    break;
                }
                continue;
            }
            if (p.name == "GeoImage") continue;
            // The presentation library's own palette file, scheme by scheme, then its own
            // colours for the schemes the file does not hold.
            const RegisteredPalette registered = registeredPalette(p);
            const std::string section = registered.section.empty() ? p.name : registered.section;
            std::array<bool, kPaletteSchemes> done{};
            std::error_code exists;
            if (!registered.file.empty() && std::filesystem::exists(registered.file, exists))
                for (int j = 0; j < kPaletteSchemes; ++j) {
                    std::vector<tagCMColorEntry> entries;
                    int32_t start = 0;
                    const int32_t count = ReadPaletteFile(j, registered.section, entries, start, registered.file);
                    // A 0 stored here counts as no count further down, so the library's own count
                    // can replace it.
                    if (j == 0) ini.WriteInteger(section, "Colors", count);
                    if (count == 0) continue;
                    std::vector<uint32_t> list;
                    for (const auto& e : entries) list.push_back(e.first);
                    writeScheme(ini, section, j, list, in.own ? factors[kSchemeBackground[size_t(j)]] : 1.0);
                    done[size_t(j)] = true;
                }
            if (!p.library || std::all_of(done.begin(), done.end(), [](bool d) { return d; })) continue;
            // The library's own colours: its count must agree with the one already written.
            const int32_t count = p.library->colourCount();
            const int stored = ini.ReadInteger(section, "Colors", 0);
            // One "Colors" count serves the whole section, so when the library disagrees with it
            // the schemes still lacking stay out.
            if (stored != 0 && stored != count) continue;
            if (stored == 0) ini.WriteInteger(section, "Colors", count);
            for (int j = 0; j < kPaletteSchemes; ++j) {
                std::vector<uint32_t> list;
                // A scheme already taken from the file is kept, and a failure skips just that
                // scheme.
                if (done[size_t(j)] || p.library->colours(j, list) != S_OK) continue;
                writeScheme(ini, section, j, std::move(list), in.own ? factors[kSchemeBackground[size_t(j)]] : 1.0);
            }
        }
    }
    if (!ini.LastWriteResult()) {
        korvan::win::LogError("ColorCalibrator WriteCalibratedPalettes", "the palette file could not be written");
        return E_ABORT;
    }
    return result;
}

}  // namespace korvan::chartmanager
