/*
 * Holds the colour of every chart token for each scheme and converts between token numbers, names
 * and colours. A token number is the row index into one constant table, which stores day, dusk and
 * night colours; two short override lists turn the day colours into the black and white background
 * schemes. Single lookups and the building of a whole scheme table go through the same
 * range-checked function, so both give the same colours. Nothing here changes at run time.
 */
#include "outside/chartengine/draw/ColourTable.h"

namespace ce {

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// Day, dusk and night colour of each token, in table order. Dusk and night keep the hues of the
// day colours at lower luminance, with light foreground colours on dark water so that black
// symbols and texts stay readable.
struct TokenRow {
    const char* name;
    Rgb day, dusk, night;
};

// Rows are found by index, so their order must match the token constants: a row moved or inserted
// alone would shift the colours and names of those after it. The fixed size rejects surplus rows
// when compiling, but a forgotten one would leave a last row with a null name, which the name
// search cannot compare.
constexpr TokenRow kTokens[kColourTableSize] = {
    {"NODTA", {163, 180, 183}, {65, 72, 73}, {22, 24, 25}},
    {"CURSR", {235, 125, 55}, {140, 80, 30}, {60, 34, 14}},
    {"CHBLK", {8, 8, 8}, {190, 190, 190}, {75, 75, 75}},
    {"CHGRD", {120, 120, 120}, {110, 110, 110}, {45, 45, 45}},
    {"CHGRF", {165, 165, 165}, {70, 70, 70}, {28, 28, 28}},
    {"CHRED", {235, 60, 60}, {150, 40, 40}, {70, 18, 18}},
    {"CHGRN", {95, 200, 70}, {55, 120, 40}, {24, 55, 18}},
    {"CHYLW", {240, 230, 80}, {150, 140, 50}, {60, 56, 20}},
    {"CHMGD", {195, 70, 200}, {150, 60, 150}, {70, 28, 70}},
    {"CHMGF", {215, 160, 215}, {110, 80, 110}, {45, 32, 45}},
    {"CHBRN", {175, 145, 95}, {90, 75, 50}, {36, 30, 20}},
    {"CHWHT", {250, 250, 250}, {140, 140, 140}, {50, 50, 50}},
    {"SCLBR", {230, 140, 40}, {130, 80, 25}, {55, 34, 10}},
    {"CHCOR", {235, 135, 70}, {130, 75, 40}, {55, 32, 16}},
    {"LITRD", {235, 60, 60}, {150, 40, 40}, {80, 20, 20}},
    {"LITGN", {95, 200, 70}, {55, 130, 40}, {24, 60, 18}},
    {"LITYW", {245, 200, 60}, {150, 120, 40}, {70, 56, 18}},
    {"ISDNG", {195, 70, 200}, {150, 60, 150}, {70, 28, 70}},
    {"DNGHL", {235, 60, 60}, {150, 40, 40}, {80, 20, 20}},
    {"TRFCD", {195, 70, 200}, {150, 60, 150}, {70, 28, 70}},
    {"TRFCF", {215, 160, 215}, {110, 80, 110}, {45, 32, 45}},
    {"LANDA", {200, 185, 125}, {70, 62, 42}, {26, 23, 15}},
    {"LANDF", {140, 105, 55}, {80, 60, 30}, {32, 24, 12}},
    {"CSTLN", {70, 70, 70}, {150, 150, 150}, {60, 60, 60}},
    {"SNDG1", {130, 130, 130}, {110, 110, 110}, {45, 45, 45}},
    {"SNDG2", {8, 8, 8}, {200, 200, 200}, {80, 80, 80}},
    {"DEPSC", {70, 70, 70}, {160, 160, 160}, {64, 64, 64}},
    {"DEPCN", {125, 135, 140}, {75, 82, 85}, {30, 33, 35}},
    {"DEPDW", {250, 250, 250}, {12, 12, 14}, {0, 0, 0}},
    {"DEPMD", {215, 233, 240}, {22, 36, 48}, {8, 13, 17}},
    {"DEPMS", {170, 205, 230}, {32, 55, 80}, {12, 20, 28}},
    {"DEPVS", {125, 180, 225}, {45, 80, 115}, {16, 28, 40}},
    {"DEPIT", {140, 175, 120}, {50, 65, 42}, {18, 24, 16}},
    {"RADHI", {120, 230, 60}, {80, 150, 40}, {35, 65, 18}},
    {"RADLO", {50, 110, 40}, {35, 75, 28}, {16, 34, 12}},
    {"ARPAT", {55, 170, 150}, {35, 110, 95}, {16, 48, 42}},
    {"NINFO", {235, 140, 50}, {140, 85, 30}, {60, 36, 13}},
    {"RESBL", {60, 110, 220}, {40, 75, 150}, {18, 33, 66}},
    {"ADINF", {180, 170, 40}, {110, 104, 25}, {46, 44, 10}},
    {"RESGR", {160, 160, 160}, {90, 90, 90}, {36, 36, 36}},
    {"SHIPS", {8, 8, 8}, {200, 200, 200}, {80, 80, 80}},
    {"PSTRK", {8, 8, 8}, {200, 200, 200}, {80, 80, 80}},
    {"SYTRK", {130, 130, 130}, {110, 110, 110}, {45, 45, 45}},
    {"PLRTE", {215, 70, 40}, {150, 50, 30}, {70, 24, 14}},
    {"APLRT", {240, 130, 50}, {150, 85, 30}, {66, 36, 13}},
    {"UINFD", {8, 8, 8}, {200, 200, 200}, {80, 80, 80}},
    {"UINFF", {120, 120, 120}, {110, 110, 110}, {45, 45, 45}},
    {"UIBCK", {250, 250, 250}, {25, 25, 28}, {8, 8, 9}},
    {"UIAFD", {110, 190, 220}, {40, 70, 85}, {15, 27, 32}},
    {"UINFR", {235, 60, 60}, {150, 40, 40}, {80, 20, 20}},
    {"UINFG", {95, 200, 70}, {55, 130, 40}, {24, 60, 18}},
    {"UINFO", {235, 140, 50}, {140, 85, 30}, {60, 36, 13}},
    {"UINFB", {60, 110, 220}, {40, 75, 150}, {18, 33, 66}},
    {"UINFM", {195, 70, 200}, {150, 60, 150}, {70, 28, 70}},
    {"UIBDR", {120, 120, 120}, {110, 110, 110}, {45, 45, 45}},
    {"UIAFF", {200, 185, 125}, {70, 62, 42}, {26, 23, 15}},
    {"OUTLW", {8, 8, 8}, {0, 0, 0}, {0, 0, 0}},
    {"OUTLL", {200, 185, 125}, {70, 62, 42}, {26, 23, 15}},
    {"RES01", {160, 160, 160}, {90, 90, 90}, {36, 36, 36}},
    {"RES02", {160, 160, 160}, {90, 90, 90}, {36, 36, 36}},
    {"RES03", {160, 160, 160}, {90, 90, 90}, {36, 36, 36}},
    {"BKAJ1", {8, 8, 8}, {0, 0, 0}, {0, 0, 0}},
    {"BKAJ2", {25, 25, 28}, {12, 12, 14}, {4, 4, 5}},
    {"LAND2", {190, 175, 120}, {66, 58, 40}, {24, 22, 14}},
};

// The two other day schemes differ from day bright in the background and the colours drawn on
// it: black water with light symbols, or white water and backgrounds.
struct Override {
    int32_t token;
    Rgb colour;
};

// Only the tokens that differ from day are listed. Dark water needs its foreground turned light
// too, so CHBLK goes from 8, 8, 8 to 230, 230, 230 here.
constexpr Override kBlackback[] = {
    {DEPDW, {8, 8, 10}},       {UIBCK, {8, 8, 10}},      {SNDG2, {240, 240, 240}}, {CHBLK, {230, 230, 230}},
    {CSTLN, {200, 200, 200}},  {DEPSC, {220, 220, 220}}, {UINFD, {230, 230, 230}}, {SHIPS, {230, 230, 230}},
    {PSTRK, {230, 230, 230}},  {OUTLW, {250, 250, 250}}, {BKAJ2, {0, 0, 0}},
};

constexpr Override kWhiteback[] = {
    {DEPDW, {255, 255, 255}}, {UIBCK, {255, 255, 255}}, {DEPMD, {225, 240, 246}}, {BKAJ2, {250, 250, 250}},
};

// Expects a token already checked against the table size, as tokenColour does before calling; the
// index below is not checked again.
Rgb rgbOf(int32_t token, int32_t scheme)
{
    const TokenRow& row = kTokens[token];
    // The first entry for the token wins, and a token without one keeps its day colour. With the
    // black background, DEPDW becomes 8, 8, 10 while LANDA stays 200, 185, 125.
    auto over = [&](const auto& table) {
        for (const Override& o : table)
            if (o.token == token) return o.colour;
        return row.day;
    };
    switch (scheme) {
    case kDayBlackback: return over(kBlackback);
    case kDayWhiteback: return over(kWhiteback);
    case kDusk: return row.dusk;
    case kNight: return row.night;
    // Day bright and any unknown scheme number both end here, so a bad scheme still gives usable
    // colours.
    default: return row.day;
    }
}

}  // namespace

