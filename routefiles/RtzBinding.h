#pragma once
// The RTZ route document in memory: one class per element type of the IEC 61174 RTZ 1.0
// route file, read and written as RtzElement.h describes. Attribute values are kept as the
// exact text between their quotes; whoever puts free text into one or shows one escapes or
// unescapes it (RTZManager::EncodeRTZText / DecodeRTZText).
//
// Accessors follow one pattern: Get<Attr>/Set<Attr> for attribute texts (none = not set),
// Get<Child>/Set<Child> for single children (Set takes ownership and destroys the old one),
// Add<Child>/Get<Child>Count/Get<Child>(index) for repeated children in document order.
//
// Besides RTZ 1.0 the reader takes what RTZ 1.1 and 1.2 files hold: "scheduleElement" for
// "sheduleElement", "absFuelSave" for "absFuelSace", and an extensions child in a leg; such a
// file is written back with the spelling it was read with.

#include <memory>
#include <optional>
#include <string>

#include "routefiles/RtzElement.h"

namespace korvan::routefiles::RTZ {

#define KORVAN_RTZ_ATTR(Name, index)                                                        \
    const std::optional<std::string>& Get##Name() const { return Attr(index); }            \
    void Set##Name(std::optional<std::string> value) { SetAttr(index, std::move(value)); }

#define KORVAN_RTZ_CHILD(Type, Name, slot)                                                  \
    Type* Get##Name() const { return static_cast<Type*>(Child(slot)); }                     \
    void Set##Name(std::unique_ptr<Type> child) { SetChild(slot, std::move(child)); }

#define KORVAN_RTZ_REPEATED(Type, Name, slot)                                               \
    void Add##Name(std::unique_ptr<Type> child) { AddChild(slot, std::move(child)); }       \
    int Get##Name##Count() const { return static_cast<int>(ChildCount(slot)); }             \
    Type* Get##Name(int index) const                                                        \
    {                                                                                       \
        return index < 0 ? nullptr : static_cast<Type*>(Child(slot, static_cast<size_t>(index))); \
    }

class ExtensionsType;
class RouteInfoType;
class WaypointsType;
class DefaultWaypointType;
class WaypointType;
class LegType;
class GM_PointType;
class SchedulesType;
class ScheduleType;
class ManualType;
class CalculatedType;
class ScheduleElementType;

// Type codes of the binding's classes.
enum TypeCode : int32_t {
    kRoute = 7801, kRouteInfoType, kExtensionsType, kWaypointsType, kDefaultWaypointType,
    kWaypointType, kLegType, kGM_PointType, kSchedulesType, kScheduleType, kManualType,
    kCalculatedType, kScheduleElementType, kRouteType,
};

// Extension content: every character between "<extensions>" (after white space) and the next
// "</extensions>", kept unchanged.
class ExtensionsType : public Element {
public:
    ExtensionsType();
    const std::optional<std::string>& GetText() const { return text_; }
    void SetText(std::optional<std::string> text) { text_ = std::move(text); }
    void ParseContent(xmlb::xmlBContext& context) override;
    void PrintContent(xmlb::xmlBBuffer& buffer) const override;

protected:
    void CopyExtraTo(Element& target) const override;

private:
    std::optional<std::string> text_;
};

class GM_PointType : public Element {
public:
    GM_PointType();
    KORVAN_RTZ_ATTR(Lat, 0)
    KORVAN_RTZ_ATTR(Lon, 1)
};

class LegType : public Element {
public:
    enum GeometryType : int32_t { NotSet = 0, Loxodrome = 1, Orthodrome = 2 };

    LegType();
    KORVAN_RTZ_ATTR(StarboardXTD, 0)
    KORVAN_RTZ_ATTR(PortsideXTD, 1)
    KORVAN_RTZ_ATTR(SafetyContour, 2)
    KORVAN_RTZ_ATTR(SafetyDepth, 3)
    // index 4: geometryType, held in the member below
    KORVAN_RTZ_ATTR(SpeedMin, 5)
    KORVAN_RTZ_ATTR(SpeedMax, 6)
    KORVAN_RTZ_ATTR(DraughtForward, 7)
    KORVAN_RTZ_ATTR(DraughtAft, 8)
    KORVAN_RTZ_ATTR(StaticUKC, 9)
    KORVAN_RTZ_ATTR(DynamicUKC, 10)
    KORVAN_RTZ_ATTR(Masthead, 11)
    KORVAN_RTZ_ATTR(LegReport, 12)
    KORVAN_RTZ_ATTR(LegInfo, 13)
    KORVAN_RTZ_ATTR(LegNote1, 14)
    KORVAN_RTZ_ATTR(LegNote2, 15)
    // RTZ 1.2 only.
    KORVAN_RTZ_CHILD(ExtensionsType, Extensions, 0)

