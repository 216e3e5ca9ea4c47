// The link with the main program: its charts-in-use message in, the state of the recorder
// link out.
#include "apps/scrindel/TMainWin.h"

namespace korvan::scrindel {

void TMainWin::WMCopyData(const win::WindowMessage& message) {
    if (message.copyData == nullptr || message.copyData->dwData != win::COPYDATA_CHARTS_IN_USE ||
        message.copyData->bytes.empty())
        return;
    MainProgramWindow = static_cast<win::HWND>(message.wParam);
    if (!g_multicast) return;
    const std::string& block = message.copyData->bytes;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(block[i]); };
    const std::size_t textAt = byte(0);
    const std::size_t header = textAt > 8 ? 9 : 8;
    if (block.size() < header || textAt > block.size()) return;
    const int ms = textAt > 8 ? win::ChartsInUseMilliseconds(byte(8)) : DecodeDateTime(LocalNow()).ms;
    DateTime time = 0;
    if (!TryEncodeDateTime(2000 + byte(2), byte(3), byte(4), byte(5), byte(6), byte(7), ms, time)) return;
    const std::size_t nul = block.find('\0', textAt);
    const std::string text = block.substr(textAt, nul == std::string::npos ? std::string::npos : nul - textAt);
    g_multicast->SetChartsInUse(text, time, byte(1) != 0);
    CheckChartsTransfer();
}

void TMainWin::ReportLinkState(bool state) {
    if (MainProgramWindow != 0 && (state != LastLinkState || MainProgramWindow != LastNotifiedWindow)) {
        LastNotifiedWindow = MainProgramWindow;
        win::PostMessage(MainProgramWindow, state ? win::WM_VDR_SCREENSHOT_LINK_OK : win::WM_VDR_SCREENSHOT_LINK_LOST,
                         0, 0);
    }
    LastLinkState = state;
}

}  // namespace korvan::scrindel
