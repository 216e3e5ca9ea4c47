#pragma once
// Whether a chart database already holds a cell of an exchange set in the same or a newer state.

#include "chartimport/S57Records.h"
#include "chartimport/media/S63Cell.h"

namespace korvan::chartimport {

// The installed issue or update date is later than the cell's (when it has them), the cell's
// known edition is lower, or the edition is the same and the installed update number at least
// the cell's. An unknown edition (-1) is never taken as lower.
bool IsInstalledAlready(const S63_Cell& cell, const S57_VerifyData& installed);

}  // namespace korvan::chartimport
