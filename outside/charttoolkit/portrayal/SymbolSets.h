#pragma once
// Symbol sets as our symbol set files (PSC) hold them: an XML document
//   <symbol_set name="s52">
//     <palette name="DAY"><colour token="CHBLK" rgb="#000000"/>...</palette>...
//     <line name="LS" unit_mm="0.1" colour="CHBLK"><parameter name="WIDTH" default="1"/>...</line>
//     <area_pattern name="AP_AOI_NOTICE" unit_mm="1" colour="CHGRF">...</area_pattern>
//     <point name="QUESMRK1" size_mm="5" colour="CHMGD" glyph="?"/>
//     <complex_line name="LC_QUESMRK1" unit_mm="0.3" colour="CHMGD" glyph="?"/>
//     <text name="AOI_NAME" size_mm="3.5" colour="CHBLK" halo="DEPDW"><parameter name="STRING"/></text>
//   </symbol_set>
// and the catalogue of the sets registered, shared by the symbolizer and the palette manager.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "outside/charttoolkit/SdkResources.h"

namespace sdk::vis::sdl {

enum class SymbolKind { Line, AreaPattern, Point, ComplexLine, Text };

struct SymbolParameter {
    std::u16string name;  // upper case: "WIDTH", "COLOR", "STRING"
    std::u16string defaultValue;
};

struct Symbol {
    std::u16string name;
    SymbolKind kind = SymbolKind::Line;
    double unitMm = 0.1;   // one unit of WIDTH, millimetres
    double sizeMm = 0;     // a point symbol's or a text's height, millimetres
    std::u16string glyph;  // the mark of a point symbol or complex line
    std::u16string colour; // the colour token used without a COLOR parameter
    std::u16string halo;   // a text's halo colour token ("" none)
    std::vector<SymbolParameter> parameters;
};

struct SymbolSet {
    std::u16string name;
    std::map<std::u16string, std::map<std::u16string, uint32_t>> palettes;  // palette -> token -> 0xAARRGGBB
    std::vector<Symbol> symbols;
};

// A symbol set file's content; none when it is not one (SDK_E_SOURCE for the caller).
std::optional<SymbolSet> ReadSymbolSet(base::ISDKStream& stream);

// The registered sets. Symbol set ids are their place + 1; symbol ids number all symbols of all
// sets from 1 in registration order; a parameter id is its place in its symbol + 1.
struct Catalogue {
    mutable std::mutex lock;
    std::vector<SymbolSet> sets;

    struct Found {
        const SymbolSet* set = nullptr;
        const Symbol* symbol = nullptr;
    };
    Found SymbolOf(uint16_t symbolId) const;  // nulls for none
    uint16_t SymbolIdOf(const SymbolSet& set, std::size_t index) const;
    const SymbolSet* SetNamed(std::u16string_view name) const;
};

}  // namespace sdk::vis::sdl
