/*
 * Keeps the installation's settings in the registry and its databases as folders on disk, and
 * holds no state in the object itself, so every instance sees the same installation. The database
 * list is not stored: it is read from the folder and sorted on each call, and an index is
 * therefore good only until a database is added or removed. The default is stored by name and
 * turned into an index by looking it up in that list. First start writes the settings, then makes
 * a database if there is none, then picks a default.
 */
#include "outside/chartengine/store/EngineInstall.h"

#include <algorithm>
#include <cstdio>

#include "platform/win/Paths.h"
#include "platform/win/RegistryStore.h"
#include "outside/chartengine/store/Guarded.h"
#include "platform/win/Trace.h"

namespace ce {

using namespace korvan::win;
using store::guarded;

namespace {

// A missing key, a missing value, a value that is not text and an empty text all come back as an
// empty string, which callers take as "not set". An empty value name reads the key's default
// value.
std::string readHklm(const char* key, std::string_view value)
{
    HKEY k = 0;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, KEY_READ, &k) != ERROR_SUCCESS) return {};
    RegValue v;
    const long rc = RegQueryValueEx(k, value, &v);
    RegCloseKey(k);
    return rc == ERROR_SUCCESS && (v.type == REG_SZ || v.type == REG_EXPAND_SZ) ? v.text : std::string();
}

// Writes the value; with `onlyIfMissing` an existing value is kept.
long writeHklm(const std::string& key, std::string_view value, const RegValue& v, bool onlyIfMissing)
{
    HKEY k = 0;
    long rc = RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, KEY_ALL_ACCESS, &k);
    if (rc != ERROR_SUCCESS) return rc;
    // Each change rewrites the registry file: a value that stands as it is is not written again.
    RegValue present;
    const bool found = RegQueryValueEx(k, value, &present) == ERROR_SUCCESS;
    // When nothing needs writing, rc is still the ERROR_SUCCESS of opening the key, so a kept
    // value counts as success.
    if (!found || (!onlyIfMissing && !(present == v))) rc = RegSetValueEx(k, value, v);
    RegCloseKey(k);
    return rc;
}

std::string withSlash(const std::filesystem::path& p)
{
    std::string s = p.string();
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

std::string newSystemId()
{
    const Guid g = NewGuid();
    // The format gives 8 + 4 + 4 = 16 hexadecimal digits, which fit with the terminator.
    char text[20];
    std::snprintf(text, sizeof text, "%08X%04X%04X", g.data1, g.data2, g.data3);
    return text;
}


long writePresentation(const std::string& topic, const std::string& name, const std::filesystem::path& engine)
{
    const std::string key = std::string(kTopicsKey) + "\\" + topic + "\\Pres\\" + name;
    long rc = writeHklm(key, "Name", RegValue::String(name), true);
    if (rc == ERROR_SUCCESS) rc = writeHklm(key, "Path", RegValue::String(withSlash(engine / "Pres" / name)), true);
    return rc;
}

}  // namespace

HRESULT EngineInstall::registerPresentation(const std::string& topic, const std::string& name)
{
    return guarded("EngineInstall::registerPresentation", [&] {
        const long rc = writePresentation(topic, name, engineFolder());
        if (rc == ERROR_SUCCESS) return S_OK;
        LogError("EngineInstall::registerPresentation", "registry write failed: " + std::to_string(rc));
        return E_FAIL;
    });
}

std::filesystem::path EngineInstall::engineFolder()
{
    const std::string keyPath = readHklm(kEngineEnumKey, "KeyPath");
    return keyPath.empty() ? ProgramFolder() / "CM93v3" : std::filesystem::path(keyPath);
}

std::filesystem::path EngineInstall::databasesFolder()
{
    const std::string path = readHklm(kEngineKey, "IHOGeoDatabasesPath");
    return path.empty() ? engineFolder() / "DataBases" : std::filesystem::path(path);
}

bool EngineInstall::isRegistered()
{
    // First start writes KeyPath before SystemID, so a run that stopped between the two does not
    // count as registered.
    return !readHklm(kEngineEnumKey, "KeyPath").empty() && !readHklm(kEngineEnumKey, "SystemID").empty();
}

