/*
 * A fixed table gives each accepted message number a name and a parameter shape. A caller looks
 * the number up with FindMainWindowMessage, where null means it is not answered, and passes the
 * entry to ShapeFault, where an empty result means the parameters fit. Neither function keeps
 * state between calls.
 */
#include "mainwindow/messages/MainWindowMessages.h"

#include <limits>

namespace korvan::mainwindow {

namespace {

using M = MainWindowMessage;
using S = ParameterShape;

// A number added to the enum stays unanswered until it has a row here. The table has static
// lifetime, so pointers to its entries remain valid.
constexpr MessageEntry kMessages[] = {
    {M::CopyData, "WM_COPYDATA", S::CopyData},
    {M::DeviceChange, "WM_DEVICECHANGE", S::Words},
    {M::SyncHello, "sync hello", S::WindowInLParam},
    {M::SyncLoaderLock, "sync loader lock", S::Words},
    {M::SyncServiceLock, "sync service lock", S::Words},
    {M::SyncServiceMayLock, "sync service may lock", S::Words},
    {M::SyncEvent, "sync event", S::Words},
    {M::PipHeartbeat, "WM_PIP_HEARTBEAT", S::WindowInLParam},
    {M::PipWindowTopLeft, "WM_PIP_WINDOW_TOP_LEFT", S::Words},
    {M::PipWindowBottomRight, "WM_PIP_WINDOW_BOTTOM_RIGHT", S::Words},
    {M::PipFullscreenState, "WM_PIP_FULLSCREEN_STATE", S::Words},
    {M::PipVisibleState, "WM_PIP_VISIBLE_STATE", S::Words},
    {M::PipSourceState, "WM_PIP_SOURCE_STATE", S::Words},
    {M::PipStatusChanged, "WM_PIP_STATUS_CHANGED", S::Words},
    {M::KeypadCommand, "WM_KEYPAD_COMMAND", S::Words},
    {M::VdrScreenshotLinkOk, "WM_VDR_SCREENSHOT_LINK_OK", S::Words},
    {M::VdrScreenshotLinkLost, "WM_VDR_SCREENSHOT_LINK_LOST", S::Words},
    {M::TideMapDataReady, "WM_TIDE_MAPDATA_READY", S::Words},
};

// wParam is an unsigned 32-bit word, lParam a signed one (screen coordinates may be negative).
bool WordsFit(const win::WindowMessage& m)
{
    // For example, lParam -1 fits, but 3000000000 does not, being above 2147483647.
    return m.wParam <= std::numeric_limits<uint32_t>::max() && m.lParam >= std::numeric_limits<int32_t>::min() &&
           m.lParam <= std::numeric_limits<int32_t>::max();
}

}  // namespace

const MessageEntry* FindMainWindowMessage(uint32_t number)
{
    for (const MessageEntry& entry : kMessages)
        if (uint32_t(entry.message) == number) return &entry;
    return nullptr;
}

// The texts returned are literals, so the views may be kept after the call.
std::optional<std::string_view> ShapeFault(const MessageEntry& entry, const win::WindowMessage& m)
{
    switch (entry.shape) {
    case S::CopyData:
        // lParam is not examined for this shape, since the content comes through the block.
        if (m.copyData == nullptr) return "no copy-data block";
        if (m.wParam > std::numeric_limits<uint32_t>::max()) return "sender window wider than 32 bits";
        return std::nullopt;
    case S::WindowInLParam:
        if (m.copyData != nullptr) return "a copy-data block it does not take";
        // Handles are unsigned: lParam 3000000000 passes here although the Words shape refuses it,
        // and a negative value is refused.
        if (m.wParam > std::numeric_limits<uint32_t>::max() || m.lParam < 0 ||
            m.lParam > std::numeric_limits<uint32_t>::max())
            return "parameters wider than 32 bits";
        return std::nullopt;
    case S::Words:
        if (m.copyData != nullptr) return "a copy-data block it does not take";
        if (!WordsFit(m)) return "parameters wider than 32 bits";
        return std::nullopt;
    }
    // Reached only if the entry holds a value outside the enum, as each named shape returns above.
    return "unknown shape";
}

}  // namespace korvan::mainwindow
