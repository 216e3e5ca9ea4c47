/*
 * Answers questions about source folders and turns the string arguments of each building call into
 * a CompileJob for CompileSenc. Callbacks are kept in one CallbackPoint, shared by the Builder and
 * the Containers it hands out. A building or copying call takes a Snapshot of them as it starts,
 * and the compiler reports through that copy. A callback must therefore be registered before the
 * call to hear of it, and one removed meanwhile is still called until the job ends.
 */
#include "outside/charttoolkit/builder/SencBuilder.h"

#include <fstream>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/builder/SencCompiler.h"
#include "outside/charttoolkit/builder/WorkFolders.h"
#include "outside/charttoolkit/ToolkitFolders.h"

namespace sdk::gdb::senc {

namespace fs = std::filesystem;

namespace {

constexpr const char* kEncRoot = "ENC_ROOT";
constexpr const char* kSencFolder = "INFO/SENC";
constexpr const char* kNavtorFolder = "INFO/NAVTOR";

// An error while looking counts as absent and does not throw, as when a medium cannot be read.
bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

// The folder text of a string variant; none for another variant.
std::optional<fs::path> FolderOf(const SDKAny& any)
{
    if (any.type != SDKAny::kString || !any.text || any.text->empty()) return std::nullopt;
    return FolderPath(*any.text);
}

// Walks the whole tree until the first base cell; an error on the way ends the walk with false.
bool HasBaseCell(const fs::path& folder)
{
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".000" && it->is_regular_file(ec)) return true;
    return false;
}

// The two catalogue lookups come first because HasBaseCell may have to walk the whole tree. A
// catalogue alone is enough, even with no cell beside it.
bool IsEncSource(const fs::path& folder)
{
    return Exists(folder / "CATALOG.031") || Exists(folder / kEncRoot / "CATALOG.031") || HasBaseCell(folder);
}

// The callbacks registered on the builder, reported to as one.
class Sinks final : public SencReporter {
public:
    explicit Sinks(std::vector<SDKRefPtr<ISENCBuilderCallback>> sinks) : sinks_(std::move(sinks)) {}
    bool Stage(int32_t stage, int32_t step, int32_t stepCount, int32_t percent) override
    {
        bool stop = false;
        // Every sink hears of the stage even after one has cancelled, and one cancel is enough:
        // answers of true and then false still stop the job. The flag starts afresh for each sink,
        // so no answer carries over to the next.
        for (auto& sink : sinks_) {
            bool cancel = false;
            sink->OnStage(&stage, &step, &stepCount, &percent, &cancel);
            stop = stop || cancel;
        }
        return stop;
    }
    void BuilderMessage(SDKResult code, const std::string& cell) override
    {
        // One text serves all sinks and lives only for this call, so a sink that wants it later
        // must copy it.
        const SDKString text = SDKStringCreateA(cell);
        for (auto& sink : sinks_) sink->OnBuilderMessage(&code, &text);
    }
    void ConverterMessage(bool isError, const std::string& message) override
    {
        const SDKString text = SDKStringCreateA(message);
        for (auto& sink : sinks_) sink->OnConverterMessage(&isError, &text);
    }
    void MakeSencMessage(bool isError, const std::string& message) override
    {
        const SDKString text = SDKStringCreateA(message);
        for (auto& sink : sinks_) sink->OnMakeSencMessage(&isError, &text);
    }

private:
    std::vector<SDKRefPtr<ISENCBuilderCallback>> sinks_;
};

// Registered sinks by cookie. The map is ordered and cookies count up from 1, so sinks are called
// in order of registration; a sink registered twice has two cookies and is called twice.
class CallbackPoint final : public ComponentImpl<IConnectionPoint> {
public:
    SDKResult Advise(ISDKComponent* sink, uint32_t* cookie) override
    {
        if (!sink || !cookie) return SDK_E_POINTER;
        SDKRefPtr<ISENCBuilderCallback> callback;
        // Asked before the lock is taken, since this runs the sink's own code, which could
        // otherwise block on the mutex by calling back into this object.
        if (const SDKResult asked = QueryAs(sink, callback); SDKFailed(asked)) return asked;
        std::lock_guard lock(mutex_);
        *cookie = ++lastCookie_;
        sinks_.emplace(*cookie, std::move(callback));
        return SDK_OK;
    }
    SDKResult Unadvise(uint32_t cookie) override
    {
        // Declared before the lock so that it is destroyed after it: the sink's release, perhaps
        // its last, then runs with the mutex free.
        SDKRefPtr<ISENCBuilderCallback> dropped;
        std::lock_guard lock(mutex_);
        const auto found = sinks_.find(cookie);
        if (found == sinks_.end()) return SDK_E_NOT_FOUND;
        dropped = std::move(found->second);
        sinks_.erase(found);
        return SDK_OK;
    }
    // Copies the references under the lock, so that callbacks run without it and may call Advise
    // or Unadvise themselves. The copied references keep the sinks alive for the whole job.
    Sinks Snapshot()
    {
        std::lock_guard lock(mutex_);
        std::vector<SDKRefPtr<ISENCBuilderCallback>> sinks;
        for (const auto& [cookie, sink] : sinks_) sinks.push_back(sink);
        return Sinks(std::move(sinks));
    }

private:
    std::mutex mutex_;
    uint32_t lastCookie_ = 0;
    std::map<uint32_t, SDKRefPtr<ISENCBuilderCallback>> sinks_;
};

class Container final : public ComponentImpl<IConnectionPointContainer> {
public:
    explicit Container(CallbackPoint* point) : point_(point) {}
    SDKResult FindConnectionPoint(const InterfaceId& id, IConnectionPoint** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        if (id != MakeInterfaceId(ISENCBuilderCallback::kInterfaceName)) return SDK_E_NOT_FOUND;
        point_->AddRef();
        *out = point_.get();
        return SDK_OK;
    }

private:
    SDKRefPtr<CallbackPoint> point_;
};

class Builder final : public ComponentImpl<ISENCBuilder> {
public:
    Builder() : point_(new CallbackPoint) {}

