#pragma once
// The rules of the once-a-second display refresh that decide from values alone: whether zooming
// in beyond the band's chart is offered, when and where the overview follows own ship, and when
// the wind panel is written again.

#include <QPoint>

#include <cstdint>
#include <optional>

namespace korvan::mainwindow::loop {

// stepScale: the scale of the current zoom step; bandScale: the chart scale of the current scale
// band, 0 when the band has no chart; bandOffered: the band is the one the scale buttons offer;
// scaleInUse: the scale denominator the view shows.
bool RightZoomAllowed(uint32_t stepScale, uint32_t bandScale, bool bandOffered, int32_t scaleInUse);

struct OverviewFollowInputs {
    int panelWidth = 0;        // MiniPanel, pixels
    int panelHeight = 0;
    QPoint ownShip;            // own ship on the overview view, pixels
    double sogKnots = 0.0;
    double cogDeg = 0.0;
    double displayCourseDeg = 0.0;
    double rotationDeg = 0.0;  // the overview's rotation as last set by the follow
};

struct OverviewRecentre {
    QPoint centre;             // the pixel point the view is centred on
    double rotationDeg = 0.0;  // the overview's new rotation: the direction of travel
};

// The re-centring due, or nothing while own ship stays within its place: ahead of the lower
// part of the panel (when moving), within the middle band across, within 10 degrees of the
// overview's up direction and on the panel. After a re-centre own ship lies about 10/23 of the
// panel height below the centre with the direction of travel up.
// The band across is 25 pixels about the overview's middle: 70..95 on an overview 165 pixels
// wide. The overview here fills the wider side panel (256 pixels), where fixed bounds of 70..95
// would leave own ship outside them after every re-centre and re-centre it each second.
std::optional<OverviewRecentre> OverviewFollow(const OverviewFollowInputs& in);

// The wind panel is written again when the sum of wind speed, wind direction and heading (or,
// with the relative wind shown, of the other wind's speed and direction) moved by 0.1 or more
// since the sums last kept; `kept` then takes the new sums.
struct WindSums {
    float own = -1.0f;
    float other = -1.0f;
};
bool WindPanelDue(WindSums& kept, WindSums now, bool otherShown);

}  // namespace korvan::mainwindow::loop
