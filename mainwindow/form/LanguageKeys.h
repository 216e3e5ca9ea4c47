#pragma once
// The main window's rows of the language key table: for each (section, key) of a language
// file, the control whose caption, hint or list item it sets, its default and the twins that
// take the same text. A missing file or key leaves the default, which is the target's current
// text unless the row names a literal default or a sibling whose text it takes.

#include <filesystem>
#include <span>

class QWidget;

namespace korvan::mainwindow::form {

enum class TextField { Caption, Hint, Item };

// The default of keys that every language file holds: a file that lacks one shows this mark.
inline constexpr char kTextMissingFromFile[] = "!";

struct LanguageRow {
    const char* section;
    const char* key;
    const char* target;                  // objectName of the control
    TextField field;
    int item = 0;                         // list item for TextField::Item
    const char* literalDefault = nullptr;  // used when the key is missing
    const char* defaultFrom = nullptr;    // else this sibling's current text, else the target's
    const char* twins[3] = {nullptr, nullptr, nullptr};
};

// The rows for the main window's tool bars, side panel, tab pages and message areas, in
// reading order. `radarOrVideo`: a radar overlay is configured or the video window is on, which
// selects the radar button's combined hint; `trackToRoute`: past tracks are turned into routes,
// which selects the route pick button's other hint.
std::span<const LanguageRow> MainWindowLanguageRows(bool radarOrVideo, bool trackToRoute);

// Applies `rows` to the controls below `root` (found by objectName), reading each text from
// the language file `file` (an empty path or a missing file: every default, except that a row
// defaulting to kTextMissingFromFile keeps its control's text). Rows whose target does not exist
// are skipped. Returns the number of rows applied.
int ApplyLanguageRows(QWidget& root, std::span<const LanguageRow> rows, const std::filesystem::path& file);

}  // namespace korvan::mainwindow::form
