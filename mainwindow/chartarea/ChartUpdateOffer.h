#pragma once
// The two lines of the message panel that offers what the chart update monitor found as a
// chart load: what was found (and for which database, when the finding is short), then the
// question, or the warning that the database is in use and goes while loading.

#include <QString>

#include "chartloading/window/ChartLoadingNeeds.h"

namespace korvan::mainwindow {

struct ChartUpdateOffer {
    QString line1;
    QString line2;
};

ChartUpdateOffer ChartUpdateOfferLines(const chartloading::UpdateNotice& notice, bool databaseInUse);

}  // namespace korvan::mainwindow
