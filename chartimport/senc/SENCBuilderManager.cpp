/*
 * Turns the program's chart jobs into calls on the toolkit's SENC builder. A job checks its
 * arguments, derives the database folder from the configured root and a name, connects the
 * listener and then makes the blocking builder call; validation instead opens the workspace and
 * hands it the listener directly. When no name is given, the name comes from the data server code
 * that the builder reads from the source. The roots are the only state filled in after
 * construction, once, under a once_flag, since both the worker and the main thread may ask for
 * them.
 */
#include "chartimport/senc/SENCBuilderManager.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

#include "chartimport/senc/NavtorGeodatabase.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "platform/win/PlatformIni.h"

namespace sorna {

using namespace sdk;
using namespace sdk::gdb;
using senc::ISENCBuilder;
using senc::ISENCBuilderCallback;

namespace {

constexpr const char* kBuilderClass = "SENCBuilderCID";

// One row for each known two-character code, with the database name for either kind of source. The
// code is a plain pair of characters without a terminating zero, so it must be compared character
// by character and not as a C string.
struct DataServerNames {
    char code[2];
    const char* navStick;
    const char* exchangeSet;
};
constexpr DataServerNames kDataServerNames[] = {
    {{'6', 'N'}, "NAVSTICK_NAVTOR", "S63-NAVTOR"},
    {{'P', 'M'}, "NAVSTICK_PRIMAR", "S63-PRIMAR"},
    {{'G', 'B'}, "NAVSTICK_AVCS", "S63-AVCS"},
    {{'?', '?'}, "S57", "S57"},
};

// The empty test comes first. A relative root is refused because it would resolve against whatever
// the current directory is at the time of the call.
bool IsAbsoluteFolder(const WideString& folder) { return !folder.empty() && std::filesystem::path(WideToNarrow(folder)).is_absolute(); }

}  // namespace

// Holds the subscription for a scope: connected in the constructor, disconnected in the destructor
// on every way out, including an exception. If a step of connecting fails, the constructor just
// returns; the job still runs, but the builder's events do not reach the listener by this route.
class SENCBuilderManager::Connection {
public:
    Connection(ISENCBuilder& builder, SENCBuilderEventsListener& listener)
    {
        SDKRefPtr<IConnectionPointContainer> container;
        SDKRefPtr<ISDKComponent> sink;
        if (SDKFailed(QueryAs(&builder, container)) || !container ||
            SDKFailed(container->FindConnectionPoint(MakeInterfaceId(ISENCBuilderCallback::kInterfaceName), point_.put())) || !point_ ||
            SDKFailed(QueryAs(&listener, sink)) || !sink)
            return;
        uint32_t cookie = 0;
        if (point_->Advise(sink.get(), &cookie) == SDK_OK) cookie_ = int64_t(cookie);
    }
    ~Connection()
    {
        if (cookie_ != -1 && point_) point_->Unadvise(uint32_t(cookie_));
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

private:
    SDKRefPtr<IConnectionPoint> point_;
    // Wider than the toolkit's 32-bit cookie, so that -1 can mean "not connected" without taking a
    // cookie value away: even 0xFFFFFFFF is stored as 4294967295, and 0 counts as a valid cookie.
    int64_t cookie_ = -1;
};

SENCBuilderManager::SENCBuilderManager(WideString certificateFolder) : certificateFolder_(std::move(certificateFolder))
{
    // The result is not looked at here. An empty builder_ is the sign of failure: IsAvailable
    // reports it, and the methods that need the builder answer SDK_E_NOT_INITIALISED.
    CreateToolkitComponent(kBuilderClass, builder_);
}

// Looked up on each call, so a folder that appears or vanishes while the program runs is noticed.
WideString SENCBuilderManager::GetCertificateFolder() { return FileExists(certificateFolder_) ? certificateFolder_ : WideString(); }

bool SENCBuilderManager::FileExists(const WideString& path)
{
    // With an error code the lookup does not throw on a file system error; such an error reads as
    // "does not exist".
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(WideToNarrow(path), ec);
}

// A missing configuration, an unknown key and a value that is not a string all give the same empty
// result, so callers need only one test.
WideString SENCBuilderManager::GetConfigValue(const std::string& key)
{
    std::unique_ptr<ToolkitConfiguration> configuration;
    if (SDKGetConfig(std::nullopt, configuration) != SDK_OK || !configuration) return {};
    SDKAny value;
    if (configuration->Value(key, value) != SDK_OK || value.type != SDKAny::kString || !value.text) return {};
    return *value.text;
}

void SENCBuilderManager::ReadRoots()
{
    // Later calls read the members without a lock, which holds only because nothing writes them
    // after this block. An empty result is kept as well: a configuration that becomes readable
    // later is not picked up by this object.
    std::call_once(rootsRead_, [this] {
        encStorageRoot_ = GetConfigValue(kEncStorageRootKey);
        const WideString root = GetConfigValue(kGeodatabaseRootKey);
        if (IsAbsoluteFolder(root)) geodatabaseRoot_ = root;
    });
}

WideString SENCBuilderManager::GetEncStorageRoot()
{
    ReadRoots();
    return encStorageRoot_;
}

// Root "/data/gdb" and name "S57" give "/data/gdb/S57", without a closing separator. Callers that
// need one add it themselves.
WideString SENCBuilderManager::GetDatabaseFolder(const WideString& name)
{
    ReadRoots();
    if (geodatabaseRoot_.empty() || name.empty()) return {};
    return geodatabaseRoot_ + u'/' + name;
}

SDKResult SENCBuilderManager::BuildFromSources(bool navStick, const std::vector<std::string>& sources, const std::string& name,
                                               SENCBuilderEventsListener* listener, WideString& databaseFolder)
{
    databaseFolder.clear();
    if (!builder_) return SDK_E_NOT_INITIALISED;
    if (!listener) return SDK_E_ARGUMENT;
    const WideString storage = GetEncStorageRoot(), certificates = GetCertificateFolder();
    WideString wideName = NarrowToWide(name), folder = GetDatabaseFolder(wideName);
    SDKResult result = SDK_OK;
    {
        // The inner scope disconnects the listener as soon as the loop ends, before the result is
        // put together.
        Connection connection(*builder_, *listener);
        const int32_t count = int32_t(sources.size());
        for (int32_t n = 1; n <= count; ++n) {
            const std::string& source = sources[std::size_t(n - 1)];
            listener->SetFilePosition(&n, &count);
            // With no name given, each source picks its own database, so one job can fill several;
            // wideName and folder are then replaced on every round, and only the last folder is
            // returned.
            if (name.empty()) {
                std::string found;
                result = GetDatabaseName(source, found);
                if (SDKFailed(result)) break;
                // GetDatabaseName answers SDK_OK with an empty name for a source the builder does
                // not recognise, so this case needs its own error code.
                if (found.empty()) {
                    result = SDK_E_NOT_FOUND;
                    break;
                }
                wideName = NarrowToWide(found);
                folder = GetDatabaseFolder(wideName);
            }
            if (folder.empty()) {
                result = SDK_E_ARGUMENT;
                break;
            }
            result = navStick ? builder_->BuildFromNavStick(NarrowToWide(source), folder)
                              : builder_->BuildFromEnc(wideName, NarrowToWide(source), folder, storage, certificates);
            // The first failure ends the job. Sources already built are not undone here, and
            // databaseFolder stays empty.
            if (SDKFailed(result)) break;
        }
    }
    if (result == SDK_OK && !folder.empty()) databaseFolder = folder + u'/';
    return result;
}

// The callable is run before this method returns, so the callers' lambdas may capture their
// arguments by reference. The connection outlives the call because it is destroyed only after the
// return value has been computed.
SDKResult SENCBuilderManager::RunOneSource(const std::string& name, SENCBuilderEventsListener* listener,
                                           const std::function<SDKResult(const WideString& folder)>& call)
{
    if (!builder_) return SDK_E_NOT_INITIALISED;
    if (!listener) return SDK_E_ARGUMENT;
    const WideString folder = GetDatabaseFolder(NarrowToWide(name));
    if (folder.empty()) return SDK_E_ARGUMENT;
    Connection connection(*builder_, *listener);
    const int32_t one = 1;
    listener->SetFilePosition(&one, &one);
    return call(folder);
}

SDKResult SENCBuilderManager::BuildFromSource(const std::string& name, const std::string& source, SENCBuilderEventsListener* listener)
{
    return RunOneSource(name, listener, [&](const WideString& folder) { return builder_->BuildInto(folder, NarrowToWide(source)); });
}

SDKResult SENCBuilderManager::RebuildDatabase(const std::string& name, const std::string& text, SENCBuilderEventsListener* listener)
{
    return RunOneSource(name, listener, [&](const WideString& folder) {
        WideString source = GetEncStorageRoot();
        // A NavStick database is rebuilt from the first medium found in the drives. If none is
        // mounted, the source stays the ENC storage root, as for other databases.
        if (IsNavStickDatabase(folder + u'/')) {
            std::deque<FoundDBInfo> media;
            FindNavStickMedia(media);
            if (!media.empty()) source = NarrowToWide(media.front().path);
        }
        return builder_->Rebuild(folder, source, NarrowToWide(text));
    });
}

SDKResult SENCBuilderManager::InstallSencDatabase(const std::string& source, const std::string& name, SENCBuilderEventsListener* listener)
{
    return RunOneSource(name, listener, [&](const WideString& folder) { return builder_->CopySenc(NarrowToWide(source), folder); });
}

SDKResult SENCBuilderManager::ValidateDatabase(const std::string& folder, bool installed, SENCValidationEventsListener* listener)
{
    if (!builder_) return SDK_E_NOT_INITIALISED;
    if (!listener) return SDK_E_ARGUMENT;
    WideString path = NarrowToWide(folder);
    // The given folder then serves only to learn the database name; what gets validated is the
    // installed copy of that name, or nothing if there is none.
    if (installed) {
        const std::string name = GetWorkspaceName(path);
        if (name.empty()) return SDK_E_NOT_FOUND;
        const std::string found = FindInstalledDatabasePath(name);
        if (found.empty()) return SDK_E_NOT_FOUND;
        path = NarrowToWide(found);
    }
    const auto factory = GetWorkspaceFactory();
    if (!factory) return SDK_E_INTERNAL;
    SDKRefPtr<IWorkspace> workspace;
    if (!OpenWorkspace(path, workspace) || !workspace) return SDK_E_NOT_FOUND;
    SDKRefPtr<IWorkspaceFactoryUtil> util;
    SDKRefPtr<IQueryParameters> parameters;
    if (SDKFailed(QueryAs(factory.get(), util)) || !util || SDKFailed(util->CreateQueryParameters(parameters.put())) || !parameters ||
        SDKFailed(parameters->SetParameter(kQueryCheckCells, SDKAnyInitInt64(1))))
        return SDK_E_INTERNAL;
    SDKRefPtr<IValidation> validation;
    if (SDKFailed(QueryAs(workspace.get(), validation)) || !validation) return SDK_E_INTERNAL;
    SDKRefPtr<IEnumSDKAny> problems;  // dropped unread: the listener has reported
    return validation->Validate(parameters.get(), listener, problems.put());
}

// An unrecognised folder is not an error: the result is SDK_OK with all four outputs empty, so
// callers must test the strings. The paths are made by plain joining, so "/mnt/e/" gives
// "/mnt/e/ENC_ROOT". The two flags are tested independently, and a medium carrying both fills all
// outputs.
SDKResult SENCBuilderManager::ReadMediaInfo(const std::string& folder, std::string& navStickName, std::string& encRoot,
                                            std::string& sencName, std::string& sencFolder)
{
    navStickName.clear();
    encRoot.clear();
    sencName.clear();
    sencFolder.clear();
    if (!builder_) return SDK_E_NOT_INITIALISED;
    if (folder.empty()) return SDK_E_ARGUMENT;
    bool recognised = false;
    uint64_t flags = 0;
    if (const SDKResult checked = builder_->CheckMedium(SDKAnyInitString(NarrowToWide(folder)), &recognised, &flags); SDKFailed(checked))
        return checked;
    if (!recognised) return SDK_OK;
    if (flags & senc::kMediumEncRoot) {
        encRoot = folder + "ENC_ROOT";
        // Zeroed because the call's result is not checked: if nothing is written, the navStick
        // name comes out empty and FindNavStickMedia passes the medium over.
        char code[2] = {0, 0};
        builder_->GetDataServerCode(SDKAnyInitString(NarrowToWide(encRoot)), &code);
        navStickName = DatabaseNameForDataServer(code, true);
    }
    if (flags & senc::kMediumSenc) {
        sencFolder = folder + "INFO/SENC";
        sencName = GetWorkspaceName(NarrowToWide(sencFolder));
    }
    return SDK_OK;
}

SDKResult SENCBuilderManager::GetDatabaseName(const std::string& folder, std::string& name)
{
    name.clear();
    if (!builder_) return SDK_E_NOT_INITIALISED;
    if (folder.empty()) return SDK_E_ARGUMENT;
    bool recognised = false;
    uint64_t flags = 0;
    const SDKAny source = SDKAnyInitString(NarrowToWide(folder));
    if (const SDKResult checked = builder_->CheckEncSource(source, &recognised, &flags); SDKFailed(checked)) return checked;
    if (!recognised) return SDK_OK;
    char code[2] = {0, 0};
    builder_->GetDataServerCode(source, &code);
    name = DatabaseNameForDataServer(code, false);
    return SDK_OK;
}

// A code outside the table names itself: 'X','Y' gives "XY" for a NavStick and "S63-XY" for an
// exchange set. Characters from the first zero on are left out.
std::string SENCBuilderManager::DatabaseNameForDataServer(const char (&code)[2], bool navStick)
{
    for (const auto& row : kDataServerNames)
        if (row.code[0] == code[0] && row.code[1] == code[1]) return navStick ? row.navStick : row.exchangeSet;
    std::string characters;
    for (char c : code) {
        if (c == 0) break;
        characters.push_back(c);
    }
    return navStick ? characters : "S63-" + characters;
}

SDKResult SENCBuilderManager::ForgetDatabase(const std::string& name)
{
    if (!builder_) return SDK_E_NOT_INITIALISED;
    if (name.empty()) return SDK_E_ARGUMENT;
    return builder_->ForgetDatabase(NarrowToWide(name), GetEncStorageRoot());
}

void SENCBuilderManager::FindNavStickMedia(std::deque<FoundDBInfo>& found)
{
    found.clear();
    const auto platform = korvan::win::LoadPlatformSettings();
    for (const auto& [letter, mountPoint] : platform.drives) {
        std::error_code ec;
        if (letter < 'D' || letter > 'Z' || !std::filesystem::is_directory(mountPoint, ec)) continue;
        // Joining an empty path appends the separator that ReadMediaInfo relies on.
        const std::string root = (mountPoint / "").string();
        std::string name, encRoot, sencName, sencFolder;
        if (ReadMediaInfo(root, name, encRoot, sencName, sencFolder) == SDK_OK && !name.empty()) found.push_back({root, name, true, false});
    }
}

}  // namespace sorna
