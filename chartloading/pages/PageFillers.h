#pragma once
// How each source page is filled from the import manager's analysis of the chosen folder. The
// fillers only set their page's controls; which page is shown is the window's decision. A load
// button is disabled while the chart synchronisation service holds the charts (`syncLocked`),
// otherwise enabled when its set can be loaded.

#include <string>

#include "chartimport/S63Manager.h"
#include "chartloading/pages/SourcePages.h"

class QCheckBox;
class QLabel;

namespace korvan::chartloading {

// A date as the short date format shows it ("" when not set).
std::string ShortDateText(double oleDate);
// A date with its short time, for two dates of one page less than a day apart.
std::string ShortDateTimeText(double oleDate);

// The set's signature files fail their checksums and its authenticity score is 0 or less.
bool HasNoValidData(const chartimport::S63_CD& set);
// Cell files of the set: base cells and updates; updates alone.
int CellFileCount(const chartimport::S63_CD& set);
int UpdateCount(const chartimport::S63_CD& set);

// The full-verification box: checked while the simple verifier is not chosen.
void ApplyVerifierRule(QCheckBox& box, const chartimport::S63Manager& manager);

// The notice of the set's encrypted cell files, which cannot be loaded; hidden without any.
void ShowEncryptedNotice(QLabel& notice, const chartimport::S63_CD& set);

// The S-63 page for an exchange set; `ofListingEntry`: the set is one entry of a media listing,
// shown for its details only (no load from here). `monitorDisabled` is the update monitor's
// setting. Returns the set's README file ("" when none exists).
std::string FillS63Page(TabChartS63& page, const chartimport::S63_CD& set, const chartimport::S63Manager& manager,
                        bool syncLocked, bool ofListingEntry, bool monitorDisabled);

// The S-57 page for plain S-57 data: the lines, the cells to choose from, the destination
// databases and the notice of cells that cannot be loaded because they are encrypted. Returns
// the README file.
std::string FillS57Page(TabChartS57& page, chartimport::S63Manager& manager, bool syncLocked);

// The media page for a read media listing.
void FillMediaPage(TabChartS63Media& page, const chartimport::S63Manager& manager, bool syncLocked);

// The media page's selection button caption after the operator's choice: "SELECT NONE" when
// more than half of the items are checked.
void UpdateMediaSelectButton(TabChartS63Media& page);

}  // namespace korvan::chartloading
