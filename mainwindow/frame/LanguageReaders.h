#pragma once
// The rows of the language key table that code reads rather than a control: the stored texts
// of windows (the screenshot window's button texts, the object information window's picture
// captions), the rebuilt period list of the past tracks window; and the refresh of the windows
// whose texts a switch replaced (the bearing list, the anti-grounding alerts window, the route
// library's lists).

#include <string_view>

namespace korvan::win {
class IniFile;
}

namespace korvan::mainwindow {

class TForm1;

// Whether the program reads the code rows of that reader (a row's `target`).
bool LanguageReaderBuilt(std::string_view reader);

// Reads the windows' code rows from `language` (null: nothing is read, every text stays) and
// refreshes the windows that depend on the texts.
void ApplyWindowCodeRows(TForm1& form, const win::IniFile* language);

}  // namespace korvan::mainwindow
