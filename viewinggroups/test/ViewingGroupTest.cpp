/*
 * Pins down the viewing-group tree by building the default tree, switching groups by number and
 * asking for the outcome. The flags are then followed along their three ways out: the text-flags
 * mask, the calls to the presentation, which RecordingPresentation captures, and the ini files,
 * written and read back in a temporary folder. The expected counts 124, 86 and 113 follow from the
 * fixed tree, so adding or removing a group can change all three.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/win/IniFile.h"
#include "tests/TestSupport.h"
#include "viewinggroups/ViewingGroup.h"

using namespace korvan::viewinggroups;
using korvan::win::HRESULT;

namespace {

TMapViewingGroup DefaultTree()
{
    TMapViewingGroup root;
    root.BuildDefaultTree();
    return root;
}

// Gathers the numbers in pre-order and leaves out the node it is called on, so a count taken from
// it does not include the root.
void Collect(const TMapViewingGroup& node, std::vector<int32_t>& out)
{
    for (const auto& child : node.children) {
        out.push_back(child.number);
        Collect(child, out);
    }
}

struct RecordingPresentation final : ViewingGroupPresentation {
    std::vector<std::pair<int32_t, int32_t>> calls;  // group, visible
    // Zero lets the walk go on; a negative value ends it. The call is recorded before this is
    // returned, so the failing call is in the list too.
    HRESULT failWith = 0;
    HRESULT SetGroup(int32_t visible, int32_t group, int32_t flags) override
    {
        EXPECT_EQ(flags, 0);
        calls.emplace_back(group, visible);
        return failWith;
    }
};

}  // namespace

TEST(ViewingGroupTree, DefaultTreeHasTheFixedShape)
{
    const auto root = DefaultTree();
    std::vector<int32_t> numbers;
    Collect(root, numbers);
    EXPECT_EQ(numbers.size(), 124u);
    // Numbers must be unique: a search stops at the first match, so a second node with the same
    // number could not be addressed, and both would share one ini key.
    EXPECT_EQ(std::set<int32_t>(numbers.begin(), numbers.end()).size(), 124u);
    ASSERT_EQ(root.children.size(), 5u);
    EXPECT_EQ(root.name, "Viewing Groups");
    EXPECT_EQ(root.Find(12000)->description, "12000 Land area");
    EXPECT_EQ(root.Find(32440)->description.rfind("32410", 0), 0u);
    EXPECT_EQ(root.Find(26040)->name, root.Find(26000)->name);
    EXPECT_FALSE(root.Find(10000)->persisted);
    // The flag on 10000 shuts out its whole subtree, so 11050 is not saved although its own flag
    // is true. Reading a node's own flag is not enough to tell whether it is stored.
    EXPECT_TRUE(root.Find(11050)->persisted);

    // A rebuild restores every flag; a node that is not a root stays as it is.
    auto changed = root;
    changed.Hide(20000, true, false);
    changed.BuildDefaultTree();
    EXPECT_FALSE(changed.HasHiddenGroup(-1));
    changed.visible = false;
    EXPECT_TRUE(changed.HasHiddenGroup(-1)) << "asked of the whole tree, the root's own flag counts";
    EXPECT_FALSE(changed.HasHiddenGroup(changed.number)) << "asked of a group, only what lies below it";
    changed.visible = true;
    // This is a copy of the subtree, so hiding it leaves root alone. Its number is 20000 and not
    // 0, which makes BuildDefaultTree return without touching the flag or the children.
    TMapViewingGroup sub = *root.Find(20000);
    sub.visible = false;
    sub.BuildDefaultTree();
    EXPECT_FALSE(sub.visible);
    EXPECT_EQ(sub.children.size(), root.Find(20000)->children.size());
}

TEST(ViewingGroupTree, SwitchesAndQueries)
{
    auto root = DefaultTree();
    root.ApplyCategoryDefaults(kCategoryBase);
    EXPECT_TRUE(root.IsHidden(20000, true));
    EXPECT_EQ(root.CategoryOf(), kCategoryBase);
    root.SetVisible(27070, false, false);  // one light group under a hidden heading
    EXPECT_TRUE(root.IsVisible(20000, true));
    EXPECT_FALSE(root.IsVisible(20000, false));
    // The category is judged by descendants as well, so a single visible light group lifts it from
    // base to standard although 20000 itself is still hidden.
    EXPECT_EQ(root.CategoryOf(), kCategoryStandard);
    // False does not mean that nothing happened here: 27070 is found and shown, and just the
    // switching of its ancestors stops at 27000.
    EXPECT_FALSE(root.SetVisible(27070, false, true));  // 27000 still has hidden children
    EXPECT_FALSE(root.IsVisible(27000, false));
    EXPECT_FALSE(root.IsVisible(99999, true));
    EXPECT_FALSE(root.Hide(99999, true, true));

    root = DefaultTree();
    root.Hide(1211, false, true);  // the path from the root down is hidden too
    EXPECT_FALSE(root.visible);
    EXPECT_FALSE(root.IsVisible(1210, false));
    EXPECT_TRUE(root.IsVisible(1212, false));
    // 1211 was the last hidden group below its ancestors. Going upwards, every ancestor is
    // switched on before its own parent is examined, so nothing blocks the way and the root
    // becomes visible again.
    EXPECT_TRUE(root.SetVisible(1211, false, true));
    EXPECT_TRUE(root.visible);
}

TEST(ViewingGroupTree, TextFlags)
{
    auto root = DefaultTree();
    // Twelve bits are set: bit 0, which a root always has, and eleven that come from the text
    // groups. Hiding 1000 with its descendants below removes exactly those eleven.
    EXPECT_EQ(root.GetTextFlags(), 0xFFF);
    root.Hide(1200, false, false);
    EXPECT_TRUE(root.GetTextFlags() & 0x4);  // 1211 keeps its bit under a hidden parent
    root.Hide(1000, true, false);
    EXPECT_EQ(root.GetTextFlags(), 0x1);
    EXPECT_EQ(root.Find(1000)->GetTextFlags(), 0);
    // A default-constructed node has number 0 and therefore counts as a root, but without children
    // it adds no bits.
    EXPECT_EQ(TMapViewingGroup().GetTextFlags(), 0x1);
}

TEST(ViewingGroupTree, HandsEngineGroupsToThePresentation)
{
    auto root = DefaultTree();
    root.Hide(27070, false, false);
    RecordingPresentation presentation;
    EXPECT_EQ(root.ApplyToPresentation(&presentation), 0);
    // A hidden group is sent with 0 and not skipped, so hiding 27070 does not lower the count.
    EXPECT_EQ(presentation.calls.size(), 86u);
    std::set<int32_t> sent;
    for (const auto& [group, visible] : presentation.calls) {
        sent.insert(group);
        EXPECT_EQ(visible, group == 27070 ? 0 : 1) << group;
    }
    // The first four are multiples of 100 and so headings; 1100 and 19 lie below 10000. One
    // trailing zero is allowed, which is why 21010 is sent.
    for (int32_t never : {12000, 27000, 32200, 20000, 1100, 19})
        EXPECT_FALSE(sent.count(never)) << never;
    for (int32_t mariner : {21010, 24020, 24050, 31010, 31011, 31030, 31031})
        EXPECT_TRUE(sent.count(mariner)) << mariner;

    RecordingPresentation failing;
    failing.failWith = korvan::win::E_FAIL;
    EXPECT_EQ(root.ApplyToPresentation(&failing), korvan::win::E_FAIL);
    EXPECT_EQ(failing.calls.size(), 1u);
    EXPECT_EQ(root.ApplyToPresentation(nullptr), korvan::win::E_INVALIDARG);
    RecordingPresentation none;
    // With no engine group in the tree no call is made, and the result is S_OK.
    EXPECT_EQ(TMapViewingGroup().ApplyToPresentation(&none), 0);
    EXPECT_TRUE(none.calls.empty());
}

TEST(ViewingGroupTree, IniFilesKeepThePersistedFlags)
{
    korvan::test::TempProgramFolder folder;
    const auto file = folder / "ViewGroups.ini";
    auto root = DefaultTree();
    root.Hide(33010, false, false);
    root.Hide(10000, true, false);  // not persisted: no keys
    ASSERT_TRUE(root.SaveToIni(file, "2", nullptr));
    korvan::win::IniFile ini(file);
    const auto keys = ini.ReadSection("2");
    // The tree has 125 nodes with the root, so 12 have no key, 10000 and 11050 among them. The
    // root is written first, under the key 0.
    EXPECT_EQ(keys.size(), 113u);
    EXPECT_EQ(keys.front(), "0");
    EXPECT_FALSE(ini.ValueExists("2", "10000"));
    EXPECT_FALSE(ini.ValueExists("2", "11050"));

    auto loaded = DefaultTree();
    ASSERT_TRUE(loaded.LoadFromIni(file, "2", nullptr));
    EXPECT_FALSE(loaded.IsVisible(33010, false));
    // It was hidden when the file was saved, but having no key there it keeps the default of the
    // new tree.
    EXPECT_TRUE(loaded.IsVisible(11050, false));
    // A missing section leaves every flag.
    auto untouched = DefaultTree();
    // True means that no call failed, not that a flag was found.
    EXPECT_TRUE(untouched.LoadFromIni(file, "4", nullptr));
    EXPECT_FALSE(untouched.HasHiddenGroup(-1));
}

TEST(ViewingGroupTree, IniValuesReadAsThePlatformReadsBooleans)
{
    korvan::test::TempProgramFolder folder;
    const auto file = folder.write("ViewGroups.ini", "[0]\n20000=0\n22010=2\n26050=x\n33010=0x0\n11050=0\n");
    auto root = DefaultTree();
    // Hidden beforehand because the default is visible; otherwise an ignored value could not be
    // told from one read as true.
    root.Hide(26050, false, false);
    ASSERT_TRUE(root.LoadFromIni(file, "0", nullptr));
    EXPECT_FALSE(root.IsVisible(20000, false));
    EXPECT_TRUE(root.IsVisible(22010, false));   // 2: visible
    EXPECT_FALSE(root.IsVisible(26050, false));  // not a number: unchanged
    EXPECT_FALSE(root.IsVisible(33010, false));  // hexadecimal zero
    EXPECT_TRUE(root.IsVisible(11050, false));   // below 10000's unpersisted subtree: not read
    // The heading alone: its children keep their own flags and are still sent.
    EXPECT_TRUE(root.IsVisible(27010, false));
    RecordingPresentation presentation;
    root.ApplyToPresentation(&presentation);
    // The count is the same as for a tree with everything visible, as the flags change what is
    // sent for a group and not whether it is sent.
    EXPECT_EQ(presentation.calls.size(), 86u);
}
