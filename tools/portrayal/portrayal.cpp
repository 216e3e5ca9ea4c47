// Writes the toolkit's two portrayal catalogues into the folder given: "s52" (the S-52 colour
// tokens in the day, dusk and night colours of our colour tables, the line style LS and the
// question marks) and "aio" (the notice area pattern AP_AOI_NOTICE and the name label AOI_NAME).
// Each catalogue is a PCT file naming its symbol set file in both layouts the toolkit reads.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "outside/chartengine/draw/ColourTable.h"

namespace {

namespace fs = std::filesystem;

const struct {
    const char* name;
    int scheme;
} kPalettes[] = {{"DAY", ce::kDayBright}, {"DUSK", ce::kDusk}, {"NIGHT", ce::kNight}};

std::string Palettes(bool allTokens)
{
    std::string out;
    for (const auto& p : kPalettes) {
        out += "  <palette name=\"" + std::string(p.name) + "\">\n";
        for (int token = 0; token < (allTokens ? ce::kColourTokenCount : 1); ++token) {
            const QColor c = ce::tokenColour(allTokens ? token : ce::CHMGD, p.scheme);
            char rgb[8];
            std::snprintf(rgb, sizeof rgb, "#%02X%02X%02X", c.red(), c.green(), c.blue());
            out += "    <colour token=\"" + std::string(ce::colourTokenName(allTokens ? token : ce::CHMGD)) + "\" rgb=\"" + rgb + "\"/>\n";
        }
        out += "  </palette>\n";
    }
    return out;
}

void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string Catalogue(const std::string& psc)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<portrayal>\n  <symbol_sets_path>" + psc +
           "</symbol_sets_path>\n  <symbol_set>\n    <path>" + psc + "</path>\n  </symbol_set>\n</portrayal>\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: portrayal <folder>\n");
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        Write(folder / "s52" / "s52.pct", Catalogue("s52.psc"));
        Write(folder / "s52" / "s52.psc",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<symbol_set name=\"s52\">\n" + Palettes(true) +
                  "  <line name=\"LS\" unit_mm=\"0.1\" colour=\"CHBLK\">\n"
                  "    <parameter name=\"WIDTH\" default=\"1\"/>\n    <parameter name=\"COLOR\"/>\n  </line>\n"
                  "  <point name=\"QUESMRK1\" size_mm=\"5\" colour=\"CHMGD\" glyph=\"?\"/>\n"
                  "  <complex_line name=\"LC_QUESMRK1\" unit_mm=\"0.3\" size_mm=\"3\" colour=\"CHMGD\" glyph=\"?\"/>\n"
                  "</symbol_set>\n");
        Write(folder / "aio" / "aio.pct", Catalogue("aio.psc"));
        Write(folder / "aio" / "aio.psc",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<symbol_set name=\"aio\">\n" + Palettes(false) +
                  "  <area_pattern name=\"AP_AOI_NOTICE\" unit_mm=\"1\" colour=\"CHMGD\">\n"
                  "    <parameter name=\"WIDTH\" default=\"3\"/>\n    <parameter name=\"COLOR\"/>\n  </area_pattern>\n"
                  "  <text name=\"AOI_NAME\" size_mm=\"3\" colour=\"s52.CHBLK\" halo=\"s52.DEPDW\">\n"
                  "    <parameter name=\"STRING\"/>\n  </text>\n"
                  "</symbol_set>\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "portrayal: %s\n", e.what());
        return 1;
    }
}
