/*
 * Holds the one shared LOP table; clearing it leaves LopPickMode as it is.
 */
#include "navtools/marcalc/LopTable.h"

namespace korvan::navtools {

LopTable_typ LopTable;
uint8_t LopPickMode = 0;

void LopTable_typ::Clear()
{
    Anchor = {};
    FarPoint = {};
    Age = {};
    Manual = {};
    Bearing = {};
}

}  // namespace korvan::navtools
