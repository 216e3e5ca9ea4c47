#pragma once
// The value types of the routing-service schema: the codes of its seven enumerations and of
// the three-state boolean (0 always means not set), and the nine classes that carry a single
// value (one per enumeration, a plain boolean and a number), read as document roots or as the
// items of the advice arrays.

#include <cstdint>

#include "routingformats/SWRoutingElement.h"

namespace korvan::routingformats::SWRouting {

enum LegTypeCode : int32_t { kLegRL = 1, kLegGC = 2, kLegTransit = 3 };
enum WaypointTypeCode : int32_t { kWaypointUser = 1, kWaypointOpt = 2, kWaypointPerf = 3, kWaypointStop = 4 };
enum CalculationStatusCode : int32_t {
    kStatusIdle = 1,
    kStatusRunning = 2,
    kStatusCompletedWithSuccess = 3,
    kStatusCompletedWithError = 4,
};
enum OptimizerAccuracyCode : int32_t { kAccuracyHigh = 1, kAccuracyNormal = 2, kAccuracyLow = 3 };
enum OptimizerGeographicSpreadCode : int32_t { kSpreadWide = 1, kSpreadNormal = 2, kSpreadNarrow = 3 };
enum OptimizerPriorityCode : int32_t {
    kPriorityFixedTargetArrivalTime = 1,
    kPriorityShortestSailingTime = 2,
    kPriorityLowestFuelConsumption = 3,
    kPriorityLowestTotalCost = 4,
};
enum RequestTypeCode : int32_t {
    kEvaluateRoute = 1,
    kEvaluateRouteWithDynamics = 2,
    kOptimizeRoute = 3,
    kOptimizeRouteWithDynamics = 4,
};
enum TriStateCode : int32_t { kTriFalse = 1, kTriTrue = 2 };

// The readers and writers of each enumeration, for the member descriptions.
extern const EnumerationType kLegTypeEnumType;
extern const EnumerationType kWaypointTypeEnumType;
extern const EnumerationType kCalculationStatusEnumType;
extern const EnumerationType kOptimizerAccuracyEnumType;
extern const EnumerationType kOptimizerGeographicSpreadEnumType;
extern const EnumerationType kOptimizerPriorityEnumType;
extern const EnumerationType kRequestTypeEnumType;

#define KORVAN_SW_VALUE_CLASS(Class, Type)            \
    class Class : public SWRoutingElement {           \
    public:                                           \
        Class();                                      \
        static const ElementDescription kDescription; \
        Type value = 0;                               \
    };

KORVAN_SW_VALUE_CLASS(LegTypeEnum, int32_t)
KORVAN_SW_VALUE_CLASS(WaypointTypeEnum, int32_t)
KORVAN_SW_VALUE_CLASS(CalculationStatusEnum, int32_t)
KORVAN_SW_VALUE_CLASS(OptimizerAccuracyEnum, int32_t)
KORVAN_SW_VALUE_CLASS(OptimizerGeographicSpreadEnum, int32_t)
KORVAN_SW_VALUE_CLASS(OptimizerPriorityEnum, int32_t)
KORVAN_SW_VALUE_CLASS(RequestTypeEnum, int32_t)
KORVAN_SW_VALUE_CLASS(boolean_element, int32_t)  // plain boolean, 0/1
KORVAN_SW_VALUE_CLASS(sw_double, double)

#undef KORVAN_SW_VALUE_CLASS

}  // namespace korvan::routingformats::SWRouting
