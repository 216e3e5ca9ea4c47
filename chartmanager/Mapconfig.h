#pragma once
// The chart display configuration: 34 named chart switches and values of one display setting.
// An on/off entry may switch viewing groups of the active tree, set a chart view property or put
// an object class into the class filter; the other entries are read by the drawing and timing
// code. Entries are named by their key index (0..33), never by their position in the table.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvan::win {
class IniFile;
}
namespace korvan::chartview {
class MapView;
}
namespace korvan::viewinggroups {
class TMapViewingGroup;
struct TMapObjectClassFilter;
}  // namespace korvan::viewinggroups

namespace korvan::chartmanager {

// How an entry acts on the chart.
enum MapConfigLink : int32_t {
    kLinkNone = 0,
    kLinkProperty = 1,          // view property LinkTarget takes the value
    kLinkPropertyInverted = 2,  // the same, on/off sent inverted
    kLinkViewingGroup = 3,      // group LinkTarget shown while on, hidden while off
    kLinkHideClass = 4,         // class LinkTarget hidden while on
    kLinkShowClass = 5,         // class LinkTarget shown while on
};

enum MapConfigValueKind : int32_t { kValueToggle = 0, kValueInt = 1, kValueDouble = 2 };

// Key indexes the program names directly.
enum MapConfigKey : int32_t {
    kKeyDangersShallow = 0, kKeyDangersAll = 1, kKeySoundingsAll = 2, kKeyDepthContours = 3, kKeyCablesAndPipes = 4,
    kKeyImportantText = 5, kKeyOtherText = 6, kKeyPosReportNames = 7, kKeyBerthNumber = 8, kKeyNationalLanguage = 9,
    kKeyGridLines = 10, kKeyLightsCharacter = 11, kKeyLightsCursor = 12, kKeyLightsActive = 13,
    kKeyLightsLeadSectors = 14, kKeyScaleMin = 15, kKeySimplifiedSymbols = 16, kKeyPlainBoundaries = 17,
    kKeyAccuracySymbols = 18, kKeyHighlightInfo = 19, kKeyHighlightDocument = 20, kKeyFullLightLines = 21,
    kKeyUnknownShown = 22, kKeyShallowPattern = 23, kKeyHighlightDateDependent = 24, kKeyShallowContour = 25,
    kKeyDeepContour = 26, kKeyDateDepIndex = 27, kKeyDateDepStart = 28, kKeyDateDepStop = 29, kKeyUpdRevIndex = 30,
    kKeyUpdRevStart = 31, kKeyUpdRevStop = 32, kKeyFourShades = 33,
};
inline constexpr int kMapConfigKeys = 34;

struct TMapConfigSubToggle {
    int32_t LinkKind = kLinkNone;
    int32_t LinkTarget = 0;
};

struct TMapConfigValue {
    TMapConfigValue(int32_t keyIndex, int32_t linkKind, int32_t linkTarget, bool def, std::string iniKey,
                    std::string textSection, std::string textKey, std::string shortName, std::string hint);
    TMapConfigValue(int32_t keyIndex, int32_t linkKind, int32_t linkTarget, int32_t def, std::string iniKey,
                    std::string textSection, std::string textKey, std::string shortName, std::string hint);
    TMapConfigValue(int32_t keyIndex, int32_t linkKind, int32_t linkTarget, double def, std::string iniKey,
                    std::string textSection, std::string textKey, std::string shortName, std::string hint);

    int32_t KeyIndex;
    int32_t LinkKind;
    int32_t LinkTarget;
    std::vector<TMapConfigSubToggle> SubToggles;
    int32_t ValueKind = kValueToggle;
    bool BoolValue = false;
    int32_t IntValue = 0;
    double FloatValue = 0.0;
    std::string IniKey;
    std::string TextSection;
    std::string TextKey;
    std::string HintKey;
    std::string ShortName;
    std::string Hint;

    bool Load(korvan::win::IniFile* ini, const std::string& section);
    bool Save(korvan::win::IniFile* ini, const std::string& section) const;
    bool LoadTexts(korvan::win::IniFile* language);
};

// What a change of the configuration needs of the main window and of the viewing groups dialog.
class MapConfigWindows {
public:
    virtual ~MapConfigWindows() = default;
    // The viewing groups dialog is handling a click on its tree: leave the tree to it.
    virtual bool ViewGroupsDialogInClick() const = 0;
    // Shows the changed active tree in the viewing groups dialog when it is visible.
    virtual void RefreshViewGroupsDialog() = 0;
    // A linked entry changed: the view's groups and properties must be pushed again.
    virtual void SetViewGroupsChanged() = 0;
    // Applies the display settings after this many seconds of quiet.
    virtual void SetDisplayApplyCountdown(int32_t seconds) = 0;
};

class TMapConfig {
public:
    TMapConfig();

    std::vector<TMapConfigValue> Values;                     // table order
    std::array<uint32_t, kMapConfigKeys> PositionOfKey{};    // key index -> position in Values

    // Where changes are announced; none while the main window does not exist.
    static MapConfigWindows* Windows;

    void BuildEntries();
    bool GetToggle(int32_t key) const;
    int32_t GetInt(int32_t key) const;
    double GetDouble(int32_t key) const;
    const std::string& GetShortName(int32_t key) const;
    const std::string& GetHint(int32_t key) const;
    const TMapConfigValue& Entry(int32_t key) const;

    // Stores the value and, unless the viewing groups dialog is in a click, (re)applies the
    // entry's viewing groups to the active tree even when the value did not change.
    void SetToggle(int32_t key, bool value);
    void SetInt(int32_t key, int32_t value);
    void SetDouble(int32_t key, double value);

    // Each group-linked entry becomes on exactly when its group and all its linked groups are
    // visible in the tree; a changed entry re-applies its groups (SetToggle) only when the tree
    // is the active one. Whether any entry changed.
    bool SyncFromViewingGroups(const korvan::viewinggroups::TMapViewingGroup& tree);
    // Sets the linked view properties; whether any was set.
    bool ApplyToMapView(korvan::chartview::MapView* view) const;
    // Writes the class links of the switched-on entries; whether any class was set.
    bool ApplyClassFilter(korvan::viewinggroups::TMapObjectClassFilter& filter) const;

    // Every entry in table order; a failure stops the walk (the entries before keep their new
    // values). Missing keys and damaged values leave the current ones.
    bool Load(const std::filesystem::path& fileName, const std::string& section);
    bool Save(const std::filesystem::path& fileName, const std::string& section) const;
    bool LoadTexts(korvan::win::IniFile* language);

private:
    TMapConfigValue& EntryOf(int32_t key);
    void ValueChanged(bool linksChart);
};

extern std::array<TMapConfig, 5> MapConfigs;
// The configuration of ActiveDisplaySetting.
TMapConfig& ActiveMapConfig();

}  // namespace korvan::chartmanager
