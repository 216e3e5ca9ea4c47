#pragma once
// Row shorthands for the key tables of "Brisline.ini", by the type in the file and where the
// value is kept, so that a table row reads as one line. The main program's table and the
// Setup program's table are written with them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/settings/IniKeyTable.h"
#include "core/settings/SettingsBlock.h"

#define KORVAN_BLOCK_OFFSET(field) offsetof(::korvan::core::SettingsBlock_typ, field)

namespace korvan::core::rows {

inline IniKey BU8(const char* k, std::size_t off) { return BlockKey(k, IniType::Int, Store::BlockU8, off); }
inline IniKey BI8(const char* k, std::size_t off) { return BlockKey(k, IniType::Int, Store::BlockI8, off); }
inline IniKey BI16(const char* k, std::size_t off) { return BlockKey(k, IniType::Int, Store::BlockI16, off); }
inline IniKey BI32(const char* k, std::size_t off) { return BlockKey(k, IniType::Int, Store::BlockI32, off); }
inline IniKey BBool(const char* k, std::size_t off) { return BlockKey(k, IniType::Bool, Store::BlockBool, off); }
inline IniKey BIntBool(const char* k, std::size_t off) { return BlockKey(k, IniType::Int, Store::BlockBool, off); }
inline IniKey BDate(const char* k, std::size_t off) { return BlockKey(k, IniType::Date, Store::BlockF64, off); }
inline IniKey BText(const char* k, std::size_t off, std::size_t width)
{
    return BlockKey(k, IniType::Text, Store::BlockText, off).Width(width);
}
inline IniKey BFlags(const char* k, std::size_t off, std::size_t n)
{
    return BlockKey(k, IniType::Flags, Store::BlockFlags, off).Width(n);
}
inline IniKey GI(const char* k, int32_t& v) { return GlobalKey(k, IniType::Int, Store::Int, &v); }
inline IniKey GB(const char* k, bool& v) { return GlobalKey(k, IniType::Bool, Store::Bool, &v); }
inline IniKey GIntBool(const char* k, bool& v) { return GlobalKey(k, IniType::Int, Store::Bool, &v); }
inline IniKey GU16(const char* k, uint16_t& v) { return GlobalKey(k, IniType::Int, Store::U16, &v); }
inline IniKey GF(const char* k, double& v) { return GlobalKey(k, IniType::Float, Store::Double, &v); }
inline IniKey GS(const char* k, std::string& v) { return GlobalKey(k, IniType::Text, Store::Text, &v); }
inline IniKey GNavtexMask(const char* k, uint32_t& v) { return GlobalKey(k, IniType::NavtexMask, Store::U32, &v); }

// Defaults that are constants.
template <int64_t V>
IniValue Const(const ReadContext&, int) { return V; }
template <double V>
IniValue ConstF(const ReadContext&, int) { return V; }
inline IniValue EmptyText(const ReadContext&, int) { return std::string(); }

}  // namespace korvan::core::rows
