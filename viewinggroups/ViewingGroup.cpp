/*
 * Keeps a tree of numbered groups, each with its own visibility flag, and translates the flags for
 * ini files and the chart engine. Lookups run depth first and stop at the first match, with -1
 * meaning the node that was asked. Hide and SetVisible change one node, its subtree or the path
 * above it. The other methods derive a display category, text bits or engine calls from the flags.
 * A parent's flag does not mask its children's, so a visible group may sit below a hidden one.
 */
#include "viewinggroups/ViewingGroup.h"

#include <array>
#include <exception>
#include <memory>
#include <utility>

#include "platform/win/IniFile.h"

namespace korvan::viewinggroups {

using korvan::win::E_INVALIDARG;
using korvan::win::E_UNEXPECTED;
using korvan::win::S_OK;

namespace {

constexpr int32_t kFirstEngineGroup = 10000;
constexpr int32_t kTextGroupsEnd = 2000;
constexpr int32_t kTextFlagsBase = 0x1;

struct TextGroupBit {
    int32_t group;
    int32_t bit;
};
constexpr std::array<TextGroupBit, 11> kTextGroupBits{{
    {1100, 0x2},   // important text
    {1211, 0x4},   // name for position reporting
    {1230, 0x8},   // all other
    {1220, 0x10},  // light description
    {1231, 0x20},  // note on chart data
    {1232, 0x40},  // nature of seabed
    {1212, 0x80},  // geographic name
    {1233, 0x100}, // magnetic variation, swept depth
    {1234, 0x200}, // height of land feature
    {1213, 0x400}, // berth number
    {1235, 0x800}, // current velocity
}};

bool IsTextGroup(int32_t number) { return number >= kGroupText && number < kTextGroupsEnd; }

// Engine groups: 10000 or more with at most one trailing decimal zero.
bool IsEngineGroup(int32_t number) { return number >= kFirstEngineGroup && number % 100 != 0; }

// Path of nodes from `node` down to the group, both included; empty when absent.
bool PathTo(TMapViewingGroup& node, int32_t groupNumber, std::vector<TMapViewingGroup*>& path)
{
    // Pushed before the search and popped again when the whole subtree fails, so a successful path
    // holds only the chain down to the group, never the branches tried on the way.
    path.push_back(&node);
    if (groupNumber == -1 || node.number == groupNumber) return true;
    for (auto& child : node.children)
        if (PathTo(child, groupNumber, path)) return true;
    path.pop_back();
    return false;
}

void SetSubtree(TMapViewingGroup& node, bool visible)
{
    node.visible = visible;
    for (auto& child : node.children) SetSubtree(child, visible);
}

bool AnyDescendant(const TMapViewingGroup& node, bool visible)
{
    // The node's own flag is left out; callers test it separately where it matters.
    for (const auto& child : node.children)
        if (child.visible == visible || AnyDescendant(child, visible)) return true;
    return false;
}

// The three category roots of each display category: display base, standard, other.
constexpr std::array<std::array<bool, 3>, 3> kCategoryRoots{{
    {true, false, false},
    {true, true, false},
    {true, true, true},
}};
// The order must match the columns of kCategoryRoots, as ApplyCategoryDefaults uses one index for
// both.
constexpr std::array<int32_t, 3> kCategoryRootGroups{kGroupDisplayBase, kGroupStandardDisplay, kGroupOther};

}  // namespace

TMapViewingGroup::TMapViewingGroup(int32_t number, std::string name, std::string description, bool persisted)
    : number(number), name(std::move(name)), description(std::move(description)), persisted(persisted)
{
}

const TMapViewingGroup* TMapViewingGroup::Find(int32_t groupNumber) const
{
    if (groupNumber == -1 || number == groupNumber) return this;
    for (const auto& child : children)
        if (const auto* found = child.Find(groupNumber)) return found;
    return nullptr;
}

TMapViewingGroup* TMapViewingGroup::Find(int32_t groupNumber)
{
    // Casting const away is sound here because this overload only runs on a non-const tree.
    return const_cast<TMapViewingGroup*>(std::as_const(*this).Find(groupNumber));
}

bool TMapViewingGroup::IsVisible(int32_t groupNumber, bool anyDescendant) const
{
    const auto* group = Find(groupNumber);
    if (!group) return false;
    return group->visible || (anyDescendant && AnyDescendant(*group, true));
}

bool TMapViewingGroup::IsHidden(int32_t groupNumber, bool allDescendants) const
{
    const auto* group = Find(groupNumber);
    // An unknown group is neither hidden nor visible: both queries return false, so one is not the
    // negation of the other.
    if (!group || group->visible) return false;
    return !allDescendants || !AnyDescendant(*group, true);
}

bool TMapViewingGroup::HasHiddenGroup(int32_t groupNumber) const
{
    // Asked of the whole tree (-1), the root's own flag counts too.
    if (groupNumber == -1) return !visible || AnyDescendant(*this, false);
    const auto* group = Find(groupNumber);
    // Here the group's own flag does not count, only those below it. SetVisible relies on this
    // when it tests an ancestor that is itself still hidden.
    return group && AnyDescendant(*group, false);
}

bool TMapViewingGroup::Hide(int32_t groupNumber, bool deep, bool withAncestors)
{
    std::vector<TMapViewingGroup*> path;
    if (!PathTo(*this, groupNumber, path)) return false;
    TMapViewingGroup& group = *path.back();
    if (deep)
        SetSubtree(group, false);
    else
        group.visible = false;
    // Ancestors are hidden without looking at their other children, whereas SetVisible shows an
    // ancestor only if nothing below it is hidden.
    if (withAncestors)
        for (auto* node : path) node->visible = false;
    return true;
}

bool TMapViewingGroup::SetVisible(int32_t groupNumber, bool deep, bool withAncestors)
{
    std::vector<TMapViewingGroup*> path;
    if (!PathTo(*this, groupNumber, path)) return false;
    TMapViewingGroup& group = *path.back();
    if (deep)
        SetSubtree(group, true);
    else
        group.visible = true;
    // Climbs from the parent to the top, skipping the group itself. The order matters: a parent
    // must be visible before the node above it is tested, or it would count there as a hidden
    // descendant.
    if (withAncestors)
        for (auto it = path.rbegin() + 1; it != path.rend(); ++it) {
            // Stops with the group already shown. If P holds A and B and both are hidden, showing
            // A sets A, then finds B hidden, leaves P as it is and returns false.
            if ((*it)->HasHiddenGroup((*it)->number)) return false;
            (*it)->visible = true;
        }
    return true;
}

void TMapViewingGroup::ApplyCategoryDefaults(DisplayCategory category)
{
    // The category indexes kCategoryRoots directly, so it must be 0 to 2. Row 1 shows the display
    // base and standard subtrees and hides the other one. Nodes above these roots keep their
    // flags.
    for (size_t i = 0; i < kCategoryRootGroups.size(); ++i) {
        if (kCategoryRoots[category][i])
            SetVisible(kCategoryRootGroups[i], true, false);
        else
            Hide(kCategoryRootGroups[i], true, false);
    }
}

DisplayCategory TMapViewingGroup::CategoryOf() const
{
    // Tested from the widest category down, and one visible descendant is enough: a single group
    // shown under kGroupOther gives kCategoryAll. With nothing visible the result is still
    // kCategoryBase.
    if (IsVisible(kGroupOther, true)) return kCategoryAll;
    if (IsVisible(kGroupStandardDisplay, true)) return kCategoryStandard;
    return kCategoryBase;
}

// ---- Ini files ----------------------------------------------------------------------------------

bool TMapViewingGroup::LoadWalk(korvan::win::IniFile& ini, const std::string& section)
{
    // A node that is not persisted cuts off its whole subtree, even children that are persisted,
    // and this counts as success.
    if (!persisted) return true;
    // The current flag serves as the fallback, so a group without an entry in the file keeps its
    // state.
    visible = ini.ReadBool(section, std::to_string(number), visible);
    for (auto& child : children)
        if (!child.LoadWalk(ini, section)) return false;
    return true;
}

bool TMapViewingGroup::SaveWalk(korvan::win::IniFile& ini, const std::string& section) const
{
    if (!persisted) return true;
    if (!ini.WriteString(section, std::to_string(number), visible ? "1" : "0")) return false;
    for (const auto& child : children)
        if (!child.SaveWalk(ini, section)) return false;
    return true;
}

bool TMapViewingGroup::LoadFromIni(const std::filesystem::path& fileName, const std::string& section,
                                   korvan::win::IniFile* ini)
{
    if (!persisted) return true;
    try {
        std::unique_ptr<korvan::win::IniFile> own;
        // A file passed in takes precedence and fileName is then not used. Otherwise own keeps the
        // opened file alive until the walk has returned.
        if (!ini) ini = (own = std::make_unique<korvan::win::IniFile>(fileName)).get();
        return LoadWalk(*ini, section);
    } catch (const std::exception&) {
        // Flags read before the exception keep their new values.
        return false;
    }
}

bool TMapViewingGroup::SaveToIni(const std::filesystem::path& fileName, const std::string& section,
                                 korvan::win::IniFile* ini) const
{
    if (!persisted) return true;
    try {
        std::unique_ptr<korvan::win::IniFile> own;
        if (!ini) ini = (own = std::make_unique<korvan::win::IniFile>(fileName)).get();
        // One write of the file for the whole walk.
        korvan::win::IniFile::BatchScope batch(*ini);
        const bool walked = SaveWalk(*ini, section);
        // Commit stands first so that it runs even when the walk stopped early; success needs
        // both.
        return batch.Commit().ok && walked;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- The chart engine ---------------------------------------------------------------------------

bool TMapViewingGroup::ApplyWalk(ViewingGroupPresentation& presentation, HRESULT& last) const
{
    // Numbers such as 21000 or 21100 get no call of their own, but the walk still goes on to their
    // children.
    if (IsEngineGroup(number)) {
        last = presentation.SetGroup(visible ? 1 : 0, number, 0);
        // A negative code ends the whole walk and stays in last, which is how ApplyToPresentation
        // gets to return it.
        if (last < 0) return false;
    }
    for (const auto& child : children)
        if (!child.ApplyWalk(presentation, last)) return false;
    return true;
}

HRESULT TMapViewingGroup::ApplyToPresentation(ViewingGroupPresentation* presentation) const
{
    if (!presentation) return E_INVALIDARG;
    try {
        HRESULT last = S_OK;
        ApplyWalk(*presentation, last);
        // Either the failure that stopped the walk or the code of the last group set; S_OK when
        // the tree holds no engine group.
        return last;
    } catch (const std::exception&) {
        return E_UNEXPECTED;
    }
}

int32_t CollectTextGroupFlags(const TMapViewingGroup& group, int32_t flags)
{
    if (group.visible)
        for (const auto& entry : kTextGroupBits)
            if (entry.group == group.number) flags |= entry.bit;
    // A hidden group does not stop the descent, but a child numbered outside the text range is
    // skipped with everything below it.
    for (const auto& child : group.children)
        if (IsTextGroup(child.number)) flags = CollectTextGroupFlags(child, flags);
    return flags;
}

int32_t TMapViewingGroup::GetTextFlags() const
{
    if (number != kGroupRoot) return 0;
    int32_t flags = 0;
    for (const auto& child : children)
        if (IsTextGroup(child.number)) flags = CollectTextGroupFlags(child, flags);
    // With only 1211 and 1220 visible among the text groups, the result is 0x4 | 0x10 | 0x1 =
    // 0x15. The base bit is set even when no text group is visible.
    return flags | kTextFlagsBase;
}

}  // namespace korvan::viewinggroups
