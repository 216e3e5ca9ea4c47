/*
 * Tests whether one path lies in another by text alone, and copies a medium into a folder that is
 * emptied first. A failing step ends the copy with one sentence to `report`; a std::exception is
 * also logged and turned into false.
 */
#include "chartloading/cm93/MediumCopy.h"

#include <exception>
#include <filesystem>

#include "chartimport/files/MediaFolders.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

namespace {

std::string Replaced(const char* format, const std::string& value)
{
    std::string text = format;
    // Only the first "%s" is filled, and the inserted path is not searched again.
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace

bool LiesInsideFolder(const std::string& path, const std::string& folder)
{
    if (folder.empty() || path.empty()) return false;
    const std::filesystem::path inner = std::filesystem::path(path).lexically_normal();
    const std::filesystem::path outer = std::filesystem::path(folder).lexically_normal();
    auto at = inner.begin();
    // With "/data/copy2/World" against "/data/copy", the root and "data" match but "copy2" differs
    // from "copy": false, where a plain prefix test would say true.
    for (const auto& part : outer) {
        if (part.empty()) continue;  // the trailing separator of "a/b/"
        if (at == inner.end() || *at != part) return false;
        ++at;
    }
    return true;
}

bool CopyMediumToFolder(const std::string& mediumPath, const std::string& copyPath, const std::function<void(const std::string&)>& report)
{
    try {
        // This empties `copyPath` before anything is read, so a medium lying inside it must be
        // ruled out beforehand.
        if (chartimport::PrepareEmptyFolder(copyPath, false) < 0) {
            report(Replaced("Error: Failed to clear existing files from '%s', no charts copied", copyPath));
            return false;
        }
        if (chartimport::CopyMediaFolder(mediumPath, copyPath) < 0) {
            report(Replaced("Error: Copying charts to '%s' failed, copy may be incomplete", copyPath));
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        win::LogError("CopyMediumToFolder", error.what());
        report(Replaced("Error: Exception occurred while copying charts to '%s', copy may be incomplete", copyPath));
        return false;
    }
}

}  // namespace korvan::chartloading
