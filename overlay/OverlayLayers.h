#pragma once
// The layers of the overlay pass in their fixed drawing order. Layers from OverlayLayer::RoutePositionMarkers
// to OverlayLayer::WaypointAlternatives are drawn only while the own-ship data are ready.

#include <array>
#include <string_view>

namespace korvan::overlay {

enum class OverlayLayer {
    AnchorDropPlanning = 1,
    SelectedTideStation,
    TidalStreamsAndStations,
    CurvedEbl,
    RouteController,
    BearingToolEnds,
    CursorBearingDistance,
    OwnShipVectorEnd,
    BearingTool,
    RadarBearingLine,
    Camera,
    Ebls,
    Vrms,
    SarPattern,
    SelectedBearing,
    SelectedLineOfPosition,
    LinesOfPosition,
    MeasuringLine,
    CrossBearingPoint,
    ManualUpdateGeometry,
    RubberBand,
    MovedWaypoint,
    RouteWarningPanel,
    EditedLine,
    ObjectShape,
    PlacedSymbol,
    IndexLinePreview,
    ChartPositionLinkMark,
    RoutePositionMarkers,
    LiveTrack,
    TriNav,
    SensorPointGrid,
    SensorPointGroups,
    ChartLights,
    AisActivationRing,
    Targets,
    Rendezvous,
    LightLabels,
    WheelOverMark,
    TideTexts,
    HoveredCourseLabel,
    OwnShipDangerArea,
    SecondPosition,
    OwnShip,
    HeadingLineEnds,
    OwnShipVectorAndLines,
    InspectedObject,
    RadarCursor,
    MarinerObjects,
    RouteLibraryPreview,
    WaypointAlternatives,
    WeatherValues,
};

inline constexpr int kOverlayLayerCount = 52;
inline constexpr OverlayLayer kFirstOwnShipDataLayer = OverlayLayer::RoutePositionMarkers;
inline constexpr OverlayLayer kLastOwnShipDataLayer = OverlayLayer::WaypointAlternatives;

// A layer's name for the log.
std::string_view LayerName(OverlayLayer layer);

}  // namespace korvan::overlay
