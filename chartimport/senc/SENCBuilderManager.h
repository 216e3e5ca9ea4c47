#pragma once
// The program's wrapper around the chart toolkit's SENC builder (component "SENCBuilderCID"):
// the five jobs (build from NavStick media or ENC exchange sets, build from one source,
// rebuild, install a ready SENC database, validate), run on the SENC worker thread with a
// listener connected for the length of each; the media information and the database names that
// the chart loading window asks for on the main thread; the toolkit's folders from its
// configuration. Reached through ISENCBuilderManager only; shows no message and writes no log.
//
// Database folders are the configured geodatabase root followed by "/" and the name. A root
// that is empty or not absolute gives no database folder, and the jobs then fail with
// 0x80000004 rather than work in another folder.

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "chartimport/senc/SENCListeners.h"
#include "chartimport/senc/ToolkitCalls.h"
#include "outside/charttoolkit/builder/SencBuilder.h"

namespace sorna {

class ISENCBuilderManager : public sdk::ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ISENCBuilderManager";

    virtual WideString GetCertificateFolder() = 0;
    // Job 1: each source in turn into the database of `name`, or with an empty name into the
    // database its data server names; the folder of the last one built (with "/") when the
    // last result is 0.
    virtual sdk::SDKResult BuildFromSources(bool navStick, const std::vector<std::string>& sources, const std::string& name,
                                            SENCBuilderEventsListener* listener, WideString& databaseFolder) = 0;
    virtual sdk::SDKResult BuildFromSource(const std::string& name, const std::string& source, SENCBuilderEventsListener* listener) = 0;  // job 2
    virtual sdk::SDKResult RebuildDatabase(const std::string& name, const std::string& text, SENCBuilderEventsListener* listener) = 0;  // job 3
    virtual sdk::SDKResult InstallSencDatabase(const std::string& source, const std::string& name,
                                               SENCBuilderEventsListener* listener) = 0;  // job 4
    // Job 5: with `installed`, the installed database of the same name as the one in the folder.
    virtual sdk::SDKResult ValidateDatabase(const std::string& folder, bool installed, SENCValidationEventsListener* listener) = 0;
    // `folder` ends in its separator; the outputs that do not apply stay empty.
    virtual sdk::SDKResult ReadMediaInfo(const std::string& folder, std::string& navStickName, std::string& encRoot,
                                         std::string& sencName, std::string& sencFolder) = 0;
    virtual sdk::SDKResult GetDatabaseName(const std::string& folder, std::string& name) = 0;
    virtual std::string DatabaseNameForDataServer(const char (&code)[2], bool navStick) = 0;
    virtual sdk::SDKResult ForgetDatabase(const std::string& name) = 0;
    virtual bool IsAvailable() = 0;
};

using ISENCBuilderManagerSP = sdk::SDKRefPtr<ISENCBuilderManager>;

class SENCBuilderManager : public util::SDKComponentImpl<ISENCBuilderManager> {
public:
    // A chart medium found on a drive.
    struct FoundDBInfo {
        std::string path;  // the medium's root folder, with its separator
        std::string name;  // the SENC database its ENC root belongs to ("NAVSTICK_NAVTOR" ...)
        bool onMedium = true;
        bool isSenc = false;
    };

    explicit SENCBuilderManager(WideString certificateFolder);

    WideString GetCertificateFolder() override;
    sdk::SDKResult BuildFromSources(bool navStick, const std::vector<std::string>& sources, const std::string& name,
                                    SENCBuilderEventsListener* listener, WideString& databaseFolder) override;
    sdk::SDKResult BuildFromSource(const std::string& name, const std::string& source, SENCBuilderEventsListener* listener) override;
    sdk::SDKResult RebuildDatabase(const std::string& name, const std::string& text, SENCBuilderEventsListener* listener) override;
    sdk::SDKResult InstallSencDatabase(const std::string& source, const std::string& name, SENCBuilderEventsListener* listener) override;
    sdk::SDKResult ValidateDatabase(const std::string& folder, bool installed, SENCValidationEventsListener* listener) override;
    sdk::SDKResult ReadMediaInfo(const std::string& folder, std::string& navStickName, std::string& encRoot, std::string& sencName,
                                 std::string& sencFolder) override;
    sdk::SDKResult GetDatabaseName(const std::string& folder, std::string& name) override;
    std::string DatabaseNameForDataServer(const char (&code)[2], bool navStick) override;
    sdk::SDKResult ForgetDatabase(const std::string& name) override;
    bool IsAvailable() override { return bool(builder_); }

    // The NavStick media in the removable drives ("Platform.ini" [Drives] D to Z).
    void FindNavStickMedia(std::deque<FoundDBInfo>& found);

protected:
    ~SENCBuilderManager() override = default;
    virtual bool FileExists(const WideString& path);
    // The configured roots, read on the first call and kept.
    virtual WideString GetEncStorageRoot();
    virtual WideString GetDatabaseFolder(const WideString& name);
    virtual WideString GetConfigValue(const std::string& key);

private:
    // Connects the listener to the builder for the length of one job.
    class Connection;
    void ReadRoots();
    // Jobs 2 to 4: the database folder of the name, the listener connected, file 1 of 1.
    sdk::SDKResult RunOneSource(const std::string& name, SENCBuilderEventsListener* listener,
                                const std::function<sdk::SDKResult(const WideString& folder)>& call);

    WideString certificateFolder_;
    sdk::SDKRefPtr<sdk::gdb::senc::ISENCBuilder> builder_;
    std::once_flag rootsRead_;
    WideString encStorageRoot_;
    WideString geodatabaseRoot_;  // empty when not configured or not absolute
};

}  // namespace sorna
