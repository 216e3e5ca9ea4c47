/*
 * The tests run in order, dates before numbers, and the first hit decides: a later installed date
 * counts as installed even against a higher edition on the medium.
 */
#include "chartimport/preparation/InstalledCells.h"

namespace korvan::chartimport {

bool IsInstalledAlready(const S63_Cell& cell, const S57_VerifyData& installed)
{
    if (!cell.noIssueDate && installed.issueDate > cell.issueDate) return true;
    if (!cell.noUpdateDate && installed.updateDate > cell.updateDate) return true;
    if (cell.edition != -1 && cell.edition < installed.edition) return true;
    return installed.edition == cell.edition && installed.update >= cell.update;
}

}  // namespace korvan::chartimport