// The view points at a string literal, so it stays valid for the whole run. A token outside the
// table gives an empty view.
std::string_view colourTokenName(int32_t token)
{
    if (token < 0 || token >= kColourTableSize) return {};
    return kTokens[token].name;
}

int32_t colourTokenOf(std::string_view name)
{
    // No row carries the names RES04 and RES05, so the search below would return -1 for them. They
    // map one way only: colourTokenName never returns either name.
    if (name == "RES04") return RES04;
    if (name == "RES05") return RES05;
    // The match is exact and case-sensitive, so "landa" is not found although "LANDA" is.
    for (int32_t i = 0; i < kColourTableSize; ++i)
        if (name == kTokens[i].name) return i;
    return -1;
}

QColor tokenColour(int32_t token, int32_t scheme)
{
    // Out-of-range tokens, such as the -1 of a failed name search, come out as opaque black
    // instead of reading outside the table.
    if (token < 0 || token >= kColourTableSize) return QColor(0, 0, 0);
    const Rgb c = rgbOf(token, scheme);
    return QColor(c.r, c.g, c.b);
}

std::vector<uint32_t> colourTable(int32_t scheme)
{
    std::vector<uint32_t> out(kColourTableSize);
    // Each entry sits at its token's own number, so callers can index the result by token, but
    // must compare with its size first if the token may be out of range.
    for (int32_t i = 0; i < kColourTableSize; ++i) out[i] = toColorRef(tokenColour(i, scheme));
    return out;
}

}  // namespace ce