    SDKResult QueryInterface(const InterfaceId& id, void** out) override
    {
        // The container is a separate object made at each query. It holds the shared point, not
        // the Builder, so keeping it does not keep the Builder alive.
        if (out && id == MakeInterfaceId(IConnectionPointContainer::kInterfaceName)) {
            auto* container = new Container(point_.get());
            container->AddRef();
            *out = static_cast<IConnectionPointContainer*>(container);
            return SDK_OK;
        }
        return ComponentImpl<ISENCBuilder>::QueryInterface(id, out);
    }

    SDKResult CheckEncSource(const SDKAny& folder, bool* recognised, uint64_t* flags) override
    {
        if (!recognised || !flags) return SDK_E_POINTER;
        *recognised = false;
        *flags = 0;
        const auto path = FolderOf(folder);
        // A variant without folder text is an error, while a folder that is not an ENC source is a
        // success with recognised false.
        if (!path) return SDK_E_ARGUMENT;
        *recognised = fs::is_directory(*path) && IsEncSource(*path);
        return SDK_OK;
    }

    SDKResult CheckMedium(const SDKAny& folder, bool* recognised, uint64_t* flags) override
    {
        if (!recognised || !flags) return SDK_E_POINTER;
        *recognised = false;
        *flags = 0;
        const auto path = FolderOf(folder);
        if (!path) return SDK_E_ARGUMENT;
        const fs::path navtor = *path / kNavtorFolder;
        if (!Exists(navtor / "OpArea.GML")) return SDK_OK;
        // The two kinds are tested independently: a medium with both gets 1 | 4 = 5, and one with
        // NavSync.db3 but no INFO/SENC gets nothing for it.
        if (Exists(navtor / "InternalDB" / "ENCSync.db3") && Exists(*path / kEncRoot) && IsEncSource(*path / kEncRoot))
            *flags |= kMediumEncRoot;
        if (Exists(navtor / "InternalDB" / "NavSync.db3") && Exists(*path / kSencFolder)) *flags |= kMediumSenc;
        *recognised = *flags != 0;
        return SDK_OK;
    }

    SDKResult GetDataServerCode(const SDKAny& folder, char (*code)[2]) override
    {
        if (!code) return SDK_E_POINTER;
        const auto path = FolderOf(folder);
        if (!path) return SDK_E_ARGUMENT;
        // The folder itself goes before its parent, so a source given as /m/ENC_ROOT also finds
        // /m/SERIAL.ENC. A file shorter than two bytes is passed over, and the code is written
        // only after both bytes are read.
        for (const fs::path& serial : {*path / "SERIAL.ENC", path->parent_path() / "SERIAL.ENC"}) {
            std::ifstream in(serial, std::ios::binary);
            char bytes[2] = {};
            if (in && in.read(bytes, 2)) {
                (*code)[0] = bytes[0];
                (*code)[1] = bytes[1];
                return SDK_OK;
            }
        }
        if (!IsEncSource(*path)) return SDK_E_NOT_FOUND;
        (*code)[0] = (*code)[1] = '?';  // plain S-57 data
        return SDK_OK;
    }

