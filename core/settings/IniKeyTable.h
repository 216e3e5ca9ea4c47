#pragma once
// Ini keys as table rows: where a key's value lives (a settings block field by offset, a
// global, or a value held by a window), its type in the file, its default and the rule that
// runs right after it is read. One reader and one writer serve every row, so the sections of
// "Brisline.ini" are data, read and written in the order of their rows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/ProgramForSettings.h"

namespace korvan::win {
class IniFile;
}

namespace korvan::core {

// How the value is written in the file.
enum class IniType : uint8_t {
    Int,
    Bool,   // "0"/"1"
    Text,
    Float,  // decimal point
    Date,   // the ini date-time text (OLE date in memory)
    Flags,  // a text of "0"/"1", one character per flag
    NavtexMask,  // a NAVTEX selection mask text (eight hexadecimal digits), kept as its bit set
};

// Where the value is kept.
enum class Store : uint8_t {
    None,  // not kept: only the rule after the key sees it (ReadContext::last)
    // settings block fields by offset; indexed keys step by the element width
    BlockU8,
    BlockI8,
    BlockI16,
    BlockI32,
    BlockBool,   // one byte, 1 or 0
    BlockF32,
    BlockF64,
    BlockText,   // fixed-width text, `width` bytes with the NUL
    BlockFlags,  // `width` bool8 flags
    BlockLonDeg,  // int32 normalised longitude, degrees in the file (through single precision)
    BlockLatDeg,  // int32 normalised latitude, likewise
    // globals by address; indexed keys step by the element size
    Int,     // int32_t
    Bool,    // bool
    U16,     // uint16_t
    U32,     // uint32_t
    Double,  // double
    Float,   // float
    Text,    // std::string
    Char1,   // std::string of at most one character
    External,  // a value held by a window or manager, found in the hooks by section and key
};

struct ReadContext;
using Rule = void (*)(ReadContext&, int index);               // index 1-based, 0 for single keys
using DefaultFn = IniValue (*)(const ReadContext&, int index);
using Condition = bool (*)(const ProgramForSettings&);
using ValueCheck = bool (*)(int64_t value);  // whether a number read may be kept

struct IniKey {
    const char* key = nullptr;  // "%d" stands for the index; nullptr makes a rule-only row
    IniType type = IniType::Int;
    Store store = Store::None;
    std::size_t offset = 0;  // block stores: offset of the first element
    std::size_t width = 1;   // block texts: bytes with the NUL; block flags: number of flags
    void* global = nullptr;  // global stores: the first element
    int count = 0;           // 0: one key; n: keys 1..n
    int group = 0;           // consecutive rows of one non-zero group are read index by index
    bool saved = false;      // written by SaveSettings
    bool writeOnly = false;  // written, never read
    DefaultFn def = nullptr;     // nullptr: the value as it is kept now
    Rule after = nullptr;        // runs right after the key has been read (or skipped by when)
    Condition when = nullptr;    // the key is read and written only when this holds
    Condition saveWhen = nullptr;  // extra condition for writing
    double scale = 1.0;      // Int keys kept as Double/Float: kept = value * scale
    int bias = 0;            // Int keys kept as integers: kept = value + bias
    ValueCheck valid = nullptr;  // Int keys: a number it refuses keeps the default (noted)

    // Builders, so that a table row reads as one line.
    constexpr IniKey Saved() const { IniKey k = *this; k.saved = true; return k; }
    constexpr IniKey WriteOnly() const { IniKey k = *this; k.writeOnly = true; k.saved = true; return k; }
    constexpr IniKey Count(int n) const { IniKey k = *this; k.count = n; return k; }
    constexpr IniKey Group(int g) const { IniKey k = *this; k.group = g; return k; }
    constexpr IniKey Default(DefaultFn f) const { IniKey k = *this; k.def = f; return k; }
    constexpr IniKey Then(Rule r) const { IniKey k = *this; k.after = r; return k; }
    constexpr IniKey When(Condition c) const { IniKey k = *this; k.when = c; return k; }
    constexpr IniKey SaveWhen(Condition c) const { IniKey k = *this; k.saveWhen = c; return k; }
    constexpr IniKey Scale(double s) const { IniKey k = *this; k.scale = s; return k; }
    constexpr IniKey Bias(int b) const { IniKey k = *this; k.bias = b; return k; }
    constexpr IniKey Width(std::size_t w) const { IniKey k = *this; k.width = w; return k; }
    constexpr IniKey Valid(ValueCheck c) const { IniKey k = *this; k.valid = c; return k; }
};

constexpr IniKey BlockKey(const char* key, IniType type, Store store, std::size_t offset)
{
    IniKey k;
    k.key = key;
    k.type = type;
    k.store = store;
    k.offset = offset;
    return k;
}

constexpr IniKey GlobalKey(const char* key, IniType type, Store store, void* global)
{
    IniKey k;
    k.key = key;
    k.type = type;
    k.store = store;
    k.global = global;
    return k;
}

constexpr IniKey ExternalKey(const char* key, IniType type)
{
    IniKey k;
    k.key = key;
    k.type = type;
    k.store = Store::External;
    return k;
}

constexpr IniKey RuleRow(Rule rule)
{
    IniKey k;
    k.after = rule;
    return k;
}

constexpr IniKey NotKept(const char* key, IniType type) { return BlockKey(key, type, Store::None, 0); }

struct IniSection {
    const char* name;
    std::vector<IniKey> keys;
};

struct ScreenSize {
    int width = 1280;
    int height = 1024;
};

struct ReadContext {
    win::IniFile& ini;
    const ProgramForSettings& hooks;
    ScreenSize screen;
    std::string section;  // the section being read
    IniValue last;        // the value of the key read last
    // When set, every value that could not be kept as it stands in the file is noted here as
    // "[section] key=value" with the reason: a number its row's check refuses (the default is
    // kept instead) and a text longer than its block field (cut to fit).
    std::vector<std::string>* notes = nullptr;
};

// Key name of a row for an index ("sensor_port_%d", 3 -> "sensor_port_3").
std::string KeyName(const IniKey& row, int index);

// The value a row keeps now, in the row's file type (its default when `def` is unset).
IniValue CurrentValue(const IniKey& row, int index, const ProgramForSettings& hooks,
                      std::string_view section);

// Keeps `value` (in the row's file type) where the row keeps its value, as a read of the key
// would; an external key without a holder keeps nothing.
void StoreValue(const IniKey& row, int index, const ProgramForSettings& hooks, std::string_view section,
                const IniValue& value);

// Reads the rows of one section in order. Errors propagate (the caller's handler ends the
// reading there).
void ReadSection(const IniSection& section, ReadContext& ctx);

// Writes the saved rows of one section in order, within the caller's batch.
void WriteSection(win::IniFile& ini, const IniSection& section, const ProgramForSettings& hooks);

// The flags as "0"/"1" text and back (positions beyond the text read as false).
std::string FlagsToText(const uint8_t* flags, std::size_t count);
void TextToFlags(std::string_view text, uint8_t* flags, std::size_t count);

}  // namespace korvan::core
