/*
 * Answers the emergency position source's queries from the secure-sync manager, which each method
 * looks up afresh instead of keeping a pointer. With no manager the answers are not in use, a
 * default point, an empty offset pair and quality 0, and a move does nothing.
 */
#include "mainwindow/links/navtools/EmergencyPositionOfMonitor.h"

#include "navtools/secsync/MSecureSyncManager.h"

namespace korvan::mainwindow {

bool EmergencyPositionOfMonitor::EmergencyPositionInUse() const
{
    const navtools::MSecureSyncManager* monitor = navtools::TheSecureSync();
    // The null test must stay first, as the rest of the chain reads through the pointer.
    return monitor != nullptr && monitor->Enabled && monitor->HasEmergencyPosition() && monitor->UseEmergencyPosition();
}

ce::GeoPoint EmergencyPositionOfMonitor::EmergencyPosition() const
{
    const navtools::MSecureSyncManager* monitor = navtools::TheSecureSync();
    return monitor != nullptr ? monitor->EmergencyPosition().position : ce::GeoPoint{};
}

core::OffsetPair EmergencyPositionOfMonitor::EmergencyAntenna() const
{
    const navtools::MSecureSyncManager* monitor = navtools::TheSecureSync();
    if (monitor == nullptr) return {};
    return {monitor->EmergencyPosition().offsetNm, monitor->EmergencyPosition().offsetBearingRad};
}

int EmergencyPositionOfMonitor::EmergencyQuality() const
{
    const navtools::MSecureSyncManager* monitor = navtools::TheSecureSync();
    return monitor != nullptr ? monitor->EmergencyPosition().quality : 0;
}

void EmergencyPositionOfMonitor::MoveEmergencyPosition(ce::GeoPoint to)
{
    // Only the position is assigned here, not the antenna offset or the quality.
    if (navtools::MSecureSyncManager* monitor = navtools::TheSecureSync()) monitor->EmergencyPosition().position = to;
}

}  // namespace korvan::mainwindow