    int32_t geometryType = NotSet;

protected:
    void CopyExtraTo(Element& target) const override;
    void PrintAttributes(xmlb::xmlBBuffer& buffer) const override;
    void SetEnumAttribute(size_t index, int32_t value) override;
};

class ScheduleElementType : public Element {
public:
    ScheduleElementType();
    KORVAN_RTZ_ATTR(WaypointId, 0)
    KORVAN_RTZ_ATTR(Etd, 1)
    KORVAN_RTZ_ATTR(EtdWindowBefore, 2)
    KORVAN_RTZ_ATTR(EtdWindowAfter, 3)
    KORVAN_RTZ_ATTR(Eta, 4)
    KORVAN_RTZ_ATTR(EtaWindowBefore, 5)
    KORVAN_RTZ_ATTR(EtaWindowAfter, 6)
    KORVAN_RTZ_ATTR(Stay, 7)
    KORVAN_RTZ_ATTR(Speed, 8)
    KORVAN_RTZ_ATTR(SpeedWindow, 9)
    KORVAN_RTZ_ATTR(WindSpeed, 10)
    KORVAN_RTZ_ATTR(WindDirection, 11)
    KORVAN_RTZ_ATTR(CurrentSpeed, 12)
    KORVAN_RTZ_ATTR(CurrentDirection, 13)
    KORVAN_RTZ_ATTR(WindLoss, 14)
    KORVAN_RTZ_ATTR(WaveLoss, 15)
    KORVAN_RTZ_ATTR(TotalLoss, 16)
    KORVAN_RTZ_ATTR(Rpm, 17)
    KORVAN_RTZ_ATTR(Pitch, 18)
    KORVAN_RTZ_ATTR(Fuel, 19)
    KORVAN_RTZ_ATTR(RelFuelSave, 20)
    KORVAN_RTZ_ATTR(AbsFuelSace, 21)
    KORVAN_RTZ_ATTR(Note, 22)
    KORVAN_RTZ_CHILD(ExtensionsType, Extensions, 0)

    // True when read as "scheduleElement" (RTZ 1.1 and later); written back the same way.
    bool laterSpelling = false;

