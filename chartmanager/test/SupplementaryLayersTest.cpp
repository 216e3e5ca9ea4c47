/*
 * Exercises listing, switching, storing and applying of supplementary layers, with the engine and
 * the program's overlays faked in memory and the choices kept in a real file in a temporary
 * folder. SupplementaryLayers reaches engine layers through a database name and the program's own
 * layers through the overlay calls, and records choices through SupplementaryChoices. The Program
 * object plays both interfaces, which is why it is passed twice. Tests change the fakes first,
 * call one operation, then compare the fakes' state with what the file holds.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <map>

#include "chartmanager/SupplementaryLayers.h"

namespace korvan::chartmanager {
namespace {

// An engine database with layers; a layer in `refused` stays off whatever is asked.
class EngineLayers : public EngineSupplementaryLayers {
public:
    bool ListLayers(std::vector<int32_t>& out, int32_t capacity) override
    {
        out = ids;
        // Cuts the list to the caller's capacity and still reports success, so a short list cannot
        // be told from a full one.
        if (int32_t(out.size()) > capacity) out.resize(size_t(capacity));
        return listOk;
    }
    bool LayerName(int32_t id, std::string& out) override
    {
        out = "Layer " + std::to_string(id);
        return true;
    }
    bool LayerDescription(int32_t, std::string& out) override
    {
        out = "About it";
        return true;
    }
    bool SetLayerState(int32_t id, bool on) override
    {
        // A refused layer also returns true. The caller learns the real outcome only by reading
        // LayerStateFlags afterwards.
        state[id] = on && !refused.count(id);
        return true;
    }
    bool LayerStateFlags(int32_t id, uint32_t& flags) override
    {
        // Bit 0 carries the on state. An id never set before counts as off, because [] inserts
        // false.
        flags = state[id] ? 1 : 0;
        return true;
    }
    std::vector<int32_t> ids = {0, 185, 190, 229};
    std::map<int32_t, bool> state = {{185, true}, {190, true}, {229, false}};
    // Being listed as a key is what refuses a layer; the bool beside it is not looked at.
    std::map<int32_t, bool> refused;
    bool listOk = true;
};

class Program : public DatabasesForSupplementaryLayers, public OverlaysForSupplementaryLayers {
public:
    EngineSupplementaryLayers* LayersOf(const std::string& db) override
    {
        auto it = layers.find(db);
        return it == layers.end() ? nullptr : &it->second;
    }
    // "(S63-GB)" is known as a database but has no entry in the map, so LayersOf returns null for
    // it.
    bool HasDatabase(const std::string& db) const override { return db == "(S63-GB)" || layers.count(db); }
    bool AioToolkitPresent() const override { return true; }
    bool MainViewExists() const override { return true; }
    bool AioShown() const override { return aio; }
    bool AioAttached() const override { return true; }
    void SetAioShown(bool shown) override { aio = shown; }
    bool TideServerPresent() const override { return tides; }
    bool TideMapDataActive() const override { return tideData; }
    void SetTideMapDataActive(bool active) override { tideData = active; }
    void SetPiracyLayerShown(bool shown) override { piracy = shown; }
    // Both databases start with the same layers, 185 and 190 on and 229 off, but each has its own
    // copy of the states.
    std::map<std::string, EngineLayers> layers = {{"CAES", {}}, {"ENC+", {}}};
    bool aio = true, tides = true, tideData = false, piracy = false;
};

class SupplementaryLayersTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return std::filesystem::path(dir.path().toStdString()) / kSupplementaryFile; }
    std::string contents() const
    {
        std::ifstream in(file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    QTemporaryDir dir;
    Program program;
};

TEST_F(SupplementaryLayersTest, AioDatabaseListsOnlyTheProgramsOwnLayers)
{
    SupplementaryChoices choices(file());
    SupplementaryLayers layers(program, program, choices);
    // The list starts with three entries so that a result of two shows the old content replaced,
    // not added to.
    std::vector<TMapSupplementaryData> list(3);
    layers.GetSupplementaryData("(S63-GB)", &list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, kLayerAio);
    EXPECT_EQ(list[0].name, "Admiralty Information Overlay (AIO)");
    EXPECT_TRUE(list[0].state);
    EXPECT_EQ(list[1].id, kLayerTide);
    EXPECT_EQ(list[1].name, "Admiralty TotalTide");
}

// Listing has a side effect: 190 starts switched on and is off afterwards. Id 0 is left out as
// well, while 229 is listed although it is off. The program's tide layer comes before the
// engine's, and the overlay entry does not appear for this database.
TEST_F(SupplementaryLayersTest, Layer190IsNeverListedAndSwitchedOff)
{
    SupplementaryChoices choices(file());
    SupplementaryLayers layers(program, program, choices);
    std::vector<TMapSupplementaryData> list;
    layers.GetSupplementaryData("ENC+", &list);
    std::vector<int32_t> ids;
    for (const auto& d : list) ids.push_back(d.id);
    EXPECT_EQ(ids, (std::vector<int32_t>{kLayerTide, 185, 229}));
    EXPECT_FALSE(program.layers["ENC+"].state[190]);
    EXPECT_EQ(list[1].name, "Layer 185");
    EXPECT_TRUE(list[1].state);
}

// An id of -1 or 256 and an unknown database are each turned away before the file is created, even
// though storing was asked for.
TEST_F(SupplementaryLayersTest, OutOfRangeIdsAreRefusedAndNothingIsWritten)
{
    SupplementaryChoices choices(file());
    SupplementaryLayers layers(program, program, choices);
    EXPECT_FALSE(layers.SetSupplementaryLayer("ENC+", 256, true, true));
    EXPECT_FALSE(layers.SetSupplementaryLayer("ENC+", -1, true, true));
    EXPECT_FALSE(layers.SetSupplementaryLayer("Unknown", 185, true, true));
    EXPECT_FALSE(std::filesystem::exists(file()));
    // Without store nothing is written, for the program's own layers too.
    layers.SetSupplementaryLayer("CAES", kLayerAio, false, false);
    layers.SetSupplementaryLayer("CAES", kLayerTide, true, false);
    EXPECT_FALSE(program.aio);
    EXPECT_TRUE(program.tideData);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(SupplementaryLayersTest, PiracyFlagStaysWhileAnyDatabaseShowsTheLayer)
{
    SupplementaryChoices choices(file());
    SupplementaryLayers layers(program, program, choices);
    EXPECT_TRUE(layers.SetSupplementaryLayer("CAES", kLayerPiracy, true, true));
    EXPECT_TRUE(layers.SetSupplementaryLayer("ENC+", kLayerPiracy, true, true));
    // The return value is the layer's state after the call, not success: switching off gives false
    // although it worked. The flag remains because "ENC+" still shows the layer, and drops when
    // the last database lets go.
    EXPECT_FALSE(layers.SetSupplementaryLayer("CAES", kLayerPiracy, false, true));
    EXPECT_TRUE(program.piracy);
    EXPECT_FALSE(layers.SetSupplementaryLayer("ENC+", kLayerPiracy, false, true));
    EXPECT_FALSE(program.piracy);
    EXPECT_TRUE(layers.piracyLayerDatabases().empty());
}

TEST_F(SupplementaryLayersTest, RefusedLayerStoresWhatTheEngineShows)
{
    program.layers["ENC+"].refused[185] = true;
    SupplementaryChoices choices(file());
    SupplementaryLayers layers(program, program, choices);
    EXPECT_FALSE(layers.SetSupplementaryLayer("ENC+", 185, true, true));
    // On was requested, but the engine kept the layer off, so 0 is what gets stored. The file then
    // matches the display instead of the wish.
    EXPECT_EQ(choices.Read("ENC+", 185), 0);
    EXPECT_NE(contents().find("[ENC+]"), std::string::npos);
}

TEST_F(SupplementaryLayersTest, StoredChoicesAreReadEntryByEntry)
{
    // Good entries, malformed ones, a value out of range, garbage bytes and a truncated last line.
    std::ofstream(file(), std::ios::binary) << "[ENC+]\n185=0\n229=7\n193=abc\n190=99999999999999999999\n"
                                               "[CAES]\n\x01\xff\xfe=\x80\x90\n229= 1 \n81=-1\n80=1x\n"
                                               "[Trunc]\n185=";
    SupplementaryChoices choices(file());
    SupplementaryLayers layers(program, program, choices);
    // A stored value reads as 0 or 1, and -1 stands for no usable entry. 7 counts as 1 and blanks
    // around a 1 are accepted, while "1x", "abc", an empty value and a number too large for the
    // type all give -1. One bad line does not spoil its neighbours: 229 in "CAES" is read after
    // the garbage bytes.
    struct {
        const char* db;
        int32_t id;
        int32_t stored;
    } cases[] = {{"ENC+", 185, 0}, {"ENC+", 229, 1},  {"ENC+", 193, -1}, {"ENC+", 190, -1}, {"ENC+", 1, -1},
                 {"CAES", 229, 1}, {"CAES", 81, -1},  {"CAES", 80, -1},  {"Trunc", 185, -1}, {"None", 185, -1}};
    for (const auto& c : cases) EXPECT_EQ(choices.Read(c.db, c.id), c.stored) << c.db << " " << c.id;

    // Applying: a stored "0" switches off, a malformed value leaves the layer as it is.
    program.layers["ENC+"].state[185] = true;
    EXPECT_FALSE(layers.ApplySupplementaryLayerSetting("ENC+", 185));
    EXPECT_FALSE(program.layers["ENC+"].state[185]);
    program.layers["ENC+"].state[193] = true;
    // False does not mean off here: with no usable choice nothing is applied, and the layer is
    // still on afterwards.
    EXPECT_FALSE(layers.ApplySupplementaryLayerSetting("ENC+", 193));
    EXPECT_TRUE(program.layers["ENC+"].state[193]);
    EXPECT_TRUE(layers.ApplySupplementaryLayerSetting("ENC+", 229));
    // Applying a stored choice for 229 also raises the piracy flag, just as switching that layer
    // by hand does.
    EXPECT_TRUE(program.piracy);
}

TEST_F(SupplementaryLayersTest, SwitchOffStoresEveryLayerOff)
{
    SupplementaryChoices choices(file());
    SupplementaryLayers layers(program, program, choices);
    // Off by default in the fake, so it is turned on first to make the switching off visible.
    program.tideData = true;
    EXPECT_TRUE(layers.SwitchOffSupplementaryLayers("CAES", true));
    EXPECT_FALSE(program.aio);
    EXPECT_FALSE(program.tideData);
    // 190 gets a stored 0 too, although it is left out of the list shown to the user.
    for (int32_t id : {80, 81, 185, 190, 229}) EXPECT_EQ(choices.Read("CAES", id), 0) << id;
    // The fake still fills in the ids, but the failed query alone makes the whole operation report
    // false.
    program.layers["ENC+"].listOk = false;
    EXPECT_FALSE(layers.SwitchOffSupplementaryLayers("ENC+", false));
}

}  // namespace
}  // namespace korvan::chartmanager
