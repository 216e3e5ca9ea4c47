#pragma once
// One root key of the registry in memory, and its REGEDIT4 text form:
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\C-Map]
//   @="unnamed value"
//   "TempFilesPath"="C:\\Temp\\"
//   "Count"=dword:0000000a
//   "Path"=hex(2):25,54,45,4d,50,25,00
//   "IPAddress"=hex(7):31,30,2e,30,2e,30,2e,31,00,00
//   "Key"=hex:01,02,03
//
// Texts are Windows-1252 in the file. A REG_SZ text with a line break is written as hex(1) so
// that it stays on its line. Long hex lists continue on the next line after ",\".
// Used by RegistryStore; the functions there are the interface for everyone else.

#include "platform/win/RegistryStore.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvan::win {

struct RegistryKey {
    std::string name;                                     // as created
    std::vector<std::pair<std::string, RegValue>> values;  // in the order of writing
    std::vector<std::unique_ptr<RegistryKey>> subkeys;     // in name order, without case

    RegistryKey* Subkey(std::string_view subName) const;
    RegistryKey& AddSubkey(std::string_view subName);  // keeps the order
    const RegValue* Value(std::string_view valueName) const;
    void SetValue(std::string_view valueName, const RegValue& value);
    bool DeleteValue(std::string_view valueName);
    bool DeleteSubkey(std::string_view subName);
};

class RegistryHive {
public:
    explicit RegistryHive(std::string rootName);  // "HKEY_LOCAL_MACHINE"

    RegistryKey& Root() { return root_; }
    const std::string& RootName() const { return rootName_; }

    // The key at `path` (components below the root), or null.
    RegistryKey* Find(const std::vector<std::string>& path);
    // Creates what is missing; `created` says whether the last key was new.
    RegistryKey& Create(const std::vector<std::string>& path, bool* created);

    // Replaces the contents by the parsed text. Lines that cannot be read are skipped and
    // described in `errors` (one line each); the rest is kept.
    void Parse(std::string_view fileBytes, std::vector<std::string>* errors);
    std::string Format() const;

private:
    std::string rootName_;
    RegistryKey root_;
};

// Splits "SOFTWARE\\C-Map\\" into its components (empty components are dropped).
std::vector<std::string> SplitKeyPath(std::string_view path);

}  // namespace korvan::win
