#pragma once
// A node of a viewing-group tree of the chart display: the group number, its ordered child
// groups and whether it is visible. The viewing-group subsystem builds the fixed tree and keeps
// it in its files; the chart views, the display configurations, the defaults window and
// start-up switch groups on with SetVisible.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvan::core {

class TMapViewingGroup {
public:
    TMapViewingGroup(int32_t number, std::string name = {}, bool visible = false)
        : number(number), name(std::move(name)), visible(visible) {}

    int32_t number;
    std::string name;
    bool visible;
    std::vector<std::unique_ptr<TMapViewingGroup>> children;

    TMapViewingGroup& AddChild(int32_t number, std::string name = {}, bool visible = false);

    // Switches on the group `groupNumber` (-1: this group) and, when recursive, all its
    // descendants. With `parents`, each ancestor is switched on in turn up to, not including,
    // the first that still has another hidden descendant; the result is then false although the
    // group itself was switched on (callers that set parents ignore it). False when the number
    // is not in the tree (nothing changes).
    bool SetVisible(int32_t groupNumber, bool recursive, bool parents);

    // Some descendant of this group (groupNumber -1 or this group's number) or of the group
    // with that number is hidden, or, for -1, this group itself is.
    bool HasHiddenGroup(int32_t groupNumber) const;
};

}  // namespace korvan::core
