/*
 * Runs LoadDriverLibraries on a loader whose libraries are tables of entry names and stub
 * functions, then checks the driver flags and the calls that reached the stubs. Two of the stubs
 * log to gCalls, so a test sees both whether an entry was called and with which values.
 * DriverEntries and the flags are program-wide, so a test that loads repeatedly clears or presets
 * what it needs between loads. The last test uses the system's own loader instead.
 */
#include "core/startup/DriverLibraries.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/startup/test/StartupFixture.h"

namespace korvan::core {
namespace {

using test::StartupTest;

std::vector<std::string> gCalls;

int32_t S4UB(int32_t) { return 0; }
void SHnd1(uint32_t window) { gCalls.push_back("SHnd1 " + std::to_string(window)); }
void TPutWPos(int32_t a, int32_t b) { gCalls.push_back("TPutWPos " + std::to_string(a) + " " + std::to_string(b)); }
void Other() {}

// The tables hold untyped pointers. Fn takes stubs without parameters or result; the others are
// cast where they are listed.
void* Fn(void (*f)()) { return reinterpret_cast<void*>(f); }

using Entries = std::map<std::string, void*>;

// Starts from the full set and takes the named entries out. Erasing an unknown name changes
// nothing, so a misspelt one would leave the set complete without notice.
Entries PositionLink(std::initializer_list<const char*> leaveOut)
{
    Entries e = {{"_TPutLimit", Fn(Other)},   {"_TPut_Cursor", Fn(Other)},
                 {"_TPutWPos", reinterpret_cast<void*>(TPutWPos)},
                 {"_TGetMark", Fn(Other)},    {"_TGetActive", Fn(Other)}, {"_TPutActive", Fn(Other)}};
    for (const char* name : leaveOut) e.erase(name);
    return e;
}

class DriverLibrariesTest : public StartupTest {
protected:
    DriverLibrariesTest() { gCalls.clear(); }
};

TEST_F(DriverLibrariesTest, PositionLinkNeedsItsFiveEntries)
{
    const struct {
        const char* what;
        Entries entries;
        bool active;
    } cases[] = {
        {"all entries", PositionLink({}), true},
        {"without the optional _TPutActive", PositionLink({"_TPutActive"}), true},
        {"without _TGetActive", PositionLink({"_TGetActive"}), false},
        {"without _TPutWPos", PositionLink({"_TPutWPos"}), false},
    };
    // PositionLinkActive is not reset between cases. The third case therefore also shows that a
    // load without a needed entry clears the true left by the second.
    for (const auto& c : cases) {
        gCalls.clear();
        DriverEntries.Clear();
        loader.libraries = {{"PULDO.DLL", c.entries}};
        LoadDriverLibraries(loader, 0x1234);
        EXPECT_EQ(PositionLinkActive, c.active) << c.what;
        EXPECT_EQ(gCalls, c.active ? std::vector<std::string>{"TPutWPos 0 18"} : std::vector<std::string>{})
            << c.what;
    }
}

TEST_F(DriverLibrariesTest, KeyDriverGetsTheApplicationWindow)
{
    loader.libraries = {{"Hobrim9x.dll", {{"_S4UB", reinterpret_cast<void*>(S4UB)},
                                          {"_SHnd1", reinterpret_cast<void*>(SHnd1)}}}};
    LoadDriverLibraries(loader, 0x1234);
    EXPECT_TRUE(KeyDriverLoaded);
    // 4660 is 0x1234 in decimal, the form std::to_string writes.
    EXPECT_EQ(gCalls, std::vector<std::string>{"SHnd1 4660"});

    // Without "_S4UB" the driver is not used at all.
    KeyDriverLoaded = false;
    gCalls.clear();
    DriverEntries.Clear();
    loader.libraries = {{"Hobrim9x.dll", {{"_SHnd1", reinterpret_cast<void*>(SHnd1)}}}};
    LoadDriverLibraries(loader, 0x1234);
    EXPECT_FALSE(KeyDriverLoaded);
    EXPECT_TRUE(gCalls.empty());
}

// The keypad flag stays true in the last case although _QELDGetStat is absent, so the loaded
// library is enough for it there. The second keyboard follows _TKKB2GetStat; the first keyboard
// and the camera go off when _TKKBGetStat and _TNN3PutCmd are both absent.
TEST_F(DriverLibrariesTest, KeypadLibrarySwitchesKeyboardsAndCamera)
{
    const struct {
        const char* what;
        bool loaded;
        Entries entries;
        bool keypad, keyboard1, keyboard2, camera;
    } cases[] = {
        {"no qeld.dll", false, {}, false, false, false, false},
        {"every entry", true,
         {{"_QELDGetStat", Fn(Other)}, {"_TNN3PutCmd", Fn(Other)}, {"_TKKBGetStat", Fn(Other)},
          {"_TKKB2GetStat", Fn(Other)}},
         true, true, true, true},
        {"keypad only", true, {{"_QELDGetStat", Fn(Other)}}, true, false, false, false},
        {"no second keyboard", true,
         {{"_TNN3PutCmd", Fn(Other)}, {"_TKKBGetStat", Fn(Other)}}, true, true, false, true},
    };
    for (const auto& c : cases) {
        // Preset to true so that each expected false proves the load cleared the flag.
        KeypadPresent = Keyboard1Present = Keyboard2Present = CameraControlAvailable = true;
        DriverEntries.Clear();
        loader.libraries.clear();
        // Leaving the key out stands for a library that cannot be found, which is not the same as
        // one found without entries.
        if (c.loaded) loader.libraries["qeld.dll"] = c.entries;
        LoadDriverLibraries(loader, 0);
        EXPECT_EQ(KeypadPresent, c.keypad) << c.what;
        EXPECT_EQ(Keyboard1Present, c.keyboard1) << c.what;
        EXPECT_EQ(Keyboard2Present, c.keyboard2) << c.what;
        EXPECT_EQ(CameraControlAvailable, c.camera) << c.what;
    }
}

TEST(SystemDriverLoader, FindsOnlyLibrariesOnTheSearchPath)
{
    // Holds only on a machine that has no library of this name on its search path.
    EXPECT_EQ(SystemDriverLoader().Load("qeld.dll"), nullptr);
    EXPECT_EQ(SystemDriverLoader().Load("./libc.so.6"), nullptr);  // never a path
    // The loader is a temporary and gone after this line, so the library object has to work
    // without it.
    auto libc = SystemDriverLoader().Load("libc.so.6");
    ASSERT_NE(libc, nullptr);
    EXPECT_NE(libc->Entry("strlen"), nullptr);
    EXPECT_EQ(libc->Entry("_QELDGetStat"), nullptr);
}

}  // namespace
}  // namespace korvan::core
