#pragma once
// The chart colours: the S-52 colour tokens and our own colour table of each of the five
// colour schemes. The table has 64 entries: the 63 tokens NODTA .. BKAJ2 (indexes 0..62; RES04
// and BKAJ1 share 61, RES05 and BKAJ2 share 62), then LAND2 at 63.

#include <QColor>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ce {

enum ColourToken : int32_t {
    NODTA, CURSR, CHBLK, CHGRD, CHGRF, CHRED, CHGRN, CHYLW, CHMGD, CHMGF, CHBRN, CHWHT, SCLBR, CHCOR,
    LITRD, LITGN, LITYW, ISDNG, DNGHL, TRFCD, TRFCF, LANDA, LANDF, CSTLN, SNDG1, SNDG2, DEPSC, DEPCN,
    DEPDW, DEPMD, DEPMS, DEPVS, DEPIT, RADHI, RADLO, ARPAT, NINFO, RESBL, ADINF, RESGR, SHIPS, PSTRK,
    SYTRK, PLRTE, APLRT, UINFD, UINFF, UIBCK, UIAFD, UINFR, UINFG, UINFO, UINFB, UINFM, UIBDR, UIAFF,
    OUTLW, OUTLL, RES01, RES02, RES03, BKAJ1, BKAJ2, LAND2,
    RES04 = BKAJ1,
    RES05 = BKAJ2,
};

inline constexpr int kColourTokenCount = 63;   // NODTA .. BKAJ2
inline constexpr int kColourTableSize = 64;    // with LAND2

enum ColourScheme : int32_t { kDayBright = 0, kDayBlackback = 1, kDayWhiteback = 2, kDusk = 3, kNight = 4 };
inline constexpr int kColourSchemeCount = 5;

// The token's name ("NODTA"); empty outside the table.
std::string_view colourTokenName(int32_t token);
// The token of a name, -1 when none (comparison exact).
int32_t colourTokenOf(std::string_view name);

// The colour of a token in a scheme (black outside the table; an unknown scheme reads as day
// bright).
QColor tokenColour(int32_t token, int32_t scheme);
// The whole table of a scheme as COLORREFs (red in the low byte, then green, then blue).
std::vector<uint32_t> colourTable(int32_t scheme);

inline uint32_t toColorRef(QColor c) { return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16; }
inline QColor fromColorRef(uint32_t c) { return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)); }

}  // namespace ce
