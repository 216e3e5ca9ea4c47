/*
 * Turns the XML of a symbol set into a SymbolSet and finds sets and symbols in the catalogue by id
 * or name. ReadSymbolSet is all or nothing: it fills a local set child by child, and a value that
 * Rgb or Millimetres refuses ends the reading with no set. Symbols keep the order of their
 * elements, and the catalogue's ids are counted from that order, so moving an element in a file
 * renumbers symbols. The lookups walk `sets` without taking `lock` themselves.
 */
#include "outside/charttoolkit/portrayal/SymbolSets.h"

#include <algorithm>

#include "outside/charttoolkit/portrayal/SdlCommands.h"

namespace sdk::vis::sdl {

namespace {

using base::ISDKXMLNode;

SDKString Attribute(ISDKXMLNode& node, std::u16string_view name)
{
    SDKString value;
    node.GetAttribute(name, &value);
    return value;
}

// "#RRGGBB" as an opaque ARGB value.
std::optional<uint32_t> Rgb(const SDKString& text)
{
    if (text.size() != 7 || text[0] != u'#') return std::nullopt;
    uint32_t value = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char16_t c = text[i];
        const int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10 : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        // Each digit pushes the earlier ones up four bits: "#D4EAEE" ends as 0xD4EAEE, and the
        // opaque alpha is added after the loop.
        value = value << 4 | uint32_t(digit);
    }
    return 0xFF000000u | value;
}

// An empty text gives `otherwise`, while a text that is no number or out of range gives none, so
// the caller can tell a value left out from a bad one.
std::optional<double> Millimetres(const SDKString& text, double otherwise)
{
    if (text.empty()) return otherwise;
    try {
        const double value = std::stod(SDKStringToNarrow(text));
        // Put as a negation so that NaN, which stod can read, is refused too: every comparison
        // with it is false.
        if (!(value >= 0 && value <= 100)) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

const std::map<std::u16string, SymbolKind> kKinds{{u"line", SymbolKind::Line},
                                                  {u"area_pattern", SymbolKind::AreaPattern},
                                                  {u"point", SymbolKind::Point},
                                                  {u"complex_line", SymbolKind::ComplexLine},
                                                  {u"text", SymbolKind::Text}};

}  // namespace

std::optional<SymbolSet> ReadSymbolSet(base::ISDKStream& stream)
{
    SDKRefPtr<ISDKComponent> reader;
    SDKRefPtr<ISDKXMLNode> root;
    if (base::SDKCreateResourceReader(&stream, base::kReaderXml, reader.put()) != SDK_OK || QueryAs(reader.get(), root) != SDK_OK)
        return std::nullopt;
    SDKString element;
    root->GetName(&element);
    SymbolSet set;
    set.name = Attribute(*root, u"name");
    if (element != u"symbol_set" || set.name.empty()) return std::nullopt;
    uint32_t children = 0;
    root->GetChildCount(&children);
    for (uint32_t i = 0; i < children; ++i) {
        SDKRefPtr<ISDKXMLNode> child;
        if (root->GetChild(i, child.put()) != SDK_OK) return std::nullopt;
        child->GetName(&element);
        if (element == u"palette") {
            // A second palette element of the same name adds to the first, and a token given twice
            // keeps its last colour.
            auto& palette = set.palettes[Attribute(*child, u"name")];
            uint32_t colours = 0;
            child->GetChildCount(&colours);
            for (uint32_t k = 0; k < colours; ++k) {
                SDKRefPtr<ISDKXMLNode> colour;
                child->GetChild(k, colour.put());
                const auto rgb = Rgb(Attribute(*colour, u"rgb"));
                const SDKString token = Attribute(*colour, u"token");
                if (!rgb || token.empty()) return std::nullopt;
                palette[token] = *rgb;
            }
            continue;
        }
        const auto kind = kKinds.find(element);
        if (kind == kKinds.end()) return std::nullopt;
        Symbol symbol;
        symbol.name = Attribute(*child, u"name");
        symbol.kind = kind->second;
        const auto unit = Millimetres(Attribute(*child, u"unit_mm"), 0.1);
        // The default applies to every kind, so a line without size_mm ends with 3 here, not the 0
        // a new Symbol starts with.
        const auto size = Millimetres(Attribute(*child, u"size_mm"), 3);
        if (symbol.name.empty() || !unit || !size) return std::nullopt;
        symbol.unitMm = *unit;
        symbol.sizeMm = *size;
        symbol.glyph = Attribute(*child, u"glyph");
        symbol.colour = Attribute(*child, u"colour");
        symbol.halo = Attribute(*child, u"halo");
        uint32_t parameters = 0;
        child->GetChildCount(&parameters);
        for (uint32_t k = 0; k < parameters; ++k) {
            SDKRefPtr<ISDKXMLNode> parameter;
            child->GetChild(k, parameter.put());
            const SDKString name = UpperCase(Attribute(*parameter, u"name"));
            if (name.empty()) return std::nullopt;
            symbol.parameters.push_back({name, Attribute(*parameter, u"default")});
        }
        set.symbols.push_back(std::move(symbol));
    }
    if (set.palettes.empty() || set.symbols.empty()) return std::nullopt;
    return set;
}

// The pointers lead into `sets` and its symbols, so they hold only until those vectors change.
Catalogue::Found Catalogue::SymbolOf(uint16_t symbolId) const
{
    std::size_t first = 1;
    for (const SymbolSet& set : sets) {
        // With sets of 3 and 2 symbols, id 4 misses the first set (1 to 3), `first` becomes 4, and
        // the second set's symbol 0 is found. Id 0 matches nothing, as counting starts at 1.
        if (symbolId >= first && symbolId < first + set.symbols.size()) return {&set, &set.symbols[symbolId - first]};
        first += set.symbols.size();
    }
    return {};
}

uint16_t Catalogue::SymbolIdOf(const SymbolSet& set, std::size_t index) const
{
    std::size_t first = 1;
    for (const SymbolSet& s : sets) {
        // Compares addresses, not names: `set` must be the element of `sets` itself, as a copy
        // gives 0. `index` must be below its symbol count, or the id would run into the next
        // set's.
        if (&s == &set) return uint16_t(first + index);
        first += s.symbols.size();
    }
    return 0;
}

const SymbolSet* Catalogue::SetNamed(std::u16string_view name) const
{
    // The match is exact, case included, and the set registered first wins if two share a name.
    const auto found = std::find_if(sets.begin(), sets.end(), [&](const SymbolSet& s) { return s.name == name; });
    return found == sets.end() ? nullptr : &*found;
}

}  // namespace sdk::vis::sdl
