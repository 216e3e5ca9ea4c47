/*
 * Maps the base names of store files to their definitions and wraps the engine's start and stop so
 * that a nonzero status becomes false plus a text. StartEngine must succeed before files are
 * opened, and StopEngine ends the session.
 */
#include "apps/repair/common/StoreEngine.h"

#include "objects/StoreRecords.h"

#include <functional>
#include <map>

namespace korvan::repair {

namespace fs = std::filesystem;

std::optional<rec::FileDef> StoreFileDef(const std::string& base, const fs::path& folder) {
    using Make = std::function<rec::FileDef(const fs::path&)>;
    // Built once, on the first call; each entry is a function because the folder is known only per
    // call.
    static const std::map<std::string, Make> kDefs = {
        {"id", [](const fs::path& n) { return objects::IdFileDef(n); }},
        {"point", [](const fs::path& n) { return objects::PointFileDef(n); }},
        {"info", [](const fs::path& n) { return objects::InfoFileDef(n); }},
        {"seadpt", [](const fs::path& n) { return objects::SeaDepthFileDef(n); }},
        {"aisinfo", [](const fs::path& n) { return objects::AisFileDef(n); }},
    };
    const auto found = kDefs.find(base);
    if (found == kDefs.end()) return std::nullopt;
    rec::FileDef def = found->second(folder / base);
    // Set here for each kind of file, whatever number the definition function gave it.
    def.tempFileNumber = kTempForOpen;
    return def;
}

bool StartEngine(rec::RecordEngine& engine, std::string& error) {
    if (const rec::Status s = engine.InitISAM(kIndexBuffers, kEngineFiles, kNodeSectors)) {
        error = "InitISAM ERROR " + std::to_string(s);
        return false;
    }
    return true;
}

bool StopEngine(rec::RecordEngine& engine, std::string& error) {
    if (const rec::Status s = engine.CloseISAM()) {
        error = "CloseISAM ERROR " + std::to_string(s);
        return false;
    }
    return true;
}

}  // namespace korvan::repair
