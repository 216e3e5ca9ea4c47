#pragma once
// The F1 key's help panel (`F1Panel`): the group `gbF1` with the list `F1Text` of 42 help lines
// from the language file's [F1Text] section (key 1 the group's caption, keys 2 to 43 the lines,
// "!" for a line the file lacks). Without a language file the panel keeps what it shows.

namespace korvan::vcl {
class Panel;
}
namespace korvan::win {
class IniFile;
}

namespace korvan::mainwindow {

constexpr int kF1HelpLines = 42;
constexpr int kF1PanelHeight = 697;  // 16 pixels a line for 44 lines, less 7

// Makes the group and the list inside `panel` on the first call, then fills them from
// `language` (null: nothing changes).
void FillF1Panel(vcl::Panel& panel, const win::IniFile* language);

}  // namespace korvan::mainwindow
