#pragma once
// A node of an S-52 viewing-group tree: which kinds of chart objects and chart text the chart
// engine draws. The tree's shape and texts are fixed (BuildDefaultTree); only the visible flags
// change. A node is a value: copying it copies its whole subtree.
//
// By-number addressing: -1 means the node called on; any other number is searched in pre-order
// and the first node with that number is meant.
//
// Group numbers: 0 the root; 10000, 20000, 30000 the display-category roots; 1000-1999 the text
// groups; 2000 the independent mariner selections; below 10000 otherwise folders; 10000 or more
// and not a multiple of 100 the S-52 groups the engine knows; multiples of 100 headings.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/Com.h"

namespace korvan::win {
class IniFile;
}

namespace korvan::viewinggroups {

using korvan::win::HRESULT;

// The chart engine's per-view presentation object, as the tree hands its flags to it.
class ViewingGroupPresentation {
public:
    virtual ~ViewingGroupPresentation() = default;
    // Shows (visible 1) or hides (visible 0) one S-52 group; the tree always passes flags 0.
    virtual HRESULT SetGroup(int32_t visible, int32_t group, int32_t flags) = 0;
};

struct TMapViewGroupElement {
    int32_t code = 0;
    std::string text;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

inline constexpr int32_t kGroupRoot = 0;
inline constexpr int32_t kGroupText = 1000;
inline constexpr int32_t kGroupMarinerSelections = 2000;
inline constexpr int32_t kGroupDisplayBase = 10000;
inline constexpr int32_t kGroupStandardDisplay = 20000;
inline constexpr int32_t kGroupOther = 30000;

// Display categories, as the main window's selectors and the chart views name them.
enum DisplayCategory : int32_t { kCategoryBase = 0, kCategoryStandard = 1, kCategoryAll = 2 };

class TMapViewingGroup {
public:
    TMapViewingGroup() = default;
    TMapViewingGroup(int32_t number, std::string name, std::string description, bool persisted = true);

    int32_t number = 0;
    std::string name;         // UTF-8 in memory
    std::string description;  // empty on the root, the category roots, folders and 27000
    std::vector<TMapViewGroupElement> elements;  // reserved, always empty
    std::vector<TMapViewingGroup> children;      // display order
    bool visible = true;
    bool persisted = true;  // the node and its subtree take part in the ini files

    // Fills a root (number 0) with the fixed tree, all groups visible; other nodes stay as they are.
    void BuildDefaultTree();

    const TMapViewingGroup* Find(int32_t groupNumber) const;
    TMapViewingGroup* Find(int32_t groupNumber);

    // The group's flag; with anyDescendant, a hidden group counts as visible when any descendant
    // is. False when the number is not in the tree.
    bool IsVisible(int32_t groupNumber, bool anyDescendant) const;
    // The group is hidden and, with allDescendants, so is every descendant. False when absent.
    bool IsHidden(int32_t groupNumber, bool allDescendants) const;
    bool HasHiddenGroup(int32_t groupNumber) const;
    // Hides the group, with deep its descendants, with withAncestors every node on the path from
    // this node down to it. False when the number is not in the tree.
    bool Hide(int32_t groupNumber, bool deep, bool withAncestors);
    // Shows the group, with deep its descendants; with withAncestors switches the ancestors on
    // from the bottom up while each has no hidden descendant. False when the number is not in
    // the tree or the propagation stopped at an ancestor that still has a hidden descendant.
    bool SetVisible(int32_t groupNumber, bool deep, bool withAncestors);

    // Switches the three category roots (deep, without ancestors) to the category's defaults;
    // the text and mariner-selection subtrees stay as they are.
    void ApplyCategoryDefaults(DisplayCategory category);
    // 2 when 30000 or a descendant is visible, else 1 when 20000 or a descendant is, else 0.
    DisplayCategory CategoryOf() const;

    // Reads (writes) the visible flags of the persisted part of the subtree, key = group number,
    // in `section`. With ini null the call opens fileName itself. A failure stops the walk and
    // gives false; flags read before it keep their values. A missing key or a value that is not
    // an integer leaves a flag as it is.
    bool LoadFromIni(const std::filesystem::path& fileName, const std::string& section, korvan::win::IniFile* ini);
    bool SaveToIni(const std::filesystem::path& fileName, const std::string& section, korvan::win::IniFile* ini) const;

    // Hands the flag of every engine group (10000 or more, at most one trailing zero) to the
    // presentation, in pre-order. E_INVALIDARG for none; the first negative result ends the walk
    // and is returned; E_UNEXPECTED on an exception; else the last result, S_OK with no call.
    HRESULT ApplyToPresentation(ViewingGroupPresentation* presentation) const;

    // The text-flags mask of a root (bit 0 always set); 0 on any other node.
    int32_t GetTextFlags() const;

private:
    bool LoadWalk(korvan::win::IniFile& ini, const std::string& section);
    bool SaveWalk(korvan::win::IniFile& ini, const std::string& section) const;
    // False when a call failed; `last` holds the result of the last call made.
    bool ApplyWalk(ViewingGroupPresentation& presentation, HRESULT& last) const;
};

// The recursive step of GetTextFlags.
int32_t CollectTextGroupFlags(const TMapViewingGroup& group, int32_t flags);

}  // namespace korvan::viewinggroups
