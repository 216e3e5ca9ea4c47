/*
 * Holds the chart switches and values of five display settings and carries them to and from the
 * chart. A fixed table is expanded into entries with defaults, which the ini file then overrides;
 * the setters change single entries, and the apply methods push the result to a map view or class
 * filter. Visibility also flows back, from a viewing group tree into the on/off entries. Changes
 * set the shared DisplaySettingsChanged flag and are announced through the static Windows pointer,
 * which may be null. Group switching acts on the active viewing group tree, not on one owned by a
 * configuration.
 */
#include "chartmanager/Mapconfig.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "chartview/MapView.h"
#include "platform/win/IniFile.h"
#include "platform/win/IniValues.h"
#include "viewinggroups/DisplaySettings.h"
#include "viewinggroups/ObjectClassFilter.h"
#include "viewinggroups/ViewingGroup.h"

namespace korvan::chartmanager {

using korvan::viewinggroups::TMapObjectClassFilter;
using korvan::viewinggroups::TMapViewingGroup;
using korvan::win::Variant;

// Shared by all configurations and not owned here. While it is null, values are still stored,
// groups still switched and the changed flag still set; only the calls to the windows are left
// out.
MapConfigWindows* TMapConfig::Windows = nullptr;
// One configuration per display setting. Each element fills itself with the built-in defaults when
// constructed, so the getters work before any ini file has been loaded.
std::array<TMapConfig, 5> MapConfigs;

TMapConfig& ActiveMapConfig()
{
    // The index is clamped to 0..4, so -1 selects the first configuration and 7 the last one
    // instead of reading outside the array.
    return MapConfigs[std::clamp(korvan::viewinggroups::ActiveDisplaySetting, 0, static_cast<int32_t>(MapConfigs.size()) - 1)];
}

namespace {

constexpr const char* kTextSection = "ChartSettings";
// Passed anew with every announced change.
constexpr int32_t kApplyDelaySeconds = 2;

// Floating-point properties the view takes as 64-bit values; the others as 32-bit.
constexpr std::array<int32_t, 7> kDoubleProperties{13, 47, 51, 52, 63, 128, 129};

bool IsPropertyLink(int32_t kind) { return kind == kLinkProperty || kind == kLinkPropertyInverted; }
// The range test relies on the link kinds from kLinkProperty (1) to kLinkShowClass (5) being
// contiguous, with kLinkNone (0) outside. A new kind that acts on the chart has to be numbered
// inside this range or added here.
bool IsChartLink(int32_t kind) { return kind >= kLinkProperty && kind <= kLinkShowClass; }

// Switches a linked group of the active tree with its descendants and ancestors.
void SwitchGroup(TMapViewingGroup& tree, int32_t group, bool on)
{
    if (on)
        tree.SetVisible(group, true, true);
    else
        tree.Hide(group, true, true);
}

// Template of one entry. The table fills it by position, so the order of the members must match
// the order of the values in each row.
struct Row {
    int32_t key;
    const char* iniKey;
    MapConfigValueKind kind;
    // Held as double for all kinds and converted in BuildEntries: non-zero means on for a toggle,
    // and an int value is cut to its whole part.
    double def;
    int32_t linkKind;
    // Its meaning depends on linkKind: a viewing group number, a view property number or an object
    // class. Group and class links treat 0 as no target, but for property links 0 is a real
    // property, the one the shallow contour uses.
    int32_t linkTarget;
    // Further targets that follow the same on/off value as the main link. Each has its own link
    // kind, so one switch can drive a group and a property together.
    std::vector<TMapConfigSubToggle> subToggles;
    // Key of the short name in the language file. The hint's key is the same with an "h" in front,
    // so "12" goes with "h12".
    const char* textKey;
    const char* shortName;
    const char* hint;
};

const std::vector<Row>& BuiltInRows()
{
    // A function-local static is built on first use. That makes it ready when the global
    // MapConfigs array is constructed, whatever else has been initialised by then. The row order
    // sets the order of Values and thus of loading, saving and syncing, but it is not the key
    // order.
    static const std::vector<Row> rows{
        {kKeyDangersShallow, "dangers_shallow", kValueToggle, 0, kLinkViewingGroup, 24020, {{kLinkViewingGroup, 24050}, {kLinkProperty, 75}}, "1", "Shallow water dangers", "Show isolated dangers in shallow waters"},
        {kKeyDangersAll, "dangers_all", kValueToggle, 0, kLinkViewingGroup, 13, {}, "2", "all dangers", "Show all dangers"},
        {kKeyDepthContours, "depth_contours", kValueToggle, 0, kLinkViewingGroup, 33020, {}, "3", "all depth contours", "Show all depth contours"},
        {kKeySoundingsAll, "soundings_all", kValueToggle, 0, kLinkViewingGroup, 33010, {}, "4", "spot soundings", "Show spot soundings"},
        {kKeyCablesAndPipes, "cables_and_pipes", kValueToggle, 0, kLinkViewingGroup, 12, {}, "5", "cables and pipes", "Show submarine cables and pipelines"},
        {kKeyAccuracySymbols, "accuracy_symbols", kValueToggle, 0, kLinkViewingGroup, 31010, {{kLinkViewingGroup, 31011}}, "6", "accuracy", "Show accuracy and chart quality related symbols"},
        {kKeyImportantText, "important_text", kValueToggle, 1, kLinkViewingGroup, 1100, {}, "7", "important text", "Show important texts"},
        {kKeyOtherText, "other_text", kValueToggle, 0, kLinkViewingGroup, 1212,
         {{kLinkViewingGroup, 1231}, {kLinkViewingGroup, 1232}, {kLinkViewingGroup, 1233}, {kLinkViewingGroup, 1234}, {kLinkViewingGroup, 1235}},
         "8", "other text", "Show other texts"},
        {kKeyLightsCharacter, "lights_character", kValueToggle, 0, kLinkViewingGroup, 1220, {}, "9", "light character", "Show light character texts"},
        {kKeyPosReportNames, "pos_report_names", kValueToggle, 0, kLinkViewingGroup, 1211, {}, "10", "names for pos.reports", "Show names for position reporting"},
        {kKeyNationalLanguage, "national_language", kValueToggle, 0, kLinkViewingGroup, 1236, {{kLinkProperty, 60}}, "11", "national language", "Show national language texts"},
        {kKeyBerthNumber, "berth_number", kValueToggle, 0, kLinkViewingGroup, 1213, {}, "33", "berth numbers", "Show berth numbers"},
        {kKeyFourShades, "four_shades", kValueToggle, 1, kLinkPropertyInverted, 3, {}, "34", "four", "Use shallow and deep contour to provide four depth shades"},
        {kKeyShallowContour, "shallow_contour", kValueDouble, 10.0, kLinkProperty, 0, {}, "12", "shallow", "Depth for shallow water area color"},
        {kKeyDeepContour, "deep_contour", kValueDouble, 30.0, kLinkProperty, 2, {}, "13", "deep", "Depth for deep water area color"},
        {kKeySimplifiedSymbols, "simplified_symbols", kValueToggle, 0, kLinkProperty, 5, {}, "14", "simplified symbols", "Use simplified chart symbols in S52"},
        {kKeyPlainBoundaries, "plain_boundaries", kValueToggle, 0, kLinkProperty, 6, {}, "15", "plain boundaries", "Use plain boundaries in S52"},
        {kKeyShallowPattern, "shallow_pattern", kValueToggle, 0, kLinkProperty, 4, {}, "16", "shallow pattern", "Show shallow pattern inside safety contour"},
        {kKeyGridLines, "grid_lines", kValueToggle, 0, kLinkNone, 0, {}, "17", "lat/long grid", "Show lag/lon grid lines on chart"},
        {kKeyScaleMin, "scale_min", kValueToggle, 0, kLinkPropertyInverted, 65, {}, "18", "scale min", "Hide specified chart objects when zoomed out"},
        {kKeyUnknownShown, "unknown_shown", kValueToggle, 0, kLinkViewingGroup, 21010, {{kLinkProperty, 54}, {kLinkProperty, 55}}, "19", "unknown", "Show '?' for unknown chart objects and attributes"},
        {kKeyLightsCursor, "lights_cursor", kValueToggle, 0, kLinkNone, 0, {}, "20", "lights cursor info", "Show cursor tool tip for lights"},
        {kKeyLightsActive, "lights_active", kValueToggle, 0, kLinkNone, 0, {}, "21", "active lights", "Show visible light character flashing on chart"},
        {kKeyLightsLeadSectors, "lights_lead_sectors", kValueToggle, 0, kLinkNone, 0, {}, "22", "active lead sectors", "Show extended light lead sectors"},
        {kKeyFullLightLines, "full_light_lines", kValueToggle, 0, kLinkNone, 0, {}, "23", "full light lines", "Show light directional lines to visible range"},
        {kKeyHighlightInfo, "highlight_info", kValueToggle, 0, kLinkViewingGroup, 31030, {}, "24", "highlight info", "Show 'i' symbol for objects with information"},
        {kKeyHighlightDocument, "highlight_document", kValueToggle, 0, kLinkViewingGroup, 31031, {}, "25", "highlight document", "Show 'i' symbol for objects with documents"},
        {kKeyHighlightDateDependent, "highlight_date_dependent", kValueToggle, 0, kLinkProperty, 119, {}, "26", "highlight date dep.", "Show 'd' symbol for date dependent chart objects"},
        {kKeyDateDepIndex, "date_dep_index", kValueInt, 0, kLinkNone, 0, {}, "27", "date dependent", "Period for date dependent chart object visibility"},
        {kKeyDateDepStart, "date_dep_date_start", kValueDouble, 0.0, kLinkNone, 0, {}, "28", "", "First date for date dependent chart object visibility"},
        {kKeyDateDepStop, "date_dep_date_stop", kValueDouble, 0.0, kLinkNone, 0, {}, "29", "", "Last date for date dependent chart object visibility"},
        {kKeyUpdRevIndex, "upd_rev_index", kValueInt, 0, kLinkNone, 0, {}, "30", "update review", "Highlight chart objects updated within a date period"},
        {kKeyUpdRevStart, "upd_rev_date_start", kValueDouble, 0.0, kLinkNone, 0, {}, "31", "", "First date for update review period"},
        {kKeyUpdRevStop, "upd_rev_date_stop", kValueDouble, 0.0, kLinkNone, 0, {}, "32", "", "Last date for update review period"},
    };
    return rows;
}

}  // namespace

// ---- One entry ----------------------------------------------------------------------------------

TMapConfigValue::TMapConfigValue(int32_t keyIndex, int32_t linkKind, int32_t linkTarget, bool def, std::string iniKey,
                                 std::string textSection, std::string textKey, std::string shortName, std::string hint)
    : KeyIndex(keyIndex), LinkKind(linkKind), LinkTarget(linkTarget), ValueKind(kValueToggle), BoolValue(def),
      IniKey(std::move(iniKey)), TextSection(std::move(textSection)), TextKey(std::move(textKey)), HintKey("h" + TextKey),
      ShortName(std::move(shortName)), Hint(std::move(hint))
{
}

// The type of def picks the constructor and thereby the kind of the entry. This one passes a
// literal false to the toggle constructor, which fills the common fields, and then overrides the
// kind and stores its own default.
TMapConfigValue::TMapConfigValue(int32_t keyIndex, int32_t linkKind, int32_t linkTarget, int32_t def, std::string iniKey,
                                 std::string textSection, std::string textKey, std::string shortName, std::string hint)
    : TMapConfigValue(keyIndex, linkKind, linkTarget, false, std::move(iniKey), std::move(textSection), std::move(textKey),
                      std::move(shortName), std::move(hint))
{
    ValueKind = kValueInt;
    IntValue = def;
}

TMapConfigValue::TMapConfigValue(int32_t keyIndex, int32_t linkKind, int32_t linkTarget, double def, std::string iniKey,
                                 std::string textSection, std::string textKey, std::string shortName, std::string hint)
    : TMapConfigValue(keyIndex, linkKind, linkTarget, false, std::move(iniKey), std::move(textSection), std::move(textKey),
                      std::move(shortName), std::move(hint))
{
    // Must follow the delegated constructor, which has just marked the entry as a toggle.
    ValueKind = kValueDouble;
    FloatValue = def;
}

// The current value is handed to the reader as the fallback. False means no ini file, an entry
// without an ini key, or an exception while reading.
bool TMapConfigValue::Load(korvan::win::IniFile* ini, const std::string& section)
{
    if (!ini || IniKey.empty()) return false;
    try {
        switch (ValueKind) {
        case kValueToggle: BoolValue = ini->ReadBool(section, IniKey, BoolValue); break;
        case kValueInt: IntValue = ini->ReadInteger(section, IniKey, IntValue); break;
        default: FloatValue = ini->ReadFloat(section, IniKey, FloatValue); break;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Writes only the value field that belongs to the entry's kind; toggles are stored as "1" or "0".
// False if there is no ini file, the write reports a failure or an exception is thrown.
bool TMapConfigValue::Save(korvan::win::IniFile* ini, const std::string& section) const
{
    if (!ini) return false;
    try {
        switch (ValueKind) {
        case kValueToggle: return ini->WriteString(section, IniKey, BoolValue ? "1" : "0").ok;
        case kValueInt: return ini->WriteString(section, IniKey, std::to_string(IntValue)).ok;
        default: return ini->WriteString(section, IniKey, korvan::win::FormatIniFloat15(FloatValue)).ok;
        }
    } catch (const std::exception&) {
        return false;
    }
}

// Both texts are read with the present ones as fallback, so the built-in English wording remains
// where the language file has no translation.
bool TMapConfigValue::LoadTexts(korvan::win::IniFile* language)
{
    if (!language || TextSection.empty() || TextKey.empty() || HintKey.empty()) return false;
    try {
        ShortName = language->ReadString(TextSection, TextKey, ShortName);
        Hint = language->ReadString(TextSection, HintKey, Hint);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- The configuration ----------------------------------------------------------------------------

TMapConfig::TMapConfig() { BuildEntries(); }

// Puts the whole configuration back to the table's defaults. Calling it again discards loaded and
// changed values and invalidates references obtained from Entry.
void TMapConfig::BuildEntries()
{
    Values.clear();
    for (const Row& row : BuiltInRows()) {
        switch (row.kind) {
        case kValueToggle:
            // The comparison yields a bool and so selects the toggle constructor. Passing row.def
            // itself would choose the double constructor and make the entry a kValueDouble.
            Values.emplace_back(row.key, row.linkKind, row.linkTarget, row.def != 0, row.iniKey, kTextSection, row.textKey, row.shortName, row.hint);
            break;
        case kValueInt:
            // The cast is needed to reach the int constructor, since row.def is a double.
            Values.emplace_back(row.key, row.linkKind, row.linkTarget, static_cast<int32_t>(row.def), row.iniKey, kTextSection, row.textKey, row.shortName, row.hint);
            break;
        case kValueDouble:
            Values.emplace_back(row.key, row.linkKind, row.linkTarget, row.def, row.iniKey, kTextSection, row.textKey, row.shortName, row.hint);
            break;
        }
        Values.back().SubToggles = row.subToggles;
    }
    PositionOfKey.fill(0);
    // Links each key to its place in the table. Key 5, the important text, stands at position 6,
    // so PositionOfKey[5] becomes 6. The index is unchecked here, so a row's key has to stay below
    // kMapConfigKeys.
    for (size_t i = 0; i < Values.size(); ++i) PositionOfKey[static_cast<size_t>(Values[i].KeyIndex)] = static_cast<uint32_t>(i);
}

// Both steps use at(), so a key outside 0..33 throws std::out_of_range. A negative key turns into
// a huge size_t and throws as well.
const TMapConfigValue& TMapConfig::Entry(int32_t key) const { return Values.at(PositionOfKey.at(static_cast<size_t>(key))); }
TMapConfigValue& TMapConfig::EntryOf(int32_t key) { return Values.at(PositionOfKey.at(static_cast<size_t>(key))); }
// The getters do not check the kind of the entry. Asking for the wrong type gives that field's
// unused default, for example 0 from GetInt on a toggle.
bool TMapConfig::GetToggle(int32_t key) const { return Entry(key).BoolValue; }
int32_t TMapConfig::GetInt(int32_t key) const { return Entry(key).IntValue; }
double TMapConfig::GetDouble(int32_t key) const { return Entry(key).FloatValue; }
const std::string& TMapConfig::GetShortName(int32_t key) const { return Entry(key).ShortName; }
const std::string& TMapConfig::GetHint(int32_t key) const { return Entry(key).Hint; }

void TMapConfig::ValueChanged(bool linksChart)
{
    // Set before the test for Windows, so that a change made while there is no main window is
    // still recorded.
    korvan::viewinggroups::DisplaySettingsChanged = true;
    if (!Windows) return;
    // Only changes that reach the chart ask for the groups and properties to be pushed again; an
    // unlinked entry such as the grid lines just starts the countdown.
    if (linksChart) Windows->SetViewGroupsChanged();
    Windows->SetDisplayApplyCountdown(kApplyDelaySeconds);
}

void TMapConfig::SetToggle(int32_t key, bool value)
{
    TMapConfigValue& entry = EntryOf(key);
    // Kept from before the store, because the groups are applied in any case but the change is
    // announced only when the value really differs.
    const bool old = entry.BoolValue;
    entry.BoolValue = value;
    // Without windows there can be no dialog click, so the groups are switched then too.
    if (!Windows || !Windows->ViewGroupsDialogInClick()) {
        // This is the tree of the active display setting, even when the method is called on
        // another setting's configuration.
        TMapViewingGroup& tree = korvan::viewinggroups::ActiveViewingGroupTree();
        if (entry.LinkKind == kLinkViewingGroup && entry.LinkTarget != 0) SwitchGroup(tree, entry.LinkTarget, value);
        for (const auto& sub : entry.SubToggles)
            if (sub.LinkKind == kLinkViewingGroup && sub.LinkTarget != 0) SwitchGroup(tree, sub.LinkTarget, value);
        // Comes after all groups of the entry are switched, so the dialog shows the finished state
        // and not one between two groups.
        if (Windows) Windows->RefreshViewGroupsDialog();
    }
    if (value != old) ValueChanged(IsChartLink(entry.LinkKind));
}

void TMapConfig::SetInt(int32_t key, int32_t value)
{
    TMapConfigValue& entry = EntryOf(key);
    // std::exchange stores the new value and returns the old one, so an unchanged value announces
    // nothing. Group and class links need no handling here, as they act only through on/off
    // entries.
    if (std::exchange(entry.IntValue, value) != value) ValueChanged(IsPropertyLink(entry.LinkKind));
}

void TMapConfig::SetDouble(int32_t key, double value)
{
    TMapConfigValue& entry = EntryOf(key);
    // Compared exactly, without a tolerance: even the smallest difference counts as a change. A
    // NaN is unequal to itself and would be announced on each call.
    if (std::exchange(entry.FloatValue, value) != value) ValueChanged(IsPropertyLink(entry.LinkKind));
}

bool TMapConfig::SyncFromViewingGroups(const TMapViewingGroup& tree)
{
    try {
        bool changed = false;
        // The groups of a changed entry are re-applied to the active tree only when that is the
        // tree read: another setting's tree (the start-up reading) must not rewrite the active one.
        const bool activeTree = &tree == &korvan::viewinggroups::ActiveViewingGroupTree();
        // With the active tree, SetToggle may switch groups in the very tree being read. Entries
        // later in the table are then judged by the tree as it stands after that.
        for (auto& entry : Values) {
            if (entry.ValueKind != kValueToggle || entry.LinkKind != kLinkViewingGroup || entry.LinkTarget == 0) continue;
            // Starts from the main group, and one hidden linked group is enough to turn the result
            // off. The accuracy entry, for example, is on only if 31010 and 31011 are both
            // visible; with 31011 hidden it goes off, and on the active tree 31010 is then hidden
            // too.
            bool on = tree.IsVisible(entry.LinkTarget, false);
            for (const auto& sub : entry.SubToggles)
                if (on && sub.LinkKind == kLinkViewingGroup && sub.LinkTarget != 0 && !tree.IsVisible(sub.LinkTarget, false)) on = false;
            if (on == entry.BoolValue) continue;
            if (activeTree) {
                SetToggle(entry.KeyIndex, on);
            } else {
                // Stores the value as SetToggle would and announces the change, but leaves the
                // active tree alone.
                entry.BoolValue = on;
                ValueChanged(IsChartLink(entry.LinkKind));
            }
            changed = true;
        }
        return changed;
    } catch (const std::exception&) {
        return false;
    }
}

// Pushes property links only; viewing groups and class links are handled elsewhere. Entries with
// other link kinds are still visited, because their sub toggles may hold properties.
bool TMapConfig::ApplyToMapView(korvan::chartview::MapView* view) const
{
    if (!view) return false;
    try {
        bool any = false;
        for (const auto& entry : Values) {
            if (IsPropertyLink(entry.LinkKind)) {
                Variant value;
                switch (entry.ValueKind) {
                // The != flips the value for inverted links. With four shades on, property 3 gets
                // 0; with it off, it gets 1. The bool is sent as a 32-bit integer.
                case kValueToggle: value = Variant(int32_t{entry.BoolValue != (entry.LinkKind == kLinkPropertyInverted)}); break;
                case kValueInt: value = Variant(entry.IntValue); break;
                default: {
                    const bool wide = std::find(kDoubleProperties.begin(), kDoubleProperties.end(), entry.LinkTarget) != kDoubleProperties.end();
                    // The Variant holds a double either way, but for 32-bit properties the value
                    // is first rounded to float precision. The contour depths 10.0 and 30.0 pass
                    // unchanged, while 10.1 arrives as about 10.1000004.
                    value = Variant(wide ? entry.FloatValue : static_cast<double>(static_cast<float>(entry.FloatValue)));
                }
                }
                view->SetProperty(entry.LinkTarget, value);
                any = true;
            }
            // Sub toggles carry an on/off state, which int and double entries do not have.
            if (entry.ValueKind != kValueToggle) continue;
            for (const auto& sub : entry.SubToggles)
                if (IsPropertyLink(sub.LinkKind)) {
                    // Runs whatever the main link is. The national language entry switches a
                    // viewing group, yet its property 60 is set here to 1 while it is on and to 0
                    // while it is off.
                    view->SetProperty(sub.LinkTarget, Variant(int32_t{entry.BoolValue != (sub.LinkKind == kLinkPropertyInverted)}));
                    any = true;
                }
        }
        return any;
    } catch (const std::exception&) {
        return false;
    }
}

// Only writes slots and never resets them: an entry that is off leaves its class as the filter
// already has it. If two entries name the same class, the later one in the table wins.
bool TMapConfig::ApplyClassFilter(TMapObjectClassFilter& filter) const
{
    auto apply = [&filter](int32_t kind, int32_t target) {
        // Target 0 means no class, and other link kinds are refused here, so the loop below can
        // pass every link without sorting them first.
        if (target == 0 || (kind != kLinkHideClass && kind != kLinkShowClass)) return false;
        TMapObjectClassFilter::SlotOf(filter, target) =
            kind == kLinkHideClass ? korvan::viewinggroups::kClassFilterHide : korvan::viewinggroups::kClassFilterShow;
        return true;
    };
    bool any = false;
    for (const auto& entry : Values) {
        if (entry.ValueKind != kValueToggle || !entry.BoolValue) continue;
        // The |= calls apply each time. A short-circuiting || would stop writing classes after the
        // first success.
        any |= apply(entry.LinkKind, entry.LinkTarget);
        for (const auto& sub : entry.SubToggles) any |= apply(sub.LinkKind, sub.LinkTarget);
    }
    return any;
}

// One ini file object serves all entries, which share the given section. The first entry that
// fails ends the load with false.
bool TMapConfig::Load(const std::filesystem::path& fileName, const std::string& section)
{
    try {
        korvan::win::IniFile ini(fileName);
        for (auto& entry : Values)
            if (!entry.Load(&ini, section)) return false;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TMapConfig::Save(const std::filesystem::path& fileName, const std::string& section) const
{
    try {
        korvan::win::IniFile ini(fileName);
        // Declared after ini, so it is destroyed before the file object it refers to on every way
        // out, including the early return.
        korvan::win::IniFile::BatchScope batch(ini);
        // An entry that cannot be written returns false before Commit is reached; success is
        // reported only when Commit itself says ok.
        for (const auto& entry : Values)
            if (!entry.Save(&ini, section)) return false;
        return batch.Commit().ok;
    } catch (const std::exception&) {
        return false;
    }
}

// Replaces names and hints only, never values. The language file stays with the caller; a null
// pointer makes the first entry fail and gives false.
bool TMapConfig::LoadTexts(korvan::win::IniFile* language)
{
    for (auto& entry : Values)
        if (!entry.LoadTexts(language)) return false;
    return true;
}

}  // namespace korvan::chartmanager
