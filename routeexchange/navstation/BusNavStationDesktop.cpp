/*
 * Hands the link's window, process and message requests to the win layer and reduces every answer
 * except the window list to a bool, leaving the caller to word the failure; a failed start is
 * logged here because its error text goes no further.
 */
#include "routeexchange/navstation/BusNavStationDesktop.h"

#include "platform/win/Process.h"
#include "platform/win/Trace.h"

namespace korvan::routeexchange {

std::vector<win::WindowInfo> BusNavStationDesktop::TopLevelWindows() { return win::EnumWindows(); }

bool BusNavStationDesktop::ShowMaximized(win::HWND window)
{
    // A window without information counts as not shown.
    const auto info = win::GetWindowInfo(window);
    return info && info->visible;
}

bool BusNavStationDesktop::BringToForeground(win::HWND window) { return win::IsWindow(window); }

bool BusNavStationDesktop::StartProgram(const std::filesystem::path& program)
{
    std::string error;
    if (win::Process::Start(program, {}, {}, &error)) return true;
    win::LogError("BusNavStationDesktop::StartProgram", program.string() + ": " + error);
    return false;
}

bool BusNavStationDesktop::SendCopyData(win::HWND to, win::HWND from, std::uint64_t dwData, std::string_view bytes)
{
    return win::SendCopyData(to, from, dwData, bytes).delivered;
}

}  // namespace korvan::routeexchange
