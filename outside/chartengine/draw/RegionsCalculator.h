#pragma once
// The data-set regions calculator: for a drawing context, the screen region of each data set
// an iteration delivers, as the drawing shows it (its coverage cut to the drawn rectangle).

#include <QRegion>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/store/DataSet.h"

namespace ce {

struct DataSetRegion {
    GeoId dataSet;
    QRegion region;  // device pixels of the context's painter; empty: not on the screen
};

class RegionsCalculator {
public:
    // The regions of the data sets `sets` delivers from its position on, in its order; data sets no longer in the database give none. E_POINTER without a projection in the context; E_FAIL when
    // the iteration or the database cannot be read (out then holds nothing).
    HRESULT calculate(const DrawContext& ctx, DataSetIdSource& sets, std::vector<DataSetRegion>& out) const;
};

}  // namespace ce
