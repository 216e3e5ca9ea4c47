/*
 * Puts a text and a caption into a warning box, and sends the settings code's operator messages
 * through the same function.
 */
#include "apps/setup/SetupMessages.h"

#include "platform/vcl/MessageBoxes.h"

namespace korvan::setup {

void ShowSetupWarning(const std::string& text, const std::string& caption)
{
    vcl::ShowMessageBox(text, caption, vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
}

void SetupSettingsHooks::Show(const core::OperatorMessage& message) const { ShowSetupWarning(message.text, message.caption); }

}  // namespace korvan::setup
