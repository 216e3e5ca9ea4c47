#pragma once
// What the settings code needs from windows and managers of higher layers. They register here
// when they are created and unregister (reset the member) when they go; a value or section
// that nobody registered is skipped, exactly as when its window does not exist.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace korvan::win {
class IniFile;
}

namespace korvan::core {

struct SettingsBlock_typ;

// A value of one ini key: integer (also booleans), floating value (also date-times) or text.
using IniValue = std::variant<int64_t, double, std::string>;

// A key whose value a window or manager holds (e.g. the main window's video source, the
// TimeZero link's address). `get` gives the current value, which is the key's default.
struct ExternalSetting {
    std::function<IniValue()> get;
    std::function<void(const IniValue&)> set;
};

// A section read and written by its owner's own settings code ([CEBL], [RouteLib], ...).
struct SectionHandler {
    std::function<void(win::IniFile&)> read;
    std::function<void(win::IniFile&)> write;
    explicit operator bool() const { return read || write; }
};

enum class MessageIcon { Warning, Error, Information };

// An operator message box with one OK button. Warning and error boxes are topmost and
// task-modal; information boxes are plain.
struct OperatorMessage {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::Warning;
};

// What the settings code needs of the program above the core: its external keys and whole
// sections, the route controller, the steps after the main ini and after the save, the chart
// database list and the chart engine version, operator messages, the device release. The
// program connects its SettingsHooks record (below) to the core from its composition root;
// LoadMainIni and SaveSettings take one as a parameter.
class ProgramForSettings {
public:
    virtual ~ProgramForSettings() = default;
    virtual const ExternalSetting* Find(std::string_view section, std::string_view key) const = 0;
    virtual const SectionHandler* Section(std::string_view name) const = 0;
    virtual void Show(const OperatorMessage& message) const = 0;
    virtual void StartRouteController(int kind) const = 0;
    virtual bool RouteControllerIsBrunvoll() const = 0;
    virtual void RunAfterMainIni() const = 0;
    // (entry text, checked) of the main window's chart database list; none without the list.
    virtual std::optional<std::vector<std::pair<std::string, bool>>> ChartDbList() const = 0;
    virtual void SaveBearings() const = 0;
    // CMapEngineVersion; none while the chart engine support has not reported it.
    virtual std::optional<int> ChartEngineVersion() const = 0;
    virtual void SaveDisplayConfigs() const = 0;
    virtual void RestoreSystemColours() const = 0;
    // The device release steps in order, each inside its own error handler.
    virtual void ReleaseDevices() const = 0;
};

// The program's settings record: what its windows and managers register, by key and by
// section, and the steps they add. A member nobody set is skipped (a window or manager that
// does not exist in this configuration).
struct SettingsHooks final : ProgramForSettings {
    // Where operator messages go; when unset, the program's windows connected to the core
    // (CoreNeeds.h) show them.
    std::function<void(const OperatorMessage&)> messageBox;

    // External keys by "Section/key" (e.g. "Options/timezero_url").
    std::map<std::string, ExternalSetting, std::less<>> values;

    // Whole sections read and written by their owners: "Brunvoll", "CEBL", "RouteLib".
    std::map<std::string, SectionHandler, std::less<>> sections;

    // Starts the route controller interface with its kind (0..5, from slot 25's sentence
    // kind); the second answers whether it is active with kind 4, in which case [Brunvoll] is
    // read and written in place of [CEBL].
    std::function<void(int kind)> startRouteController;
    std::function<bool()> routeControllerIsBrunvoll;

    // Run after the main ini sections, inside the same error handler: the network settings
    // and the route library's rescan.
    // Named steps in their order; an owner adds its step and removes it by its name, so no step
    // wraps another.
    std::vector<std::pair<std::string, std::function<void()>>> afterMainIni;
    // Runs the steps in order; an error ends the run and goes to the caller.
    void RunAfterMainIni() const override;
    // Adds the step, or replaces the one of that name where it stands.
    void SetAfterMainIniStep(const std::string& name, std::function<void()> step);
    void RemoveAfterMainIniStep(std::string_view name);

    // The main window's chart database list for [SelectedChartDBs]: (entry text, checked).
    std::function<std::vector<std::pair<std::string, bool>>()> chartDbList;

    // Steps of SaveSettings after the ini file.
    std::function<void()> saveBearings;
    std::function<int()> chartEngineVersion;      // CMapEngineVersion; display configs need 502+
    std::function<void()> saveDisplayConfigs;     // ViewGroups.ini and MapConfig.ini, trees 0..4
    std::function<void()> restoreSystemColours;   // put back the colours saved at start

    // Device release, in the order registered (keyboard lamps, serial ports, clock record,
    // object store). Each step must itself be safe to run twice.
    std::vector<std::pair<std::string, std::function<void()>>> releaseSteps;

    const ExternalSetting* Find(std::string_view section, std::string_view key) const override;
    const SectionHandler* Section(std::string_view name) const override;
    void Show(const OperatorMessage& message) const override;
    void StartRouteController(int kind) const override;
    bool RouteControllerIsBrunvoll() const override;
    std::optional<std::vector<std::pair<std::string, bool>>> ChartDbList() const override;
    void SaveBearings() const override;
    std::optional<int> ChartEngineVersion() const override;
    void SaveDisplayConfigs() const override;
    void RestoreSystemColours() const override;
    void ReleaseDevices() const override;

    // Runs one step of an owner; an error is logged under `where` and does not stop the caller.
    static void RunStep(std::string_view where, const std::string& name, const std::function<void()>& step);
};


}  // namespace korvan::core
