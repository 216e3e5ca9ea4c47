#include "mainwindow/remote/RemoteChartDisplay.h"

#include "chartview/DisplayParameters.h"

namespace korvan::mainwindow::remote {

namespace {
constexpr int32_t kNotApplied = -1;
// The view property each value of the message sets, in message order (the sixth and the
// fifteenth value set none: the sixth is read and not used, the fifteenth is the filter's).
constexpr int32_t kRealProperties[4] = {0, 1, 2, 7};
constexpr int32_t kIntegerProperties[14] = {10, kNotApplied, 22, 9, 8, 64, 62, 17, 19, 14, kNotApplied, 74, 11, 60};
constexpr int kCablesAndPipelinesValue = 10;  // index among the integers: the fifteenth value

// Fixed whatever the client asks.
constexpr int32_t kPropertyOne = 5;
constexpr int32_t kPropertiesZero[] = {34, 39, 40, 41, 44, 54, 55, 51, 52};

// S-57 object classes.
constexpr int32_t kCablesAndPipelines[] = {20 /*CBLARE*/, 22 /*CBLSUB*/, 92 /*PIPARE*/, 94 /*PIPSOL*/};
constexpr int32_t kQualityOfData = 308;  // M_QUAL
}  // namespace

chartview::TMapDisplayParameters RemoteDisplayRecord(const chartview::TMapDisplayParameters& defaults,
                                                     const sentences::ChartDisplayRequest& request)
{
    chartview::TMapDisplayParameters record = defaults;
    chartview::SetDisplayParameter(record, kPropertyOne, 1);
    for (const int32_t property : kPropertiesZero) chartview::SetDisplayParameter(record, property, 0);
    record.setInt4(chartview::kSlotViewSwitch, 0);

    int value = 0;
    for (std::size_t i = 0; i < request.reals.size(); ++i, ++value)
        if (value < request.valuesRead) chartview::SetDisplayParameter(record, kRealProperties[i], request.reals[i]);
    for (std::size_t i = 0; i < request.integers.size(); ++i, ++value)
        if (value < request.valuesRead && kIntegerProperties[i] != kNotApplied)
            chartview::SetDisplayParameter(record, kIntegerProperties[i], request.integers[i]);
    return record;
}

viewinggroups::TMapObjectClassFilter RemoteClassFilter(const sentences::ChartDisplayRequest& request)
{
    using viewinggroups::TMapObjectClassFilter;
    TMapObjectClassFilter filter;
    TMapObjectClassFilter::Clear(filter);
    const bool showCables = request.integers[kCablesAndPipelinesValue] != 0;
    for (const int32_t code : kCablesAndPipelines)
        TMapObjectClassFilter::SlotOf(filter, code) =
            showCables ? viewinggroups::kClassFilterDefault : viewinggroups::kClassFilterHide;
    TMapObjectClassFilter::SlotOf(filter, kQualityOfData) = viewinggroups::kClassFilterHide;
    return filter;
}

}  // namespace korvan::mainwindow::remote
