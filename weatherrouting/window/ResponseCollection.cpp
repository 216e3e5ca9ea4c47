// The answers of the routing service: every 10 s one answered pair (<id>.prc and <id>.rsp) of
// the exchange folder is moved into the program folder's Routing folder, turned into an LST
// route, imported into the object store and offered as primary or secondary route.

#include <algorithm>
#include <chrono>
#include <cctype>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/RoutingWindowNeeds.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::weatherrouting {

namespace fs = std::filesystem;

namespace {

// Removes `file` when it is there; false when it stays.
bool RemoveOld(const fs::path& file)
{
    std::error_code error;
    if (!fs::exists(file, error)) return true;
    return fs::remove(file, error) && !error;
}

bool Move(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::rename(from, to, error);
    if (!error) return true;
    // Another file system: copied, then the original removed.
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error)) return false;
    fs::remove(from, error);
    return !error;
}

void RemoveAll(std::initializer_list<fs::path> files)
{
    std::error_code error;
    for (const fs::path& f : files) fs::remove(f, error);
}

// Whether a document file ends with the closing tag of its root (blanks, line ends and the NULs
// of UTF-16 text after it aside): a file the service is still writing does not.
bool EndsWithClosingTag(const fs::path& file, std::string_view root)
{
    std::ifstream in(file, std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (!in || size <= 0) return false;
    const std::streamoff tail = std::min<std::streamoff>(size, 256);
    std::string bytes(size_t(tail), '\0');
    in.seekg(size - tail);
    in.read(bytes.data(), tail);
    std::string text;
    for (const char c : bytes)
        if (c != '\0') text += c;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    const std::string close = std::string(root) + ">";
    if (text.size() < close.size() + 2 || text.compare(text.size() - close.size(), close.size(), close) != 0) return false;
    const size_t open = text.rfind("</");
    return open != std::string::npos && text.find('>', open) == text.size() - 1;
}

// A document that may still be written: without its closing tag and changed within the last
// poll period. One that stays without its tag longer is taken, and fails as what it is.
bool StillWritten(const fs::path& file, std::string_view root)
{
    if (EndsWithClosingTag(file, root)) return false;
    std::error_code error;
    const auto changed = fs::last_write_time(file, error);
    return !error && fs::file_time_type::clock::now() - changed < std::chrono::seconds(TSWRoutingDlg::kPollSeconds);
}

struct Requests {
    std::vector<fs::path> answered;  // with their .rsp, neither still being written
    std::vector<fs::path> waiting;   // without a .rsp since kMissingResponseMinutes or longer
};

// The processed requests (<name>.prc) of the exchange folder, in the order the folder lists them.
Requests ProcessedRequests(const fs::path& folder)
{
    Requests found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        if (file.extension() != ".prc") continue;
        fs::path response = file;
        response.replace_extension(".rsp");
        std::error_code missing;
        if (fs::is_regular_file(response, missing)) {
            if (!StillWritten(file, "Request") && !StillWritten(response, "Response")) found.answered.push_back(file);
            continue;
        }
        const auto changed = fs::last_write_time(file, missing);
        if (!missing && fs::file_time_type::clock::now() - changed >= std::chrono::minutes(TSWRoutingDlg::kMissingResponseMinutes))
            found.waiting.push_back(file);
    }
    return found;
}

// The first line of a failure for the message panel (the parser's excerpt of the document
// follows in the log only).
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

void TSWRoutingDlg::SetImportedRoute(int number, const std::string& name)
{
    ImportedRouteNumber = number;
    ImportedRouteName = name;
}

