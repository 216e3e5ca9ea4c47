#pragma once
// What the settings code needs of the program above the core, and the records it is handed:
// keys and whole sections held by windows and managers, operator messages, the route
// controller, the steps after the main ini and after the save, the chart database list, the
// chart engine version, the device release. The program implements ProgramForSettings and
// connects it to the core from its composition root (CoreNeeds.h); LoadMainIni and
// SaveSettings take one as a parameter.

#include <cstdint>
#include <functional>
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

// The installed components' version texts as the settings file keeps them.
struct ComponentVersionTexts {
    std::string chartEngine;
    std::string chartToolkit;
};

class ProgramForSettings {
public:
    virtual ~ProgramForSettings() = default;
    // The external key "Section/key"; none when no window or manager holds it.
    virtual const ExternalSetting* Find(std::string_view section, std::string_view key) const = 0;
    // The handler of a whole section; none when its owner does not exist.
    virtual const SectionHandler* Section(std::string_view name) const = 0;
    virtual void Show(const OperatorMessage& message) const = 0;
    // Starts the route controller interface with its kind (0..5, from slot 25's sentence kind).
    virtual void StartRouteController(int kind) const = 0;
    // Whether the route controller interface is active with kind 4, in which case [Brunvoll] is
    // read and written in place of [CEBL].
    virtual bool RouteControllerIsBrunvoll() const = 0;
    // The steps after the main ini sections, inside the same error handler (the network
    // settings, the route library's rescan); an error ends the run and goes to the caller.
    virtual void RunAfterMainIni() const = 0;
    // (entry text, checked) of the main window's chart database list; none without the list.
    virtual std::optional<std::vector<std::pair<std::string, bool>>> ChartDbList() const = 0;
    virtual void SaveBearings() const = 0;
    // CMapEngineVersion; none while the chart engine support has not reported it. Display
    // configurations are saved from 502 on.
    virtual std::optional<int> ChartEngineVersion() const = 0;
    // The installed chart engine's and chart toolkit's version texts for [Info] "C-Map SDK" and
    // "Navtor SDK"; none in a program that does not detect them (the stored texts stay).
    virtual std::optional<ComponentVersionTexts> ComponentVersions() const = 0;
    // ViewGroups.ini and MapConfig.ini, trees 0..4.
    virtual void SaveDisplayConfigs() const = 0;
    // Puts back the system colours saved at start.
    virtual void RestoreSystemColours() const = 0;
    // The device release steps in order (keyboard lamps, serial ports, clock record, object
    // store), each inside its own error handler and safe to run twice.
    virtual void ReleaseDevices() const = 0;
};

// Runs one step of an owner; an error is logged under `where` and does not stop the caller.
void RunSettingsStep(std::string_view where, const std::string& name, const std::function<void()>& step);

// Shows an operator message through the program's windows connected to the core (CoreNeeds.h),
// or logs it where there are none (programs and tests without windows).
void ShowOperatorMessage(const OperatorMessage& message);

}  // namespace korvan::core