    int Parse(xmlb::xmlBContext& context, std::string_view endTag = {}) override;

protected:
    void CopyExtraTo(Element& target) const override;
    std::string_view WrittenName() const override;
    std::string_view WrittenAttributeName(size_t i) const override;
};

class ManualType : public Element {
public:
    ManualType();
    KORVAN_RTZ_REPEATED(ScheduleElementType, ScheduleElement, 0)
    KORVAN_RTZ_CHILD(ExtensionsType, Extensions, 1)
};

class CalculatedType : public Element {
public:
    CalculatedType();
    KORVAN_RTZ_REPEATED(ScheduleElementType, ScheduleElement, 0)
    KORVAN_RTZ_CHILD(ExtensionsType, Extensions, 1)
};

class ScheduleType : public Element {
public:
    ScheduleType();
    KORVAN_RTZ_ATTR(Id, 0)
    KORVAN_RTZ_ATTR(Name, 1)
    KORVAN_RTZ_CHILD(ManualType, Manual, 0)
    KORVAN_RTZ_CHILD(CalculatedType, Calculated, 1)
    KORVAN_RTZ_CHILD(ExtensionsType, Extensions, 2)
};

class SchedulesType : public Element {
public:
    SchedulesType();
    KORVAN_RTZ_REPEATED(ScheduleType, Schedule, 0)
    KORVAN_RTZ_CHILD(ExtensionsType, Extensions, 1)
};

class WaypointType : public Element {
public:
    WaypointType();
    KORVAN_RTZ_ATTR(Id, 0)
    KORVAN_RTZ_ATTR(Revision, 1)
    KORVAN_RTZ_ATTR(Name, 2)
    KORVAN_RTZ_ATTR(Radius, 3)
    KORVAN_RTZ_CHILD(GM_PointType, Position, 0)
    KORVAN_RTZ_CHILD(LegType, Leg, 1)
    KORVAN_RTZ_CHILD(ExtensionsType, Extensions, 2)
};

class DefaultWaypointType : public Element {
public:
    DefaultWaypointType();
    KORVAN_RTZ_ATTR(Radius, 0)
    KORVAN_RTZ_CHILD(LegType, Leg, 0)
    KORVAN_RTZ_CHILD(ExtensionsType, Extensions, 1)
};

class WaypointsType : public Element {
public:
    WaypointsType();
    KORVAN_RTZ_CHILD(DefaultWaypointType, DefaultWaypoint, 0)
    KORVAN_RTZ_REPEATED(WaypointType, Waypoint, 1)
    KORVAN_RTZ_CHILD(ExtensionsType, Extensions, 2)
};

class RouteInfoType : public Element {
public:
    RouteInfoType();
    KORVAN_RTZ_ATTR(RouteName, 0)
    KORVAN_RTZ_ATTR(RouteAuthor, 1)
    KORVAN_RTZ_ATTR(RouteStatus, 2)
    KORVAN_RTZ_ATTR(ValidityPeriodStart, 3)
    KORVAN_RTZ_ATTR(ValidityPeriodStop, 4)
    KORVAN_RTZ_ATTR(VesselName, 5)
    KORVAN_RTZ_ATTR(VesselMMSI, 6)
    KORVAN_RTZ_ATTR(VesselIMO, 7)
    KORVAN_RTZ_ATTR(VesselVoyage, 8)
    KORVAN_RTZ_ATTR(VesselDisplacement, 9)
    KORVAN_RTZ_ATTR(VesselCargo, 10)
    KORVAN_RTZ_ATTR(VesselGM, 11)
    KORVAN_RTZ_ATTR(OptimizationMethod, 12)
    KORVAN_RTZ_ATTR(VesselMaxRoll, 13)
    KORVAN_RTZ_ATTR(VesselMaxWave, 14)
    KORVAN_RTZ_ATTR(VesselMaxWind, 15)
    KORVAN_RTZ_ATTR(VesselSpeedMax, 16)
    KORVAN_RTZ_ATTR(VesselServiceMin, 17)
    KORVAN_RTZ_ATTR(VesselServiceMax, 18)
    KORVAN_RTZ_ATTR(RouteChangesHistory, 19)
    KORVAN_RTZ_CHILD(ExtensionsType, Extensions, 0)
};

class route : public Element {
public:
    route();
    KORVAN_RTZ_ATTR(XmlnsXsi, 0)
    KORVAN_RTZ_ATTR(XmlnsXsd, 1)
    KORVAN_RTZ_ATTR(Version, 2)
    KORVAN_RTZ_ATTR(Xmlns, 3)
    KORVAN_RTZ_CHILD(RouteInfoType, RouteInfo, 0)
    KORVAN_RTZ_CHILD(WaypointsType, Waypoints, 1)
    KORVAN_RTZ_CHILD(SchedulesType, Schedules, 2)
    KORVAN_RTZ_CHILD(ExtensionsType, Extensions, 3)

    // The document text in front of the root's start tag, written back unchanged.
    const std::optional<std::string>& GetProlog() const { return prolog_; }
    void SetProlog(std::optional<std::string> prolog) { prolog_ = std::move(prolog); }

    void Print(xmlb::xmlBBuffer& buffer, std::string_view tag = {}, std::string_view endTag = {},
               int withType = 0) const override;

protected:
    explicit route(const ElementSpec& spec);
    void CopyExtraTo(Element& target) const override;
    virtual bool WritesProlog() const { return true; }

private:
    std::optional<std::string> prolog_;
};

// The root read under the tag "Route"; writes no prolog.
class RouteType : public route {
public:
    RouteType();

protected:
    bool WritesProlog() const override { return false; }
};

#undef KORVAN_RTZ_ATTR
#undef KORVAN_RTZ_CHILD
#undef KORVAN_RTZ_REPEATED

}  // namespace korvan::routefiles::RTZ
