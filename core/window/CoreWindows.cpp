/*
 * Turns the icon of an operator message into message box flags and shows the box with the
 * message's text and caption; start-up status texts pass through unchanged.
 */
#include "core/window/CoreWindows.h"

#include "core/settings/ProgramForSettings.h"
#include "core/startup/Splash.h"
#include "platform/vcl/MessageBoxes.h"

namespace korvan::core {

void CoreWindows::ShowOperatorMessage(const OperatorMessage& message)
{
    uint32_t flags = vcl::MB_OK;
    switch (message.icon) {
    case MessageIcon::Warning: flags |= vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL; break;
    case MessageIcon::Error: flags |= vcl::MB_ICONERROR | vcl::MB_TOPMOST | vcl::MB_TASKMODAL; break;
    // No flag is added, so the box has only its OK button.
    case MessageIcon::Information: break;
    }
    vcl::ShowMessageBox(message.text, message.caption, flags);
}

void CoreWindows::SetStartupStatus(const std::string& text) { SetSplashStatus(text); }

}  // namespace korvan::core
