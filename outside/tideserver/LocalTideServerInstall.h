#pragma once
// Where this machine's tide prediction servers come from: Platform.ini [Outside] tideserver.
//   off        no server is registered: creation answers REGDB_E_CLASSNOTREG
//   <file>     the station file (TCD; relative to the program folder)
//   (not set)  Debian's xtide-data file when it is installed, else no server
// The station file is read by the first creation and shared, read-only, by every server made
// after it on any thread; a file that cannot be read makes every creation fail (E_FAIL), with
// the reason in the log once.

#include <memory>
#include <mutex>
#include <string>

#include "outside/tideserver/LocalTideServer.h"

namespace korvan::tideserver {

class LocalTideServerInstall final : public TideServerInstall {
public:
    // `setting` is the value of [Outside] tideserver; empty when not set.
    explicit LocalTideServerInstall(std::string setting);
    // The setting of this machine's Platform.ini.
    static std::string PlatformSetting();

    HRESULT CreateServer(std::unique_ptr<TideServer>& out) override;

private:
    HRESULT Load();

    const std::string setting_;
    std::mutex mutex_;
    bool loaded_ = false;
    HRESULT loadResult_ = korvan::win::E_FAIL;
    std::shared_ptr<const TideDatabase> database_;
    std::shared_ptr<LevelCache> levels_;
};

}  // namespace korvan::tideserver
