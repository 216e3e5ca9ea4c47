/*
 * Decides from one setting whether tide servers can be made and from which station file. The first
 * CreateServer call runs Load under the lock and stores its result; later calls reuse the result,
 * so a failure is as lasting as a success. Servers share one database and one level cache.
 */
#include "outside/tideserver/LocalTideServerInstall.h"

#include <algorithm>
#include <cctype>

#include "outside/tideserver/TcdFile.h"
#include "platform/win/Paths.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::tideserver {

using namespace korvan::win;

namespace {

std::string Trimmed(std::string text)
{
    // The parameter is unsigned because isspace is undefined for negative char values.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

}  // namespace

LocalTideServerInstall::LocalTideServerInstall(std::string setting) : setting_(Trimmed(std::move(setting))) {}

std::string LocalTideServerInstall::PlatformSetting() { return LoadPlatformSettings().Outside("tideserver", ""); }

HRESULT LocalTideServerInstall::Load()
{
    if (EqualsNoCase(setting_, "off")) return REGDB_E_CLASSNOTREG;
    std::filesystem::path file;
    if (setting_.empty() || EqualsNoCase(setting_, "on")) {
        std::error_code ec;
        // With the error code overload a failed check does not throw; it counts as a missing file.
        if (!std::filesystem::exists(kXtideDataFile, ec)) {
            LogError("TideServer", std::string("no station file: ") + kXtideDataFile + " (package xtide-data) is not installed");
            return REGDB_E_CLASSNOTREG;
        }
        file = kXtideDataFile;
    } else {
        file = std::filesystem::path(setting_);
        // Absolute paths are used as written; only relative ones are looked up from the program
        // folder, ignoring case.
        if (file.is_relative()) file = ResolveNoCase(ProgramFolder(), setting_);
    }
    std::string error;
    database_ = LoadTcdFile(file, error);
    if (!database_) {
        LogError("TideServer", "cannot use the station file " + file.string() + ": " + error);
        return E_FAIL;
    }
    levels_ = std::make_shared<LevelCache>();
    Trace("TideServer", "station file " + file.string() + ": " + std::to_string(database_->stations.size()) + " stations");
    return S_OK;
}

HRESULT LocalTideServerInstall::CreateServer(std::unique_ptr<TideServer>& out)
{
    out.reset();
    // Held during the whole load, so threads arriving together wait for one read of the file
    // instead of each starting their own.
    const std::lock_guard lock(mutex_);
    if (!loaded_) {
        loadResult_ = Load();
        loaded_ = true;
    }
    if (FAILED(loadResult_)) return loadResult_;
    out = std::make_unique<LocalTideServer>(database_, levels_);
    return S_OK;
}

}  // namespace korvan::tideserver
