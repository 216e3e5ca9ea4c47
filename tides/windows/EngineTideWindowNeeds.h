#pragma once
// What the chart engine's tide window (TTideWin) needs of the main window and the chart
// manager, answered by the main window's link and connected by the composition root. Until it
// is connected the window shows nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ce::tide {
class StreamCalculator;
class TidalCalculator;
}  // namespace ce::tide

namespace korvan::tides::windows {

class MainWindowForEngineTideWindow {
public:
    virtual ~MainWindowForEngineTideWindow() = default;
    // The chart manager's calculators; null without a chart manager.
    virtual ce::tide::TidalCalculator* TideCalculator() = 0;
    virtual ce::tide::StreamCalculator* StreamCalculator() = 0;
    // The main chart view's current date and time (UTC day number); 0 without a main view.
    virtual double MainViewDateTime() const = 0;
    // The on state of supplementary layer `id` of a chart data kind ("CAES", "ENC+" ...);
    // nullopt when the kind has no such layer.
    virtual std::optional<bool> SupplementaryLayerOn(const std::string& kind, int id) = 0;
    // Switches the layer and stores the choice, then redraws the main view.
    virtual void SetSupplementaryLayer(const std::string& kind, int id, bool on) = 0;
    // The main window's height in pixels, and its panel layout run again.
    virtual int MainWindowHeight() const = 0;
    virtual void LayoutPanels() = 0;
    // The window was hidden: the main window's Tide button goes up.
    virtual void ReleaseTideButton() = 0;
    // The operator worked at the window (station 0).
    virtual void OperatorActivity() = 0;
    // The caption's ending in local-time mode, from the language file.
    virtual std::string LocalTimeText() const = 0;
};

struct EngineTideWindowNeeds {
    MainWindowForEngineTideWindow* mainWindow = nullptr;

    std::vector<std::string_view> Missing() const
    {
        std::vector<std::string_view> missing;
        if (!mainWindow) missing.push_back("chart engine tide window: main window");
        return missing;
    }
};

// From the composition root only.
void ConnectEngineTideWindow(const EngineTideWindowNeeds& needs);
const EngineTideWindowNeeds& EngineTideWindowConnections();

}  // namespace korvan::tides::windows
