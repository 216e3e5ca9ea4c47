#include "apps/setup/SetupMessages.h"

#include <fstream>

#include "platform/vcl/MessageBoxes.h"

namespace korvan::setup {

void ShowSetupWarning(const std::string& text, const std::string& caption)
{
    vcl::ShowMessageBox(text, caption, vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
}

int MessageLogBoxes::Show(const std::string& text, const std::string& caption, uint32_t flags)
{
    std::ofstream(file_, std::ios::app) << caption << "|" << text << "\n";
    return vcl::MessageBoxDefaultResult(flags);
}

void SetupSettingsHooks::Show(const core::OperatorMessage& message) const { ShowSetupWarning(message.text, message.caption); }

}  // namespace korvan::setup
