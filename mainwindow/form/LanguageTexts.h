#pragma once
// The message texts of the language in use (`LanguageTexts`): 65 numbered slots that every
// language switch fills from fixed sections and keys of the language file, for the texts other
// parts show at run time (questions, box captions, hints chosen by a state). A key missing from
// the file gives "!" (or the slot's own default); before any language file was applied every
// slot is empty and the reader shows its own text. In slots 0 to 51 each "|" is a line break
// (CR, LF and a space); the others keep it. Main thread only.

#include <string>
#include <string_view>

namespace korvan::win {
class IniFile;
}

namespace korvan::mainwindow::form {

constexpr int kLanguageTextSlots = 65;

// Slots by what they hold.
enum LanguageTextSlot : int {
    kTextTransferRoutesReceived = 11,  // [AuxText] 29
    kTextTransferFailed = 12,          // [AuxText] 28
    kTextMonitoringQuestionCaption = 18,
    kTextMonitoringQuestion = 19,
    kTextDistanceInMetresHint = 20,
    kTextDistanceInMilesHint = 21,
    kTextOverwriteBackup = 22,
    kTextChartClickQuestion = 23,
    kTextTransferUnreadable = 24,
    kTextMarkTheArea = 27,
    kTextDeleteRoute = 28,
    kTextTideZoneSuffix = 29,
    kTextLibraryDelete = 32,
    kTextCopyRoute = 33,
    kTextAlertWindowRoute = 34,
    kTextAlertWindowOwnShip = 35,
    kTextRouteEditorWarning = 36,
    kTextStopMonitoring = 37,
    kTextReplaySpeedStart = 38,
    kTextReplaySpeedStop = 39,
    kTextPlannedSpeed = 40,
    kTextCurrentSpeed = 41,
    kTextFinalWaypoint = 42,
    kTextBearingRelativeHint = 43,
    kTextBearingTrueHint = 44,
    kTextWindKnotsHint = 46,
    kTextWindMetresHint = 47,
    kTextRouteCheckResultsHint = 49,
    kTextRouteCheckHint = 50,
    kTextUpdateNow = 53,
    kTextRouteSavedAs = 60,
    kTextRouteImportedAs = 61,
    kTextNoRoutesToImport = 62,
    kTextLibrarySearchModified = 63,
    kTextLibrarySearchCentre = 64,
};

// Fills every slot of the table from `language`; null (no language file): all slots empty.
void FillLanguageTexts(const win::IniFile* language);

// The slot's text, or `fallback` while the slot is empty (no language file applied).
std::string LanguageText(int slot, std::string_view fallback);

// The slot filled from (section, key), -1 when no slot is.
int LanguageTextSlotOf(std::string_view section, std::string_view key);

}  // namespace korvan::mainwindow::form
