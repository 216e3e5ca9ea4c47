#pragma once
// The language key table applied to the windows that exist. Each row's window is found by its
// objectName among the main window, its child windows and the program's top-level windows, and
// its control by objectName inside that window (not inside another window of the table). A
// missing file or key leaves the row's default: the target's current text unless the row names
// a literal default or a sibling whose text it takes.

#include <QHash>
#include <QString>

#include <span>
#include <vector>

#include "reports/language/LanguageRow.h"

class QWidget;

namespace korvan::win {
class IniFile;
}

namespace korvan::mainwindow::form {

using reports::language::Field;
using reports::language::kTextMissingFromFile;
using reports::language::LanguageRow;

// What selects between rows read only in one configuration.
struct LanguageConditions {
    bool radarOrVideo = false;  // a radar overlay is configured or the video window is on
    bool trackToRoute = false;  // past tracks are turned into routes
};
bool RowApplies(const LanguageRow& row, const LanguageConditions& conditions);

// The windows and controls of one switch, looked up once each.
class LanguageWindows {
public:
    explicit LanguageWindows(QWidget& mainWindow);

    QWidget* Window(const QString& name);
    // The control of that window; "Window:control" names a control of another window.
    QWidget* Control(const QString& window, const QString& name);

private:
    QWidget& main_;
    QHash<QString, QWidget*> windows_;
    QHash<QString, QHash<QString, QWidget*>> controls_;
};

// Applies each row of `rows` that sets a control or a window caption (not the message and
// code rows) and whose target exists, reading its text from `language`. Without a file every
// row takes its default, except that a row defaulting to "!" keeps its control's text.
// Returns the number of rows applied.
int ApplyLanguageRows(LanguageWindows& windows, std::span<const LanguageRow> rows, const win::IniFile* language,
                      const LanguageConditions& conditions);

// The rows of those kinds whose window or control does not exist, or whose control has no
// text of the row's kind.
std::vector<const LanguageRow*> RowsWithoutTarget(LanguageWindows& windows, std::span<const LanguageRow> rows);

}  // namespace korvan::mainwindow::form
