#pragma once
// The Brunvoll ACR's panel in BVPanel: caption "Autopilot Mode", the mode and ETA labels in
// pnBvState and the route check notice pnBvRtAlert.

#include <QObject>

#include "navtools/acr/AcrNeeds.h"

class QLabel;

namespace korvan::vcl {
class Panel;
}

namespace korvan::mainwindow {

class RouteControllerPanel final : public QObject {
    Q_OBJECT
public:
    explicit RouteControllerPanel(vcl::Panel& panel);

    // Labels written only when their text changes; true when the panel's height changed (the
    // window then lays its panels out again).
    bool Show(const navtools::BrunvollStatusView& view);

    vcl::Panel& BVPanel;
    vcl::Panel* pnBvState = nullptr;
    QLabel* lbBvState = nullptr;
    QLabel* lbBvEta = nullptr;
    vcl::Panel* pnBvRtAlert = nullptr;
    QLabel* lbBvSentCRC = nullptr;
    QLabel* lbBvRecvCRC = nullptr;
};

}  // namespace korvan::mainwindow
