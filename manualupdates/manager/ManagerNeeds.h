#pragma once
// What the manual update manager needs of the chart manager: its open databases (by name, each
// with the manual-update layer put on it when opened) and its chart views.

#include <memory>
#include <string>
#include <vector>

namespace ce {
class Database;
class IManualUpdate;
}  // namespace ce

namespace korvan::manualupdates {

// The chart view kinds.
enum class ViewKind : int { All = 0, Main = 27, Overview = 28, Third = 29 };

class ChartsForManualUpdates {
public:
    virtual ~ChartsForManualUpdates() = default;
    // The chart manager exists and is initialised.
    virtual bool Ready() const = 0;
    // The names of the open databases, in the chart manager's order.
    virtual std::vector<std::string> OpenDatabaseNames() const = 0;
    // The open database of that name (the empty name: the first); null when none.
    virtual std::shared_ptr<ce::Database> Database(const std::string& name) const = 0;
    // The object of the key text highlighted in every view of that kind, or the highlight
    // removed with an empty text.
    virtual void HighlightObjectInViews(ViewKind kind, const std::string& keyText, bool redraw) = 0;
    virtual void RedrawAllViews() = 0;
};

}  // namespace korvan::manualupdates
