#pragma once
// What a client's display-parameter request (Z2) makes of the third view's display: the
// default record with a few slots fixed and the message's values in, and the object class
// filter that shows or hides the cables and pipelines.

#include "chartview/MapViewTypes.h"
#include "sentences/station/RemoteViewRequest.h"
#include "viewinggroups/ObjectClassFilter.h"

namespace korvan::mainwindow::remote {

// Starts from `defaults`; values the message did not carry keep theirs.
chartview::TMapDisplayParameters RemoteDisplayRecord(const chartview::TMapDisplayParameters& defaults,
                                                     const sentences::ChartDisplayRequest& request);

// Cables and pipelines hidden when the message's fifteenth value is 0, else left to the
// presentation; the quality meta objects always hidden.
viewinggroups::TMapObjectClassFilter RemoteClassFilter(const sentences::ChartDisplayRequest& request);

}  // namespace korvan::mainwindow::remote