    SDKResult BuildFromNavStick(const SDKString& medium, const SDKString& target) override
    {
        const fs::path to = FolderPath(target);
        // The database takes its name from the target's last part: /db/North gives "North".
        // Without ENC storage the compiler's copy of the cells lasts only for the build.
        return Compile({to.filename().string(), FolderPath(medium) / kEncRoot, to, std::nullopt, true, kStageNavStickSource});
    }

    SDKResult BuildFromEnc(const SDKString& name, const SDKString& source, const SDKString& target, const SDKString& encStorage,
                           const SDKString&) override
    {
        if (encStorage.empty()) return SDK_E_ARGUMENT;
        // The compiler keeps the cells in a folder of the database's name below this one,
        // replacing an earlier copy once the build has succeeded.
        const fs::path storage = FolderPath(encStorage);
        if (!storage.is_absolute()) return SDK_E_ARGUMENT;
        return Compile({SDKStringToNarrow(name), FolderPath(source), FolderPath(target), storage, false, kStageEncSource});
    }

    SDKResult BuildInto(const SDKString& target, const SDKString& source) override
    {
        const fs::path to = FolderPath(target);
        return Compile({to.filename().string(), FolderPath(source), to, std::nullopt, false, kStageEncSource});
    }

    SDKResult Rebuild(const SDKString& target, const SDKString& encSource, const SDKString&) override
    {
        const fs::path to = FolderPath(target);
        // The old catalogue supplies the name and the NavStick mark of the new database, so it is
        // read before anything is built.
        const auto old = IsLink(to) ? std::nullopt : ReadRootCatalog(to);
        if (!old) return SDK_E_NOT_FOUND;
        // One snapshot serves both this first stage and the compilation, which is why CompileSenc
        // is called directly below.
        Sinks sinks = point_->Snapshot();
        if (sinks.Stage(kStageOldSenc, 1, 1, 0)) return SDK_E_CANCELLED;
        const fs::path root = FolderPath(encSource);
        const auto storage = EncStorageRoot();
        fs::path source = root;
        // For a database named North, the storage root S gives S/North, a folder /m holding
        // ENC_ROOT gives /m/ENC_ROOT, and any other folder is used as it is. The comparison is of
        // path text, not of the folders on disk.
        if (storage && root == *storage)
            source = root / old->name;
        else if (Exists(root / kEncRoot))
            source = root / kEncRoot;
        // No storage is passed, so ENC data kept from an earlier build is read but not replaced.
        return CompileSenc({old->name, source, to, std::nullopt, old->navStick, kStageEncSource}, sinks);
    }

    SDKResult ForgetDatabase(const SDKString& name, const SDKString& encStorage) override
    {
        // Removes only the kept ENC data, not the database; having none to remove is a success.
        return ForgetEncData(SDKStringToNarrow(name), FolderPath(encStorage));
    }

    SDKResult CopySenc(const SDKString& source, const SDKString& target) override
    {
        Sinks sinks = point_->Snapshot();
        // The catalogue is copied with the other files, so the copy keeps the source's database
        // name even under another folder name, and a later Rebuild uses that name.
        return CopySencDatabase(FolderPath(source), FolderPath(target), sinks);
    }

private:
    SDKResult Compile(const CompileJob& job)
    {
        Sinks sinks = point_->Snapshot();
        return CompileSenc(job, sinks);
    }

    SDKRefPtr<CallbackPoint> point_;
};

}  // namespace

SDKResult CreateSencBuilder(ISDKComponent** out)
{
    if (!out) return SDK_E_POINTER;
    // The program starts its builder once: what builds of killed processes left goes then.
    for (const auto& root : {GeodatabaseRoot(), EncStorageRoot()})
        if (root) RemoveLeftoverWorkFolders(*root);
    auto* builder = new Builder;
    builder->AddRef();
    *out = builder;
    return SDK_OK;
}

}  // namespace sdk::gdb::senc
