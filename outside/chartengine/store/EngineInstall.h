#pragma once
// The chart engine's installation: its registry keys, its version and the list of installed
// chart databases with a default one.
//
// Registry (HKEY_LOCAL_MACHINE):
//   SOFTWARE\C-Map\CM93v3          IHOGeoDatabasesPath  the folder of the databases (ends in "/")
//                                  VersionMajor, VersionMinor, VersionString   5, 10, "5.10"
//                                  Converter, Verifier  the folders (ending in "/") where the
//                                  import's compiler log cm933cmp.log and verifier log
//                                  s573ver.log lie: the engine folder. No program is named:
//                                  both run inside the engine.
//   SOFTWARE\C-Map\CM93v3\Enum     KeyPath    the engine folder (ends in "/")
//                                  SystemID   this installation's identity
//                                  (default)  the name of the default database
//   SOFTWARE\C-Map\Topics\{topic}\Pres\<name>   Name, Path: the presentation libraries
//                                  "S52" and "C-Map" of the default topic, and those other
//                                  components register
// The engine folder is "CM93v3" in the program folder, the databases are its "DataBases"
// subfolder, one folder per database named as the database.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "outside/chartengine/store/Database.h"

namespace ce {

inline constexpr int kEngineVersionMajor = 5;
inline constexpr int kEngineVersionMinor = 10;
inline constexpr const char* kEngineVersionText = "5.10";
inline constexpr int kEngineVersion = kEngineVersionMajor * 100 + kEngineVersionMinor;  // 510

inline constexpr const char* kEngineKey = "SOFTWARE\\C-Map\\CM93v3";
inline constexpr const char* kEngineEnumKey = "SOFTWARE\\C-Map\\CM93v3\\Enum";
inline constexpr const char* kTopicsKey = "SOFTWARE\\C-Map\\Topics";
// The database a first start makes.
inline constexpr const char* kFirstDatabaseName = "Default";

class EngineInstall {
public:
    // First start: writes the registry keys that are missing and, when no database is installed,
    // creates an empty one and makes it the default. Does nothing more when already installed.
    static HRESULT ensureInstalled();

    // Registers a presentation library of a topic (values Name and Path, under the engine
    // folder's "Pres"), keeping values that are there already.
    static HRESULT registerPresentation(const std::string& topic, const std::string& name);

    static std::filesystem::path engineFolder();     // KeyPath, or the program folder's "CM93v3"
    static std::filesystem::path databasesFolder();  // IHOGeoDatabasesPath, or engineFolder()/DataBases
    // The engine is installed: KeyPath and SystemID are set.
    static bool isRegistered();
    // The import's logs: cm933cmp.log in the folder of Converter, s573ver.log in that of
    // Verifier; empty when the value is not set.
    static std::filesystem::path compilerLogFile();
    static std::filesystem::path verifierLogFile();

    // A database name is usable as a folder name: not empty, not "." or "..", no "/" or "\",
    // no control characters.
    static bool isValidDatabaseName(const std::string& name);

    // The installed-database list, read anew on each call, in name order.
    HRESULT count(int32_t& out) const;
    HRESULT nameAt(int32_t index, std::string& out) const;
    // The index of the default database; S_FALSE with -1 when there is none.
    HRESULT defaultIndex(int32_t& out) const;
    // The database's number (shown as "name [n]" from 2 on); index -1 is the default.
    HRESULT numberAt(int32_t index, int32_t& out) const;
    HRESULT folderAt(int32_t index, std::filesystem::path& out) const;
    // Removes the database and its folder; when it was the default, the first remaining one
    // becomes the default.
    HRESULT removeAt(int32_t index);

    // Makes an empty database (E_INVALIDARG for an unusable name, S_FALSE and the existing one
    // when it is installed already).
    HRESULT create(const std::string& name, std::shared_ptr<Database>& out);
    // Opens an installed database; an empty name opens the default.
    HRESULT open(const std::string& name, std::shared_ptr<Database>& out) const;
    HRESULT setDefault(const std::string& name);

private:
    std::vector<std::string> names() const;
};

}  // namespace ce
