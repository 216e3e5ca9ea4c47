#include "mainwindow/form/LanguageTexts.h"

#include <array>
#include <strings.h>

#include "platform/win/IniFile.h"

namespace korvan::mainwindow::form {

namespace {

constexpr int kLastSlotWithLineBreaks = 51;
constexpr char kMissing[] = "!";

struct TextRow {
    int slot;
    const char* section;
    const char* key;
    const char* fallback = kMissing;
};

// In the order the language switch reads them.
constexpr TextRow kRows[] = {
    {kTextDistanceInMetresHint, "AuxText", "1"},
    {kTextDistanceInMilesHint, "AuxText", "2"},
    {kTextOverwriteBackup, "AuxText", "3"},
    {kTextChartClickQuestion, "AuxText", "4"},
    {kTextTransferUnreadable, "AuxText", "5"},
    {kTextMarkTheArea, "AuxText", "8"},
    {kTextDeleteRoute, "AuxText", "9"},
    {kTextTideZoneSuffix, "AuxText", "10"},
    {kTextCopyRoute, "AuxText", "13"},
    {kTextAlertWindowRoute, "AuxText", "14"},
    {kTextAlertWindowOwnShip, "AuxText", "15"},
    {kTextRouteEditorWarning, "AuxText", "16"},
    {kTextStopMonitoring, "AuxText", "17"},
    {kTextReplaySpeedStart, "AuxText", "18"},
    {kTextReplaySpeedStop, "AuxText", "19"},
    {kTextMonitoringQuestionCaption, "AuxText", "20"},
    {kTextMonitoringQuestion, "AuxText", "21"},
    {kTextLibraryDelete, "AuxText", "22"},
    {kTextTransferFailed, "AuxText", "28"},
    {kTextTransferRoutesReceived, "AuxText", "29"},
    {kTextPlannedSpeed, "AuxText", "31"},
    {kTextCurrentSpeed, "AuxText", "32"},
    {kTextFinalWaypoint, "AuxText", "33"},
    {kTextBearingRelativeHint, "AuxText", "34"},
    {kTextBearingTrueHint, "AuxText", "35"},
    {kTextWindKnotsHint, "AuxText", "37"},
    {kTextWindMetresHint, "AuxText", "38"},
    {kTextRouteSavedAs, "AuxText", "40", "The route has been saved as"},
    {kTextRouteImportedAs, "AuxText", "41", "The route has been imported as"},
    {kTextNoRoutesToImport, "AuxText", "42", "No valid routes were found to import in "},
    {kTextRouteCheckResultsHint, "BtnHint", "23"},
    {kTextRouteCheckHint, "BtnHint", "23b"},
    {kTextUpdateNow, "SornaSync", "3", "Update now"},
    {kTextLibrarySearchModified, "ListDlg", "10a", "modified"},
    {kTextLibrarySearchCentre, "ListDlg", "10b", "map center"},
};

std::array<std::string, kLanguageTextSlots> Slots;

void BreakLines(std::string& text)
{
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 3)) text.replace(at, 1, "\r\n ");
}

}  // namespace

void FillLanguageTexts(const win::IniFile* language)
{
    Slots.fill(std::string());
    if (language == nullptr) return;
    for (const TextRow& row : kRows) Slots[size_t(row.slot)] = language->ReadString(row.section, row.key, row.fallback);
    for (int slot = 0; slot <= kLastSlotWithLineBreaks; ++slot) BreakLines(Slots[size_t(slot)]);
}

std::string LanguageText(int slot, std::string_view fallback)
{
    if (slot < 0 || slot >= kLanguageTextSlots || Slots[size_t(slot)].empty()) return std::string(fallback);
    return Slots[size_t(slot)];
}

int LanguageTextSlotOf(std::string_view section, std::string_view key)
{
    const auto same = [](std::string_view a, const char* b) {
        return a.size() == std::char_traits<char>::length(b) && strncasecmp(a.data(), b, a.size()) == 0;
    };
    for (const TextRow& row : kRows)
        if (same(section, row.section) && same(key, row.key)) return row.slot;
    return -1;
}

}  // namespace korvan::mainwindow::form
