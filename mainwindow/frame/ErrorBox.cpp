/*
 * Looks up a numbered error text, logs it and shows it in a modal box, then either returns to the
 * caller or ends the program, depending on the box type. It can run before the main window exists,
 * so each use of Form1 is guarded.
 */
#include "mainwindow/frame/ErrorBox.h"

#include "core/startup/Splash.h"
#include "core/startup/StartupState.h"
#include "mainwindow/TForm1.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

std::string ErrorBoxText(const std::filesystem::path& languageFile, const std::string& section, int number)
{
    const std::string fallback = "Error:" + std::to_string(number);
    if (!std::filesystem::exists(languageFile)) return fallback;
    return win::IniFile(languageFile).ReadString(section, std::to_string(number), fallback);
}

void ShowErrorBox(const std::string& section, int number, ErrorBoxType type)
{
    const std::string language = Form1 ? Form1->LanguageFileName : std::string(kDefaultLanguageFile);
    // The English file ships as "English.lng": the names are matched without regard to case.
    const std::string text = ErrorBoxText(win::ProgramPath(language), section, number);
    // Logged before the box opens, so the entry is there while the box still waits for an answer.
    win::LogError("ShowErrorBox", section + " " + std::to_string(number) + ": " + text);
    core::DestroySplash();
    if (Form1) Form1->PointAtMessageBoxes();
    if (type != ErrorBoxType::Stop) {
        vcl::ShowMessageBox(text, section, uint32_t(type) | vcl::MB_TASKMODAL | vcl::MB_TOPMOST);
        return;
    }
    // Timers and the ending mark come before the box, since the call below returns only when the
    // box is closed.
    if (Form1) Form1->StopAllTimers();
    core::StartupAborted = true;
    vcl::ShowMessageBox(text, section, uint32_t(type) | vcl::MB_SYSTEMMODAL | vcl::MB_TOPMOST);
    if (Form1) Form1->ExitExecute(nullptr);
}

}  // namespace korvan::mainwindow
