#pragma once
// The parser front and the element factory of the RTZ binding. One acceptor serves every
// caller: it holds no state that a parse changes (the whole state lives in the context and
// the tree being built).

#include <memory>
#include <string>
#include <string_view>

#include "routefiles/RtzBinding.h"

namespace korvan::routefiles::RTZ {

class RTZFactory {
public:
    virtual ~RTZFactory() = default;
    virtual route* CreateRoute();
    virtual RouteInfoType* CreateRouteInfoType();
    virtual ExtensionsType* CreateExtensionsType();
    virtual WaypointsType* CreateWaypointsType();
    virtual DefaultWaypointType* CreateDefaultWaypointType();
    virtual WaypointType* CreateWaypointType();
    virtual LegType* CreateLegType();
    virtual GM_PointType* CreateGM_PointType();
    virtual SchedulesType* CreateSchedulesType();
    virtual ScheduleType* CreateScheduleType();
    virtual ManualType* CreateManualType();
    virtual CalculatedType* CreateCalculatedType();
    virtual ScheduleElementType* CreateScheduleElementType();
    virtual RouteType* CreateRouteType();
};

// Each Accept operation is called with the context just after the element's tag name and
// returns the new element, or none after an error (a failed read leaves no tree behind).
class RTZAcceptor_ {
public:
    RTZAcceptor_();
    virtual ~RTZAcceptor_();

    virtual route* AcceptRoute(xmlb::xmlBContext& context);
    // Chooses the root class by an xsi:type attribute ("route" or "Route").
    virtual route* AcceptRouteByType(xmlb::xmlBContext& context);
    virtual RouteInfoType* AcceptRouteInfoType(xmlb::xmlBContext& context);
    virtual ExtensionsType* AcceptExtensionsType(xmlb::xmlBContext& context);
    virtual WaypointsType* AcceptWaypointsType(xmlb::xmlBContext& context);
    virtual DefaultWaypointType* AcceptDefaultWaypointType(xmlb::xmlBContext& context);
    virtual WaypointType* AcceptWaypointType(xmlb::xmlBContext& context);
    virtual LegType* AcceptLegType(xmlb::xmlBContext& context);
    virtual GM_PointType* AcceptGM_PointType(xmlb::xmlBContext& context);
    virtual SchedulesType* AcceptSchedulesType(xmlb::xmlBContext& context);
    virtual ScheduleType* AcceptScheduleType(xmlb::xmlBContext& context);
    virtual ManualType* AcceptManualType(xmlb::xmlBContext& context);
    virtual CalculatedType* AcceptCalculatedType(xmlb::xmlBContext& context);
    // `endTag` names the end tag of the spelling that was read.
    virtual ScheduleElementType* AcceptScheduleElementType(xmlb::xmlBContext& context,
                                                           std::string_view endTag = {});
    virtual RouteType* AcceptRouteType(xmlb::xmlBContext& context);

    // A whole document whose root is "route"; the text in front of it becomes the prolog.
    virtual std::unique_ptr<route> ParseRoute(xmlb::xmlBContext& context);
    // A whole document whose root is "Route"; no prolog is kept.
    virtual std::unique_ptr<route> ParseRouteType(xmlb::xmlBContext& context);
    // Either root form.
    virtual std::unique_ptr<route> ParseAnyDocument(xmlb::xmlBContext& context);

    // 1 Loxodrome, 2 Orthodrome, 0 otherwise (records no error itself).
    static int32_t ReadGeometryType(xmlb::xmlBContext& context);
    static std::string GeometryTypeName(int32_t value);

    RTZFactory* Factory() const { return factory_.get(); }

private:
    std::unique_ptr<RTZFactory> factory_;
};

// The one acceptor of the program.
RTZAcceptor_& RTZAcceptor();

}  // namespace korvan::routefiles::RTZ