namespace {

// The file in the folder of the path that the engine's value names ("the folder of the
// program"): a value ending in "/" is a folder itself.
std::filesystem::path logBeside(std::string_view value, std::string_view file)
{
    const std::string named = readHklm(kEngineKey, value);
    if (named.empty()) return {};
    // The trailing slash decides the result: "/a/CM93v3/" gives the folder "/a/CM93v3", while
    // "/a/CM93v3" without it would give "/a".
    return std::filesystem::path(named).parent_path() / file;
}

}  // namespace

std::filesystem::path EngineInstall::compilerLogFile() { return logBeside("Converter", "cm933cmp.log"); }
std::filesystem::path EngineInstall::verifierLogFile() { return logBeside("Verifier", "s573ver.log"); }

bool EngineInstall::isValidDatabaseName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    // Where char is signed, bytes above 0x7F are negative; without the cast they would compare
    // below 0x20 and names with UTF-8 letters would be refused.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

HRESULT EngineInstall::ensureInstalled()
{
    return guarded("EngineInstall::ensureInstalled", [] {
        const std::filesystem::path engine = engineFolder();
        const std::filesystem::path databases = databasesFolder();
        std::filesystem::create_directories(databases);
        const std::string enumKey = kEngineEnumKey, engineKey = kEngineKey;
        // Each write runs only while rc is still ERROR_SUCCESS, so the first failure skips the
        // rest and is the one logged. Folders and identity are kept when present, which lets a
        // later start continue a partial installation.
        long rc = writeHklm(enumKey, "KeyPath", RegValue::String(withSlash(engine)), true);
        if (rc == ERROR_SUCCESS) rc = writeHklm(enumKey, "SystemID", RegValue::String(newSystemId()), true);
        if (rc == ERROR_SUCCESS)
            rc = writeHklm(engineKey, "IHOGeoDatabasesPath", RegValue::String(withSlash(databases)), true);
        for (const char* logs : {"Converter", "Verifier"})
            if (rc == ERROR_SUCCESS) rc = writeHklm(engineKey, logs, RegValue::String(withSlash(engine)), true);
        // The version values are overwritten when they differ, unlike the folders, so they follow
        // the running engine.
        if (rc == ERROR_SUCCESS) rc = writeHklm(engineKey, "VersionMajor", RegValue::String(std::to_string(kEngineVersionMajor)), false);
        if (rc == ERROR_SUCCESS) rc = writeHklm(engineKey, "VersionMinor", RegValue::String(std::to_string(kEngineVersionMinor)), false);
        if (rc == ERROR_SUCCESS) rc = writeHklm(engineKey, "VersionString", RegValue::String(kEngineVersionText), false);
        for (const char* library : {"S52", "C-Map"})
            if (rc == ERROR_SUCCESS) rc = writePresentation(kDefaultTopic, library, engine);
        if (rc != ERROR_SUCCESS) {
            LogError("EngineInstall::ensureInstalled", "registry write failed: " + std::to_string(rc));
            return E_FAIL;
        }

        EngineInstall install;
        int32_t n = 0;
        // A failed count must not pass for an empty list, so the result is tested along with n.
        if (install.count(n) == S_OK && n == 0) {
            std::shared_ptr<Database> db;
            const HRESULT hr = install.create(kFirstDatabaseName, db);
            if (FAILED(hr)) return hr;
        }
        int32_t def = -1;
        // This also covers a default whose database is gone, since its name is no longer found.
        // The first name in sorted order takes its place.
        if (install.defaultIndex(def) != S_OK) {
            std::string first;
            if (install.nameAt(0, first) == S_OK) return install.setDefault(first);
        }
        return S_OK;
    });
}

std::vector<std::string> EngineInstall::names() const
{
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a databases folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(databasesFolder(), ec)) {
        if (entry.is_directory() && Database::holdsStore(entry.path()))
            out.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting is what gives an index a stable meaning. The
    // comparison is by bytes, so "Zeta" comes before "alpha".
    std::sort(out.begin(), out.end());
    return out;
}

