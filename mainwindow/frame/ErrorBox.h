#pragma once
// The numbered error boxes of the main program: the text is entry <number> of section
// <section> of the current language file in the program folder ("Error:" and the number when the
// entry or the file is missing). The splash window goes and the pointer moves to just below the
// main window's centre, where the box appears. A warning box is shown task-modal and the caller goes on; a
// stop box first stops the main window's timers and marks the program as ending, is shown
// system-modal, and then ends the program through the main window's exit action.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/vcl/MessageBoxes.h"

namespace korvan::mainwindow {

enum class ErrorBoxType : uint32_t { Stop = vcl::MB_ICONSTOP, Warning = vcl::MB_ICONWARNING };

// The language file in use: "english.lng" unless another language is selected.
inline constexpr const char* kDefaultLanguageFile = "english.lng";

// The text of one entry of a language file.
std::string ErrorBoxText(const std::filesystem::path& languageFile, const std::string& section, int number);

// Shows the box of the main window's current language; see above.
void ShowErrorBox(const std::string& section, int number, ErrorBoxType type);

}  // namespace korvan::mainwindow
