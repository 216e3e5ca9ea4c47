/*
 * Gives the engine tests four small file sets, their packed record types, a key builder and a
 * fixture with a fresh folder and an initialised engine. The segment offsets in the definitions
 * are byte offsets into the packed structs, so a change to a struct needs the same change in its
 * definition. Tests call CreateAll first, then add records and read them through keys built by
 * KeyBytes.
 */
#pragma once
// Small file sets for the engine's tests: an object file with three unique indexes, a point
// file, a variable text file and a file with a duplicates index.

#include "outside/recordengine/RecordEngine.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvan::rec::test {

// The records are packed: assertions take their fields by value (+o.id), never by reference.
#pragma pack(push, 1)
struct Obj {  // 16 bytes
    int16_t reserved = 0;
    int16_t kind = 0;
    int32_t id = 0;
    int32_t lat = 0;
    int32_t lon = 0;
};
struct Pt {  // 12 bytes
    int16_t reserved = 0;
    int32_t id = 0;
    uint16_t number = 0;
    int32_t value = 0;
};
struct Named {  // 12 bytes
    int16_t reserved = 0;
    int32_t mmsi = 0;
    char name[6] = {};
};
#pragma pack(pop)

// An index takes the number after its data file, in definition order: obj is file 0 and its three
// indexes are 1, 2 and 3.
inline constexpr int16_t kObjFile = 0, kKindId = 1, kKindPlace = 2, kIdOnly = 3;
inline constexpr int16_t kPtFile = 4, kPtIndex = 5;
inline constexpr int16_t kTextFile = 6, kTextIndex = 7;
inline constexpr int16_t kNamedFile = 10, kNameIndex = 11, kMmsiIndex = 12;

inline FileDef ObjDef(const std::filesystem::path& folder) {
    // A segment is offset, length and type; after the segments come the duplicates flag and the
    // key length. Kind (2 bytes) plus id (4) gives 6.
    return {(folder / "obj").string(), kObjFile, sizeof(Obj), kFixedRecords,
            {{{{2, 2, kSegSigned}, {4, 4, kSegSigned}}, false, 6},
             {{{2, 2, kSegSigned}, {8, 4, kSegSigned}, {12, 4, kSegSigned}}, false, 10},
             {{{4, 4, kSegSigned}}, false, 4}}};
}
inline FileDef PtDef(const std::filesystem::path& folder) {
    return {(folder / "pt").string(), kPtFile, sizeof(Pt), kFixedRecords,
            {{{{2, 4, kSegSigned}, {6, 2, kSegSigned}}, false, 6}}};
}
inline FileDef TextDef(const std::filesystem::path& folder) {
    return {(folder / "text").string(), kTextFile, 8, kVariableRecords,
            {{{{2, 4, kSegSigned}, {6, 2, kSegSigned}}, false, 6}}};
}
inline FileDef NamedDef(const std::filesystem::path& folder) {
    // The name key is 10 long for a 6-byte name: the other 4 bytes hold the record's position,
    // which keeps equal names apart.
    return {(folder / "named").string(), kNamedFile, sizeof(Named), kFixedRecords,
            {{{{6, 6, kSegText}}, true, 10}, {{{2, 4, kSegSigned}}, false, 4}}};
}

// A native key from integer parts (int16_t, int32_t, uint16_t ...), prepared for `index`.
class KeyBytes {
public:
    // The C++ type of each part sets its width in the key, so a 2-byte segment needs a cast such
    // as int16_t(2); a plain 2 would fill four bytes.
    template <class... T>
    KeyBytes(RecordEngine& engine, int16_t index, T... parts) {
        (Append(parts), ...);
        bytes_.resize(kMaxKeyLength);
        engine.PrepareKey(index, bytes_);
    }
    operator std::span<const uint8_t>() const { return bytes_; }

private:
    template <class T>
    void Append(T v) {
        const size_t at = bytes_.size();
        bytes_.resize(at + sizeof(T));
        std::memcpy(bytes_.data() + at, &v, sizeof(T));
    }
    std::vector<uint8_t> bytes_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetStatusLogFolder(home.path());
        ASSERT_EQ(engine.InitISAM(18, 20, 8), kNoError);
    }
    void CreateAll() {
        ASSERT_EQ(engine.CreateFileSet(ObjDef(home.path())), kNoError);
        ASSERT_EQ(engine.CreateFileSet(PtDef(home.path())), kNoError);
        ASSERT_EQ(engine.CreateFileSet(TextDef(home.path())), kNoError);
        ASSERT_EQ(engine.CreateFileSet(NamedDef(home.path())), kNoError);
    }
    // Kind with place is unique, so two objects of one kind cannot both use the default 0, 0.
    Status AddObj(int16_t kind, int32_t id, int32_t lat = 0, int32_t lon = 0) {
        Obj o{0, kind, id, lat, lon};
        return engine.InsertRecord(kObjFile, Bytes(o));
    }
    Status AddPt(int32_t id, uint16_t number, int32_t value = 0) {
        Pt p{0, id, number, value};
        return engine.InsertRecord(kPtFile, Bytes(p));
    }

    // Declared before the engine so that the engine is destroyed first, while the folder still
    // exists.
    korvan::test::TempProgramFolder home;
    RecordEngine engine;
};

}  // namespace korvan::rec::test
