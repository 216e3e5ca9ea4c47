#pragma once
// The equipment side of a program without the route controller, the GNSS monitor and the
// TriNav link: none is enabled, and what they would be told goes nowhere.

#include <string>

#include "sentences/SentenceLayerNeeds.h"

namespace korvan::sentences {

class NoEquipmentManagers final : public EquipmentForSentences {
public:
    bool RouteControllerIsType4() const override { return false; }
    bool SecureSyncEnabled() const override { return false; }
    bool EmergencyPositionEnabled() const override { return false; }
    bool EmergencyPositionOn() const override { return false; }
    void ReceiveEmergencyPosition(ce::GeoPoint, bool) override {}
    void SetEmergencyPositionQuality(int) override {}
    void SecureSyncUpdateStatus(char, char, char, char) override {}
    void RouteControllerParse(const std::string&) override {}
    void TriNavUpdateItem(const TriNavItem&) override {}
    void StoreTriNavLine(ce::GeoPoint, ce::GeoPoint) override {}
};

}  // namespace korvan::sentences
