#pragma once
// The numbered message texts of the language in use (`LanguageTexts`): 65 slots that every
// language switch fills from fixed sections and keys of the language file, named by what they
// hold. Other parts show them at run time: questions, box captions, hints chosen by a state.

namespace korvan::reports::language {

inline constexpr int kLanguageTextSlots = 65;
// In the slots up to this one each "|" of the file is a line break (CR, LF and a space).
inline constexpr int kLastSlotWithLineBreaks = 51;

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

}  // namespace korvan::reports::language
