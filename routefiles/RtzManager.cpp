#include "routefiles/RtzManager.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <vector>

#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"
#include "platform/win/Zip.h"
#include "routefiles/RtzAcceptor.h"
#include "routefiles/RtzText.h"
#include "xmlbinding/xmlBContext.h"
#include "xmlbinding/xmlTextFile.h"

namespace fs = std::filesystem;

namespace korvan::routefiles {

namespace {

bool IsPackage(const fs::path& file)
{
    return win::EqualsNoCase(file.extension().string(), ".rtzp");
}

// The parser's messages end in line feeds; LastError is one line.
std::string RemoveLineBreaks(std::string text)
{
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

RTZManager::RTZManager() = default;
RTZManager::~RTZManager() = default;

RTZManager& TheRTZManager()
{
    static RTZManager manager;
    return manager;
}

fs::path RTZManager::DataFolder() { return win::ProgramPath("Data"); }
fs::path RTZManager::TempFolder() { return win::ProgramPath("Data/RTZTemp"); }

void RTZManager::Fail(std::string_view operation, std::string_view text)
{
    LastError = "RTZManager::" + std::string(operation) + ": " + std::string(text);
    win::Trace("RTZManager::" + std::string(operation), text);
}

void RTZManager::ClearRTZ(RtzDocument* holder) { Slot(holder).reset(); }

bool RTZManager::LoadRTZ(const fs::path& file, RtzDocument* holder)
{
    static constexpr std::string_view kOp = "LoadRTZ";
    RtzDocument& slot = Slot(holder);
    try {
        ClearRTZ(holder);
        fs::path toRead = file;
        const bool package = IsPackage(file);
        // What a package unpacked goes when the load fails; a load that succeeds clears it below.
        struct DropUnpacked {
            bool armed;
            ~DropUnpacked() {
                std::error_code ec;
                if (armed) fs::remove_all(TempFolder(), ec);
            }
        } dropUnpacked{package};
        if (package) {
            const std::string extracted = UnzipRTZP(file);
            if (extracted.empty()) {
                Fail(kOp, Format("Error unzipping file '%s', Reason: %s", file.string().c_str(), LastError.c_str()));
                return false;
            }
            toRead = extracted;
        }
        std::string text;
        if (!xmlb::LoadTextFile(toRead, text)) {
            Fail(kOp, Format("Error while loading file '%s'", toRead.string().c_str()));
            return false;
        }
        xmlb::xmlBStringContext context;
        context.Append(text);
        RtzDocument root = RTZ::RTZAcceptor().ParseRoute(context);
        if (!root) {
            Fail(kOp, Format("XML parser failed to accept rtz file '%s', Reason: %s", toRead.string().c_str(),
                             RemoveLineBreaks(context.ErrorText()).c_str()));
            return false;
        }
        slot = std::move(root);
        if (!ValidateRTZ(holder)) return false;
        if (package && fs::exists(TempFolder()) && !CleanTempDir(TempFolder())) {
            Fail(kOp, Format("Error clearing temp dir, Reason: %s", LastError.c_str()));
        }
        return true;
    } catch (const std::exception& e) {
        win::LogError("RTZManager::LoadRTZ", e.what());
        Fail(kOp, "Exception occurred");
    } catch (...) {
        Fail(kOp, "Exception occurred");
    }
    return false;
}

bool RTZManager::SaveRTZ(const fs::path& file, RtzDocument* holder)
{
    static constexpr std::string_view kOp = "SaveRTZ";
    RtzDocument& slot = Slot(holder);
    try {
        if (!slot) {
            Fail(kOp, "No RTZ data loaded");
            return false;
        }
        const bool package = IsPackage(file);
        fs::path target = file;
        if (package) {
            std::error_code ec;
            const fs::path data = DataFolder();
            if (!fs::is_directory(data) && !fs::create_directories(data, ec)) {
                Fail(kOp, Format("Failed to create directory '%s'", data.string().c_str()));
                return false;
            }
            if (fs::exists(TempFolder()) && !CleanTempDir(TempFolder())) {
                Fail(kOp, Format("Error preparing temp dir, Reason: %s", LastError.c_str()));
                return false;
            }
            if (!fs::create_directories(TempFolder(), ec)) {
                Fail(kOp, Format("Failed to create directory '%s'", TempFolder().string().c_str()));
                return false;
            }
            target = TempFolder() / "route.rtz";
        }

        // The fixed declaration and namespace names, kept in the held document.
        slot->SetProlog(std::string(kRtzDeclaration));
        slot->SetXmlnsXsi(std::string(kXmlSchemaInstanceNamespace));
        slot->SetXmlnsXsd(std::string(kXmlSchemaNamespace));
        slot->SetXmlns(std::string(kRtz10Namespace));

        xmlb::xmlBStringBuffer raw;
        slot->Print(raw);
        std::string text;
        if (!PrettyPrint(raw.Text(), fs::path(file.string() + ".diag"), text)) return false;

        ReplaceAll(text, "></routeInfo>", " />");
        ReplaceAll(text, "></sheduleElement>", " />");
        ReplaceAll(text, "></scheduleElement>", " />");  // the RTZ 1.1 spelling, written back as read
        ReplaceAll(text, "></calculated>", " />");
        ReplaceAll(text, "></schedules>", " />");
        ReplaceAll(text, "\r ", "\r\n");

        if (const win::WriteResult written = win::AtomicWriteFile(target, text); !written) {
            win::LogError("RTZManager::SaveRTZ", written.error);
            Fail(kOp, Format("Failed to save filename '%s'", target.string().c_str()));
            return false;
        }
        if (!package) return true;

        if (!ZipRTZP(file, target)) {
            Fail(kOp, Format("Failed to zip filename '%s', Reason: %s", target.string().c_str(), LastError.c_str()));
            return false;
        }
        if (fs::exists(TempFolder()) && !CleanTempDir(TempFolder()))
            Fail(kOp, Format("Error clearing temp dir, Reason: %s", LastError.c_str()));
        return true;
    } catch (const std::exception& e) {
        Fail(kOp, Format("exception occurred (%s)", e.what()));
    } catch (...) {
        Fail(kOp, "Unknown exception occurred");
    }
    return false;
}

std::string RTZManager::UnzipRTZP(const fs::path& package)
{
    static constexpr std::string_view kOp = "UnzipRTZP";
    try {
        if (!fs::exists(package)) {
            Fail(kOp, Format("File '%s' does not exist", package.string().c_str()));
            return {};
        }
        LastError.clear();
        std::error_code ec;
        const fs::path data = DataFolder();
        if (!fs::is_directory(data) && !fs::create_directories(data, ec)) {
            Fail(kOp, Format("Failed to create directory '%s'", data.string().c_str()));
            return {};
        }
        if (fs::exists(TempFolder()) && !CleanTempDir(TempFolder())) {
            Fail(kOp, Format("Error preparing temp dir, Reason: %s", LastError.c_str()));
            return {};
        }
        if (!fs::create_directories(TempFolder(), ec)) {
            Fail(kOp, Format("Failed to create directory '%s'", TempFolder().string().c_str()));
            return {};
        }
        const win::ZipResult unzipped = win::SafeUnzip(package, TempFolder(), kMaxPackageBytes, {".rtz"});
        if (!unzipped) {
            win::LogError("RTZManager::UnzipRTZP", unzipped.error);
            Fail(kOp, Format("Unzip failed on '%s'", package.string().c_str()));
            return {};
        }
        // The first .rtz in archive order.
        for (const std::string& name : unzipped.files) {
            const fs::path extracted = TempFolder() / name;
            if (win::EqualsNoCase(extracted.extension().string(), ".rtz") && fs::is_regular_file(extracted))
                return extracted.string();
        }
        Fail(kOp, Format("No RTZ files found in '%s'", package.string().c_str()));
    } catch (...) {
        Fail(kOp, "Exception occurred");
    }
    return {};
}

bool RTZManager::ZipRTZP(const fs::path& package, const fs::path& file)
{
    static constexpr std::string_view kOp = "ZipRTZP";
    try {
        LastError.clear();
        const win::ZipResult zipped = win::ZipFiles(package, {file});
        if (zipped) return true;
        win::LogError("RTZManager::ZipRTZP", zipped.error);
        Fail(kOp, Format("Zip failed for '%s', Error code: %d", package.string().c_str(), 1));
    } catch (...) {
        Fail(kOp, "Exception occurred");
    }
    return false;
}

bool RTZManager::CleanTempDir(const fs::path& folder)
{
    static constexpr std::string_view kOp = "CleanTempDir";
    try {
        LastError.clear();
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(folder, ec);
        if (ec || !fs::exists(status)) return true;
        if (!fs::is_directory(status)) {
            // A link or file in the folder's place is removed, never followed.
            if (!fs::remove(folder, ec)) Fail(kOp, Format("Failed to delete file '%s'", folder.string().c_str()));
            return LastError.empty();
        }
        std::vector<fs::path> entries;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
        for (const fs::path& entry : entries) {
            const fs::file_status s = fs::symlink_status(entry, ec);
            // Clear read-only so that the owner may delete it (a folder's entries as well).
            if ((fs::is_regular_file(s) || fs::is_directory(s)) && (s.permissions() & fs::perms::owner_write) == fs::perms::none)
                fs::permissions(entry, fs::perms::owner_write, fs::perm_options::add, ec);
            if (fs::is_directory(s)) {
                if (!CleanTempDir(entry)) return false;
            } else if (!fs::remove(entry, ec)) {
                Fail(kOp, Format("Failed to delete file '%s'", entry.string().c_str()));
                return false;
            }
        }
        if (!fs::remove(folder, ec)) {
            Fail(kOp, Format("Failed to delete directory '%s'", folder.string().c_str()));
            return false;
        }
        return true;
    } catch (...) {
        Fail(kOp, "Exception occurred");
    }
    return false;
}

std::string RTZManager::GetRouteName(RtzDocument* holder)
{
    const RtzDocument& slot = Slot(holder);
    if (!slot || !slot->GetRouteInfo() || !slot->GetRouteInfo()->GetRouteName()) return {};
    return *slot->GetRouteInfo()->GetRouteName();
}

int RTZManager::GetWaypointIdIdx(std::string_view id, RtzDocument* holder)
{
    static constexpr std::string_view kOp = "GetWaypointIdIdx";
    LastError.clear();
    const RtzDocument& slot = Slot(holder);
    const RTZ::WaypointsType* waypoints = slot ? slot->GetWaypoints() : nullptr;
    if (!waypoints) {
        Fail(kOp, "Failed to retrieve RTZ waypoints");
        return -1;
    }
    for (int i = 0; i < waypoints->GetWaypointCount(); ++i) {
        const RTZ::WaypointType* wp = waypoints->GetWaypoint(i);
        if (!wp || !wp->GetId()) break;
        if (*wp->GetId() == id) return i + 1;
    }
    Fail(kOp, Format("Waypoint id '%s' not in route", std::string(id).c_str()));
    return -1;
}

std::string RTZManager::EncodeRTZText(std::string_view text)
{
    std::string out(text);
    ReplaceAll(out, "&", "&amp;");
    ReplaceAll(out, "\r\n", "&#13;&#10;");
    ReplaceAll(out, "\"", "&quot;");
    ReplaceAll(out, "<", "&lt;");
    ReplaceAll(out, ">", "&gt;");
    return out;
}

std::string RTZManager::DecodeRTZText(std::string_view text)
{
    std::string out(text);
    // Older files wrote these six letters as entities that XML does not define.
    static constexpr std::pair<std::string_view, std::string_view> kLetters[] = {
        {"&AElig;", "\xC3\x86"}, {"&Oslash;", "\xC3\x98"}, {"&Aring;", "\xC3\x85"},
        {"&aelig;", "\xC3\xA6"}, {"&oslash;", "\xC3\xB8"}, {"&aring;", "\xC3\xA5"},
    };
    for (const auto& [entity, letter] : kLetters) ReplaceAll(out, entity, letter);
    ReplaceAll(out, "&amp;", "&");
    ReplaceAll(out, "&quot;", "\"");
    ReplaceAll(out, "&lt;", "<");
    ReplaceAll(out, "&gt;", ">");
    ReplaceAll(out, "&#13;&#10;", "\r\n");
    return out;
}

}  // namespace korvan::routefiles