void TSWRoutingDlg::PollNavboxDir()
{
    MainWindowForRoutingWindow* main = MainWindow();
    std::error_code error;
    if (!RoutingEnabled || !Manager() || !main || NavboxDir.empty() || !fs::is_directory(NavboxDir, error)) return;
    // The notice that a request was sent gives way to the answer; any other text waits.
    if (main->MessagePanelShown() && main->MessagePanelLine1() != kRequestSentNotice) return;
    const auto notice = [this](const std::string& text) {
        win::LogError("TSWRoutingDlg::PollNavboxDir", text);
        ShowNotice(FirstLine(text), "", kNoticeSeconds);
    };
    try {
        const fs::path routing = win::ResolveNoCase(win::ProgramFolder(), "Routing");
        const Requests requests = ProcessedRequests(NavboxDir);
        for (const fs::path& request : requests.answered) {
            fs::path response = request;
            response.replace_extension(".rsp");
            const fs::path movedRequest = routing / request.filename();
            const fs::path movedResponse = routing / response.filename();
            if (!RemoveOld(movedRequest)) return notice("Error when removing old request file.");
            if (!RemoveOld(movedResponse)) return notice("Error when removing old response file.");
            if (!Move(request, movedRequest)) return notice("Error when moving request file from navbox.");
            if (!Move(response, movedResponse)) return notice("Error when moving response file from navbox.");
            const core::SettingsBlock_typ& settings = core::SettingsBlock;
            if (!Manager()->ConvertResponseToLst(movedResponse, settings.wp_index_std, settings.wp_spd_std,
                                                 settings.wp_turn_std)) {
                RemoveAll({movedResponse, movedRequest});
                return notice(Manager()->GetLastError());
            }
            fs::path lst = movedResponse;
            lst.replace_extension(".lst");
            if (!fs::is_regular_file(lst, error)) {
                RemoveAll({movedResponse, movedRequest});
                return notice("Could not find the generated LST file");
            }
            ImportingRoute = true;
            const std::optional<StoredRoute> stored = main->ImportRouteFile(lst);
            ImportingRoute = false;
            if (!stored) {
                RemoveAll({movedResponse, movedRequest, lst});
                return notice("Failed to import the generated LST file");
            }
            SetImportedRoute(stored->number, stored->name);
            RemoveAll({lst});
            if (ImportedRouteName.empty()) continue;
            const std::string line1 = "Route '" + ImportedRouteName + "'";
            if (core::PrimaryRoute.routeId == 0)
                main->ShowMessagePanel(line1, "received from SeaWare. Select this route as primary now?", "Yes", "No",
                                       RoutingMessageKind::RouteQuestion, kQuestionSeconds);
            else if (core::SecondaryRoute.routeId != 0)
                main->ShowMessagePanel(line1, "received from SeaWare.", "OK", "", RoutingMessageKind::Notice,
                                       kNoticeSeconds);
            else
                main->ShowMessagePanel(line1, "received from SeaWare. Select this route as secondary now?", "Yes", "No",
                                       RoutingMessageKind::RouteQuestion, kQuestionSeconds);
            return;  // one route offered per poll
        }
        // A processed request whose response does not come is told once; it stays for its answer.
        for (const fs::path& request : requests.waiting) {
            if (!MissingResponsesTold.insert(request.stem().string()).second) continue;
            return notice("No response from SeaWare to request " + request.stem().string() + ".");
        }
    } catch (const std::exception& e) {
        // An unexpected failure ends the poll; the next one starts again from the listing.
        win::LogError("TSWRoutingDlg::PollNavboxDir", e.what());
    }
    ImportingRoute = false;
}

void TSWRoutingDlg::ActivateImportedRoute()
{
    MainWindowForRoutingWindow* main = MainWindow();
    if (!Manager() || ImportedRouteNumber == 0 || !main) return;
    const int slot = core::PrimaryRoute.routeId == 0 ? 1 : core::SecondaryRoute.routeId == 0 ? 2 : 0;
    if (slot == 0) return;  // both are in use by now
    main->UseStoredRoute(slot, StoredRoute{ImportedRouteNumber, ImportedRouteName});
    SelectRoute(slot);
}

}  // namespace korvan::weatherrouting
