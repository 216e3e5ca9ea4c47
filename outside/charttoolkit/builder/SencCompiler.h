#pragma once
// The work of the SENC builder's building calls: compiling the cells of an ENC source into a
// SENC database through the chart engine's importer, copying a ready SENC database, each into a
// hidden folder renamed into place when complete.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "outside/charttoolkit/SdkResult.h"
#include "outside/charttoolkit/SdkValues.h"

namespace sdk::gdb::senc {

// Builder stages reported to the callbacks.
enum SencStage : int32_t {
    kStageReadSourceCatalog = 0,
    kStageNavStickSource = 2,
    kStageEncSource = 3,
    kStageOldSenc = 4,
    kStageUpdateInternalEnc = 8,
    kStageMakeSenc = 19,
    kStageCopySenc = 23,
};

// Where a job reports; Stage returns true when the job is to stop.
class SencReporter {
public:
    virtual bool Stage(int32_t stage, int32_t step, int32_t stepCount, int32_t percent) = 0;
    virtual void BuilderMessage(SDKResult code, const std::string& cell) = 0;
    virtual void ConverterMessage(bool isError, const std::string& text) = 0;
    virtual void MakeSencMessage(bool isError, const std::string& text) = 0;

protected:
    ~SencReporter() = default;
};

// A reporter that reports nothing and never stops a job (a build run for its result alone).
class SilentReporter final : public SencReporter {
public:
    bool Stage(int32_t, int32_t, int32_t, int32_t) override { return false; }
    void BuilderMessage(SDKResult, const std::string&) override {}
    void ConverterMessage(bool, const std::string&) override {}
    void MakeSencMessage(bool, const std::string&) override {}
};

struct CompileJob {
    std::string name;                                 // the database name (a plain folder name)
    std::filesystem::path source;                     // the folder of the cells
    std::filesystem::path target;                     // the database folder, absolute
    std::optional<std::filesystem::path> encStorage;  // keep the source's cells there for rebuilds
    bool navStick = false;
    int32_t sourceStage = kStageEncSource;
};

// Whether a database name can name a folder of its own (no separators, not hidden, not . or ..).
bool IsDatabaseName(const std::string& name);

SDKResult CompileSenc(const CompileJob& job, SencReporter& reporter);
SDKResult CopySencDatabase(const std::filesystem::path& source, const std::filesystem::path& target, SencReporter& reporter);
// Removes the ENC data kept for a database (a link is removed, not followed).
SDKResult ForgetEncData(const std::string& name, const std::filesystem::path& encStorage);

}  // namespace sdk::gdb::senc
