// The data-server table.
#include "chartimport/DataServers.h"

#include <array>
#include <utility>

namespace korvan::chartimport {

namespace {

// Translates between a data server's two-character code, its display name and its row number, all
// from one constant table. A row's position is its index, so reordering or inserting rows changes
// what existing indexes mean. The two getters go from index to text through the same range test,
// and the search goes from code to index. Nothing here changes at run time, so calls need no
// order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 32> kDataServers{{
    {"PM", "Primar"},
    {"GB", "United Kingdom Hydrographic Office (AVCS)"},
    {"AU", "Australian Hydrographic Service"},
    {"AZ", "Azerbaijan Navy, Service of Navigation and Okeanography Service"},
    {"86", "Beijing Situo Ocean Information Technology Co., Ltd"},
    {"49", "ChartWorld GmbH & Co KG"},
    {"CL", "Chilean Hydrographic Office (SHOA)"},
    {"C1", "China Navigation Publications Press (NGD of the Chinese Navy)"},
    {"48", "C-Map Norway AS / C-Map India Pvt. Ltd."},
    {"31", "Datema Delfzijl"},
    {"PE", "Direcci\u00f3n de Hidrograf\u00eda y Navegaci\u00f3n de la Marina"},
    {"RO", "Directia Hidrografica Maritima"},
    {"47", "ECC AS"},
    {"CN", "Electronic Navigational Chart Centre, China MSA"},
    {"IN", "Indian National Hydrographic Office (INHO)"},
    {"ID", "Indonesian Hydro-Oceanographic Office"},
    {"JP", "Japan Hydrographic & Oceanographic Dept."},
    {"81", "Japan Hydrographic Association"},
    {"44", "Kelvin Hughes"},
    {"50", "Maris"},
    {"MY", "National Hydrographic Centre"},
    {"KR", "National Oceanographic Research Institute (NORI)"},
    {"NO", "Norwegian Hydrographic Service"},
    {"TR", "Office of Navigation, Hydrography and Oceanography, Turkey"},
    {"PT", "Portuguese Hydrographic Office "},
    {"34", "Satlink"},
    {"7C", "SevenCs AG & Co KG"},
    {"TH", "Thailand Hydrographic Office"},
    {"2T", "Transas"},
    {"UA", "Ukraine State Hydrographic Service"},
    {"J7", "ChartCo OCEANS ENC Service"},
    {"6N", "Navtor"},
}};

// Refuses negative indexes before the getters cast to size_t, where -1 would become a huge
// subscript. A failed search can therefore be passed straight on: its -1 yields empty text.
bool InTable(int32_t index) { return index >= 0 && index < static_cast<int32_t>(kDataServers.size()); }

}  // namespace

int32_t GetDataServerCount() { return static_cast<int32_t>(kDataServers.size()); }

std::string GetDataServerCodeByIndex(int32_t index)
{
    return InTable(index) ? std::string(kDataServers[static_cast<size_t>(index)].first) : std::string();
}

std::string GetDataServerNameByIndex(int32_t index)
{
    return InTable(index) ? std::string(kDataServers[static_cast<size_t>(index)].second) : std::string();
}

int32_t FindDataServerIndex(std::string_view code)
{
    // Answers without a scan, so empty text can never select a row.
    if (code.empty()) return -1;
    // The first equal row wins; "GB" stops at i = 1, while "gb" runs through all 32 rows and falls
    // out to -1.
    for (size_t i = 0; i < kDataServers.size(); ++i)
        if (kDataServers[i].first == code) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace korvan::chartimport
