/*
 * Works on the group tree by recursion, with -1 standing for the node a call has reached.
 * SetVisible sets flags on the way down and settles the ancestors as the calls return.
 */
#include "core/helpers/MapViewingGroup.h"

namespace korvan::core {

TMapViewingGroup& TMapViewingGroup::AddChild(int32_t childNumber, std::string childName, bool childVisible) {
    // Each child is its own heap node, so the returned reference survives later growth of the
    // vector.
    children.push_back(std::make_unique<TMapViewingGroup>(childNumber, std::move(childName), childVisible));
    return *children.back();
}

bool TMapViewingGroup::SetVisible(int32_t groupNumber, bool recursive, bool parents) {
    if (groupNumber == -1 || groupNumber == number) {
        visible = true;
        if (recursive)
            for (auto& child : children) child->SetVisible(-1, true, false);
        return true;
    }
    bool found = false;
    for (auto& child : children)
        if ((found = child->SetVisible(groupNumber, recursive, parents))) break;
    if (!found) return false;
    if (parents) {
        // Asking by number leaves this node's own flag out; with -1 a hidden ancestor would block
        // itself.
        if (HasHiddenGroup(number)) return false;
        visible = true;
    }
    return true;
}

bool TMapViewingGroup::HasHiddenGroup(int32_t groupNumber) const {
    if (groupNumber == -1 || groupNumber == number) {
        for (const auto& child : children)
            if (child->HasHiddenGroup(-1)) return true;
        return groupNumber == -1 && !visible;
    }
    for (const auto& child : children)
        if (child->HasHiddenGroup(groupNumber)) return true;
    return false;
}

}  // namespace korvan::core
