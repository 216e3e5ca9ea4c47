#pragma once
// The registry: keys and values kept in REGEDIT4 text files, one file per root key, with the
// call set of the Windows registry functions the programs use.
//
// Files: HKEY_LOCAL_MACHINE lives in "registry-hklm.reg" and HKEY_CURRENT_USER in
// "registry-hkcu.reg", both in the program folder, unless Platform.ini names other files
// ([Registry] HKLM=..., HKCU=...; relative names are below the program folder).
// HKEY_CLASSES_ROOT is HKEY_LOCAL_MACHINE\SOFTWARE\Classes. A missing file is an empty root;
// it is created on the first change.
//
// Rules: key paths use "\" (a leading or trailing "\" is ignored); key and value names match
// without regard to ASCII case and keep the case they were created with; values are listed in
// the order they were first written (rewriting a value keeps its place); subkeys are listed in
// name order, without regard to case. The unnamed value has the empty name ("@" in the file).
// Every change is written at once through AtomicWriteFile, under a lock file, after reading
// the file again when another program changed it. Texts are UTF-8 here and Windows-1252 in
// the file.
//
// Results are Windows error codes from WinError.h (ERROR_SUCCESS on success).

#include "platform/win/WinError.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::win {

using HKEY = std::uint32_t;

inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

// Value types.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;

// Access rights. A key opened without KEY_SET_VALUE refuses value changes with
// ERROR_ACCESS_DENIED; one opened without KEY_CREATE_SUB_KEY refuses RegCreateKeyEx below it.
inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr std::uint32_t KEY_NOTIFY = 0x0010;
inline constexpr std::uint32_t KEY_CREATE_LINK = 0x0020;
inline constexpr std::uint32_t KEY_WOW64_64KEY = 0x0100;
inline constexpr std::uint32_t KEY_WOW64_32KEY = 0x0200;
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_WRITE = 0x20006;
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

// RegCreateKeyEx dispositions.
inline constexpr std::uint32_t REG_CREATED_NEW_KEY = 1;
inline constexpr std::uint32_t REG_OPENED_EXISTING_KEY = 2;


// One value. Only the member that belongs to `type` is used: `text` for REG_SZ and
// REG_EXPAND_SZ, `number` for REG_DWORD, `texts` for REG_MULTI_SZ, `bytes` for REG_BINARY and
// every other type.
struct RegValue {
    std::uint32_t type = REG_NONE;
    std::string text;
    std::uint32_t number = 0;
    std::vector<std::string> texts;
    std::vector<std::uint8_t> bytes;

    static RegValue String(std::string_view text);
    static RegValue ExpandString(std::string_view text);
    static RegValue Dword(std::uint32_t number);
    static RegValue MultiString(std::vector<std::string> texts);
    static RegValue Binary(std::vector<std::uint8_t> bytes, std::uint32_t type = REG_BINARY);

    bool operator==(const RegValue&) const = default;
};

// Opens `subKey` below `key` (a root key or an open key), creating the missing keys on the
// way. `disposition`, when given, says whether the key was new.
long RegCreateKeyEx(HKEY key, std::string_view subKey, std::uint32_t access, HKEY* result,
                    std::uint32_t* disposition = nullptr);
// Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist. An empty subKey opens
// `key` itself again.
long RegOpenKeyEx(HKEY key, std::string_view subKey, std::uint32_t access, HKEY* result);
// Closes a key opened by RegCreateKeyEx or RegOpenKeyEx (closing a root key does nothing).
long RegCloseKey(HKEY key);

// Reads a value (the empty name reads the unnamed value). ERROR_FILE_NOT_FOUND when absent.
// `value` may be null to ask only whether the value exists.
long RegQueryValueEx(HKEY key, std::string_view valueName, RegValue* value);
// Writes a value, replacing one of the same name in its place or adding it at the end.
long RegSetValueEx(HKEY key, std::string_view valueName, const RegValue& value);
long RegDeleteValue(HKEY key, std::string_view valueName);
// Deletes `subKey` below `key`; ERROR_ACCESS_DENIED when it still has subkeys.
long RegDeleteKey(HKEY key, std::string_view subKey);
// Deletes `subKey` with everything below it (an empty subKey empties `key` itself: its values
// and subkeys go, the key stays).
long RegDeleteTree(HKEY key, std::string_view subKey);

// The index-th subkey name; ERROR_NO_MORE_ITEMS past the last.
long RegEnumKeyEx(HKEY key, std::uint32_t index, std::string* name);
// The index-th value, in the order of writing; ERROR_NO_MORE_ITEMS past the last.
// `value` may be null.
long RegEnumValue(HKEY key, std::uint32_t index, std::string* name, RegValue* value = nullptr);
// Counts of subkeys and values; either pointer may be null.
long RegQueryInfoKey(HKEY key, std::uint32_t* subKeys, std::uint32_t* values);

// The file that holds a root key, as the rules above choose it (empty for an unknown root).
std::string RegistryFileOf(HKEY root);

}  // namespace korvan::win
