#pragma once
// The ship diagram of the particulars page: the ship's outline, 58 x 145 pixels with the bow
// at the top, and one black marker for each of the seven positions. Redrawn whole from the
// positions it is given.

#include <QWidget>

#include <array>

#include "apps/setup/ship/ShipDataRules.h"

namespace korvan::setup {

enum class ShipMarker { Conning, Position1, Position2, Transducer, Radar1, Radar2, Anchor };
inline constexpr int kShipMarkers = 7;

class ShipDiagram : public QWidget {
public:
    explicit ShipDiagram(QWidget* parent = nullptr);
    void SetMarkers(const std::array<DiagramPoint, kShipMarkers>& points);
    const std::array<DiagramPoint, kShipMarkers>& Markers() const { return points_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<DiagramPoint, kShipMarkers> points_{};
};

}  // namespace korvan::setup
