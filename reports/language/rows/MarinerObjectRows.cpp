// The mariner objects window and the past tracks window.

#include "reports/language/rows/SectionRows.h"

namespace korvan::reports::language {

namespace {

// The first name is the section as the language file writes it, the second the window that holds
// the controls, and here the two are spelt differently. Swapping them would still compile, since
// both are plain strings, but the rows would then count under SymbDlg, a section the table test
// does not list.
constexpr Section kSymbol{"SymbolDlg", "SymbDlg"};
// Section and window share one name here. Keys belong to their section, so "1" can be the title
// both here and in kSymbol without a clash.
constexpr Section kTrack{"TrackDlg", "TrackDlg"};
// The Code rows pass this name where a Caption row names a control. Twelve rows carry it: eleven
// stand in one block, and 23j, the entry for all periods, is the last row of the table.
constexpr const char* kPeriods = "TrackPeriods";  // the period list, rebuilt

// Rows stand in reading order, not key order: 13 follows h15, and 23a comes after 23l. An Item's
// number is its zero-based place in the list, so 14a is 0 and 14f is 5. Key h19 serves eight
// controls through eight rows, and the table test wants one English text per key, so a new wording
// has to go into all eight. The test also counts 27 rows for SymbolDlg and 45 for TrackDlg; a row
// added or removed changes those numbers too.
constexpr LanguageRow kRows[] = {
    kSymbol.Title("1", "Mariner Objects"),
    kSymbol.Caption("2", "gbSelection", "Selection"),
    kSymbol.Hint("h2", "gbSelection", "Specify time and color selection"),
    kSymbol.Caption("3", "txFrom", "From:"),
    kSymbol.Caption("4", "txTo", "To:"),
    kSymbol.Caption("5", "txAfter", "After:"),
    kSymbol.Caption("6", "txSelect", "Select:"),
    kSymbol.Hint("h7", "btnSelect", "Select important line"),
    kSymbol.Hint("h8", "btnPrint", "Make, edit and print line pos. list"),
    kSymbol.Caption("9", "btnEditSymb", "Edit Symbol"),
    kSymbol.Hint("h9", "btnEditSymb", "Store new or edit old "),
    kSymbol.Caption("10", "btnEditLine", "Edit Line/Area"),
    kSymbol.Hint("h10", "btnEditLine", "Store new or edit old "),
    kSymbol.Caption("11", "btnShow", "Show"),
    kSymbol.Hint("h11", "btnShow", ""),
    kSymbol.Caption("12", "btnHide", "Hide"),
    kSymbol.Hint("h12", "btnHide", ""),
    kSymbol.Item("14a", "cklSelObjColor", 0, "red"),
    kSymbol.Item("14b", "cklSelObjColor", 1, "blue"),
    kSymbol.Item("14c", "cklSelObjColor", 2, "green"),
    kSymbol.Item("14d", "cklSelObjColor", 3, "yellow"),
    kSymbol.Item("14e", "cklSelObjColor", 4, "magenta"),
    kSymbol.Item("14f", "cklSelObjColor", 5, "black"),
    kSymbol.Hint("h14", "cklSelObjColor", "Only objects of selected colours are shown"),
    kSymbol.Caption("15", "ckShowDate", "Show time").Or(kTextMissingFromFile),
    kSymbol.Hint("h15", "ckShowDate", "Show track date and time").Or(kTextMissingFromFile),
    kSymbol.Caption("13", "ckAll", "Show all"),

    kTrack.Title("1", "Past Tracks"),
    kTrack.Caption("7", "txFrom", "From:"),
    kTrack.Caption("8", "txTo", "To:"),
    kTrack.Caption("9", "txAfter", "After:"),
    kTrack.Hint("h11", "btnSelect", "Select tracks"),
    kTrack.Hint("h12", "btnDel", "Delete"),
    kTrack.Hint("h13", "btnCut", "Cut"),
    kTrack.Caption("21", "btnShow", "Show"),
    kTrack.Hint("h21", "btnShow", ""),
    kTrack.Caption("22", "btnHide", "Hide"),
    kTrack.Hint("h22", "btnHide", ""),
    // The words for one hour and for more, then the periods after the first.
    kTrack.Code("23k", kPeriods, "hour", kTextMissingFromFile),
    kTrack.Code("23kb", kPeriods, "hours", kTextMissingFromFile),
    kTrack.Code("23l", kPeriods, " 12 hours", kTextMissingFromFile),
    kTrack.Code("23a", kPeriods, " today", kTextMissingFromFile),
    kTrack.Code("23b", kPeriods, " 1 day", kTextMissingFromFile),
    kTrack.Code("23c", kPeriods, " 2 days", kTextMissingFromFile),
    kTrack.Code("23d", kPeriods, " 3 days", kTextMissingFromFile),
    kTrack.Code("23e", kPeriods, " 1 week", kTextMissingFromFile),
    kTrack.Code("23f", kPeriods, " 2 weeks", kTextMissingFromFile),
    kTrack.Code("23g", kPeriods, " 1 month", kTextMissingFromFile),
    kTrack.Code("23h", kPeriods, " 3 months", kTextMissingFromFile),
    kTrack.Caption("27", "gbTrackConv", "Convert past track to route").Or(kTextMissingFromFile),
    kTrack.Hint("h27", "gbTrackConv", "").Or(kTextMissingFromFile),
    kTrack.Caption("28", "ckTrack2Route", "Allow, max dev.").Or(kTextMissingFromFile),
    kTrack.Caption("2", "gbPrimary", "Primary"),
    kTrack.Caption("3", "txShow", "Show:"),
    kTrack.Caption("4", "ckShowName", "Name / date"),
    kTrack.Caption("6", "ckShowMark", "Timemark"),
    kTrack.Caption("10", "txSelect", "Select:"),
    kTrack.Caption("14", "gbSecondary", "Secondary"),
    kTrack.Caption("15", "txShow2", "Show:"),
    kTrack.Caption("16", "ckVisible2", "Visible"),
    kTrack.Caption("17", "rb1h", "1 hr"),
    kTrack.Caption("18", "rb12h", "12 hr"),
    kTrack.Hint("h19", "btnColor", "Colour a track").Or(kTextMissingFromFile),
    kTrack.Hint("h19", "pnColor", "Colour a track").Or(kTextMissingFromFile),
    kTrack.Hint("h19", "pnRed", "Colour a track").Or(kTextMissingFromFile),
    kTrack.Hint("h19", "pnBlue", "Colour a track").Or(kTextMissingFromFile),
    kTrack.Hint("h19", "pnGreen", "Colour a track").Or(kTextMissingFromFile),
    kTrack.Hint("h19", "pnYellow", "Colour a track").Or(kTextMissingFromFile),
    kTrack.Hint("h19", "pnMagenta", "Colour a track").Or(kTextMissingFromFile),
    kTrack.Hint("h19", "pnBlack", "Colour a track").Or(kTextMissingFromFile),
    kTrack.Caption("20", "ckMark2", "Timemark"),
    kTrack.Code("23j", kPeriods, " all", kTextMissingFromFile),
};

}  // namespace

// The span views the 72 rows of an array with static storage, so it stays valid for the whole run
// and the caller has nothing to free. Its length comes from the array, so a new row needs no
// change here.
std::span<const LanguageRow> MarinerObjectRows() { return kRows; }

}  // namespace korvan::reports::language
