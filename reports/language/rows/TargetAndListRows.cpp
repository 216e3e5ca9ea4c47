// The target window, the route library, the position entry window, the object information
// window with its picture window, and the simulated target window.

#include "reports/language/rows/SectionRows.h"

namespace korvan::reports::language {

namespace {

// An h before the number marks the hint that goes with a caption: 4 and h4 both belong to the
// control Save.
constexpr Section kArpa{"ArpaDlg", "ArpaDlg"};
// The window is DbObj, a name unlike the section's. Keys 10a and 10b fill message slots, so they
// count among the 35 slots of the table test although they stand outside MessageRows.
constexpr Section kList{"ListDlg", "DbObj"};
// One row, the title; the window is PositionDlg.
constexpr Section kPos{"PosDlg", "PositionDlg"};
// Key 6c sets a button in the window ObjPic through In but is still read from this section.
constexpr Section kQuery{"QueryDlg", "QueryDlg"};
constexpr Section kSim{"SimDlg", "SimDlg"};

// The sort and search lists agree in items 0 to 2 and then part: item 3 is " passing" in one and "
// owner" in the other. Their texts begin with a blank, which the English file has to give back
// unchanged. Keys 6 and 6b share the name QueryPictureCaptions, so the key is what separates "Add
// Picture" from "Show Picture".
constexpr LanguageRow kRows[] = {
    // The target text field's hint while the text is short enough to show whole.
    kArpa.Code("2", "ArpaIdHint", "Target info text"),
    kArpa.Caption("3", "ckActive", "Activate"),
    kArpa.Hint("h3", "ckActive", ""),
    kArpa.Caption("4", "Save", "Save"),
    kArpa.Hint("h4", "Save", "Save the target"),
    kArpa.Caption("5", "Delete", "Clear"),
    kArpa.Hint("h5", "Delete", "Delete the target"),
    kArpa.Caption("6", "ckCPA", "CPA"),
    kArpa.Hint("h6", "ckCPA", ""),
    kArpa.Caption("7", "btnMess", "Message"),
    kArpa.Hint("h7", "btnMess", ""),
    kArpa.Hint("h8", "btnAis", ""),
    kArpa.Caption("9", "btnOK", "Close"),
    kArpa.Hint("h9", "btnOK", ""),
    kArpa.Caption("10", "btnOwn", "Change"),

    kList.Title("1", "Select by name/id"),
    kList.Caption("2", "btnRetour", "Retour"),
    kList.Caption("3", "rbSort", "Sort"),
    kList.Caption("4", "rbSearch", "Search"),
    kList.Caption("5", "btnSelect", "Select"),
    kList.Caption("6", "btnImport", "Import"),
    kList.Code("7", "LibraryExportCaption", "Export"),
    kList.Item("8a", "cmbSort", 0, " name/id"),
    kList.Item("8b", "cmbSort", 1, " from"),
    kList.Item("8c", "cmbSort", 2, " to"),
    kList.Item("8d", "cmbSort", 3, " passing"),
    kList.Item("8e", "cmbSort", 4, " age"),
    kList.Item("9a", "cmbSearch", 0, " name"),
    kList.Item("9b", "cmbSearch", 1, " from"),
    kList.Item("9c", "cmbSearch", 2, " to"),
    kList.Item("9d", "cmbSearch", 3, " owner"),
    kList.Item("9e", "cmbSearch", 4, " tag"),
    kList.Caption("11a", "lbTags", "Recent"),
    kList.Caption("11b", "lbTags2", "Tags"),
    kList.Message("10a", kTextLibrarySearchModified, "modified", "modified"),
    kList.Message("10b", kTextLibrarySearchCentre, "map center", "map center"),

    kPos.Title("1", "Enter position").Or(kTextMissingFromFile),

    kQuery.Hint("1", "Text", "Displayed text"),
    kQuery.Hint("2", "ObjInfo", "Additonal text"),
    kQuery.Caption("3", "QueryBtn", "Query chart"),
    kQuery.Caption("4", "ckWarning", "Warning before wp."),
    kQuery.Caption("5", "rbMinutes", "Minutes"),
    kQuery.Code("6", "QueryPictureCaptions", "Add Picture").From("QueryBtn"),
    kQuery.Code("6b", "QueryPictureCaptions", "Show Picture"),
    kQuery.Caption("6c", "ButtonRemovePic", "Remove Picture").In("ObjPic"),
    kQuery.Caption("7", "lbName", "Name/id"),

    kSim.Title("1", "Simulated target"),
    kSim.Caption("2", "txTop", "From chart centre:"),
    kSim.Caption("3", "txCourse", "Course"),
    kSim.Caption("4", "txSpeed", "Speed"),
    kSim.Caption("5", "txAge", "Age"),
    kSim.Caption("6", "CancelBtn", "Cancel"),
};

}  // namespace

// Views 15 + 21 + 1 + 9 + 6 = 52 rows; the array is static, so the span stays valid.
std::span<const LanguageRow> TargetAndListRows() { return kRows; }

}  // namespace korvan::reports::language
