#include "core/settings/IniKeyTable.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/navtex/NavtexStore.h"
#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/IniFile.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::core {

namespace {

std::byte* BlockAt(std::size_t offset)
{
    return reinterpret_cast<std::byte*>(&SettingsBlock) + offset;
}

template <class T>
T GetBlock(std::size_t offset)
{
    T v;
    std::memcpy(&v, BlockAt(offset), sizeof v);
    return v;
}

template <class T>
void PutBlock(std::size_t offset, T v)
{
    std::memcpy(BlockAt(offset), &v, sizeof v);
}

// Size of one element of a store, for indexed keys.
std::size_t Stride(const IniKey& row)
{
    switch (row.store) {
    case Store::BlockU8:
    case Store::BlockI8:
    case Store::BlockBool: return 1;
    case Store::BlockI16: return 2;
    case Store::BlockI32:
    case Store::BlockLonDeg:
    case Store::BlockLatDeg: return 4;
    case Store::BlockF32: return 4;
    case Store::BlockF64: return 8;
    case Store::BlockText:
    case Store::BlockFlags: return row.width;
    case Store::Int: return sizeof(int32_t);
    case Store::Bool: return sizeof(bool);
    case Store::U16: return sizeof(uint16_t);
    case Store::U32: return sizeof(uint32_t);
    case Store::Double: return sizeof(double);
    case Store::Float: return sizeof(float);
    case Store::Text:
    case Store::Char1: return sizeof(std::string);
    case Store::None:
    case Store::External: return 0;
    }
    return 0;
}

std::size_t BlockOffset(const IniKey& row, int index)
{
    return row.offset + (index > 0 ? static_cast<std::size_t>(index - 1) * Stride(row) : 0);
}

template <class T>
T& GlobalAt(const IniKey& row, int index)
{
    auto* base = static_cast<std::byte*>(row.global);
    return *reinterpret_cast<T*>(base + (index > 0 ? static_cast<std::size_t>(index - 1) * Stride(row) : 0));
}

int64_t AsInt(const IniValue& v)
{
    if (const auto* i = std::get_if<int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? std::llround(*d) : 0;
    int64_t out = 0;
    const auto& s = std::get<std::string>(v);
    std::from_chars(s.data(), s.data() + s.size(), out);
    return out;
}

double AsDouble(const IniValue& v)
{
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    return 0.0;
}

std::string AsText(const IniValue& v)
{
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return std::to_string(std::get<double>(v));
}

// The NAVTEX selection masks go through the NAVTEX store's own conversions, so that the file
// reads as the receiver's mask form everywhere: the last eight characters at most, upper-case
// digits only, a group with any other character selecting all its letters.
std::string NavtexMaskText(uint32_t mask)
{
    return NavtexMaskToHex(NavtexMaskFromBits(mask));
}

uint32_t NavtexMaskBits(const std::string& text)
{
    NavtexMaskFlags flags{};
    NavtexMaskFromHex(text, flags, 1);
    return NavtexMaskToBits(flags);
}

int ClampToInt(int64_t v)
{
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// The kept value, in the domain of the row's file type.
IniValue Kept(const IniKey& row, int index)
{
    const std::size_t off = BlockOffset(row, index);
    switch (row.store) {
    case Store::BlockU8: return int64_t{GetBlock<uint8_t>(off)} - row.bias;
    case Store::BlockI8: return int64_t{GetBlock<int8_t>(off)} - row.bias;
    case Store::BlockI16: return int64_t{GetBlock<int16_t>(off)} - row.bias;
    case Store::BlockI32: return int64_t{GetBlock<int32_t>(off)} - row.bias;
    case Store::BlockBool: return int64_t{GetBlock<uint8_t>(off) != 0 ? 1 : 0};
    case Store::BlockF32:
        if (row.type == IniType::Int) return static_cast<int64_t>(std::llround(GetBlock<float>(off) / row.scale));
        return static_cast<double>(GetBlock<float>(off));
    case Store::BlockF64: return GetBlock<double>(off);
    case Store::BlockText:
        return win::LoadFixedText(reinterpret_cast<const char*>(BlockAt(off)), row.width);
    case Store::BlockFlags:
        return FlagsToText(reinterpret_cast<const uint8_t*>(BlockAt(off)), row.width);
    case Store::BlockLonDeg:
    case Store::BlockLatDeg: return ce::geo::nrm2deg(GetBlock<int32_t>(off));
    case Store::Int: return int64_t{GlobalAt<int32_t>(row, index)} - row.bias;
    case Store::Bool: return int64_t{GlobalAt<bool>(row, index) ? 1 : 0};
    case Store::U16: return int64_t{GlobalAt<uint16_t>(row, index)};
    case Store::U32:
        if (row.type == IniType::NavtexMask) return NavtexMaskText(GlobalAt<uint32_t>(row, index));
        return int64_t{GlobalAt<uint32_t>(row, index)};
    case Store::Double:
        if (row.type == IniType::Int) return static_cast<int64_t>(std::llround(GlobalAt<double>(row, index) / row.scale));
        return GlobalAt<double>(row, index);
    case Store::Float:
        if (row.type == IniType::Int) return static_cast<int64_t>(std::llround(GlobalAt<float>(row, index) / row.scale));
        return static_cast<double>(GlobalAt<float>(row, index));
    case Store::Text:
    case Store::Char1: return GlobalAt<std::string>(row, index);
    case Store::None:
    case Store::External: break;
    }
    return int64_t{0};
}

void Keep(const IniKey& row, int index, const std::string& name, const IniValue& value)
{
    const std::size_t off = BlockOffset(row, index);
    const int64_t i = (row.type == IniType::Int || row.type == IniType::Bool) ? AsInt(value) + row.bias : 0;
    switch (row.store) {
    case Store::BlockU8: PutBlock(off, static_cast<uint8_t>(i)); break;   // low bits kept
    case Store::BlockI8: PutBlock(off, static_cast<int8_t>(i)); break;
    case Store::BlockI16: PutBlock(off, static_cast<int16_t>(i)); break;
    case Store::BlockI32: PutBlock(off, static_cast<int32_t>(i)); break;
    case Store::BlockBool: PutBlock(off, static_cast<uint8_t>(i != 0 ? 1 : 0)); break;
    case Store::BlockF32:
        PutBlock(off, static_cast<float>(row.type == IniType::Int ? static_cast<double>(i) * row.scale
                                                                   : AsDouble(value)));
        break;
    case Store::BlockF64: PutBlock(off, AsDouble(value)); break;
    case Store::BlockText:
        if (!win::StoreFixedText(reinterpret_cast<char*>(BlockAt(off)), row.width, AsText(value)))
            win::LogError("MainIni", name + " is longer than " + std::to_string(row.width - 1) +
                                         " characters and was cut");
        break;
    case Store::BlockFlags:
        TextToFlags(AsText(value), reinterpret_cast<uint8_t*>(BlockAt(off)), row.width);
        break;
    case Store::BlockLonDeg:
        PutBlock(off, ce::geo::deg2nrm(static_cast<float>(AsDouble(value))));
        break;
    case Store::BlockLatDeg:
        PutBlock(off, ce::geo::latDeg2nrm(static_cast<float>(AsDouble(value))));
        break;
    case Store::Int: GlobalAt<int32_t>(row, index) = static_cast<int32_t>(i); break;
    case Store::Bool: GlobalAt<bool>(row, index) = i != 0; break;
    case Store::U16: GlobalAt<uint16_t>(row, index) = static_cast<uint16_t>(i); break;
    case Store::U32:
        GlobalAt<uint32_t>(row, index) = row.type == IniType::NavtexMask ? NavtexMaskBits(AsText(value))
                                                                          : static_cast<uint32_t>(i);
        break;
    case Store::Double:
        GlobalAt<double>(row, index) = row.type == IniType::Int ? static_cast<double>(i) * row.scale
                                                                : AsDouble(value);
        break;
    case Store::Float:
        GlobalAt<float>(row, index) = static_cast<float>(
            row.type == IniType::Int ? static_cast<double>(i) * row.scale : AsDouble(value));
        break;
    case Store::Text: GlobalAt<std::string>(row, index) = AsText(value); break;
    case Store::Char1: GlobalAt<std::string>(row, index) = AsText(value).substr(0, 1); break;
    case Store::None:
    case Store::External: break;
    }
}

IniValue ReadTyped(const win::IniFile& ini, std::string_view section, const std::string& key,
                   IniType type, const IniValue& def)
{
    switch (type) {
    case IniType::Int: return int64_t{ini.ReadInteger(section, key, ClampToInt(AsInt(def)))};
    case IniType::Bool: return int64_t{ini.ReadBool(section, key, AsInt(def) != 0) ? 1 : 0};
    case IniType::Float: return ini.ReadFloat(section, key, AsDouble(def));
    case IniType::Date: return ini.ReadDateTime(section, key, AsDouble(def));
    case IniType::Text:
    case IniType::Flags:
    case IniType::NavtexMask: return ini.ReadString(section, key, AsText(def));
    }
    return def;
}

void WriteTyped(win::IniFile& ini, std::string_view section, const std::string& key, IniType type,
                const IniValue& value)
{
    switch (type) {
    case IniType::Int: ini.WriteInteger(section, key, ClampToInt(AsInt(value))); break;
    case IniType::Bool: ini.WriteBool(section, key, AsInt(value) != 0); break;
    case IniType::Float: ini.WriteFloat(section, key, AsDouble(value)); break;
    case IniType::Date: ini.WriteDateTime(section, key, AsDouble(value)); break;
    case IniType::Text:
    case IniType::Flags:
    case IniType::NavtexMask: ini.WriteString(section, key, AsText(value)); break;
    }
}

// Whether a number read fits the block field of the row (narrow fields would keep only its
// low bits).
bool FitsStore(const IniKey& row, int64_t v)
{
    const int64_t kept = v + row.bias;
    switch (row.store) {
    case Store::BlockU8: return kept >= 0 && kept <= std::numeric_limits<uint8_t>::max();
    case Store::BlockI8: return kept >= std::numeric_limits<int8_t>::min() && kept <= std::numeric_limits<int8_t>::max();
    case Store::BlockI16:
        return kept >= std::numeric_limits<int16_t>::min() && kept <= std::numeric_limits<int16_t>::max();
    default: return true;
    }
}

void Note(ReadContext& ctx, const std::string& name, const std::string& value, const std::string& why)
{
    if (ctx.notes != nullptr) ctx.notes->push_back("[" + ctx.section + "] " + name + "=" + value + " " + why);
}

void ReadOne(const IniKey& row, int index, ReadContext& ctx)
{
    if (row.key != nullptr && !row.writeOnly && (!row.when || row.when(ctx.hooks))) {
        const std::string name = KeyName(row, index);
        const ExternalSetting* ext = nullptr;
        if (row.store == Store::External) {
            ext = ctx.hooks.Find(ctx.section, name);
            if (ext == nullptr || !ext->set) {
                if (row.after) row.after(ctx, index);
                return;  // its window does not exist
            }
        }
        const IniValue def = row.def ? row.def(ctx, index)
                                     : CurrentValue(row, index, ctx.hooks, ctx.section);
        IniValue value = ReadTyped(ctx.ini, ctx.section, name, row.type, def);
        if (ctx.notes != nullptr && (row.type == IniType::Int || row.type == IniType::Bool) &&
            ctx.ini.ValueExists(ctx.section, name)) {
            // A text that is no number gives whatever default it is asked with.
            if (ctx.ini.ReadInteger(ctx.section, name, 0) != ctx.ini.ReadInteger(ctx.section, name, 1))
                Note(ctx, name, ctx.ini.ReadString(ctx.section, name, ""), "is not a number; the value in use is kept");
            else if (std::holds_alternative<int64_t>(value) &&
                     ((row.valid && !row.valid(std::get<int64_t>(value))) || !FitsStore(row, std::get<int64_t>(value))))
                Note(ctx, name, std::to_string(std::get<int64_t>(value)), "is out of range; the value in use is kept");
        }
        if (std::holds_alternative<int64_t>(value) &&
            ((row.valid && !row.valid(std::get<int64_t>(value))) ||
             (ctx.notes != nullptr && !FitsStore(row, std::get<int64_t>(value)))))
            value = def;
        if (row.store == Store::BlockText) {
            const auto* text = std::get_if<std::string>(&value);
            if (text && win::Utf8ToCp1252(*text).size() >= row.width)
                Note(ctx, name, *text, "is longer than " + std::to_string(row.width - 1) + " characters and was cut");
        }
        if (ext != nullptr)
            ext->set(value);
        else
            Keep(row, index, name, value);
        ctx.last = std::move(value);
    }
    if (row.after) row.after(ctx, index);
}

}  // namespace

std::string KeyName(const IniKey& row, int index)
{
    std::string name = row.key != nullptr ? row.key : "";
    if (auto p = name.find("%d"); p != std::string::npos) name.replace(p, 2, std::to_string(index));
    return name;
}

IniValue CurrentValue(const IniKey& row, int index, const ProgramForSettings& hooks,
                      std::string_view section)
{
    if (row.store == Store::External) {
        const ExternalSetting* ext = hooks.Find(section, KeyName(row, index));
        return ext != nullptr && ext->get ? ext->get() : IniValue{int64_t{0}};
    }
    return Kept(row, index);
}

void StoreValue(const IniKey& row, int index, const ProgramForSettings& hooks, std::string_view section,
                const IniValue& value)
{
    const std::string name = KeyName(row, index);
    if (row.store == Store::External) {
        const ExternalSetting* ext = hooks.Find(section, name);
        if (ext != nullptr && ext->set) ext->set(value);
        return;
    }
    Keep(row, index, name, value);
}

void ReadSection(const IniSection& section, ReadContext& ctx)
{
    ctx.section = section.name;
    const auto& keys = section.keys;
    for (std::size_t r = 0; r < keys.size();) {
        std::size_t end = r + 1;
        if (keys[r].group != 0)
            while (end < keys.size() && keys[end].group == keys[r].group) ++end;
        const int count = keys[r].count;
        if (count == 0) {
            ReadOne(keys[r], 0, ctx);
        } else {
            for (int i = 1; i <= count; ++i)
                for (std::size_t k = r; k < end; ++k) ReadOne(keys[k], i, ctx);
        }
        r = end;
    }
}

void WriteSection(win::IniFile& ini, const IniSection& section, const ProgramForSettings& hooks)
{
    for (const IniKey& row : section.keys) {
        if (!row.saved || row.key == nullptr || (row.when && !row.when(hooks)) ||
            (row.saveWhen && !row.saveWhen(hooks)))
            continue;
        const int first = row.count == 0 ? 0 : 1;
        const int last = row.count;
        for (int i = first; i <= last; ++i) {
            const std::string name = KeyName(row, i);
            if (row.store == Store::External) {
                const ExternalSetting* ext = hooks.Find(section.name, name);
                if (ext == nullptr || !ext->get) continue;
                WriteTyped(ini, section.name, name, row.type, ext->get());
            } else {
                WriteTyped(ini, section.name, name, row.type, Kept(row, i));
            }
        }
    }
}

std::string FlagsToText(const uint8_t* flags, std::size_t count)
{
    std::string text(count, '0');
    for (std::size_t i = 0; i < count; ++i)
        if (flags[i] != 0) text[i] = '1';
    return text;
}

void TextToFlags(std::string_view text, uint8_t* flags, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) flags[i] = (i < text.size() && text[i] == '1') ? 1 : 0;
}

}  // namespace korvan::core