HRESULT EngineInstall::count(int32_t& out) const
{
    return guarded("EngineInstall::count", [&] {
        out = int32_t(names().size());
        return S_OK;
    });
}

HRESULT EngineInstall::nameAt(int32_t index, std::string& out) const
{
    return guarded("EngineInstall::nameAt", [&] {
        const auto all = names();
        // The sign is tested first, because a negative index cast to size_t would become a huge
        // number.
        if (index < 0 || size_t(index) >= all.size()) return E_INVALIDARG;
        out = all[size_t(index)];
        return S_OK;
    });
}

HRESULT EngineInstall::defaultIndex(int32_t& out) const
{
    return guarded("EngineInstall::defaultIndex", [&] {
        const std::string name = readHklm(kEngineEnumKey, "");
        const auto all = names();
        const auto it = std::find(all.begin(), all.end(), name);
        out = it == all.end() ? -1 : int32_t(it - all.begin());
        // S_FALSE passes SUCCEEDED, so a caller that needs a real index must compare with S_OK.
        return out < 0 ? S_FALSE : S_OK;
    });
}

HRESULT EngineInstall::numberAt(int32_t index, int32_t& out) const
{
    // The call replaces the local -1 with the default's real index, which nameAt then uses.
    if (index == -1 && (defaultIndex(index) != S_OK)) return E_INVALIDARG;
    std::string name;
    const HRESULT hr = nameAt(index, name);
    if (FAILED(hr)) return hr;
    out = 1;  // every database here is a single volume
    return S_OK;
}

HRESULT EngineInstall::folderAt(int32_t index, std::filesystem::path& out) const
{
    std::string name;
    const HRESULT hr = nameAt(index, name);
    if (SUCCEEDED(hr)) out = databasesFolder() / name;
    return hr;
}

HRESULT EngineInstall::removeAt(int32_t index)
{
    return guarded("EngineInstall::removeAt", [&] {
        std::string name;
        if (nameAt(index, name) != S_OK) return E_INVALIDARG;
        const bool wasDefault = readHklm(kEngineEnumKey, "") == name;
        // Later databases move down by one: after removing index 1 of A, B, C, index 1 is C.
        std::filesystem::remove_all(databasesFolder() / name);
        if (wasDefault) {
            // Read again after the removal, so the deleted name cannot be chosen. With none left
            // the default becomes empty, which reads as no default.
            const auto rest = names();
            return setDefault(rest.empty() ? std::string() : rest.front());
        }
        return S_OK;
    });
}

HRESULT EngineInstall::create(const std::string& name, std::shared_ptr<Database>& out)
{
    if (!isValidDatabaseName(name)) return E_INVALIDARG;
    return guarded("EngineInstall::create", [&] {
        const auto folder = databasesFolder() / name;
        // Asked before opening, which makes the store; afterwards a new database could not be told
        // from an existing one.
        const bool existed = Database::holdsStore(folder);
        out = Database::open(folder, true, name);
        return existed ? S_FALSE : S_OK;
    });
}

HRESULT EngineInstall::open(const std::string& name, std::shared_ptr<Database>& out) const
{
    // Cleared first, so that a refused name leaves the caller with null and not an earlier
    // database.
    out.reset();
    std::string wanted = name;
    if (wanted.empty()) wanted = readHklm(kEngineEnumKey, "");
    // This also catches an empty request when no default is set, as the name is then still empty.
    if (!isValidDatabaseName(wanted)) return E_INVALIDARG;
    return guarded("EngineInstall::open", [&] {
        const auto folder = databasesFolder() / wanted;
        if (!Database::holdsStore(folder)) return E_INVALIDARG;  // absent, or its making cut short
        out = Database::open(folder, false);
        return S_OK;
    });
}

HRESULT EngineInstall::setDefault(const std::string& name)
{
    return guarded("EngineInstall::setDefault", [&] {
        // The name is not checked against the installed list; one that matches no database makes
        // defaultIndex report -1.
        return writeHklm(kEngineEnumKey, "", RegValue::String(name), false) == ERROR_SUCCESS ? S_OK : E_FAIL;
    });
}

}  // namespace ce
